#!/usr/bin/env bash
# Speed of zelt highlight --json over the whole Free Pascal source tree (not part of the test
# run). Prints files per second and MB per second, with all files given to zelt at once and with
# one zelt process per file (--kind unit, as .pp and .inc files have no kind of their own), and
# the same for the largest unit alone.
# Usage: bench/highlight_fpc.sh [native-zelt]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
fpcsrc=$(ls -d /usr/share/fpcsrc/*/ 2>/dev/null | head -1)
[ -n "$fpcsrc" ] || { echo "Free Pascal sources missing (fpc-source)" >&2; exit 1; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find "$fpcsrc" -type f \( -iname '*.pas' -o -iname '*.pp' -o -iname '*.inc' -o -iname '*.dpr' -o -iname '*.lpr' \) \
  -print0 > "$list"
files=$(tr -cd '\0' < "$list" | wc -c)
bytes=$(xargs -0 cat < "$list" | wc -c)
cat $(tr '\0' '\n' < "$list") > /dev/null 2>&1 || true  # into the page cache
for batch in 5000 1; do
  start=$(date +%s.%N)
  xargs -0 -n$batch "$ZELT" highlight --kind unit --json < "$list" > /dev/null || echo "some files gave errors" >&2
  end=$(date +%s.%N)
  awk -v n="$batch" -v f="$files" -v b="$bytes" -v s="$start" -v e="$end" 'BEGIN {
    t = e - s; printf "zelt highlight --json, %d files, %.1f MB, up to %d files a process: %.1f s, %.0f files/s, %.1f MB/s\n",
                      f, b / 1e6, n, t, f / t, b / 1e6 / t }'
done
largest=$(xargs -0 ls -S < "$list" 2>/dev/null | head -1 || true)
size=$(stat -c %s "$largest")
start=$(date +%s.%N)
"$ZELT" highlight --kind unit --json "$largest" > /dev/null
end=$(date +%s.%N)
awk -v n="$largest" -v b="$size" -v s="$start" -v e="$end" 'BEGIN {
  t = e - s; printf "largest file %s (%.1f MB): %.2f s, %.1f MB/s\n", n, b / 1e6, t, b / 1e6 / t }'
