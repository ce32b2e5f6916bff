#!/usr/bin/env bash
# zelt hexdump lists the same offsets and bytes as xxd on real files (whole and in parts),
# zelt.exe prints the same bytes as the native build, and zelt hexfind finds what grep finds.
set -u
export LC_ALL=C
fail() { echo "hexdump_xxd: $*" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
: > "$tmp/empty.bin"
head -c 100000 "$ZELT" > "$tmp/program-head.bin"

# Offset and hexadecimal columns of both tools as "offset: hex bytes" in lower case.
ours() { "$ZELT" hexdump "$@" | cut -c2-9,12-58 | tr 'A-F| ' 'a-f\n\n' | grep -v '^$'; }
theirs() { xxd -g1 -c16 "$@" | cut -c1-8,11-57 | tr ' ' '\n' | grep -v '^$'; }

for f in "$FIXTURES"/viewers/*.bin "$tmp/empty.bin" "$tmp/program-head.bin" /bin/ls; do
  [ "$(ours "$f" | md5sum)" = "$(theirs "$f" | md5sum)" ] || fail "hex columns differ for $f"
  lines=$("$ZELT" hexdump "$f" | wc -l)
  [ "$lines" -eq $(( ($(stat -c %s "$f") + 15) / 16 )) ] || fail "line count for $f"
  "$ZELT" hexdump "$f" | awk 'length($0) != 77 { exit 1 }' || fail "a line of $f is not 77 characters"
done
for range in "0 1" "5 40" "16 16" "17 1000" "99990 100"; do
  set -- $range
  [ "$(ours "$tmp/program-head.bin" --offset "$1" --length "$2" | md5sum)" = \
    "$(theirs -s "$1" -l "$2" "$tmp/program-head.bin" | md5sum)" ] || fail "range $range"
done
"$ZELT" hexdump "$tmp/empty.bin" --offset 1 2>/dev/null && fail "offset past the end accepted"
"$ZELT" hexdump "$tmp/none.bin" 2>/dev/null && fail "missing file accepted"

# The Windows build prints the same bytes.
for f in "$FIXTURES"/viewers/mixed.bin "$tmp/program-head.bin"; do
  cp "$f" "$tmp/w.bin"
  (cd "$tmp" && $ZELT_WIN hexdump w.bin) > "$tmp/win.txt" 2>/dev/null || fail "zelt.exe hexdump"
  "$ZELT" hexdump "$f" | cmp -s - "$tmp/win.txt" || fail "zelt.exe output differs for $f"
done

# hexfind against grep's byte offsets (non-overlapping, case-sensitive).
for word in GLIBC ELF __libc_start; do
  [ "$("$ZELT" hexfind /bin/ls --text "$word" --case)" = "$(grep -obaF "$word" /bin/ls | cut -d: -f1)" ] ||
    fail "hexfind --text $word"
  hex=$(printf '%s' "$word" | xxd -p)
  [ "$("$ZELT" hexfind /bin/ls --hex "$hex")" = "$(grep -obaF "$word" /bin/ls | cut -d: -f1)" ] ||
    fail "hexfind --hex $hex"
done
[ "$("$ZELT" hexfind "$FIXTURES/viewers/mixed.bin" --text 'ёлка' | tr '\n' ' ')" = "269 274 " ] ||
  fail "case-insensitive Cyrillic"
"$ZELT" hexfind /bin/ls --hex 0D0 2>&1 | grep -q 'Number of characters is odd' || fail "odd hex text"
"$ZELT" hexfind /bin/ls --hex 0G 2>&1 | grep -q 'Is not hexadecimal value' || fail "non-hex text"
exit 0
