#!/usr/bin/env bash
# Renders the window icon, icon.svg, to icon.png: 256x256, 8-bit RGBA (PNG32),
# transparent outside the rounded tile. Needs ImageMagick's convert.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# -background none keeps the corners transparent; the resize/extent pair pins
# the size to 256x256 whatever density the SVG reader uses; -strip and the
# excluded chunks drop timestamps so reruns give the same file.
convert -background none -density 96 "$here/icon.svg" \
    -resize 256x256 -gravity center -extent 256x256 \
    -strip -define png:exclude-chunks=date,time \
    "PNG32:$here/icon.png"

echo "wrote icon.png"
