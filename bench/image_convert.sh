#!/usr/bin/env bash
# Speed of zelt image save against ImageMagick's convert (not part of the test run) on a
# 24-megapixel photo-like JPEG (6000 x 4000, made by ImageMagick): JPEG to PNG at compression
# level 6 (convert: -quality 65, zlib level 6 with adaptive filtering) and that PNG back to
# JPEG at quality 100. Also prints the size of each PNG. Ratio above 1: zelt is faster.
# Usage: bench/image_convert.sh [native-zelt]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
work=${BENCH_DIR:-/tmp/zelt-bench}/image
mkdir -p "$work"; cd "$work"
source "$root/bench/lib.sh"

if [ ! -f photo.jpg ]; then
  # Smooth plasma with fine noise on top looks to the codecs much like a photograph.
  convert -size 6000x4000 -seed 7 plasma:fractal -attenuate 0.3 +noise Gaussian -quality 92 photo.jpg
fi
cat photo.jpg > /dev/null
"$ZELT" image save photo.jpg zelt.png --level 6
convert photo.jpg -quality 65 convert.png
bench_row "JPEG 6000x4000 to PNG level 6" 3 "$ZELT" image save photo.jpg zelt.png --level 6 -- \
  convert photo.jpg -quality 65 convert.png
bench_row "PNG 6000x4000 to JPEG quality 100" 3 "$ZELT" image save convert.png zelt.jpg --quality 100 -- \
  convert convert.png -quality 100 convert.jpg
z=$(stat -c %s zelt.png); c=$(stat -c %s convert.png)
echo "PNG sizes: zelt $z bytes, convert $c bytes ($(awk -v z="$z" -v c="$c" 'BEGIN { printf "%+.1f%%", (z - c) * 100 / c }'))"
