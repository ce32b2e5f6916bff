#!/usr/bin/env bash
# Speed and memory of zelt hexdump / hexfind on a big cached file (not part of the test run).
# Usage: bench/hexdump.sh [ZELT]   (default build/native/zelt). BENCH_MIB sets the size (200).
# Each line times zelt and its peer in one run and prints the ratio peer / zelt.
set -eu
source "$(dirname "$0")/lib.sh"
ZELT=${1:-$(dirname "$0")/../build/native/zelt}
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mib=${BENCH_MIB:-200}
big=$dir/big.bin
bench_file "$big" "$mib"

BENCH_NULL=1 bench_row "hexdump $mib MiB > /dev/null" 3 "$ZELT" hexdump "$big" -- xxd "$big"
python3 - "$ZELT" "$big" <<'PY'
import os, subprocess, sys, time
best = None
for _ in range(3):
    t0 = time.perf_counter()
    p = subprocess.Popen([sys.argv[1], "hexdump", sys.argv[2]], stdout=subprocess.DEVNULL)
    _, _, u = os.wait4(p.pid, 0)
    cpu = u.ru_utime + u.ru_stime
    best = cpu if best is None else min(best, cpu)
size = os.path.getsize(sys.argv[2])
print(f"hexdump > /dev/null, input per CPU second: {size / best / 1e9:.2f} GB/s")
PY

# A pattern that occurs a few times: plant it at known places.
printf 'ZELTneedle' | dd of="$big" bs=1 seek=123456789 conv=notrunc status=none
printf 'ZELTneedle' | dd of="$big" bs=1 seek=$(( (mib << 20) - 10 )) conv=notrunc status=none
cat "$big" > /dev/null
hex=$(printf 'ZELTneedle' | xxd -p)
bench_row "hexfind --hex $mib MiB" 5 "$ZELT" hexfind "$big" --hex "$hex" -- grep -c -F -a ZELTneedle "$big"
bench_row "hexfind --text (any case) $mib MiB" 5 "$ZELT" hexfind "$big" --text zeltNEEDLE -- grep -c -F -i -a zeltNEEDLE "$big"

# Peak memory on a 2 GB file (sparse: reads as zeros).
truncate -s 2000000000 "$dir/2g.bin"
for cmd in "hexdump $dir/2g.bin" "hexfind $dir/2g.bin --hex 01020304"; do
  kb=$( { /usr/bin/time -v "$ZELT" $cmd > /dev/null; } 2>&1 | awk -F: '/Maximum resident/ { print $2 }')
  printf 'peak memory, zelt %s on 2 GB: %d KiB\n' "${cmd%% *}" "$kb"
done
