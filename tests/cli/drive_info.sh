#!/usr/bin/env bash
# zelt info agrees with find and a Python rounded sum on a tree with hidden files, dot-names, an
# empty file and a link to a parent; zelt blocks agrees with Python's divmod; zelt.exe drives
# agrees with df for C:.
set -u
fail() { echo "drive_info: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is missing"
command -v df >/dev/null || fail "df is missing"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p tree/sub/deeper tree/.git tree/Папка tree/empty-folder
printf 1 > tree/one.txt
: > tree/empty.bin
head -c 10000 /dev/urandom > tree/sub/ten.bin
head -c 4096 /dev/urandom > tree/sub/deeper/exact.bin
echo hidden > tree/.hidden
echo dot > tree/.git/config
echo x > "tree/Папка/файл.txt"
ln -s .. tree/sub/up           # a link back up: neither entered nor counted

json_field() { python3 -c 'import json,sys; d=json.load(sys.stdin); v=d[sys.argv[1]]; print("null" if v is None else v)' "$1"; }
check_tree() {  # check_tree ZELT-COMMAND... : compares zelt info tree --cluster C with find
  local cluster=$1; shift
  local out; out=$("$@" info tree --cluster "$cluster" --json | tr -d '\r') || fail "$* info failed"
  local files dirs size ondisk
  files=$(find tree -type f | wc -l)
  dirs=$(find tree -mindepth 1 -type d | wc -l)
  size=$(find tree -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  ondisk=$(find tree -type f -printf '%s\n' | python3 -c "import sys; c=$cluster; print(sum(-(-int(l)//c)*c for l in sys.stdin))")
  [ "$(json_field files <<< "$out")" = "$files" ] || fail "$*: files $(json_field files <<< "$out"), find $files"
  [ "$(json_field folders <<< "$out")" = "$dirs" ] || fail "$*: folders $(json_field folders <<< "$out"), find $dirs"
  [ "$(json_field size <<< "$out")" = "$size" ] || fail "$*: size $(json_field size <<< "$out"), find $size"
  [ "$(json_field sizeOnDisk <<< "$out")" = "$ondisk" ] || fail "$*: size on disk $(json_field sizeOnDisk <<< "$out"), python $ondisk"
}
for c in 4096 512 65536; do check_tree "$c" "$ZELT"; done
check_tree 4096 $ZELT_WIN

# Files: 1 byte takes a whole cluster, an empty file none.
[ "$("$ZELT" info tree/one.txt --cluster 4096 --json | json_field sizeOnDisk)" = 4096 ] || fail "1 byte on disk"
[ "$("$ZELT" info tree/empty.bin --cluster 4096 --json | json_field sizeOnDisk)" = 0 ] || fail "empty file on disk"
[ "$("$ZELT" info tree/one.txt --json | json_field kind)" = file ] || fail "kind of a file"
"$ZELT" info tree/missing 2>err.txt; [ $? -eq 1 ] || fail "missing path status"
[ "$(wc -l < err.txt)" -eq 1 ] || fail "missing path: not one line on stderr"
"$ZELT" info tree --cluster 0 2>/dev/null; [ $? -eq 1 ] || fail "cluster 0 accepted"
"$ZELT" info "$(printf 'tree/bad\033name')" 2>err.txt; grep -q $'\033' err.txt && fail "control character passed to the terminal"

# Block table against divmod, every record size of a 4 KB block, and the 64 KB maximum.
for kb in 4 64; do
  "$ZELT" blocks "$kb" 1 $((kb * 1024)) --json > blocks.json || fail "blocks $kb"
  python3 - "$kb" blocks.json <<'PY' || fail "blocks $kb differ from divmod"
import json, sys
kb, rows = int(sys.argv[1]), json.load(open(sys.argv[2]))["rows"]
block = kb * 1024
assert len(rows) == block, len(rows)
for r in rows:
    q, m = divmod(block, r["size"])
    assert r["number"] == str(q) and r["residue"] == str(m) and r["block"] == f"{r['size'] * q:,}", r
PY
done
"$ZELT" blocks 4 1000 1000 | tail -1 | grep -Eq '^ +1000 +4 +4,000 +96$' || fail "4 KB / 1000 row"
for bad in "4 0 10" "4 10 9" "4 1 5000" "4 x 10" "65 1 1" "0 1 1"; do
  "$ZELT" blocks $bad 2>err.txt >/dev/null; [ $? -eq 1 ] || fail "blocks $bad: status"
  [ "$(wc -l < err.txt)" -eq 1 ] || fail "blocks $bad: not one line on stderr"
done
"$ZELT" blocks 4 95 105 --sort residue --json | python3 -c '
import json, sys
r = [int(x["residue"]) for x in json.load(sys.stdin)["rows"]]
assert r == sorted(r), r' || fail "sort by residue"

# zelt.exe drives: C: as df sees the folder Wine maps it to.
"$ZELT" drives 2>/dev/null; [ $? -eq 1 ] || fail "native drives should refuse"
$ZELT_WIN drives --json | tr -d '\r' > drives.json || fail "zelt.exe drives"
c_target=$(readlink -f "${WINEPREFIX:-$HOME/.wine}/dosdevices/c:")
read -r df_size df_used df_avail < <(df -B1 --output=size,used,avail "$c_target" | tail -1)
python3 - drives.json "$df_size" "$df_avail" "$((df_size - df_used))" <<'PY' || fail "C: differs from df"
import json, sys
d = json.load(open(sys.argv[1]))
c = [x for x in d["drives"] if x["letter"] == "C"][0]
size, avail, free = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
assert c["read"] and c["status"] in (0, 1), c
assert c["size"] == size, (c["size"], size)
# Free space (available to the user or free at all) moves while others write: within 64 MiB.
assert min(abs(c["free"] - avail), abs(c["free"] - free)) < 64 << 20, (c["free"], avail, free)
assert c["used"] == c["size"] - c["free"]
assert c["bytesPerCluster"] == c["sectorsPerCluster"] * c["bytesPerSector"] > 0
assert d["heading"].endswith("]   Device parameters")
PY
exit 0
