#!/usr/bin/env bash
# zelt pages: the reference pages of unit prefixes read back through iconv (code page 1251) and
# parse cleanly with xmllint's HTML parser; CR LF line ends and each file's line count; the
# replacing writer against the one that writes only missing files; bad folders fail cleanly.
set -u
fail() { echo "pages_xmllint: $*" >&2; exit 1; }
command -v xmllint >/dev/null || fail "xmllint is missing (libxml2-utils)"
command -v iconv >/dev/null || fail "iconv is missing (libc-bin)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

check_set() {  # folder, expected title.html lines
  local dir=$1 title=$2 f n want
  for f in anchor.css:7 index.html:13 data.html:464 title.html:$title; do
    n=${f%%:*}; want=${f##*:}
    [ -f "$dir/$n" ] || fail "$n not written"
    iconv -f cp1251 -t utf-8 "$dir/$n" > "$work/$n.utf8" || fail "$n is not clean code page 1251"
    [ "$(tr -cd '\n' < "$dir/$n" | wc -c)" = "$want" ] || fail "$n: $(wc -l < "$dir/$n") lines, not $want"
    [ "$(tr -cd '\r' < "$dir/$n" | wc -c)" = "$want" ] || fail "$n: not every line ends in CR LF"
    grep -q $'[^\r]$' "$dir/$n" && fail "$n: a line without CR"
    case $n in *.html)
      xmllint --html --noout "$dir/$n" 2> "$work/lint" || fail "$n: xmllint failed"
      [ -s "$work/lint" ] && fail "$n: xmllint: $(head -3 "$work/lint")";;
    esac
  done
  grep -q 'Префиксы для количества информации' "$work/data.html.utf8" || fail "data.html: first heading"
  grep -q '>1 208 925 819 614 629 174 706 176<' "$work/data.html.utf8" || fail "data.html: 2^80 bytes"
  grep -q '>20,89<' "$work/data.html.utf8" || fail "data.html: error of 2^80 against 10^24"
  grep -q 'value="Вернуться"' "$work/title.html.utf8" || fail "title.html: back button"
  return 0
}

dir="$work/set"; mkdir "$dir"
"$ZELT" pages "$dir" > "$work/out" || fail "writing the set"
[ "$(cat "$work/out")" = $'written anchor.css\nwritten index.html\nwritten data.html\nwritten title.html' ] \
  || fail "report: $(cat "$work/out")"
check_set "$dir" 17

# The browser's writer keeps every existing file, then writes only what was deleted.
"$ZELT" pages "$dir" --missing-only > "$work/out" || fail "missing-only on a full set"
grep -q written "$work/out" && fail "missing-only rewrote: $(cat "$work/out")"
rm "$dir/data.html"
echo changed > "$dir/anchor.css"
"$ZELT" pages "$dir" --missing-only --json > "$work/out.json" || fail "missing-only"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(d["written"]!=["data.html"])' "$work/out.json" \
  || fail "missing-only wrote $(cat "$work/out.json")"
[ "$(cat "$dir/anchor.css")" = changed ] || fail "missing-only replaced anchor.css"
# The main window's writer replaces everything; the browser's on an empty folder: 18-line title.
"$ZELT" pages "$dir" > /dev/null || fail "rewriting"
check_set "$dir" 17
fresh="$work/fresh"; mkdir "$fresh"
"$ZELT" pages "$fresh" --missing-only > /dev/null || fail "missing-only on an empty folder"
check_set "$fresh" 18
grep -q 'charset=windows-1251' "$work/title.html.utf8" || fail "browser's title.html lacks its code page"

# The Windows build writes the same bytes.
if [ -n "${ZELT_WIN:-}" ]; then
  win="$work/win"; mkdir "$win"
  $ZELT_WIN pages "$win" > /dev/null 2>&1 || fail "zelt.exe pages"
  for n in anchor.css index.html data.html title.html; do cmp -s "$dir/$n" "$win/$n" || fail "zelt.exe wrote another $n"; done
fi

# Bad folders: exit 1, one line on stderr, nothing written.
"$ZELT" pages "$work/none" 2> "$work/err"; [ $? = 1 ] || fail "missing folder: exit status"
[ "$(wc -l < "$work/err")" = 1 ] || fail "missing folder: $(cat "$work/err")"
[ -e "$work/none" ] && fail "missing folder was created"
ro="$work/ro"; mkdir "$ro"; chmod 555 "$ro"
if ! touch "$ro/probe" 2>/dev/null; then
  "$ZELT" pages "$ro" 2> "$work/err"; [ $? = 1 ] || fail "read-only folder: exit status"
  grep -q "Cannot write this file: anchor.css" "$work/err" || fail "read-only folder: $(cat "$work/err")"
fi
rm -f "$ro/probe"; chmod 755 "$ro"
"$ZELT" pages 2> /dev/null; [ $? = 2 ] || fail "no folder given: exit status"
echo "pages_xmllint: both writers' sets are clean code page 1251 HTML with CR LF"
