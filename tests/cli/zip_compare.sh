#!/usr/bin/env bash
# zelt zip against independent ZIP tools: our archives pass unzip -t and 7zz t, zipinfo -v
# shows the names, methods, comment, encryption and attributes written; archives made by
# zip -r and 7zz (Cyrillic names, empty folders, read-only files, old dates) unpack identical
# by diff -r with dates and read-only kept; a passworded one opens only with its password;
# hostile archives (python's zipfile) write nothing outside the target; arcline lines.
set -u
for tool in unzip zipinfo zip 7zz python3; do
  command -v "$tool" >/dev/null || { echo "zip_compare: needs $tool" >&2; exit 1; }
done
export TZ=UTC
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail=0
bad() { echo "zip_compare: $*" >&2; fail=1; }

# A source tree with what matters.
src="$work/src"
mkdir -p "$src/Папка с пробелом/вложенная" "$src/empty/inner" "$src/sub"
printf 'hello\n' > "$src/a.txt"
printf 'кириллица\n' > "$src/Папка с пробелом/вложенная/файл.txt"
head -c 300000 /dev/urandom > "$src/sub/random.bin"
seq 1 50000 > "$src/sub/numbers.txt"
printf 'read only\n' > "$src/readonly.txt" && chmod a-w "$src/readonly.txt"
touch -d '1985-06-15 10:20:30' "$src/a.txt"
find "$src" -type f ! -name a.txt -exec touch -d '2020-01-02 03:04:06' {} +

same_tree() {  # same_tree A B WHAT: contents, empty folders, times and read-only
  diff -r "$1" "$2" >/dev/null || bad "$3: diff -r differs"
  local a b
  a=$(cd "$1" && find . -printf '%p %y %TY-%Tm-%Td %TH:%TM:%.2TS %m\n' | grep -v ' d ' | sort)
  b=$(cd "$2" && find . -printf '%p %y %TY-%Tm-%Td %TH:%TM:%.2TS %m\n' | grep -v ' d ' | sort)
  # Times within the archive's resolution and the write bit; other mode bits follow the umask.
  a=$(sed -E 's/ ([0-7])([0-7]{2})$/ \1/' <<<"$a"); b=$(sed -E 's/ ([0-7])([0-7]{2})$/ \1/' <<<"$b")
  [ "$a" = "$b" ] || { bad "$3: times or read-only differ"; diff <(echo "$a") <(echo "$b") | head -5 >&2; }
  [ -d "$2/empty/inner" ] || bad "$3: empty folder lost"
}

# 1. Our archive, every level, read by the others.
for level in 0 6 9; do
  z="$work/ours$level.zip"
  "$ZELT" zip --pack "$src" -o "$z" --level "$level" --comment "Комментарий архива" >/dev/null || bad "pack level $level failed"
  unzip -tq "$z" >/dev/null || bad "unzip -t rejects level $level"
  7zz t "$z" >/dev/null || bad "7zz t rejects level $level"
  rm -rf "$work/u" && mkdir "$work/u" && (cd "$work/u" && unzip -q "$z") || bad "unzip of level $level failed"
  same_tree "$src" "$work/u" "unzip of our level $level"
done
info=$(zipinfo -v "$work/ours6.zip")
grep -q 'Комментарий архива' <<<"$info" || bad "zipinfo: comment missing"
grep -q 'Папка с пробелом/вложенная/файл.txt' <<<"$info" || bad "zipinfo: Cyrillic name missing"
grep -q 'compression method:.*deflated' <<<"$info" || bad "zipinfo: not deflated at level 6"
grep -q 'compression method:.*none (stored)' <<<"$(zipinfo -v "$work/ours0.zip")" || bad "zipinfo: level 0 not stored"
grep -qE 'MS-DOS file attributes \(2?1 hex\): +rdo' <<<"$info" || bad "zipinfo: read-only attribute missing"
grep -q 'file system or operating system of origin:.*MS-DOS' <<<"$info" || bad "zipinfo: not MS-DOS attributes"
grep 'non-MSDOS external file attributes' <<<"$info" | grep -qv ' 000000 hex' && bad "zipinfo: unexpected Unix attributes"
grep -q 'UTF-8\|unicode\|Unicode' <<<"$info" || grep -q 'general purpose bit flag.*800\|file name is UTF8' <<<"$info" ||
  python3 -c "
import zipfile,sys
z=zipfile.ZipFile(sys.argv[1])
sys.exit(0 if any(i.flag_bits & 0x800 for i in z.infolist() if not i.filename.isascii()) else 1)" "$work/ours6.zip" ||
  bad "UTF-8 names not flagged"

# 2. Password: traditional encryption, unzip and 7zz need it.
printf 'pass word"q\n' | "$ZELT" zip --pack "$src/sub/numbers.txt" -o "$work/pw.zip" --password-stdin >/dev/null || bad "pack with password failed"
grep -q 'file security status:.*encrypted' <<<"$(zipinfo -v "$work/pw.zip")" || bad "zipinfo: not encrypted"
unzip -tq -P 'pass word"q' "$work/pw.zip" >/dev/null || bad "unzip -t with the password failed"
unzip -tq -P wrong "$work/pw.zip" >/dev/null 2>&1 && bad "unzip accepted a wrong password"
7zz t -p'pass word"q' "$work/pw.zip" >/dev/null || bad "7zz t with the password failed"
rm -rf "$work/pw" && printf 'wrong\n' | "$ZELT" zip --unpack "$work/pw.zip" -d "$work/pw" --password-stdin >/dev/null 2>&1 &&
  bad "a wrong password unpacked"
