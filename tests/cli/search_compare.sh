#!/usr/bin/env bash
# zelt compare against cmp, zelt findtext offsets against grep -obaF, and the HTML report of a
# file with "<", "&" and quotes in its name through xmllint --html.
set -u
fail() { echo "search_compare: $*" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

texts=()
for f in /usr/share/common-licenses/GPL-3 /usr/share/common-licenses/Apache-2.0 "$FIXTURES/text/russian_sorted.txt"; do
  [ -f "$f" ] && texts+=("$f")
done

# compare: status and first differing offset as cmp sees them.
for f in "${texts[@]}"; do
  cp "$f" "$work/same"
  "$ZELT" compare "$f" "$work/same" >/dev/null; [ $? -eq 0 ] || fail "identical copy of $f"
  size=$(stat -c %s "$f"); at=$((size / 2))
  cp "$f" "$work/changed"; printf '\001' | dd of="$work/changed" bs=1 seek=$at conv=notrunc 2>/dev/null
  cmp_at=$(cmp "$f" "$work/changed" | sed -n 's/.*byte \([0-9]*\),.*/\1/p')
  out=$("$ZELT" compare --json "$f" "$work/changed"); [ $? -eq 1 ] || fail "different status"
  echo "$out" | grep -q "\"first_difference\": $((cmp_at - 1))" || fail "offset $out vs cmp $cmp_at"
done
"$ZELT" compare "${texts[0]}" "$work/missing" 2>/dev/null; [ $? -eq 2 ] || fail "missing file status"
head -c 10 "${texts[0]}" > "$work/short"
"$ZELT" compare "${texts[0]}" "$work/short" >/dev/null; [ $? -eq 1 ] || fail "prefix status"

# findtext offsets agree with grep -obaF where no two hits overlap.
for f in "${texts[@]}"; do
  for word in the License of; do
    want=$(grep -obaF "$word" "$f" | cut -d: -f1 | tr '\n' ' ')
    got=$("$ZELT" findtext "$f" --hex "$(printf %s "$word" | xxd -p | tr -d '\n')" --json |
          sed -n 's/.*"offset": \([0-9]*\).*/\1/p' | tr '\n' ' ')
    [ "$want" = "$got" ] || fail "offsets of $word in $f: grep [$want] zelt [$got]"
    want=$(grep -obaiF "$word" "$f" | cut -d: -f1 | tr '\n' ' ')
    got=$("$ZELT" findtext "$f" --text "$word" --json | sed -n 's/.*"offset": \([0-9]*\).*/\1/p' | tr '\n' ' ')
    [ "$want" = "$got" ] || fail "text offsets of $word in $f"
    count=$("$ZELT" findtext "$f" --text "$word" --count)
    [ "$count" -eq "$(echo "$want" | wc -w)" ] || fail "--count of $word in $f: $count for [$want]"
  done
done
"$ZELT" findtext "${texts[0]}" --hex 5A71786A7677 --count > "$work/count"; [ $? -eq 1 ] || fail "--count without hits status"
[ "$(cat "$work/count")" = 0 ] || fail "--count without hits prints $(cat "$work/count")"

# The report of a file named with markup characters is valid HTML.
name="$work/a<b>&\"c\" 'd'.txt"
printf 'one <hit> & "more"\r\nhit\r\n' > "$name"
"$ZELT" findtext "$name" --text 'hit' --html "$work/report.html" >/dev/null || fail "findtext --html"
xmllint --html --noout "$work/report.html" 2>"$work/lint" || fail "xmllint: $(cat "$work/lint")"
# The report's layout uses <nobr>, which browsers know and xmllint's HTML 4 parser does not;
# every other complaint (a stray "<" or "&" above all) fails.
grep 'error' "$work/lint" | grep -v 'Tag nobr invalid' && fail "xmllint: $(cat "$work/lint")"
grep -q 'a&lt;b&gt;&amp;&quot;c&quot;' "$work/report.html" || fail "file name not escaped"
exit 0
