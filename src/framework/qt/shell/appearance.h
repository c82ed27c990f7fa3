#pragma once
// The look of every window: the desktop's own colours, or light or dark whatever the desktop
// says. The application chooses; this only puts the choice on the screen.

#include <QPalette>

enum class CAppearance { System = 0, Light = 1, Dark = 2 };

// The palette and style of that appearance for the whole application. System gives back
// what the application started with (the desktop's); Light and Dark take Qt's Fusion style,
// which draws every widget in the palette it is given.
void AfxSetAppearance(CAppearance appearance);
CAppearance AfxGetAppearance();

// The palettes of Light and Dark.
QPalette AfxLightPalette();
QPalette AfxDarkPalette();
