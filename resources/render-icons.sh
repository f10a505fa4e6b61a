#!/usr/bin/env bash
# Renders the application icon from fuelcalc.svg into the PNG sizes and the
# Windows .ico committed beside it. Needs ImageMagick with an SVG reader
# (Debian: imagemagick and librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 32 48 64 128 192 256 512; do
    convert -background none -density $((size * 72 / 64)) fuelcalc.svg \
        -resize "${size}x${size}" "PNG32:fuelcalc-$size.png"
done
convert fuelcalc-16.png fuelcalc-32.png fuelcalc-48.png fuelcalc-256.png fuelcalc.ico
# The web edition's maskable icon: the drop and dial inside the middle 70 %,
# on the icon's green to the edges, so that a phone's round or squircle mask
# never cuts them.
convert -size 512x512 xc:'#17695a' \
    \( -background none -density $((358 * 72 / 240)) fuelcalc.svg -gravity center \
       -crop 240x240+8+8 +repage -resize 358x358 \) \
    -gravity center -composite "PNG32:fuelcalc-maskable-512.png"
# The web edition's icons are downloaded with the page: 32 colours are
# enough for the icon's flat shapes and make them a fifth of the size
# (Debian: pngquant).
for name in fuelcalc-192 fuelcalc-512 fuelcalc-maskable-512; do
    pngquant --force --strip --speed 1 32 --output "$name.png" "$name.png"
done
