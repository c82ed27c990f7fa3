#pragma once
// View > Dark Paper: the track pictures light on dark, on screen only. The picture is drawn
// as ever and its colours are turned round afterwards, lightness inverted and hue kept, so
// that prints, renders and copies never see it.

#include <cstddef>
#include <cstdint>

#include "afxdefs.h"

namespace vantrel::paper {

// A colour of the picture as it shows on dark paper: white paper dark grey, black ink light
// grey, greys between turned round; a strong colour keeps its hue and is kept light enough
// to read on the dark ground.
COLORREF OnDark(COLORREF clr);

// The paper itself, OnDark(white).
COLORREF DarkPaper();

// OnDark for every pixel of a picture (0xFFRRGGBB words, as CBitmap holds them).
void TurnToDark(std::uint32_t* pPixels, std::size_t nCount);

} // namespace vantrel::paper
