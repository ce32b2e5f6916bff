#!/usr/bin/env bash
# zelt ini2xml against xmllint (well-formed output), python's xml.etree read back against
# python's configparser on the same file, and iconv (UTF-16 output equals UTF-8 output but for
# the declared encoding). Also the refusals: invalid names, no sections, unreadable input.
set -u
fail() { echo "ini2xml: $*" >&2; exit 1; }
command -v xmllint >/dev/null || fail "xmllint is missing (libxml2-utils)"
command -v iconv >/dev/null || fail "iconv is missing"
command -v python3 >/dev/null || fail "python3 is missing"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
dir="$FIXTURES/devaids/ini"

compare_with_configparser() {  # INI XML
  python3 - "$1" "$2" <<'PY' || exit 1
import configparser, sys, xml.etree.ElementTree as ET
ini, xml = sys.argv[1], sys.argv[2]
raw = open(ini, "rb").read()
if raw.startswith(b"\xff\xfe"): text = raw.decode("utf-16")
elif raw.startswith(b"\xef\xbb\xbf"): text = raw[3:].decode("utf-8")
else:
    try: text = raw.decode("utf-8")
    except UnicodeDecodeError: text = raw.decode("cp1251")
cp = configparser.ConfigParser(interpolation=None, delimiters=("=",), comment_prefixes=(";",))
cp.optionxform = str
cp.read_string(text)
want = [(s, [(k, v) for k, v in cp[s].items()]) for s in cp.sections()]
root = ET.parse(xml).getroot()
got = [(sec.tag, [(e.tag, e.text or "") for e in sec]) for sec in root if sec.tag != "zelt"]
def name(n):
    import re
    n = re.sub(r"[^A-Za-z0-9_.\-]", "_", n)
    return n if re.match(r"[A-Za-z_]", n) else "_" + n
want = [(name(s), [(name(k), v) for k, v in e]) for s, e in want]
if got != want:
    print("xml.etree:", got, "\nconfigparser:", want, file=sys.stderr); sys.exit(1)
PY
}

n=0
for ini in "$dir"/plain.ini "$dir"/cyr_utf8.ini "$dir"/cyr_utf8_bom.ini "$dir"/cyr_1251.ini "$dir"/cyr_utf16.ini "$dir/2 (copy).ini"; do
  for flags in "" "--unpacked --credit"; do
    # shellcheck disable=SC2086
    "$ZELT" ini2xml "$ini" -o "$work/out8.xml" $flags || fail "run $ini $flags"
    xmllint --noout "$work/out8.xml" || fail "not well-formed: $ini $flags"
    compare_with_configparser "$ini" "$work/out8.xml" || fail "differs from configparser: $ini $flags"
    # shellcheck disable=SC2086
    "$ZELT" ini2xml "$ini" -o "$work/out16.xml" --utf16 $flags || fail "utf16 run $ini"
    xmllint --noout "$work/out16.xml" || fail "UTF-16 not well-formed: $ini"
    [ "$(head -c 2 "$work/out16.xml" | xxd -p)" = fffe ] || fail "UTF-16 without its mark: $ini"
    iconv -f UTF-16 -t UTF-8 "$work/out16.xml" | sed 's/encoding="UTF-16"/encoding="UTF-8"/' > "$work/back.xml"
    sed '1s/^\xEF\xBB\xBF//' "$work/out8.xml" | cmp -s - "$work/back.xml" || fail "UTF-16 output differs from UTF-8: $ini"
    n=$((n + 1))
  done
done

# UTF-8 gets its mark only when the text is not plain ASCII.
"$ZELT" ini2xml "$dir/plain.ini" > "$work/a.xml" || fail "plain to stdout"
[ "$(head -c 3 "$work/a.xml" | xxd -p)" = 3c3f78 ] || fail "ASCII output starts with a mark"
"$ZELT" ini2xml "$dir/cyr_1251.ini" > "$work/c.xml" || fail "cyrillic to stdout"
[ "$(head -c 3 "$work/c.xml" | xxd -p)" = efbbbf ] || fail "non-ASCII UTF-8 output without its mark"
grep -q "<_2__copy_.ini>" < <("$ZELT" ini2xml "$dir/2 (copy).ini") || fail "root name of '2 (copy).ini'"

# Invalid names: nothing written, the lines listed, exit 1; --blanks accepts blanks in names.
out=$("$ZELT" ini2xml "$dir/bad_names.ini" -o "$work/bad.xml" 2>"$work/err"); rc=$?
[ $rc = 1 ] || fail "invalid names: exit $rc"
[ ! -e "$work/bad.xml" ] || fail "invalid names: a file was written"
[ "$out" = $'3: bad key=2\n4: [My Section]\n5: 9lives=3' ] || fail "invalid names listed as: $out"
[ "$(wc -l < "$work/err")" = 1 ] || fail "invalid names: more than one line on stderr"
out=$("$ZELT" ini2xml "$dir/bad_names.ini" --blanks 2>/dev/null); [ "$out" = "5: 9lives=3" ] || fail "--blanks: $out"

for bad in "$dir/no_sections.ini" "$work/missing.ini" "$work"; do
  "$ZELT" ini2xml "$bad" -o "$work/x.xml" > /dev/null 2>"$work/err" && fail "accepted $bad"
  [ "$(wc -l < "$work/err")" = 1 ] || fail "not one line on stderr for $bad"
done
: > "$work/empty.ini"
"$ZELT" ini2xml "$work/empty.ini" 2>&1 | grep -q "Not found source data" || fail "empty file"
printf '\xfe\xff\0[' > "$work/be.ini"
"$ZELT" ini2xml "$work/be.ini" 2>&1 | grep -q "UTF-16 BE" || fail "UTF-16 BE source"
cp "$dir/plain.ini" "$work/same.ini"
"$ZELT" ini2xml "$work/same.ini" -o "$work/same.ini" 2>/dev/null && fail "wrote over its source"
cmp -s "$dir/plain.ini" "$work/same.ini" || fail "the source was changed"
echo "ini2xml: $n conversions agree with xmllint, configparser and iconv"
