#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>

// The colours the window draws with, from the system's scheme: what the
// program chooses is only whether its results may stay red.
namespace colours {

// WCAG 2's relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double luminance(COLORREF colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

// WCAG 2's contrast ratio, 1 to 21.
inline double contrast(COLORREF a, COLORREF b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr COLORREF red = RGB(255, 0, 0);

// The results are large text (29 pixels, bold or not): WCAG asks 3:1 of it.
// Pure red reaches 4.0:1 on white and 5.3:1 on black, so the figures stay
// red in the default scheme and in dark ones.
constexpr double largeTextContrast = 3.0;

struct Scheme {
    COLORREF window;     // COLOR_WINDOW: the boxes' background
    COLORREF windowText; // COLOR_WINDOWTEXT
    bool highContrast;   // SPI_GETHIGHCONTRAST says so
};

// The results' ink: red where red stands out from the boxes' background;
// the scheme's own text colour where it does not, and always under high
// contrast, where every colour is the system's.
inline COLORREF resultInk(const Scheme &scheme)
{
    if (scheme.highContrast || contrast(red, scheme.window) < largeTextContrast)
        return scheme.windowText;
    return red;
}

} // namespace colours
