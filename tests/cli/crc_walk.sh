#!/usr/bin/env bash
# zelt crc agrees with rhash --crc32, checks a folder against its .crc file (changed, missing,
# extra), and zelt walk finds the same files as find (dot entries and linked folders left out).
set -u
fail() { echo "crc_walk: $*" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p tree/sub/deeper tree/.git tree/Папка
printf 123456789 > tree/digits.txt
: > tree/empty.bin
head -c 3000000 /dev/urandom > tree/big.bin
head -c 777 /dev/urandom > "tree/Папка/отчёт.doc"
echo "a{b}" > 'tree/a{b}.txt'
echo deep > tree/sub/deeper/x.log
echo dot > tree/.git/config
echo dot > tree/sub/.profile
ln -s .. tree/sub/up           # a link back up: never followed

# Sums of single files, native and Windows, against rhash.
files=(tree/digits.txt tree/empty.bin tree/big.bin "tree/Папка/отчёт.doc" 'tree/a{b}.txt')
for f in "${files[@]}"; do
  want=$(rhash --crc32 --simple "$f" | cut -d' ' -f1 | tr a-f A-F)
  got=$("$ZELT" crc "$f" | cut -d' ' -f1)
  [ "$got" = "$want" ] || fail "native crc of $f: $got, rhash $want"
  got=$($ZELT_WIN crc "$f" | tr -d '\r' | cut -d' ' -f1)
  [ "$got" = "$want" ] || fail "zelt.exe crc of $f: $got, rhash $want"
done
"$ZELT" crc tree/digits.txt | grep -q '^CBF43926  31C3  ' || fail "check values"
"$ZELT" crc --json tree/digits.txt | grep -q '"crc16": "31C3"' || fail "json"
"$ZELT" crc tree/missing 2>/dev/null; [ $? -eq 1 ] || fail "missing file status"

# A folder checksum file: made natively, checked by both builds.
"$ZELT" crc --create tree -o tree.txt 2>/dev/null; [ $? -eq 1 ] || fail "wrong extension accepted"
[ -e tree.txt ] && fail "wrong extension wrote a file"
"$ZELT" crc --create tree -o list.crc > created.txt || fail "create"
[ "$(wc -l < created.txt)" -eq 4 ] || fail "create lists $(wc -l < created.txt) files, expected 4"
while read -r crc name; do
  want=$(rhash --crc32 --simple "tree/$name" | cut -d' ' -f1 | tr a-f A-F)
  [ "$crc" = "$want" ] || fail "created CRC of $name: $crc, rhash $want"
done < created.txt
"$ZELT" crc --check list.crc tree > /dev/null || fail "unchanged folder reported different"
$ZELT_WIN crc --check list.crc tree > /dev/null || fail "zelt.exe: unchanged folder reported different"
echo changed >> tree/digits.txt
rm tree/empty.bin
echo new > tree/new.txt
"$ZELT" crc --check list.crc tree > checked.txt; [ $? -eq 1 ] || fail "check status after changes"
grep -q ' changed  digits.txt$' checked.txt || fail "changed file not reported"
grep -q ' missing  empty.bin$' checked.txt || fail "missing file not reported"
grep -q ' extra  new.txt$' checked.txt || fail "extra file not reported"
grep -q '  ok  big.bin$' checked.txt || fail "unchanged file not ok"
$ZELT_WIN crc --check list.crc tree | tr -d '\r' | diff - checked.txt > /dev/null || fail "zelt.exe check differs"
"$ZELT" crc --view list.crc | grep -q "^CBF43926  digits.txt$" || fail "view"
head -c 13 list.crc > cut.crc
"$ZELT" crc --view cut.crc > /dev/null 2>&1; [ $? -eq 1 ] || fail "damaged file status"
printf 'Zel?\7Z\0\0' > bad.crc
"$ZELT" crc --view bad.crc 2>&1 | grep -q 'Incorrect header value' || fail "bad header"

# The walk finds what find finds.
find tree -name '.*' -prune -o -type f -print | sort > want.txt
"$ZELT" walk tree --subfolders | tr -d '\t' | sed 's#//*#/#g' | sort > got.txt
diff want.txt got.txt > /dev/null || { diff want.txt got.txt >&2; fail "native walk differs from find"; }
$ZELT_WIN walk tree --subfolders | tr -d '\r\t' | tr '\\' / | sed 's#//*#/#g' | sort > got-win.txt
diff want.txt got-win.txt > /dev/null || { diff want.txt got-win.txt >&2; fail "zelt.exe walk differs from find"; }
[ "$("$ZELT" walk tree --mask '*.LOG;*.doc' --subfolders | wc -l)" -eq 2 ] || fail "masks"
[ "$("$ZELT" walk tree | wc -l)" -eq "$(find tree -maxdepth 1 -type f -not -name '.*' | wc -l)" ] || fail "one level"
exit 0
