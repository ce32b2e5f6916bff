#!/usr/bin/env bash
# Speed of zelt info on a 100,000-entry tree against du -sb (not part of the test run).
# Usage: bench/drive_info.sh [native-zelt]
# Prints the best of three runs (CPU seconds) of each tool and the ratio du/zelt (higher is better for zelt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
work=${BENCH_DIR:-/tmp/zelt-bench}
mkdir -p "$work"; cd "$work"

source "$root/bench/lib.sh"

# 100 folders of 999 small files each: 100,000 entries with the folders.
if [ ! -f info-tree/.done ]; then
  rm -rf info-tree; mkdir -p info-tree
  python3 - <<'PY'
import os
for d in range(100):
    folder = f"info-tree/d{d:03}"
    os.mkdir(folder)
    for f in range(999):
        with open(f"{folder}/f{f:04}.txt", "w") as out:
            out.write("x" * (f % 300))
PY
  touch info-tree/.done
fi
find info-tree > /dev/null
du=$(best du -sb info-tree)
zelt=$(best "$ZELT" info info-tree --cluster 4096)
printf '%-44s %8ss  %-12s %8ss  ratio %s\n' "zelt info (100,000 entries)" "$zelt" "du -sb" "$du" "$(ratio "$du" "$zelt")"
