#!/usr/bin/env bash
# Lists a 10,000-entry ZIP with zelt archive and with 7-Zip (7zz l), five runs each,
# and prints the best times and their ratio. Usage: bench/archive_listing.sh [ZELT]
set -euo pipefail
zelt=${1:-"$(dirname "$0")/../build/native/zelt"}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
python3 - "$tmp/big.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(10000):
        z.writestr(f"folder{i % 100}/file{i:05d}.txt", f"entry {i}\n" * 4)
PY
python3 - "$zelt" "$tmp/big.zip" <<'PY'
import os, subprocess, sys, time
zelt, archive = sys.argv[1], sys.argv[2]
def best(cmd, runs=7):  # best wall-clock and best CPU (user + system) time of `runs` runs, ms
    walls, cpus = [], []
    for _ in range(runs):
        t0 = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL)
        _, _, usage = os.wait4(p.pid, 0)
        walls.append((time.perf_counter() - t0) * 1000)
        cpus.append((usage.ru_utime + usage.ru_stime) * 1000)
    return min(walls), min(cpus)
zw, zc = best([zelt, "archive", archive])
sw, sc = best(["7zz", "l", archive])
print(f"10,000-entry ZIP, best of 7: zelt archive {zw:.0f} ms wall / {zc:.0f} ms CPU; "
      f"7zz l {sw:.0f} ms wall / {sc:.0f} ms CPU; ratio {sw / zw:.1f}x wall, {sc / zc:.1f}x CPU")
PY
