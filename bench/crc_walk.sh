#!/usr/bin/env bash
# Speed of zelt crc and zelt walk against rhash and find (not part of the test run).
# Usage: bench/crc_walk.sh [native-zelt] [wine-command-for-zelt.exe]
# Prints the best of three runs (CPU seconds) of each tool and the ratio peer/zelt (higher is better for zelt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
ZELT_WIN=${2:-"$ZELT_WINE $ZELT_BUILD/$ZELT_TEST_ARCH/zelt.exe"}
work=${BENCH_DIR:-/tmp/zelt-bench}
mkdir -p "$work"; cd "$work"

# CPU time (user + system) rather than wall time: on a shared, loaded machine it is the figure
# that does not depend on the neighbours.
best() {  # best CMD...: the smallest CPU time of three runs, in seconds
  local best=999999 t
  for _ in 1 2 3; do
    /usr/bin/time -f '%U %S' -o "$work/.time" "$@" > /dev/null 2>&1 || true
    t=$(tail -1 "$work/.time" | awk '{ print $1 + $2 }')
    best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (a < b) ? a : b }')
  done
  echo "$best"
}
ratio() { awk -v p="$1" -v z="$2" 'BEGIN { printf "%.2f", (z > 0) ? p / z : 0 }'; }
report() { printf '%-44s %8ss  %-12s %8ss  ratio %s\n' "$1" "$2" "$3" "$4" "$(ratio "$4" "$2")"; }

# 1. CRC-32 of a 1 GiB file already in the page cache.
[ -f big.bin ] || head -c 1073741824 /dev/urandom > big.bin
cat big.bin > /dev/null
rh=$(best rhash --crc32 big.bin)
report "zelt crc, 1 GiB cached" "$(best "$ZELT" crc --crc32 big.bin)" "rhash" "$rh"
$ZELT_WIN --version > /dev/null  # wine server up before timing
report "zelt.exe crc under Wine, 1 GiB cached" "$(best $ZELT_WIN crc --crc32 big.bin)" "rhash" "$rh"

# 2. A folder of 10,000 small files.
if [ ! -d small ]; then
  mkdir small
  for i in $(seq 1 10000); do printf 'file %d %0*d\n' "$i" $((i % 900)) 0 > "small/f$i.txt"; done
fi
report "zelt crc --create, 10,000 small files" "$(best "$ZELT" crc --create small -o small.crc)" \
       "rhash -r" "$(best rhash --crc32 -r small)"

# 3. A tree of 100,000 entries (1,000 folders of 99 files).
if [ ! -d tree ]; then
  for d in $(seq 1 1000); do
    mkdir -p "tree/g$((d % 10))/d$d"
    (cd "tree/g$((d % 10))/d$d" && touch $(seq -f 'f%g.dat' 1 99))
  done
fi
report "zelt walk --subfolders, 100,000 entries" "$(best "$ZELT" walk tree --subfolders)" \
       "find" "$(best find tree)"
