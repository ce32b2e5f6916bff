#!/usr/bin/env bash
# Speed of zelt compare and zelt findtext on 200 MiB files in the page cache, against cmp and
# grep -c -F (-i -a for text). Usage: bench/search_compare.sh [ZELT] [WORKDIR]
# Each line times zelt and its peer in one run and prints the ratio peer / zelt.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
ZELT=${1:-$(dirname "$0")/../build/native/zelt}
work=${2:-$(mktemp -d /tmp/zelt-bench.XXXXXX)}
trap 'rm -rf "$work"' EXIT
echo "files in $work" >&2
export LC_ALL=C
size=$((${BENCH_MIB:-200} * 1024 * 1024))

make_file() {  # make_file SEED OUT: repeats a seed file to the size
  local seed=$1 out=$2
  while [ "$(stat -c %s "$out" 2>/dev/null || echo 0)" -lt $size ]; do cat "$seed" "$seed" "$seed" "$seed" >> "$out"; done
  truncate -s $size "$out"
}

# Few hits: real text repeated, with a rare word placed a few times.
seed=/usr/share/common-licenses/GPL-3
[ -f "$seed" ] || { seq 1 200000 > "$work/seed"; seed="$work/seed"; }
cp "$seed" "$work/seed_rare"
while [ "$(stat -c %s "$work/seed_rare")" -lt 4000000 ]; do cat "$work/seed_rare" "$work/seed_rare" > "$work/tmp"; mv "$work/tmp" "$work/seed_rare"; done
make_file "$work/seed_rare" "$work/few"
for at in 1000 100000000 200000000; do  # inside the file: a hole of zeros would be one huge line for grep
  printf 'Zqxjvw' | dd of="$work/few" bs=1 seek=$at conv=notrunc 2>/dev/null; done
cp "$work/few" "$work/few_copy"

# A hit every 100 bytes.
printf '%-93s%s\n' "line of text before the" "needle" > "$work/line"
for i in $(seq 1 14); do cat "$work/line" "$work/line" > "$work/tmp"; mv "$work/tmp" "$work/line"; done
make_file "$work/line" "$work/many"

cat "$work/few" "$work/few_copy" "$work/many" > /dev/null   # into the page cache

hex=$(printf 'Zqxjvw' | xxd -p)
bench_row "compare identical (cmp)" 5 "$ZELT" compare "$work/few" "$work/few_copy" -- cmp "$work/few" "$work/few_copy"
# zelt findtext --count against grep -c: both print only the number of hits (one hit a line here).
bench_row "findtext --hex --count, few hits" 5 "$ZELT" findtext "$work/few" --hex "$hex" --count -- grep -c -F -a Zqxjvw "$work/few"
bench_row "findtext --text --count, few hits" 5 "$ZELT" findtext "$work/few" --text zqxjvw --count -- grep -c -F -i -a zqxjvw "$work/few"
bench_row "findtext --text --count, absent text" 5 "$ZELT" findtext "$work/few" --text qzxvjk --count -- grep -c -F -i -a qzxvjk "$work/few"
needle=$(printf needle | xxd -p)
bench_row "findtext --hex --count, hit / 100 B" 5 "$ZELT" findtext "$work/many" --hex "$needle" --count -- grep -c -F -a needle "$work/many"
bench_row "findtext --text --count, hit / 100 B" 5 "$ZELT" findtext "$work/many" --text NEEDLE --count -- grep -c -F -i -a NEEDLE "$work/many"
# For the record: the full listing (every hit with its line) against grep's offsets of every
# hit (-obaF); not the same output, so only a rough comparison.
bench_row "findtext --hex listing, hit / 100 B" 3 "$ZELT" findtext "$work/many" --hex "$needle" -- grep -obaF needle "$work/many"
