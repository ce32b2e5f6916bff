#!/usr/bin/env bash
# zelt convert against iconv on real Russian texts of the system (and our fixtures):
# OEM (866) -> ANSI (1251), ANSI -> UTF-8 with and without a mark, UTF-8 (with and without a
# mark) -> ANSI; also zelt sort on the hand-checked fixture and the refusals.
set -u
fail() { echo "text_convert: $*" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

sources=()
for f in /usr/share/gnupg/help.ru.txt /usr/share/vim/vim*/tutor/tutor.ru.utf-8 /usr/share/vim/vim*/doc/russian.txt; do
  [ -f "$f" ] && sources+=("$f")
done
for f in /usr/share/man/ru/man1/*.gz; do
  [ -f "$f" ] && { zcat "$f" > "$work/man.txt"; sources+=("$work/man.txt"); break; }
done
iconv -f CP1251 -t UTF-8 "$FIXTURES/text/russian_sorted.txt" > "$work/fixture.txt"
sources+=("$work/fixture.txt")

n=0
for src in "${sources[@]}"; do
  n=$((n + 1))
  # Keep the characters both code pages have, so iconv itself can convert every file.
  iconv -c -f UTF-8 -t CP1251 "$src" > "$work/a.1251" 2>/dev/null
  iconv -c -f CP1251 -t CP866 "$work/a.1251" > "$work/a.866" 2>/dev/null
  iconv -f CP866 -t CP1251 "$work/a.866" > "$work/a.866.1251" || fail "iconv 866 $src"
  iconv -f CP1251 -t UTF-8 "$work/a.1251" > "$work/a.utf8" || fail "iconv utf8 $src"

  "$ZELT" convert --from oem --to ansi "$work/a.866" "$work/out" || fail "oem run $src"
  cmp -s "$work/out" "$work/a.866.1251" || fail "OEM->ANSI differs from iconv: $src"

  "$ZELT" convert --from ansi --to utf8 "$work/a.1251" "$work/out" || fail "ansi run $src"
  cmp -s "$work/out" "$work/a.utf8" || fail "ANSI->UTF-8 differs from iconv: $src"
  "$ZELT" convert --from ansi --to utf8 --bom "$work/a.1251" "$work/out" || fail "ansi bom run $src"
  { printf '\357\273\277'; cat "$work/a.utf8"; } | cmp -s - "$work/out" || fail "ANSI->UTF-8 with mark: $src"

  "$ZELT" convert --from utf8 --to ansi "$work/a.utf8" "$work/out" || fail "utf8 run $src"
  cmp -s "$work/out" "$work/a.1251" || fail "UTF-8->ANSI differs from iconv: $src"
  { printf '\357\273\277'; cat "$work/a.utf8"; } > "$work/a.bom"
  "$ZELT" convert --from utf8 --to ansi "$work/a.bom" "$work/out" || fail "utf8 bom run $src"
  cmp -s "$work/out" "$work/a.1251" || fail "UTF-8 with mark -> ANSI keeps extra bytes: $src"
done
[ "$n" -ge 2 ] || fail "too few texts"

# The Windows build converts the same way.
if [ -n "${ZELT_WIN:-}" ]; then
  $ZELT_WIN convert --from oem --to ansi "$work/a.866" "$work/win.out" >/dev/null 2>&1
  cmp -s "$work/win.out" "$work/a.866.1251" || fail "zelt.exe OEM->ANSI differs"
fi

# Refusals: the source as target, UTF-16 input.
cp "$work/a.1251" "$work/same"
"$ZELT" convert --from ansi --to utf8 "$work/same" "$work/./same" 2>/dev/null && fail "converted onto the source"
cmp -s "$work/same" "$work/a.1251" || fail "the source was changed"
printf '\377\376A\000' > "$work/u16"
"$ZELT" convert --from ansi --to utf8 "$work/u16" "$work/out16" 2>/dev/null && fail "UTF-16 input accepted"
"$ZELT" convert --from utf8 --to ansi "$work/u16" "$work/out16" 2>/dev/null && fail "UTF-16 input accepted by utf8"
[ -e "$work/out16" ] && fail "a target was written for UTF-16 input"

"$ZELT" sort "$FIXTURES/text/russian_unsorted.txt" "$work/sorted" || fail "sort run"
cmp -s "$work/sorted" "$FIXTURES/text/russian_sorted.txt" || fail "sort order"
exit 0