[ -z "$(ls -A "$work/pw" 2>/dev/null)" ] || bad "a wrong password left files"
printf 'pass word"q\n' | "$ZELT" zip --unpack "$work/pw.zip" -d "$work/pw" --password-stdin >/dev/null || bad "the right password failed"
cmp -s "$work/pw/numbers.txt" "$src/sub/numbers.txt" || bad "passworded file differs"

# 3. Archives by zip -r and 7zz unpack identical.
(cd "$src" && zip -qr -y "$work/byzip.zip" .) || bad "zip -r failed"
(cd "$src" && 7zz a -tzip -bd "$work/by7z.zip" . >/dev/null) || bad "7zz a failed"
for z in byzip by7z; do
  rm -rf "$work/$z"
  "$ZELT" zip --unpack "$work/$z.zip" -d "$work/$z" >/dev/null || bad "unpack of $z failed"
  same_tree "$src" "$work/$z" "our unpack of $z"
done

# 4. Overwrite modes on existing files.
mkdir -p "$work/ow" && printf 'mine\n' > "$work/ow/a.txt"
"$ZELT" zip --unpack "$work/byzip.zip" -d "$work/ow" --overwrite never >/dev/null || bad "unpack never failed"
[ "$(cat "$work/ow/a.txt")" = mine ] || bad "never overwrote"
"$ZELT" zip --unpack "$work/byzip.zip" -d "$work/ow" --overwrite if-newer >/dev/null || bad "unpack if-newer failed"
[ "$(cat "$work/ow/a.txt")" = mine ] || bad "if-newer overwrote a newer file"
"$ZELT" zip --unpack "$work/byzip.zip" -d "$work/ow" --overwrite always >/dev/null || bad "unpack always failed"
[ "$(cat "$work/ow/a.txt")" = hello ] || bad "always did not overwrite"

# 5. Hostile archives write nothing outside the target.
python3 - "$work/hostile.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for name in ["../escape.txt", "/tmp/zelt-abs-escape.txt", "a/../../escape2.txt", "C:\\win.txt",
                 "..\\back.txt", "con.txt", "ok/fine.txt", "x:stream"]:
        z.writestr(name, "bad")
    info = zipfile.ZipInfo("link")
    info.external_attr = 0o120777 << 16
    info.create_system = 3
    z.writestr(info, "../../../etc")
PY
mkdir -p "$work/h/target"
out=$("$ZELT" zip --unpack "$work/hostile.zip" -d "$work/h/target" --json) || bad "hostile unpack failed"
[ "$(cd "$work/h" && find . -type f)" = "./target/ok/fine.txt" ] || bad "hostile archive wrote: $(cd "$work/h" && find . -type f | tr '\n' ' ')"
[ ! -e /tmp/zelt-abs-escape.txt ] && [ ! -e "$work/escape.txt" ] || bad "hostile archive escaped"
[ "$(python3 -c 'import json,sys; print(len(json.load(sys.stdin)["skipped"]))' <<<"$out")" = 8 ] || bad "skipped list wrong: $out"

# 6. Bad input: exit 1 and one line on stderr; a failing pack keeps the old archive.
printf 'not a zip' > "$work/bad.zip"
err=$("$ZELT" zip --unpack "$work/bad.zip" -d "$work/x" 2>&1 >/dev/null); rc=$?
[ $rc = 1 ] && [ "$(wc -l <<<"$err")" = 1 ] || bad "bad archive: status $rc, stderr '$err'"
cp "$work/ours6.zip" "$work/keep.zip"
"$ZELT" zip --pack "$work/keep.zip" -o "$work/keep.zip" >/dev/null 2>&1 && bad "packing an archive into itself worked"
cmp -s "$work/ours6.zip" "$work/keep.zip" || bad "a refused pack changed the old archive"
"$ZELT" zip --pack "$work/missing-folder" -o "$work/y.zip" >/dev/null 2>&1; [ $? = 1 ] || bad "missing source: wrong status"

# 7. arcline prints the Windows lines.
line=$("$ZELT" arcline rar unpack 'D:\a b.rar' 'E:\out\' --exe 'C:\z\rar.exe')
[ "$line" = '"C:\z\rar.exe" x "D:\a b.rar" "E:\out\\"' ] || bad "arcline rar unpack: $line"
line=$(printf 'p "q\n' | "$ZELT" arcline arj add-one 'D:\a.arj' 'C:\d\f.txt' --exe 'C:\z\arj.exe' --level 1 --password-stdin)
[ "$(head -1 <<<"$line")" = '"C:\z\arj.exe" a -m1 -g"p \"q" "D:\a.arj" "f.txt"' ] || bad "arcline arj add-one: $line"
"$ZELT" arcline zip add-one a b >/dev/null 2>&1; [ $? = 2 ] || bad "arcline zip: wrong status"

[ $fail = 0 ] && echo "zip_compare: ok"
exit $fail
