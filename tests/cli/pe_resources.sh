#!/usr/bin/env bash
# Compares `zelt res` and `zelt version` with independent readers on our fixtures and on real
# PE32 and PE32+ files that Wine ships:
#   resources (type, name, language, size)  against `wrestool -l`
#   icon/cursor/bitmap extraction            against `wrestool -x` (byte for byte)
#   export names                             against `readpe -e` (as sets: it lists by ordinal)
#   fixed version and version strings        against `exiftool`
# Intended differences: for a resource of a named type, wrestool prints the type's name in
# place of the resource's own name, so such rows are compared without the name; `peres -v`
# (pev 0.80) prints the fixed part's signature and structure version as the file version
# (65263.1213.1.0), so it is not used for versions.
set -u
fail() { echo "pe_resources: $*" >&2; exit 1; }
for tool in wrestool icotool readpe exiftool identify python3; do
  command -v $tool >/dev/null || fail "needs $tool (icoutils, pev, libimage-exiftool-perl, imagemagick)"
done
W32=/usr/lib/i386-linux-gnu/wine/i386-windows
W64=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
files=("$FIXTURES/pe/res32.exe" "$FIXTURES/pe/res64.exe" "$FIXTURES/pe/exports32.dll" "$FIXTURES/pe/exports64.dll")
for f in $W32/notepad.exe $W32/regedit.exe $W32/comctl32.dll $W32/shell32.dll $W64/notepad.exe \
         $W64/winecfg.exe $W64/comdlg32.dll $W64/kernel32.dll; do
  [ -f "$f" ] && files+=("$f")
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for f in "${files[@]}"; do
  "$ZELT" res "$f" --json > "$tmp/res.json" || fail "zelt res $f"
  wrestool -l "$f" > "$tmp/wrestool.txt" 2>/dev/null
  "$ZELT" version "$f" --json > "$tmp/version.json" || fail "zelt version $f"
  readpe -e "$f" > "$tmp/readpe.txt" 2>/dev/null
  exiftool -j "$f" > "$tmp/exif.json" 2>/dev/null
  python3 - "$f" "$tmp" <<'PY' || fail "$f differs (see above)"
import json, re, sys
f, tmp = sys.argv[1], sys.argv[2]
bad = []
# Resources: one row per language, compared as sorted multisets.
ours = []
for r in json.load(open(tmp + "/res.json"))["resources"]:
    named_type = isinstance(r["type"], str)
    ours.append((str(r["type"]), "" if named_type else str(r["name"]), r["language"], r["size"]))
theirs = []
for line in open(tmp + "/wrestool.txt", errors="replace"):
    m = re.match(r"--type=(\S+) --name=(.+?) --language=(\d+) \[.*size=(\d+)\]", line)
    if not m:
        continue
    t, n = m.group(1).strip("'"), m.group(2).strip("'")
    theirs.append((t, "" if m.group(1).startswith("'") else n, int(m.group(3)), int(m.group(4))))
if sorted(ours) != sorted(theirs):
    bad.append("resources: only ours %s; only wrestool %s" % (
        sorted(set(ours) - set(theirs))[:5], sorted(set(theirs) - set(ours))[:5]))
v = json.load(open(tmp + "/version.json"))
# Exports, in table order.
# readpe lists by ordinal (ordinal-only exports with an empty name), we in name-table order.
names = re.findall(r"^[ \t]+Name:[ \t]+(\S+)(?:[ \t]+->.*)?[ \t]*$", open(tmp + "/readpe.txt", errors="replace").read(), re.M)
names = names[1:] if names and names[0].lower() == f.split("/")[-1].lower() else names
if sorted(v["exports"]) != sorted(names):
    bad.append("exports: %d ours, %d readpe" % (len(v["exports"]), len(names)))
# Version record against exiftool.
exif = json.load(open(tmp + "/exif.json"))[0]
if v["hasVersion"]:
    fixed = v["fixed"]
    if exif.get("FileVersionNumber") != fixed["fileVersion"]:
        bad.append("file version %s vs %s" % (fixed["fileVersion"], exif.get("FileVersionNumber")))
    if exif.get("ProductVersionNumber") != fixed["productVersion"]:
        bad.append("product version")
    if int(str(exif.get("FileFlagsMask", "0")), 16) != fixed["flagsMask"]:
        bad.append("flags mask")
    first = list(v["tables"].values())[0] if v["tables"] else {}
    keys = {"CompanyName": "CompanyName", "FileDescription": "FileDescription",
            "FileVersion": "FileVersion", "InternalName": "InternalName",
            "LegalCopyright": "LegalCopyright", "OriginalFilename": "OriginalFileName",
            "ProductName": "ProductName", "ProductVersion": "ProductVersion",
            "LegalTrademarks": "LegalTrademarks"}
    for ours_key, exif_key in keys.items():
        a, b = first.get(ours_key), exif.get(exif_key)
        if a is not None and str(b) != a and not (a == "" and b in (None, "")):
            bad.append("%s: %r vs exiftool %r" % (ours_key, a, b))
