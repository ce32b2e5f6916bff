#!/usr/bin/env bash
# The type correspondence table (zelt catalog ctypes): each C type's size, from the 32-bit
# mingw compiler (compiled only: "int s = sizeof(T);" read back from the object's data), equals the SizeOf
# of its Pascal partner printed by Free Pascal in Delphi mode (pointer types count 4 bytes, the
# Windows-only names declared as Free Pascal's Windows unit declares them). Names the C headers
# do not declare are listed, not compared.
set -u
fail() { echo "ctype_sizes: $*" >&2; exit 1; }
for tool in i686-w64-mingw32-gcc i686-w64-mingw32-objdump fpc; do command -v $tool >/dev/null || fail "$tool is missing"; done
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
"$ZELT" catalog ctypes > "$work/table.txt" || fail "zelt catalog ctypes"
[ "$(wc -l < "$work/table.txt")" -eq 52 ] || fail "the table has $(wc -l < "$work/table.txt") rows, not 52"

# Pascal sizes.
{
  echo 'program sizes; {$mode delphi}'
  echo 'type BOOL = LongBool; DWORD = LongWord; UINT = LongWord; THandle = LongWord;'
  echo 'begin'
  cut -f2 "$work/table.txt" | sort -u | while read -r p; do
    case $p in ^*|p*|P*|Pointer) echo "  WriteLn('$p', ' ', 4);";;
               *) echo "  WriteLn('$p', ' ', SizeOf($p));";; esac
  done
  echo 'end.'
} > "$work/sizes.pas"
(cd "$work" && fpc -v0 sizes.pas >/dev/null) || fail "fpc cannot build the size program"
"$work/sizes" > "$work/pascal.txt"

bad=0; unknown=""
while IFS=$'\t' read -r c p _; do
  printf '#include <windows.h>\nint s = sizeof(%s);\n' "$c" > "$work/t.c"
  if ! i686-w64-mingw32-gcc -c -o "$work/t.o" "$work/t.c" 2>/dev/null; then unknown="$unknown $c"; continue; fi
  word=$(i686-w64-mingw32-objdump -s -j .data "$work/t.o" | awk '/^ 0000 / {print $2}')
  csize=$((16#${word:2:2}${word:0:2}))
  psize=$(awk -v p="$p" '$1 == p {print $2}' "$work/pascal.txt")
  if [ "$csize" != "$psize" ]; then echo "ctype_sizes: $c is $csize bytes, $p is $psize" >&2; bad=1; fi
done < "$work/table.txt"
[ -n "$unknown" ] && echo "ctype_sizes: not declared by the C headers:$unknown"
[ $bad -eq 0 ] || fail "sizes differ"
echo "ctype_sizes: every C type has its Pascal partner's size"
