#!/usr/bin/env bash
# Lists 10,000-entry ZIPs with zelt archive and with 7-Zip (7zz l), seven runs each, and
# prints the best times and their ratio peer / zelt. Usage: bench/archive_listing.sh [ZELT]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
zelt=${1:-"$(dirname "$0")/../build/native/zelt"}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
python3 - "$tmp/big.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(10000):
        z.writestr(f"folder{i % 100}/file{i:05d}.txt", f"entry {i}\n" * 4)
PY
# The same shape made by Info-ZIP's zip -r: 100 folders of 99 files (plus the folder entries).
mkdir "$tmp/tree"
for d in $(seq 1 100); do
  mkdir "$tmp/tree/dir$d"
  (cd "$tmp/tree/dir$d" && for f in $(seq 1 99); do echo "$d $f" > "file$f.txt"; done)
done
(cd "$tmp/tree" && zip -qr "$tmp/zipr.zip" .)
bench_row "10,000-entry ZIP (Python zipfile)" 7 "$zelt" archive "$tmp/big.zip" -- 7zz l "$tmp/big.zip"
bench_row "10,000-entry ZIP (zip -r, 100 folders)" 7 "$zelt" archive "$tmp/zipr.zip" -- 7zz l "$tmp/zipr.zip"
