#!/usr/bin/env bash
# Speed of zelt crc and zelt walk against rhash, cat and find (not part of the test run).
# Usage: bench/crc_walk.sh [native-zelt] [wine-command-for-zelt.exe]
# Each line times zelt and its peer in one run and prints the ratio peer / zelt.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
source "$root/bench/lib.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
ZELT_WIN=${2:-"$ZELT_WINE $ZELT_BUILD/$ZELT_TEST_ARCH/zelt.exe"}
work=${BENCH_DIR:-/tmp/zelt-bench}
mkdir -p "$work"; cd "$work"

# 1. A 200 MiB file in the page cache: both sums against rhash's CRC-32, the CRC-32 alone
#    against rhash and against only reading the file.
bench_file f200.bin 200
bench_row "zelt crc (CRC-32 + CRC-16), 200 MiB" 7 "$ZELT" crc f200.bin -- rhash --crc32 f200.bin
bench_row "zelt crc --crc32, 200 MiB" 7 "$ZELT" crc --crc32 f200.bin -- rhash --crc32 f200.bin
BENCH_NULL=1 bench_row "zelt crc --crc32 against cat > /dev/null, 200 MiB" 7 "$ZELT" crc --crc32 f200.bin -- cat f200.bin
if [ -n "${BENCH_WINE:-}" ]; then
  $ZELT_WIN --version > /dev/null  # wine server up before timing
  bench_row "zelt.exe crc under Wine, 200 MiB" 3 $ZELT_WIN crc f200.bin -- rhash --crc32 f200.bin
fi

# 2. A folder of 10,000 small files.
if [ ! -d small ]; then
  mkdir small
  for i in $(seq 1 10000); do printf 'file %d %0*d\n' "$i" $((i % 900)) 0 > "small/f$i.txt"; done
fi
bench_row "zelt crc --create, 10,000 small files" 3 "$ZELT" crc --create small -o small.crc -- rhash --crc32 -r small

# 3. A tree of 100,000 entries (1,000 folders of 99 files).
if [ ! -d tree ]; then
  for d in $(seq 1 1000); do
    mkdir -p "tree/g$((d % 10))/d$d"
    (cd "tree/g$((d % 10))/d$d" && touch $(seq -f 'f%g.dat' 1 99))
  done
fi
bench_row "zelt walk --subfolders, 100,000 entries" 3 "$ZELT" walk tree --subfolders -- find tree
