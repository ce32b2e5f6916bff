#!/usr/bin/env bash
# zelt rtfmerge joins three RTF files so that LibreOffice reads the three texts with the
# paragraph breaks between them; an unreadable or non-RTF input and an output that would write
# over an input exit 1 with one line on stderr and leave every file as it was; zelt.exe gives
# the same bytes.
set -u
fail() { echo "rtfmerge_libreoffice: $*" >&2; exit 1; }
command -v soffice >/dev/null || fail "LibreOffice (soffice) is missing"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 First text\\par}\r\n' > a.rtf
printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 Second \\b bold\\b0  text\\par}\r\n' > b.rtf
printf '{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 Third \\u1058?\\par}' > c.rtf
sums=$(md5sum a.rtf b.rtf c.rtf)

"$ZELT" rtfmerge a.rtf b.rtf c.rtf -o out.rtf || fail "merge failed"
soffice -env:UserInstallation=file://"$work"/profile --headless --convert-to txt:Text --outdir "$work" out.rtf \
  >/dev/null 2>&1 || fail "LibreOffice could not convert the merged file"
printf '\xEF\xBB\xBFFirst text\n\n\n\nSecond bold text\n\n\n\nThird \xD0\xA2\n' > want.txt
cmp -s out.txt want.txt || { od -c out.txt | head -8 >&2; fail "LibreOffice reads other text from the merged file"; }

$ZELT_WIN rtfmerge a.rtf b.rtf c.rtf -o win.rtf || fail "zelt.exe rtfmerge failed"
cmp -s out.rtf win.rtf || fail "zelt.exe merges differently"

printf 'plain text' > plain.txt
for bad in "missing.rtf" "plain.txt"; do
  "$ZELT" rtfmerge a.rtf "$bad" -o bad.rtf 2> err && fail "accepted $bad"
  [ "$(wc -l < err)" = 1 ] || fail "$bad: not one line on stderr"
  [ -e bad.rtf ] && fail "$bad: an output was written"
done
"$ZELT" rtfmerge a.rtf b.rtf -o ./b.rtf 2> err && fail "wrote over an input"
[ "$(wc -l < err)" = 1 ] || fail "over an input: not one line on stderr"
[ "$(md5sum a.rtf b.rtf c.rtf)" = "$sums" ] || fail "an input was changed"
exit 0
