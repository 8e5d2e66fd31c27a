#!/usr/bin/env bash
# Renders the window icon, icon.svg, to icon.png (256x256, installed with the package) and to
# icon-16.png ... icon-64.png, the sizes the window system shows the program's window at, which
# the program carries. All 8-bit RGBA (PNG32), transparent outside the rounded tile. Needs
# ImageMagick's convert with its SVG reader.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# -background none keeps the corners transparent; the resize/extent pair pins
# the size whatever density the SVG reader uses; -strip and the excluded
# chunks drop timestamps so reruns give the same file. The small sizes are
# reduced from the same 96 dpi drawing, so their edges are smoothed.
render() { # render SIZE FILE
    convert -background none -density 96 "$here/icon.svg" \
        -resize "$1x$1" -gravity center -extent "$1x$1" \
        -strip -define png:exclude-chunks=date,time \
        "PNG32:$here/$2"
    echo "wrote $2"
}

render 256 icon.png
for size in 16 24 32 48 64; do
    render "$size" "icon-$size.png"
done
