#pragma once

#include <QIcon>

#include <cstdint>

// The window icon at every size X11 takes, 16 to 128 pixels: Qt hands the
// window manager none larger (docks that show more take the desktop entry's
// icon). Its pixels are compiled in from the PNG files at build time.
namespace windowicon {

struct Image {
    int width;
    int height;
    const std::uint32_t *pixels; // 0xAARRGGBB, row by row
};
extern const Image images[];
extern const int imageCount;

QIcon icon();

} // namespace windowicon
