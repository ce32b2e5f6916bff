#!/usr/bin/env bash
# Speed of zelt walk --lines and zelt find against GNU find on a 100,000-entry tree with varied
# sizes, dates and some read-only files (not part of the test run). The two finds are checked
# to give the same files before they are timed.
# Usage: bench/find_files.sh [native-zelt] [wine-command-for-zelt.exe]   (BENCH_WINE=1 times zelt.exe)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
source "$root/bench/lib.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
ZELT_WIN=${2:-"$ZELT_WINE $ZELT_BUILD/$ZELT_TEST_ARCH/zelt.exe"}
work=${BENCH_DIR:-/tmp/zelt-bench}
mkdir -p "$work"; cd "$work"

# 100,000 entries: 1,000 folders in two levels, 99,000 files of 0 to 200,000 bytes (sparse),
# modified over 2024, every seventh read-only.
if [ ! -f tree100k/.done ]; then
  rm -rf tree100k
  python3 - <<'PY'
import os, random, time
random.seed(7)
base = time.mktime((2024, 1, 1, 0, 0, 0, 0, 0, -1))
n = 0
for a in range(40):
    for b in range(25):
        d = f"tree100k/d{a:02d}/e{b:02d}"
        os.makedirs(d, exist_ok=True)
        for i in range(99):
            p = f"{d}/file{n:06d}.dat"
            with open(p, "wb") as f:
                f.truncate(random.choice([0, 100, 5000, 10240, 20000, 60000, 102400, 200000]))
            t = base + random.randrange(366 * 86400)
            os.utime(p, (t, t))
            if n % 7 == 0:
                os.chmod(p, 0o444)
            n += 1
open("tree100k/.done", "w").close()
PY
fi

criteria=(--subfolders --date modified --from 2024-03-01 --to 2024-06-30 --size 3 --attr R)
peer=(-type f -newermt "2024-02-29 23:59:59" ! -newermt "2024-06-30 23:59:59" -size +10239c -size -102401c ! -perm /222)
a=$("$ZELT" find tree100k "${criteria[@]}" | sort | md5sum)
b=$(find tree100k "${peer[@]}" | sort | md5sum)
[ "$a" = "$b" ] || { echo "zelt find and find disagree" >&2; exit 1; }
echo "both find $("$ZELT" find tree100k "${criteria[@]}" | wc -l) files"

bench_row "zelt walk --subfolders --lines, 100,000 entries" 5 "$ZELT" walk tree100k --subfolders --lines -- \
  find tree100k -type f
bench_row "zelt find date+size+read-only, 100,000 entries" 5 "$ZELT" find tree100k "${criteria[@]}" -- \
  find tree100k "${peer[@]}"
if [ -n "${BENCH_WINE:-}" ]; then
  $ZELT_WIN --version > /dev/null  # wine server up before timing
  bench_row "zelt.exe walk --lines under Wine, 100,000" 3 $ZELT_WIN walk tree100k --subfolders --lines -- \
    find tree100k -type f
  bench_row "zelt.exe find under Wine, 100,000" 3 $ZELT_WIN find tree100k "${criteria[@]}" -- \
    find tree100k "${peer[@]}"
fi
