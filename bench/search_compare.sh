#!/usr/bin/env bash
# Speed of zelt compare and zelt findtext on 1 GiB files in the page cache, against cmp and
# grep -c -F (-i for text). Usage: bench/search_compare.sh [ZELT] [WORKDIR]
# Prints the best of three runs (CPU seconds) of each tool and the ratio zelt / peer (below 1: zelt is faster).
set -euo pipefail
ZELT=${1:-$(dirname "$0")/../build/native/zelt}
work=${2:-$(mktemp -d /tmp/zelt-bench.XXXXXX)}
trap 'rm -rf "$work"' EXIT
echo "files in $work" >&2
export LC_ALL=C
size=$((1024 * 1024 * 1024))

make_file() {  # make_file OUT: repeats a seed file to 1 GiB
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
for at in 1000 300000000 700000000; do printf 'Zqxjvw' | dd of="$work/few" bs=1 seek=$at conv=notrunc 2>/dev/null; done
cp "$work/few" "$work/few_copy"

# A hit every 100 bytes.
printf '%-93s%s\n' "line of text before the" "needle" > "$work/line"
for i in $(seq 1 14); do cat "$work/line" "$work/line" > "$work/tmp"; mv "$work/tmp" "$work/line"; done
make_file "$work/line" "$work/many"

cat "$work/few" "$work/few_copy" "$work/many" > /dev/null   # into the page cache

# CPU time (user + system) rather than wall time: on a shared, loaded machine it is the figure
# that does not depend on the neighbours.
best() {  # best CMD...: the best of three CPU times in seconds
  local t b=999
  for _ in 1 2 3; do
    # Output to a file, not /dev/null: GNU grep stops at the first match when it sees /dev/null.
    /usr/bin/time -o "$work/time" -f '%U %S' "$@" > "$work/out" 2>&1 || true
    t=$(tail -1 "$work/time" | awk '{print $1 + $2}')
    b=$(echo "$t $b" | awk '{print ($1 < $2) ? $1 : $2}')
  done
  echo "$b"
}
row() {  # row NAME ZELT_TIME PEER_TIME
  awk -v n="$1" -v z="$2" -v p="$3" 'BEGIN { printf "%-34s zelt %6.2f s  peer %6.2f s  ratio %.2f\n", n, z, p, (p > 0 ? z / p : 0) }'
}

hex=$(printf 'Zqxjvw' | xxd -p)
row "compare identical (cmp)" "$(best "$ZELT" compare "$work/few" "$work/few_copy")" "$(best cmp "$work/few" "$work/few_copy")"
# zelt findtext --count against grep -c: both print only the number of hits (one hit a line here).
row "findtext --hex --count, few hits" "$(best "$ZELT" findtext "$work/few" --hex "$hex" --count)" "$(best grep -c -F Zqxjvw "$work/few")"
row "findtext --text --count, few hits" "$(best "$ZELT" findtext "$work/few" --text zqxjvw --count)" "$(best grep -c -i -F zqxjvw "$work/few")"
needle=$(printf needle | xxd -p)
row "findtext --hex --count, hit / 100 B" "$(best "$ZELT" findtext "$work/many" --hex "$needle" --count)" "$(best grep -c -F needle "$work/many")"
row "findtext --text --count, hit / 100 B" "$(best "$ZELT" findtext "$work/many" --text NEEDLE --count)" "$(best grep -c -i -F NEEDLE "$work/many")"
# For the record: the full listing (every hit with its line, 1.3 GB here) against grep's
# offsets of every hit (-obaF, 0.2 GB); not the same output, so only a rough comparison.
row "findtext --hex listing, hit / 100 B" "$(best "$ZELT" findtext "$work/many" --hex "$needle")" "$(best grep -obaF needle "$work/many")"
