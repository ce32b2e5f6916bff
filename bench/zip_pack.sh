#!/usr/bin/env bash
# Speed of zelt zip against zip/unzip and 7zz on a 1 GiB folder (not part of the test run):
# 10,000 small text files, already-compressed files and a few files of 100 MB. Packs at
# level 6 against zip -r -6 and 7zz a -tzip -mx5, unpacks against unzip and 7zz x, and
# compares the archive sizes. Wall time (the peers use more than one core where they can).
# Usage: bench/zip_pack.sh [native-zelt]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
work=${BENCH_DIR:-/tmp/zelt-bench-zip}
mkdir -p "$work"; cd "$work"

if [ ! -d src ]; then
  mkdir -p src/small src/packed src/large
  for i in $(seq 1 10000); do seq "$i" $((i + 40)) > "src/small/f$i.txt"; done
  for i in $(seq 1 20); do head -c 20000000 /dev/urandom | gzip -1 > "src/packed/p$i.gz"; done
  for i in 1 2 3; do (for _ in $(seq 1 40); do head -c 1000000 /dev/urandom | base64; done) | head -c 100000000 > "src/large/l$i.txt"; done
  head -c 300000000 /dev/urandom > src/large/random.bin
fi
echo "source: $(du -sh src | cut -f1), $(find src -type f | wc -l) files"

secs() {  # secs CMD...: wall seconds of one run
  local start end
  start=$(date +%s.%N); "$@" >/dev/null 2>&1 || echo "failed: $*" >&2; end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}
ratio() { awk -v p="$1" -v z="$2" 'BEGIN { printf "%.2f", (z > 0) ? p / z : 0 }'; }
report() { printf '%-34s %8ss  %-22s %8ss  ratio %s\n' "$1" "$2" "$3" "$4" "$(ratio "$4" "$2")"; }

cat $(find src -type f) > /dev/null  # page cache
rm -f ours.zip zip.zip 7z.zip
t_ours=$(secs "$ZELT" zip --pack src -o ours.zip --level 6)
t_zip=$(secs sh -c 'cd src && zip -qr -6 ../zip.zip .')
t_7z=$(secs sh -c 'cd src && 7zz a -tzip -mx5 -bd ../7z.zip .')
report "pack, zelt zip --level 6" "$t_ours" "zip -r -6" "$t_zip"
report "pack, zelt zip --level 6" "$t_ours" "7zz a -tzip -mx5" "$t_7z"
s_ours=$(stat -c %s ours.zip); s_zip=$(stat -c %s zip.zip); s_7z=$(stat -c %s 7z.zip)
awk -v o="$s_ours" -v z="$s_zip" -v s="$s_7z" \
  'BEGIN { printf "archive sizes: zelt %d, zip %d (zelt %+.2f%%), 7zz %d\n", o, z, (o - z) * 100 / z, s }'

rm -rf u1 u2 u3
t_ours=$(secs "$ZELT" zip --unpack zip.zip -d u1)
t_unzip=$(secs unzip -q zip.zip -d u2)
t_7z=$(secs 7zz x -bd -ou3 zip.zip)
report "unpack, zelt zip --unpack" "$t_ours" "unzip" "$t_unzip"
report "unpack, zelt zip --unpack" "$t_ours" "7zz x" "$t_7z"
diff -r src u1 >/dev/null && echo "unpacked tree identical" || echo "unpacked tree DIFFERS"
rm -rf u1 u2 u3
