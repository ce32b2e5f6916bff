#!/usr/bin/env bash
# No control character from a file reaches the terminal: names and text with ESC sequences,
# BEL, DEL and C1 controls, inside archives (ZIP, LZH), resources, version records, .crc
# files, folder walks, searched files and Pascal sources, are shown as "\x1B" escapes by
# every human-readable zelt output (and by the error lines on stderr).
set -u
export LC_ALL=C.UTF-8
fail() { echo "terminal_escapes: $*" >&2; exit 1; }
command -v python3 > /dev/null || fail "python3 is missing"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

python3 - "$tmp" "$FIXTURES" <<'PY' || fail "cannot build the fixtures"
import os, sys, zipfile
tmp, fixtures = sys.argv[1], sys.argv[2]
title = "\x1b]2;malicious\x07"
with zipfile.ZipFile(os.path.join(tmp, "names.zip"), "w") as z:
    z.writestr(title + ".txt", "x")
    z.writestr("dir/del\x7f\u009b31m.txt", "y")
# LZH level 1: the name field of the fixture replaced by one of the same length (readme.txt),
# header checksum fixed.
h = bytearray(open(os.path.join(fixtures, "archive/level1.lzh"), "rb").read())
size, name_len = h[0], h[21]
name = b"\x1b]2;xx\x07.tx"
assert len(name) == name_len
h[22:22 + name_len] = name
h[1] = sum(h[2:2 + size]) & 0xFF
open(os.path.join(tmp, "names.lzh"), "wb").write(h)
# A resource name and a version string of the PE fixture, same lengths.
pe = open(os.path.join(fixtures, "pe/res32.exe"), "rb").read()
def patch(data, old, new):
    old16, new16 = old.encode("utf-16-le"), new.encode("utf-16-le")
    assert len(old16) == len(new16) and old16 in data, old
    return data.replace(old16, new16, 1)
pe = patch(pe, "HELLO", "H\x1bL\x07O")
pe = patch(pe, "Zelt Test Company", "Zelt\x1b]2;x\x07Company")
open(os.path.join(tmp, "names.exe"), "wb").write(pe)
# A folder with such a file name, a text file with such a line, a Pascal unit with such a string.
os.mkdir(os.path.join(tmp, "dir"))
os.mkdir(os.path.join(tmp, "dir", "sub\x1b[31m"))
open(os.path.join(tmp, "dir", title + ".txt"), "w").write("a")
open(os.path.join(tmp, "dir", "sub\x1b[31m", "in\x07.txt"), "w").write("b")
open(os.path.join(tmp, "line.txt"), "wb").write(b"first line\r\nneedle \x1b]2;x\x07 \xc2\x9b end\r\n")
open(os.path.join(tmp, "unit.pas"), "wb").write(b"unit u;\r\ninterface\r\nconst s = '\x1b]2;x\x07';\r\nimplementation\r\nend.\r\n")
PY

# check NAME EXPECTED-TEXT: stdin must hold no control byte other than line feeds (and tabs
# with --tabs), no C1 control in UTF-8, and must show EXPECTED-TEXT.
check() {
  local what=$1 expected=$2 tabs=${3:-}
  python3 -c '
import re, sys
data, tabs = sys.stdin.buffer.read(), sys.argv[1] == "--tabs"
bad = re.search(rb"[\x00-\x08\x0b-\x1f\x7f]|\xc2[\x80-\x9f]" if tabs else rb"[\x00-\x09\x0b-\x1f\x7f]|\xc2[\x80-\x9f]", data)
if bad: sys.exit("raw control %r at byte %d" % (bad.group(), bad.start()))
if sys.argv[2].encode() not in data: sys.exit("no %r in %r" % (sys.argv[2], data[:300]))
' "$tabs" "$expected" || { echo "terminal_escapes: $what" >&2; touch "$tmp/failed"; }
}

cd "$tmp"
"$ZELT" archive names.zip | check "archive ZIP" '\x1B]2;malicious\x07.txt'
"$ZELT" archive names.zip | check "archive ZIP, C1 and DEL" 'del\x7F\x9B31m.txt'
"$ZELT" archive names.lzh | check "archive LZH" '\x1B]2;xx\x07.tx'
"$ZELT" res names.exe | check "res" 'H\x1BL\x07O'
"$ZELT" version names.exe | check "version" 'Zelt\x1B]2;x\x07Company'
"$ZELT" walk dir | check "walk" '\x1B]2;malicious\x07.txt'
"$ZELT" walk dir --subfolders | check "walk --subfolders" 'in\x07.txt' --tabs
"$ZELT" walk dir --subfolders | check "walk --subfolders, folder" 'sub\x1B[31m' --tabs
"$ZELT" crc --create dir -o sums.crc | check "crc --create" '\x1B]2;malicious\x07.txt'
"$ZELT" crc --view sums.crc | check "crc --view" '\x1B]2;malicious\x07.txt'
"$ZELT" crc --check sums.crc dir | check "crc --check" '\x1B]2;malicious\x07.txt'
"$ZELT" crc dir/*.txt | check "crc FILE" '\x1B]2;malicious\x07.txt'
"$ZELT" findtext line.txt --text needle | check "findtext" 'needle \x1B]2;x\x07'
"$ZELT" findtext line.txt --text needle --html report.html | check "findtext --html" 'needle \x1B]2;x\x07'
"$ZELT" highlight unit.pas | check "highlight" '\x1B]2;x\x07'
"$ZELT" hexdump line.txt | check "hexdump" '| le .]2;x. .. end'
"$ZELT" crc "missing$(printf '\033')]2;x$(printf '\007')" 2>&1 | check "error line" 'missing\x1B]2;x\x07'
# --json keeps the names whole, as JSON escapes.
"$ZELT" archive names.zip --json | check "archive --json" '\u001b]2;malicious\u0007.txt'
"$ZELT" archive names.zip --json | check "archive --json, C1" 'del\u007f\u009b31m.txt'
[ -e "$tmp/failed" ] && exit 1
exit 0
