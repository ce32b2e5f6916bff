#!/usr/bin/env bash
# zelt xml --json against xmllint --format on real XML files of Debian packages (shared-mime-info,
# iso-codes, fontconfig): every element tag on a line of its own in xmllint's output has the
# depth zelt gives it. Cut and damaged files give the viewer's failure, never a crash or a hang.
set -u
fail() { echo "xml_xmllint: $*" >&2; exit 1; }
command -v xmllint >/dev/null || fail "xmllint is missing (libxml2-utils)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

files=()
for f in /usr/share/mime/packages/freedesktop.org.xml /usr/share/xml/iso-codes/iso_3166-1.xml \
         /usr/share/xml/iso-codes/iso_639-3.xml /etc/fonts/fonts.conf /usr/share/fontconfig/conf.avail/*.conf; do
  [ -f "$f" ] && files+=("$f")
done
[ ${#files[@]} -ge 3 ] || fail "no Debian XML files found (shared-mime-info, iso-codes, fontconfig)"

for f in "${files[@]}"; do
  "$ZELT" xml --json "$f" > "$work/zelt.json" || fail "run $f"
  XMLLINT_INDENT="  " xmllint --format "$f" > "$work/lint.xml" || fail "xmllint $f"
  python3 - "$work/zelt.json" "$work/lint.xml" <<'PY' || fail "depths differ from xmllint: $f"
import json, re, sys
tokens = json.load(open(sys.argv[1]))["tokens"]
mine = [(re.match(r"<([^\s/>]+)", t["text"]).group(1), t["depth"]) for t in tokens
        if t["kind"] in (2, 4, 7) and not t["text"].startswith(("<?", "<!"))]
theirs = []
lint = open(sys.argv[2], encoding="utf-8").read()
lint = re.sub(r"<!--.*?-->", lambda m: "\n" * m.group(0).count("\n"), lint, flags=re.S)  # tags inside comments
for line in lint.split("\n"):
    m = re.match(r"( *)<([^\s/>!?]+)", line)
    if m: theirs.append((m.group(2), len(m.group(1)) // 2))
if mine != theirs:
    n = next((i for i, (a, b) in enumerate(zip(mine, theirs)) if a != b), min(len(mine), len(theirs)))
    print("tag", n, "zelt:", mine[n:n + 1], "xmllint:", theirs[n:n + 1], len(mine), len(theirs), file=sys.stderr)
    sys.exit(1)
print(len(theirs), end=" ")
PY
done
echo

# Damaged files: cut anywhere, or with a stray "<": exit 0 or the failure message, in time.
src=/etc/fonts/fonts.conf
size=$(stat -c %s "$src")
for cut in 1 7 30 100 $((size / 3)) $((size / 2)) $((size - 2)); do
  head -c "$cut" "$src" > "$work/cut.xml"
  timeout 20 "$ZELT" xml --json "$work/cut.xml" > /dev/null 2> "$work/err"; rc=$?
  [ $rc -le 1 ] || fail "exit $rc on a file cut at $cut"
  [ $rc = 0 ] || grep -q "Can not display XML page" "$work/err" || fail "cut at $cut: $(cat "$work/err")"
done
printf '<a>text <b' > "$work/bad.xml"
timeout 20 "$ZELT" xml "$work/bad.xml" 2>&1 >/dev/null | grep -q "Can not display XML page" || fail "unclosed tag"
: > "$work/empty.xml"
"$ZELT" xml "$work/empty.xml" 2>&1 | grep -q "Not found source data" || fail "empty file"
printf '\xff\xfe\0\0<\0\0\0' > "$work/u32.xml"
"$ZELT" xml "$work/u32.xml" 2>&1 | grep -q "UTF-32 LE" || fail "UTF-32 file"
# UTF-16 input reads the same as UTF-8.
"$ZELT" xml --json "$src" > "$work/a.json"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$src"; } > "$work/u16.xml"
"$ZELT" xml --json "$work/u16.xml" | sed "s|$work/u16.xml|$src|" | cmp -s - "$work/a.json" || fail "UTF-16 reads differently"
echo "xml_xmllint: ${#files[@]} files agree with xmllint"
