#!/usr/bin/env bash
# Speed and memory of zelt hexdump / hexfind on big files (not part of the test run).
# Usage: bench/hexdump.sh [ZELT]   (default build/native/zelt). Needs about 3 GiB in $TMPDIR.
set -eu
ZELT=${1:-$(dirname "$0")/../build/native/zelt}
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
big=$dir/1g.bin
head -c $((1 << 30)) /dev/urandom > "$big"
cat "$big" > /dev/null  # into the page cache, so both tools read from memory

# The machine may be shared: report wall time and CPU time (user + system) of each run.
cpu() {  # output straight to /dev/null
  /usr/bin/time -o "$dir/time" -f '%e %U %S' "$@" > /dev/null
  awk '{ printf "%s %.2f", $1, $2 + $3 }' "$dir/time"
}
# GNU grep stops at the first match when its output is /dev/null, so searches write to a pipe.
cpu_piped() {
  /usr/bin/time -o "$dir/time" -f '%e %U %S' "$@" | cat > /dev/null
  awk '{ printf "%s %.2f", $1, $2 + $3 }' "$dir/time"
}
ratio() { echo "scale=2; $1 / $2" | bc -l; }
report() {  # report WHAT PEER PEER_TIMES OURS_TIMES
  set -- "$1" "$2" $3 $4
  printf '%s: %s %.2f s (cpu %.2f s), zelt %.2f s (cpu %.2f s): zelt is %sx wall, %sx cpu\n' \
    "$1" "$2" "$3" "$4" "$5" "$6" "$(ratio "$3" "$5")" "$(ratio "$4" "$6")"
}

report "hexdump 1 GiB" xxd "$(cpu xxd "$big")" "$(cpu "$ZELT" hexdump "$big")"

# A pattern that occurs a few times: plant it at known places.
printf 'ZELTneedle' | dd of="$big" bs=1 seek=123456789 conv=notrunc status=none
printf 'ZELTneedle' | dd of="$big" bs=1 seek=$(( (1 << 30) - 10 )) conv=notrunc status=none
hex=$(printf 'ZELTneedle' | xxd -p)
report "hexfind --hex 1 GiB" "grep -c -F" "$(cpu_piped grep -c -F -a ZELTneedle "$big")" \
  "$(cpu_piped "$ZELT" hexfind "$big" --hex "$hex")"
report "hexfind --text (any case) 1 GiB" "grep -c -F -i" "$(cpu_piped grep -c -F -i -a zeltNEEDLE "$big")" \
  "$(cpu_piped "$ZELT" hexfind "$big" --text zeltNEEDLE)"

# Peak memory on a 2 GB file (sparse: reads as zeros).
truncate -s 2000000000 "$dir/2g.bin"
for cmd in "hexdump $dir/2g.bin" "hexfind $dir/2g.bin --hex 01020304"; do
  kb=$( { /usr/bin/time -v "$ZELT" $cmd > /dev/null; } 2>&1 | awk -F: '/Maximum resident/ { print $2 }')
  printf 'peak memory, zelt %s on 2 GB: %d KiB\n' "${cmd%% *}" "$kb"
done
