#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from vantrel.svg, beside it. The PNGs are kept
# in the repository, so a build needs no SVG renderer; run this after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v rsvg-convert >/dev/null; then
  apt-get install -y librsvg2-bin
fi
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" vantrel.svg --output "vantrel-$size.png"
done
