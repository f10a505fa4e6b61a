/*
 * Builds a QIcon with one pixmap per compiled-in image, each pixel array read as a 32-bit ARGB
 * QImage.
 */
#include "windowicon.h"

#include <QImage>
#include <QPixmap>

QIcon windowicon::icon()
{
    QIcon icon;
    for (int i = 0; i < imageCount; ++i) {
        const Image &image = images[i];
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(image.pixels), image.width,
                                      image.height, QImage::Format_ARGB32)));
    }
    return icon;
}
