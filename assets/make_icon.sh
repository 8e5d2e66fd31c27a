#!/usr/bin/env bash
# Renders the icon, icon.svg, to icon.png: 256x256, 8-bit RGBA (PNG32), transparent outside the
# rounded tile; installed for the desktop. Then reduces it to window_icon.png, 64x64, the
# window's own, which costs little to decode and hand to the window system at start-up.
# Needs ImageMagick's convert.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# -background none keeps the corners transparent; the resize/extent pair pins
# the size to 256x256 whatever density the SVG reader uses; -strip and the
# excluded chunks drop timestamps so reruns give the same file.
convert -background none -density 96 "$here/icon.svg" \
    -resize 256x256 -gravity center -extent 256x256 \
    -strip -define png:exclude-chunks=date,time \
    "PNG32:$here/icon.png"

convert "$here/icon.png" -resize 64x64 -strip -define png:exclude-chunks=date,time \
    "PNG32:$here/window_icon.png"

echo "wrote icon.png and window_icon.png"
