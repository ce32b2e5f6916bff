#!/usr/bin/env bash
# Our cabinet tool (cabarc.exe over Wine's cabinet.dll) against cabextract and gcab: the
# lines the archive tool window runs make cabinets that pass cabextract -t and unpack
# identical with gcab; gcab's cabinets unpack identical with ours; -o decides overwriting;
# unsafe names are not written.
set -u
for tool in cabextract gcab python3; do
  command -v "$tool" >/dev/null || { echo "cab_compare: needs $tool" >&2; exit 1; }
done
read -r -a win <<<"${ZELT_WIN:?ZELT_WIN is set by scripts/test}"
cabarc=(${win[@]:0:${#win[@]}-1} "$(dirname "${win[-1]}")/cabarc.exe")
[ -f "${cabarc[-1]}" ] || { echo "cab_compare: ${cabarc[-1]} not built" >&2; exit 1; }
export TZ=UTC
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "cab_compare: $*" >&2; fail=1; }
winpath() { echo "Z:${1//\//\\}"; }

src="$work/src dir"
mkdir -p "$src/sub/deeper" "$src/Папка"
printf 'hello\n' > "$src/a.txt"
seq 1 20000 > "$src/sub/numbers.txt"
head -c 100000 /dev/urandom > "$src/sub/deeper/random.bin"
printf 'кириллица\n' > "$src/Папка/файл.txt"

# Folder with subfolders and paths: "-r -p n A D\*.*"
"${cabarc[@]}" -r -p n "$(winpath "$work/ours.cab")" "$(winpath "$src")\\*.*" >/dev/null 2>&1 || bad "packing a folder failed"
cabextract -tq "$work/ours.cab" >/dev/null 2>&1 || bad "cabextract -t rejects our cabinet"
mkdir -p "$work/g" && (cd "$work/g" && gcab -x "$work/ours.cab" >/dev/null 2>&1) || bad "gcab -x failed on ours"
diff -r "$src" "$work/g" >/dev/null || bad "gcab's unpack of our cabinet differs"
mkdir -p "$work/c" && cabextract -q -d "$work/c" "$work/ours.cab" >/dev/null 2>&1
diff -r "$src" "$work/c" >/dev/null || bad "cabextract's unpack of our cabinet differs"

# One file and a list file.
(cd "$src" && "${cabarc[@]}" n "$(winpath "$work/one.cab")" a.txt >/dev/null 2>&1) || bad "packing one file failed"
[ "$(cabextract -q -p "$work/one.cab" 2>/dev/null)" = hello ] || bad "one-file cabinet content differs"
printf '"%s"\r\n"%s"\r\n' "$(winpath "$src/a.txt")" "$(winpath "$src/sub/numbers.txt")" > "$work/list.lst"
"${cabarc[@]}" n "$(winpath "$work/list.cab")" "@$(winpath "$work/list.lst")" >/dev/null 2>&1 || bad "packing a list failed"
[ "$(cabextract -l "$work/list.cab" 2>/dev/null | grep -c -E ' (a|numbers)\.txt$')" = 2 ] || bad "list cabinet lacks its files"

# gcab's cabinet unpacked by ours: "-p x A T\", then without -o an existing file is kept.
(cd "$src" && gcab -c -z "$work/gcab.cab" a.txt sub/numbers.txt sub/deeper/random.bin >/dev/null 2>&1) || bad "gcab -c failed"
"${cabarc[@]}" -p x "$(winpath "$work/gcab.cab")" "$(winpath "$work/x")\\" >/dev/null 2>&1 || bad "unpacking gcab's cabinet failed"
for f in a.txt sub/numbers.txt sub/deeper/random.bin; do cmp -s "$src/$f" "$work/x/$f" || bad "unpacked $f differs"; done
printf 'mine\n' > "$work/x/a.txt"
"${cabarc[@]}" -p x "$(winpath "$work/gcab.cab")" "$(winpath "$work/x")\\" >/dev/null 2>&1
[ "$(cat "$work/x/a.txt")" = mine ] || bad "without -o an existing file was overwritten"
"${cabarc[@]}" -o -p x "$(winpath "$work/gcab.cab")" "$(winpath "$work/x")\\" >/dev/null 2>&1
[ "$(cat "$work/x/a.txt")" = hello ] || bad "-o did not overwrite"

# Unsafe names in a cabinet are skipped.
mkdir -p "$work/h/in" && printf 'bad\n' > "$work/h/in/evil.txt"
python3 - "$work/h" <<'PY'
import struct, sys, zlib
# A one-file stored cabinet whose name climbs out of the target.
name, data = b"..\\..\\evil.txt\0", b"bad\n"
header_size, folder_size = 36, 8
file_entry = struct.pack("<IIHHHH", len(data), 0, 0, 0x5A21, 0, 0x20) + name
data_off = header_size + folder_size + len(file_entry)
block = struct.pack("<IHH", 0, len(data), len(data)) + data
total = data_off + len(block)
cab = struct.pack("<4sIIIIIBBHHHHH", b"MSCF", 0, total, 0, header_size + folder_size, 0, 3, 1, 1, 1, 0, 1, 0)
cab += struct.pack("<IHH", data_off, 1, 0) + file_entry + block
open(sys.argv[1] + "/evil.cab", "wb").write(cab)
PY
mkdir -p "$work/h/target/inner"
"${cabarc[@]}" -o -p x "$(winpath "$work/h/evil.cab")" "$(winpath "$work/h/target/inner")\\" >/dev/null 2>&1 &&
  bad "an unsafe cabinet unpacked with success"
[ "$(cd "$work/h" && find . -name evil.txt -newer "$work/h/evil.cab")" = "" ] || bad "an unsafe name was written"

[ $fail = 0 ] && echo "cab_compare: ok"
exit $fail
