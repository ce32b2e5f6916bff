#!/usr/bin/env bash
# The carried arj.exe (cross-built from Debian's arj source, run under Wine) against Debian's
# native arj: the folder, several-files and unpack lines the ARJ tool window runs (as
# `zelt arcline` prints them) make archives that arj lists and unpacks identically, comment,
# password and dates included; archives of Debian's arj unpack identically with ours.
set -u
command -v arj >/dev/null || { echo "arj_compare: needs arj" >&2; exit 1; }
read -r -a win <<<"${ZELT_WIN:?ZELT_WIN is set by scripts/test}"
wine=("${win[@]:0:${#win[@]}-1}")
carried="$(dirname "${win[-1]}")/carried/arj.exe"
[ -f "$carried" ] || { echo "arj_compare: $carried not built" >&2; exit 1; }
export TZ=UTC
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "arj_compare: $*" >&2; fail=1; }
winpath() { echo "Z:${1//\//\\}"; }
# Runs the line `zelt arcline` builds, in its working folder, after writing its files.
run_line() {  # run_line ARCLINE-ARGS...
  python3 - "$work/line.json" <<'PY' || return 1
import json, os, sys
c = json.load(open(sys.argv[1]))
for f in c["files"]:
    p = "/" + f["path"][2:].replace("\\", "/")
    open(p, "w", encoding="cp1252", newline="").write(f["text"])
PY
}
arcline() {  # arcline ARGS...: prints the argv of the line, one per line, the working folder first
  "${ZELT:?ZELT is set by scripts/test}" arcline arj "$@" --exe "$(winpath "$work/tmp/Zelt0.exe")" \
    --temp "$(winpath "$work/tmp")" --json > "$work/line.json" || return 1
  run_line || return 1
  python3 -c 'import json,sys; c=json.load(open(sys.argv[1])); print(c["workFolder"]); print("\n".join(c["argv"][1:]))' \
    "$work/line.json"
}
run_carried() {  # run_carried ARCLINE-ARGS...: runs the carried arj on the window's line
  local lines; mapfile -t lines < <(arcline "$@") || return 1
  local dir="$work"
  [ -n "${lines[0]}" ] && dir="/${lines[0]:2}" && dir="${dir//\\//}"
  (cd "$dir" && "${wine[@]}" "$work/tmp/Zelt0.exe" "${lines[@]:1}" >"$work/run.log" 2>&1)
}

mkdir -p "$work/tmp" && cp "$carried" "$work/tmp/Zelt0.exe"
src="$work/src dir"
mkdir -p "$src/sub/deeper" "$src/empty"
printf 'hello\n' > "$src/a.txt"
printf 'b\n' > "$src/b b.txt"
seq 1 20000 > "$src/sub/numbers.txt"
head -c 100000 /dev/urandom > "$src/sub/deeper/random.bin"
touch -d '2001-02-03 04:05:06' "$src/a.txt"

# A folder with subfolders, level 2, a comment and a password.
printf 'pa ss\n' | run_carried add-folder "$(winpath "$work/folder.arj")" "$(winpath "$src")" --level 2 \
  --comment "our comment" --password-stdin || bad "packing a folder failed: $(tail -3 "$work/run.log")"
arj t -g"pa ss" "$work/folder.arj" >/dev/null 2>&1 || bad "arj t rejects the folder archive"
arj l "$work/folder.arj" 2>/dev/null | grep -q "our comment" || bad "arj shows no comment"
arj l "$work/folder.arj" 2>/dev/null | grep -q "a.txt  .* 01-02-03 04:05:06" || bad "arj lists another date for a.txt"
mkdir -p "$work/n" && (cd "$work/n" && arj x -y -g"pa ss" "$work/folder.arj" >/dev/null 2>&1) ||
  bad "arj x failed on our archive"
diff -r --exclude=empty "$src" "$work/n" >/dev/null || bad "arj's unpack of our folder archive differs"
mkdir -p "$work/w" && (cd "$work/w" && arj x -y -gwrong "$work/folder.arj" >/dev/null 2>&1) &&
  bad "our archive unpacked with a wrong password"

# Several files of one folder through the list file.
run_carried add-several "$(winpath "$work/several.arj")" "$(winpath "$src/a.txt")" "$(winpath "$src/b b.txt")" ||
  bad "packing several files failed: $(tail -3 "$work/run.log")"
[ "$(arj l "$work/several.arj" 2>/dev/null | grep -cE '^(a\.txt|b b\.txt) ')" = 2 ] || bad "several-files archive lacks its files"

# Our unpack line, of our archive and of Debian's, without and with overwriting.
printf 'pa ss\n' | run_carried unpack "$(winpath "$work/folder.arj")" "$(winpath "$work/o1")" --answer 1 --password-stdin ||
  bad "unpacking our archive failed: $(tail -3 "$work/run.log")"
diff -r --exclude=empty "$src" "$work/o1" >/dev/null || bad "our unpack of our archive differs"
[ "$(stat -c %Y "$work/o1/a.txt")" = "$(stat -c %Y "$src/a.txt")" ] || bad "our unpack lost a.txt's date"
(cd "$src" && arj a -r -y "$work/debian.arj" '*' >/dev/null 2>&1) || bad "arj a failed"
mkdir -p "$work/o2"
run_carried unpack "$(winpath "$work/debian.arj")" "$(winpath "$work/o2")" --answer 1 ||
  bad "unpacking arj's archive failed: $(tail -3 "$work/run.log")"
diff -r --exclude=empty "$src" "$work/o2" >/dev/null || bad "our unpack of arj's archive differs"
printf 'mine\n' > "$work/o2/a.txt"
run_carried unpack "$(winpath "$work/debian.arj")" "$(winpath "$work/o2")" --answer 0
[ "$(cat "$work/o2/a.txt")" = mine ] || bad "without -y an existing file was overwritten"

[ $fail = 0 ] && echo "arj_compare: ok"
exit $fail
