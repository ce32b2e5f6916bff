#!/usr/bin/env bash
# Speed of zelt mp3 --json against exiftool -j and a one-process mutagen loop (not part of the
# test run) over 1,000 MP3 files: a third tagged v2.3 by eyeD3-style UTF-16 frames, a third
# v2.4 UTF-8, a third v2.4 with a 100 KB cover picture (all written by mutagen, one process).
# Usage: bench/mp3_tags.sh [native-zelt] [wine-command-for-zelt.exe]
# Prints the best of three runs (CPU seconds) and the ratio peer/zelt (higher is better for zelt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
ZELT=${1:-$ZELT_BUILD/native/zelt}
ZELT_WIN=${2:-"$ZELT_WINE $ZELT_BUILD/$ZELT_TEST_ARCH/zelt.exe"}
PY=/usr/bin/python3
work=${BENCH_DIR:-/tmp/zelt-bench}/mp3
mkdir -p "$work"; cd "$work"

source "$root/bench/lib.sh"
report() { printf '%-36s %8ss  %-16s %8ss  ratio %s\n' "$1" "$2" "$3" "$4" "$(ratio "$4" "$2")"; }

if [ ! -f files/0999.mp3 ]; then
  mkdir -p files
  head -c 20000 /dev/zero | lame --quiet -r -s 22.05 -b 32 -m m - audio.mp3
  $PY - <<'PY'
import os, shutil
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TRCK, TYER, TDRC, TCON, COMM, APIC
cover = os.urandom(100 * 1024)
for i in range(1000):
    path = "files/%04d.mp3" % i
    shutil.copy("audio.mp3", path)
    kind = i % 3
    enc = 1 if kind == 0 else 3
    t = ID3()
    t.add(TIT2(encoding=enc, text="Title %d" % i))
    t.add(TPE1(encoding=enc, text="Artist %d" % (i % 17)))
    t.add(TALB(encoding=enc, text="Album %d" % (i % 50)))
    t.add(TRCK(encoding=enc, text="%d/20" % (i % 20 + 1)))
    t.add((TYER if kind == 0 else TDRC)(encoding=0, text="2001"))
    t.add(TCON(encoding=enc, text="(%d)" % (i % 148)))
    t.add(COMM(encoding=enc, lang="eng", desc="", text="Comment %d" % i))
    if kind == 2:
        t.add(APIC(encoding=0, mime="image/jpeg", type=3, desc="", data=cover))
    t.save(path, v2_version=3 if kind == 0 else 4)
PY
fi
cat > mutagen_loop.py <<'PY'
import glob, json, sys
from mutagen.id3 import ID3
out = []
for path in sorted(glob.glob("files/*.mp3")):
    tags = ID3(path)
    out.append({k: str(v) for k, v in tags.items() if not k.startswith("APIC")})
json.dump(out, sys.stdout)
PY
cat files/*.mp3 > /dev/null
z=$(best "$ZELT" mp3 --json files/*.mp3)
report "zelt mp3 --json, 1,000 files" "$z" "exiftool -j" "$(best exiftool -j files)"
report "zelt mp3 --json, 1,000 files" "$z" "mutagen loop" "$(best $PY mutagen_loop.py)"
if [ ! -f "${ZELT_WIN##* }" ]; then echo "zelt.exe not built: ${ZELT_WIN##* }"; exit 0; fi
$ZELT_WIN mp3 files/0000.mp3 > /dev/null 2>&1 || true  # wine server up before timing
report "zelt.exe mp3 --json under Wine" "$(best $ZELT_WIN mp3 --json files/*.mp3)" "exiftool -j" "$(best exiftool -j files)"
