#!/usr/bin/env bash
# zelt find agrees with GNU find on a fixture tree dated with touch: a modified-date range (whole
# local days), an accessed-date range, a size class (bounds inclusive), read-only files, and all
# of them at once; the date clamp against --today; zelt walk --lines forms the same files.
# zelt.exe under Wine is checked on the combined search too.
set -u
fail() { echo "find_compare: $*" >&2; exit 1; }
command -v find > /dev/null || fail "find is missing"
work=$(mktemp -d); trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p tree/a/b tree/c tree/.git
ln -s .. tree/c/up   # a link back up: never entered
i=0
for size in 0 1 10239 10240 10241 50000 102400 102401 300000; do
  for dir in tree tree/a tree/a/b tree/c; do
    i=$((i + 1))
    f="$dir/f$i.bin"
    head -c "$size" /dev/zero > "$f"
    day=$(( (i % 9) + 1 ))
    touch -m -d "2024-03-0$day 0$((i % 10)):$((i % 6))0:00" "$f"
    touch -a -d "2024-04-0$day 23:59:59" "$f"
    [ $((i % 5)) -eq 0 ] && chmod a-w "$f"
  done
done
echo dot > tree/.git/config
echo dot > tree/a/.profile
touch -m -d "2024-03-05 12:00" tree/a/.profile

# find's view without dot entries, as sorted full paths.
peer() { find tree "$@" -not -path '*/.*' | sort; }
mine() { "$ZELT" find tree "$@" | sed 's|//*|/|g' | sort; }
check() {
  local name=$1; shift
  local cut; for ((cut = 1; cut <= $#; cut++)); do [ "${!cut}" = "--" ] && break; done
  local zargs=("${@:1:cut-1}") fargs=("${@:cut+1}")
  mine --subfolders "${zargs[@]}" > zelt.txt
  peer -type f "${fargs[@]}" > find.txt
  [ -s find.txt ] || fail "$name: find found nothing (fixture broken)"
  diff -u find.txt zelt.txt > diff.txt || { cat diff.txt >&2; fail "$name differs from find"; }
}
check "everything" --
check "modified range" --date modified --from 2024-03-03 --to 2024-03-05 --today 2024-12-31 -- \
  -newermt "2024-03-02 23:59:59" ! -newermt "2024-03-05 23:59:59"
check "accessed range" --date accessed --from 2024-04-02 --to 2024-04-02 --today 2024-12-31 -- \
  -newerat "2024-04-01 23:59:59" ! -newerat "2024-04-02 23:59:59"
check "small class" --size 3 -- -size +10239c -size -102401c
check "tiny class" --size 2 -- -size -10241c
check "empty class" --size 1 -- -size 0
check "read-only" --attr R -- ! -perm /222
check "all at once" --date modified --from 2024-03-01 --to 2024-03-06 --today 2024-12-31 --size 3 --attr R -- \
  -newermt "2024-02-29 23:59:59" ! -newermt "2024-03-06 23:59:59" -size +10239c -size -102401c ! -perm /222

# One level only.
"$ZELT" find tree --size 3 | sed 's|//*|/|g' | sort > zelt.txt
find tree -maxdepth 1 -type f -size +10239c -size -102401c -not -name '.*' | sort > find.txt
diff -u find.txt zelt.txt || fail "one level differs"

# Dates after today become today; a backwards range ends at today.
n=$("$ZELT" find tree --subfolders --date modified --from 2024-03-04 --to 2024-03-01 --today 2024-03-06 | wc -l)
m=$(find tree -type f -not -path '*/.*' -newermt "2024-03-03 23:59:59" ! -newermt "2024-03-06 23:59:59" | wc -l)
[ "$n" -eq "$m" ] || fail "backwards range: $n files, find $m"
n=$("$ZELT" find tree --subfolders --date modified --from 2030-01-01 --to 2030-02-01 --today 2024-03-05 | wc -l)
m=$(find tree -type f -not -path '*/.*' -newermt "2024-03-04 23:59:59" ! -newermt "2024-03-05 23:59:59" | wc -l)
[ "$n" -eq "$m" ] || fail "future range: $n files, find $m"

# zelt walk --lines: the start folder, headers and files; as many file lines as find finds.
"$ZELT" walk tree --subfolders --lines > lines.txt || fail "walk --lines"
[ "$(head -1 lines.txt)" = "tree/" ] || fail "line 0 is not the start folder: $(head -1 lines.txt)"
grep -qx '\.\./a/b/' lines.txt || fail "no header for a/b"
files=$(grep -c '^\.\./f' lines.txt)
[ "$files" -eq "$(find tree -type f -not -path '*/.*' | wc -l)" ] || fail "walk --lines lists $files files"

# The Windows build on the combined search (names only: paths are Wine's).
"$ZELT" find tree --subfolders --date modified --from 2024-03-01 --to 2024-03-06 --today 2024-12-31 --size 3 --attr R |
  sed 's|.*/||' | sort > zelt.txt
$ZELT_WIN find tree --subfolders --date modified --from 2024-03-01 --to 2024-03-06 --today 2024-12-31 --size 3 --attr R |
  tr -d '\r' | sed 's|.*\\||' | sort > win.txt
[ -s zelt.txt ] || fail "combined search found nothing"
diff -u zelt.txt win.txt || fail "zelt.exe differs from zelt"

# Bad input: exit status 1, one line on stderr, nothing written.
for args in "missing" "tree --size 9" "tree --date modified --from 2024-02-30 --to 2024-03-01" \
            "tree --date sometime --from 2024-01-01 --to 2024-01-02" "tree --attr X" "tree --from 2024-01-01"; do
  # shellcheck disable=SC2086
  "$ZELT" find $args > out.txt 2> err.txt; status=$?
  [ $status -eq 1 ] || fail "zelt find $args: status $status"
  [ "$(wc -l < err.txt)" -eq 1 ] || fail "zelt find $args: stderr not one line"
  [ -s out.txt ] && fail "zelt find $args wrote output"
done
exit 0
