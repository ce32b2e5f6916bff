#!/usr/bin/env bash
# zelt rtfinfo --json against exiftool on RTF files LibreOffice wrote (fixtures made by
# tests/fixtures/devaids/rtf/make_lo_rtf.sh) and on hand-made files: every property, the dates,
# statistics and user properties. "\uN" escapes stay as text in zelt's output (only "\'hh" is
# decoded), so the comparison decodes them first. Also the files that can break the reader.
set -u
fail() { echo "rtfinfo: $*" >&2; exit 1; }
command -v exiftool >/dev/null || fail "exiftool is missing (libimage-exiftool-perl)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY' || fail "cannot make the hand-made files"
import sys
w = sys.argv[1]
info = (r"{\info{\title T\'e9}{\subject S}{\author A}{\*\manager M}{\*\company C}{\operator O}{\*\category Cat}"
        r"{\keywords K}{\doccomm Com}{\*\hlinkbase http://x/}{\creatim\yr2005\mo3\dy7\hr9\min5\sec30}"
        r"{\revtim\yr2006\mo4\dy8\hr10\min6}{\printim\yr2007\mo5\dy9\hr11\min7}{\buptim\yr2008\mo6\dy10\hr12\min8}"
        r"{\version3}{\vern49247}{\edmins125}{\nofpages2}{\nofwords30}{\nofchars150}{\nofcharsws180}{\id77}}"
        r"{\*\userprops {\propname P1}\proptype30{\staticval v1}{\propname Flag}\proptype11{\staticval 0}}")
open(w + "/all.rtf", "w").write(r"{\rtf1\ansi\ansicpg1251" + info + r"\pard x\par}")
# "{\info" across the 64 KiB border of the search windows, far from the start.
pad = r"{\*\generator " + "x" * (65536 - 3 - 33) + "}"
open(w + "/border.rtf", "w").write(r"{\rtf1\ansicpg1251" + pad + info + r"\pard x\par}")
open(w + "/upr.rtf", "w").write(r"{\rtf1{\info{\upr{\title A}{\*\ud{\title B}}}{\author After}}\pard x}")
open(w + "/cut.rtf", "w").write(r"{\rtf1{\info{\title End\'}{\author Q")
open(w + "/binary.doc", "wb").write(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(range(256)) * 64)
PY
border_offset=$(grep -abo '{\\info' "$work/border.rtf" | cut -d: -f1)
[ $((border_offset / 65536)) != $(((border_offset + 5) / 65536)) ] || fail "the border file does not cross 64 KiB ($border_offset)"

compare() {  # RTF
  "$ZELT" rtfinfo --json --month 0 "$1" > "$work/zelt.json" || fail "run $1"
  exiftool -j -n "$1" > "$work/exif.json" || fail "exiftool $1"
  python3 - "$work/zelt.json" "$work/exif.json" <<'PY'
import json, re, sys
z = json.load(open(sys.argv[1])); e = json.load(open(sys.argv[2]))[0]
def uni(s):  # what a reader of "\uN?" makes of the text zelt leaves as it is
    return re.sub(r"\\u(-?\d+).", lambda m: chr(int(m.group(1)) % 65536), s)
def date(s):  # "07/03/2005, 09:05[:30]" -> "2005:03:07 09:05:30"
    d, t = s.split(", ")
    day, mon, yr = d.split("/")
    t = (t + ":00")[:8]
    return "%04d:%s:%s %s" % (int(yr), mon, day, t)
tags = {1: "Author", 2: "BackupTime", 3: "Category", 4: "Company", 5: "CreateDate", 6: "Comments",
        7: "TotalEditTime", 8: "InternalIDNumber", 9: "HyperlinkBase", 10: "Keywords", 11: "Manager",
        12: "CharactersWithSpaces", 13: "Characters", 14: "Pages", 15: "Words", 16: "LastModifiedBy",
        17: "LastPrinted", 18: "ModifyDate", 19: "Subject", 20: "Title", 21: "InternalVersionNumber", 22: "RevisionNumber"}
mine = {}
for p in z["properties"]:  # exiftool keeps the last of a repeated group
    v = uni(p["value"])
    mine[tags[p["index"]]] = date(v) if p["index"] in (2, 5, 17, 18) else v
for c in z["custom"]:  # exiftool makes tag names of ASCII property names only
    if not uni(c["name"]).isascii(): continue
    mine[uni(c["name"])] = {"Yes": "1", "No": "0"}.get(c["value"], uni(c["value"]))
theirs = {k: str(v) for k, v in e.items() if k in set(tags.values()) or k not in
          ("SourceFile", "ExifToolVersion", "FileName", "Directory", "FileSize", "FileModifyDate", "FileAccessDate",
           "FileInodeChangeDate", "FilePermissions", "FileType", "FileTypeExtension", "MIMEType", "Upr")}
if mine != theirs:
    print("zelt:    ", sorted(mine.items()), "\nexiftool:", sorted(theirs.items()), file=sys.stderr); sys.exit(1)
print(len(mine), end=" ")
PY
  [ $? = 0 ] || fail "differs from exiftool: $1"
}

n=0
for f in "$FIXTURES"/devaids/rtf/lo_*.rtf "$work/all.rtf" "$work/border.rtf"; do
  compare "$f"; n=$((n + 1))
done
echo

# The Unicode pair group is skipped whole; the author after it is read.
"$ZELT" rtfinfo "$work/upr.rtf" | grep -qx "Author of document: After" || fail "author after an \\upr group"
[ "$("$ZELT" rtfinfo "$work/upr.rtf" | wc -l)" = 1 ] || fail "the \\upr group was not skipped"
# A cut group and an escape without digits: what was read is shown, nothing more.
[ "$("$ZELT" rtfinfo "$work/cut.rtf")" = "Title of the document: End\\'" ] || fail "cut file"
# Month names and the three styles.
"$ZELT" rtfinfo --month 1 "$work/all.rtf" | grep -qx "Creation time: 07 Mar 2005, 09:05:30" || fail "month 1"
"$ZELT" rtfinfo --month 2 "$work/all.rtf" | grep -q "Revision time: 08 .*2006, 10:06$" || fail "month 2"
# Refusals: one line on stderr, exit 1; the file read is not changed.
for bad in "$work/binary.doc" "$work/missing.rtf" "$work"; do
  "$ZELT" rtfinfo "$bad" > /dev/null 2> "$work/err"; rc=$?
  [ $rc = 1 ] && [ "$(wc -l < "$work/err")" = 1 ] || fail "refusal of $bad (exit $rc)"
done
grep -q "Not found source data" < <("$ZELT" rtfinfo "$work/binary.doc" 2>&1) || fail "binary .doc message"
echo "rtfinfo: $n files agree with exiftool"
