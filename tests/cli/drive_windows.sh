#!/usr/bin/env bash
# Drives Wine does not have by default, in a prefix of their own: D: a CD-ROM without a disc,
# E: a removable drive with serial 1234-ABCD and label ZELTTEST, F: a drive whose target is
# missing (not ready), G: a fixed drive the window tests take away and give back. zelt.exe drives
# reports them, the CD recorder row follows the registry value, and the in-process window tests
# run against them (ZELT_TEST_DRIVES=1).
set -u
fail() { echo "drive_windows: $*" >&2; exit 1; }
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/common.sh"
command -v python3 >/dev/null || fail "python3 is missing"
base_prefix=$WINEPREFIX
work=$(mktemp -d); trap '"$(dirname "$ZELT_WINE")/wineserver" -k 2>/dev/null; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix"
if [ -d "$base_prefix/dosdevices" ]; then cp -a "$base_prefix" "$WINEPREFIX"; else "$ZELT_WINE" wineboot >/dev/null 2>&1 </dev/null; fi
[ -d "$WINEPREFIX/dosdevices" ] || fail "no Wine prefix"
mkdir -p "$work/cd" "$work/floppy" "$work/gdisk/folder"
echo 1234abcd > "$work/floppy/.windows-serial"
echo ZELTTEST > "$work/floppy/.windows-label"
echo data > "$work/floppy/file.txt"
echo data > "$work/gdisk/folder/file.txt"
cd "$WINEPREFIX/dosdevices" || exit 1
rm -f d: e: f: g:
ln -s "$work/cd" d:; ln -s "$work/floppy" e:; ln -s "$work/missing" f:; ln -s "$work/gdisk" g:
cd "$work" || exit 1
reg() { "$ZELT_WINE" reg "$@" >/dev/null 2>&1 </dev/null; }
reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f || fail "reg add"
reg add 'HKLM\Software\Wine\Drives' /v e: /d floppy /f
reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\CD Burning' /f
"$(dirname "$ZELT_WINE")/wineserver" -k 2>/dev/null; "$(dirname "$ZELT_WINE")/wineserver" -w 2>/dev/null

exe="$ZELT_BUILD/$ZELT_TEST_ARCH/zelt.exe"
drives() { "$ZELT_WINE" "$exe" drives --json 2>/dev/null | tr -d '\r'; }
drives > drives.json || fail "zelt.exe drives"
python3 - drives.json No <<'PY' || fail "drives report"
import json, sys
d = json.load(open(sys.argv[1]))
by = {x["letter"]: x for x in d["drives"]}
assert by["D"]["type"] == 5 and by["D"]["status"] == 1, by["D"]          # CD-ROM, "Disk empty"
assert by["E"]["type"] == 2 and by["E"]["serial"] == "1234-ABCD", by["E"]
assert by["E"]["volumeName"] == "ZELTTEST", by["E"]
assert by["F"]["status"] == 2 and "size" not in by["F"], by["F"]         # not ready
rows, drive, seen = d["rows"], None, {}
for r in rows:
    if r["kind"] == "header": drive = r.get("drive")
    elif r["kind"] != "empty" and drive: seen.setdefault(drive, []).append((r["caption"].strip(), r["value"]))
assert [c for c, _ in seen["F"]] == ["Media type", "Status"], seen["F"]
assert ("Status", "Device is not ready") in seen["F"]
assert ("Burning CD / DVD", sys.argv[2] + "  recorder") in seen["D"], seen["D"]
assert ("Volume serial number", "1234-ABCD") in seen["E"]
PY
reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\CD Burning' /v 'CD Recorder Drive' /t REG_DWORD /d 1 /f
drives > drives.json || fail "zelt.exe drives"
python3 - drives.json Has <<'PY' || fail "recorder row after the registry value was set"
import json, sys
d = json.load(open(sys.argv[1]))
rows, drive = d["rows"], None
found = False
for r in rows:
    if r["kind"] == "header": drive = r.get("drive")
    elif drive == "D" and r["caption"].strip() == "Burning CD / DVD": found = r["value"] == "Has  recorder"
assert found
PY
reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\CD Burning' /f

ZELT_TEST_DRIVES=1 ZELT_TEST_DRIVE_G="$work/gdisk" WINEDEBUG=-all \
  bash "$root/scripts/wine-test" test_win --gtest_filter='*DriveWindows*:TestDrives*' > win.log 2>&1 ||
  { tail -40 win.log >&2; fail "window tests on the test drives"; }
grep -q "SKIPPED" win.log && { grep SKIPPED win.log >&2; fail "window tests skipped on the test drives"; }
exit 0
