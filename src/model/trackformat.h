#pragma once
// The fixed-point coordinates of the track file: x and z centred on the working volume at 30
// units per world unit, y downward at 20 units per world unit. Encoding truncates toward
// zero and saturates at the ends of the 16-bit range, so a far-out point is kept at the
// nearest value the format holds instead of wrapping to the other side.

#include <cmath>

#include "SplinePoint.h"
#include "truncate.h"

namespace trackfile {

constexpr int kPointCount = 24;
constexpr int kPointBlockBytes = kPointCount * 6; // 144
constexpr int kVertexRecordBytes = 8;

inline short EncodeX(float x) { return TruncToShort(static_cast<float>((x - 200.0) * 30.0)); }
inline short EncodeY(float y) { return TruncToShort(static_cast<float>((-y) * 30.0 / 1.5)); }
inline short EncodeZ(float z) { return EncodeX(z); }

inline float DecodeX(short X) { return static_cast<float>(X / 30.0 + 200.0); }
inline float DecodeY(short Y) { return static_cast<float>(-(Y * 1.5 / 30.0)); }
inline float DecodeZ(short Z) { return DecodeX(Z); }

// The coordinates a file can hold on each axis (0 x, 1 y, 2 z), lowest and highest: an edit
// keeps its values within them, so that what is saved is what the editor showed.
inline float HeldMin(int axis) { return axis == 1 ? DecodeY(32767) : DecodeX(-32768); }
inline float HeldMax(int axis) { return axis == 1 ? DecodeY(-32768) : DecodeX(32767); }

// What the file can hold: a coordinate whose encoded value, before truncation, lies within
// the 16-bit range, so that a save and an open give it back to a grid step. Anything else
// (beyond about 1092 units from 200 in x and z, 1638 from 0 in y; NaN) would be saved as a
// different point. Whatever may take a point past these (paste, typed values, drags,
// transforms) clamps it with Clamp*, and a save refuses a track with such a point.
inline bool FitsWord(float encoded) { return encoded > -32769.0f && encoded < 32768.0f; }
inline bool FitsX(float x) { return FitsWord(static_cast<float>((x - 200.0) * 30.0)); }
inline bool FitsY(float y) { return FitsWord(static_cast<float>((-y) * 30.0 / 1.5)); }
inline bool FitsZ(float z) { return FitsX(z); }
inline bool Fits(const VERTEX& v) { return FitsX(v.x) && FitsY(v.y) && FitsZ(v.z); }

// The nearest coordinate the file holds exactly: the ends of the range are the decoded
// ends of the words, NaN goes to the middle of the range.
inline float ClampTo(float v, float lo, float hi, float mid)
{
    if (std::isnan(v))
        return mid;
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float ClampX(float x) { return ClampTo(x, DecodeX(-32768), DecodeX(32767), 200.0f); }
inline float ClampY(float y) { return ClampTo(y, DecodeY(32767), DecodeY(-32768), 0.0f); }
inline float ClampZ(float z) { return ClampX(z); }
inline VERTEX Clamp(const VERTEX& v) { return VERTEX{ClampX(v.x), ClampY(v.y), ClampZ(v.z)}; }

} // namespace trackfile
