#!/usr/bin/env bash
# zelt highlight on real Pascal code nobody here wrote: Free Pascal's sources and Lazarus's
# form files. Every file is coloured without error, the runs joined give back the file's text,
# and binary forms made by Free Pascal's own converter read back to the same form
# (see highlight_check.py). A sample of the trees by default; HIGHLIGHT_ALL=1 checks them whole.
set -u
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "highlight_fpc: $*" >&2; exit 1; }
fpcsrc=$(ls -d /usr/share/fpcsrc/*/ 2>/dev/null | head -1)
lazarus=$(ls -d /usr/lib/lazarus/*/ 2>/dev/null | head -1)
[ -n "$fpcsrc" ] || fail "Free Pascal sources missing (fpc-source)"
[ -n "$lazarus" ] || fail "Lazarus sources missing (lazarus-src)"
command -v fpc >/dev/null || fail "Free Pascal compiler missing (fp-compiler)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fpc -O2 -FE"$work" -FU"$work" "$here/fpc/formconv.pas" >"$work/fpc.log" 2>&1 || { cat "$work/fpc.log"; fail "formconv does not compile"; }
find "$fpcsrc" "$lazarus" -type f \( -iname '*.pas' -o -iname '*.pp' -o -iname '*.inc' -o -iname '*.dpr' \
  -o -iname '*.lpr' -o -iname '*.lfm' \) | LC_ALL=C sort > "$work/files"
[ "$(wc -l < "$work/files")" -gt 5000 ] || fail "fewer files than expected in $fpcsrc and $lazarus"
if [ -z "${HIGHLIGHT_ALL:-}" ]; then awk 'NR % 50 == 1' "$work/files" > "$work/sample" && mv "$work/sample" "$work/files"; fi
python3 "$here/highlight_check.py" "$ZELT" "$work/formconv" "$work" < "$work/files" || exit 1

# The Windows build reads a unit and a binary form the same way.
unit=$(grep -m1 '/rtl/objpas/sysutils/sysutils.inc$' "$work/files" || grep -m1 '\.pp$' "$work/files")
"$work/formconv" res "$FIXTURES/devaids/Form1.dfm" "$work/form.dfm" || fail "formconv res"
for pair in "unit:$unit" "form:$work/form.dfm"; do
  kind=${pair%%:*} f=${pair#*:}
  "$ZELT" highlight --kind "$kind" "$f" > "$work/native.txt" || fail "zelt highlight $f"
  $ZELT_WIN highlight --kind "$kind" "Z:$f" > "$work/win.txt" || fail "zelt.exe highlight $f"
  cmp -s "$work/native.txt" "$work/win.txt" || fail "zelt.exe differs from zelt on $f"
done
"$ZELT" highlight --form-text "$work/form.dfm" > "$work/native.txt"
$ZELT_WIN highlight --form-text "Z:$work/form.dfm" > "$work/win.txt"
cmp -s "$work/native.txt" "$work/win.txt" || fail "zelt.exe --form-text differs"
cmp -s "$work/native.txt" "$FIXTURES/devaids/Form1.dfm" || fail "binary form does not read back to its text form"

# Several files at once: one JSON object per line, a missing file reported in between and in
# the exit status, the others still coloured.
"$ZELT" highlight --json --kind unit "$unit" "$work/missing.pas" "$unit" > "$work/many.jsonl" 2> "$work/many.err"
[ $? -eq 1 ] || fail "a missing file among several does not give status 1"
grep -q "missing.pas" "$work/many.err" || fail "the missing file is not reported"
python3 -c '
import json, sys
objects = [json.loads(line) for line in open(sys.argv[1])]
sys.exit(0 if len(objects) == 2 and objects[0] == objects[1] and objects[0]["runs"] else 1)' "$work/many.jsonl" ||
  fail "several files do not give one JSON object per line"
exit 0
