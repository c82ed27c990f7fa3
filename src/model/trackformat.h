#pragma once
// The fixed-point coordinates of the track file: x and z centred on the working volume at 30
// units per world unit, y downward at 20 units per world unit. Encoding truncates toward
// zero and saturates at the ends of the 16-bit range, so a far-out point is kept at the
// nearest value the format holds instead of wrapping to the other side.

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

} // namespace trackfile