elif "FileVersionNumber" in exif:
    bad.append("exiftool finds a version record we do not")
if bad:
    print(f + ":\n  " + "\n  ".join(bad), file=sys.stderr)
    sys.exit(1)
PY
done

# Extracted icons, cursors and bitmaps equal what wrestool extracts. wrestool (icoutils 0.32)
# writes an icon or cursor group as many bytes too long as the group resource is (the extra
# bytes are whatever follows the last image in the file); only that tail may differ.
# For cursors it also counts the 4-byte hot spot in the image's byte count, which the image in
# the file no longer carries (our count matches the source .cur the fixtures were made from).
# For bitmaps with a core header or an info header with bit fields it writes a wrong bits
# offset (garbage for core, 54 instead of 66 for bit fields); for those the offset field is
# left out here, and ImageMagick must read our file (the unit tests compare it with the source).
same_as_wrestool() {  # OURS THEIRS [cursor|offset]
  python3 - "$@" <<'PY'
import sys
ours, theirs = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
theirs = theirs[:len(ours)]
if len(sys.argv) > 3 and sys.argv[3] == "offset":
    sys.exit(0 if ours[:10] + ours[14:] == theirs[:10] + theirs[14:] else 1)
if len(sys.argv) > 3:  # byte count of the first image: ours + 4 in wrestool's
    count = int.from_bytes(ours[14:18], "little")
    ok = int.from_bytes(theirs[14:18], "little") == count + 4
    ours, theirs = ours[:14] + ours[18:], theirs[:14] + theirs[18:]
    sys.exit(0 if ok and ours == theirs else 1)
sys.exit(0 if ours == theirs else 1)
PY
}
for entry in "Icon/MAINICON 14 MAINICON" "Icon/7 14 7" "Cursor/POINTER 12 POINTER cursor" \
            "Bitmap/CORE8 2 CORE8 offset" "Bitmap/INFO8 2 INFO8" "Bitmap/INFO4USED 2 INFO4USED" \
            "Bitmap/BITFIELDS16 2 BITFIELDS16 offset" "Bitmap/V4 2 V4" "Bitmap/V5 2 V5"; do
  set -- $entry
  for f in "$FIXTURES/pe/res32.exe" "$FIXTURES/pe/res64.exe"; do
    "$ZELT" res "$f" --extract "$1" -o "$tmp/ours" || fail "extract $1"
    wrestool -x --type=$2 --name=$3 "$f" > "$tmp/theirs" 2>/dev/null
    same_as_wrestool "$tmp/ours" "$tmp/theirs" ${4:-} || fail "$1 of $f differs from wrestool -x"
    if [ "$2" = 2 ]; then
      identify "bmp:$tmp/ours" >/dev/null 2>&1 || fail "ImageMagick cannot read $1 of $f"
    fi
  done
done
for f in $W32/notepad.exe $W64/notepad.exe $W64/winecfg.exe; do
  [ -f "$f" ] || continue
  group=$(wrestool -l --type=14 "$f" 2>/dev/null | sed -n '1s/.*--name=\([0-9]*\) .*/\1/p')
  [ -n "$group" ] || continue
  "$ZELT" res "$f" --extract "Icon/$group" -o "$tmp/ours" || fail "extract Icon/$group of $f"
  wrestool -x --type=14 --name=$group "$f" > "$tmp/theirs" 2>/dev/null
  same_as_wrestool "$tmp/ours" "$tmp/theirs" || fail "Icon/$group of $f differs from wrestool -x"
done

# icotool reads what we write, hot spot included.
"$ZELT" res "$FIXTURES/pe/res64.exe" --extract Cursor/POINTER -o "$tmp/c.cur" || fail "extract cursor"
icotool -l "$tmp/c.cur" 2>/dev/null | grep -q -- '--hotspot-x=5 --hotspot-y=7' || fail "icotool: cursor hot spot"
"$ZELT" res "$FIXTURES/pe/res64.exe" --extract Icon/MAINICON -o "$tmp/i.ico" || fail "extract icon"
[ "$(icotool -l "$tmp/i.ico" 2>/dev/null | wc -l)" -eq 2 ] || fail "icotool: two icon images"

# Damaged and foreign files give the reader's error and a non-zero status.
printf 'MZ' > "$tmp/short.exe"
"$ZELT" res "$tmp/short.exe" 2>"$tmp/err"; [ $? -eq 1 ] || fail "short file status"
grep -q 'Unrecognized file format' "$tmp/err" || fail "short file message"
"$ZELT" res "$FIXTURES/pe/nores64.exe" | grep -qx 'No resources in this file' || fail "no resources"

# The Windows build answers the same.
if [ -n "${ZELT_WIN:-}" ]; then
  "$ZELT" res "$FIXTURES/pe/res64.exe" > "$tmp/native.txt"
  $ZELT_WIN res "$FIXTURES/pe/res64.exe" | tr -d '\r' > "$tmp/win.txt" || fail "zelt.exe res"
  cmp -s "$tmp/native.txt" "$tmp/win.txt" || fail "zelt.exe res differs from the native build"
fi
exit 0
