#!/usr/bin/env bash
# zelt monitor (the monitoring thread on inotify) against inotifywait -m -r: create, write,
# rename, chmod and delete at the watched folder and two levels below signal the events that
# inotifywait's events stand for, nothing more; the standard mode with the file-name set logs
# one line for a created file and none for a size-only change; bad input is refused.
set -u
fail() { echo "monitor_inotifywait: $*" >&2; exit 1; }
command -v inotifywait >/dev/null || fail "inotifywait is missing (package inotify-tools)"
command -v python3 >/dev/null || fail "python3 is missing"
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
w="$work/w"
mkdir -p "$w/d1/d2"

lines() { [ -f "$1" ] && wc -l < "$1" || echo 0; }
# Waits until file $1 has more than $2 lines, then until it stops growing for a moment.
settle() {
  local file=$1 before=$2 i n last
  for ((i = 0; i < 200; i++)); do [ "$(lines "$file")" -gt "$before" ] && break; sleep 0.05; done
  last=-1
  for ((i = 0; i < 40; i++)); do n=$(lines "$file"); [ "$n" = "$last" ] && return 0; last=$n; sleep 0.25; done
}

inotifywait -m -r -q -e create,delete,moved_from,moved_to,modify,attrib --format '%e|%w%f' "$w" > "$work/iw.log" 2>/dev/null &
pids+=($!)
"$ZELT" monitor "$w" --subfolders --extended --seconds 120 --json > "$work/z.log" &
pids+=($!)
# Ready when a probe file is seen by both.
for ((i = 0; i < 100; i++)); do
  : > "$w/probe$i"
  [ "$(lines "$work/z.log")" -gt 0 ] && [ "$(lines "$work/iw.log")" -gt 0 ] && break
  sleep 0.1
done
[ "$(lines "$work/z.log")" -gt 0 ] || fail "zelt monitor reports nothing"
settle "$work/z.log" 0; settle "$work/iw.log" 0

check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  local z0 i0
  z0=$(lines "$work/z.log"); i0=$(lines "$work/iw.log")
  "$@" || fail "$what: the command failed"
  settle "$work/iw.log" "$i0"; settle "$work/z.log" "$z0"
  python3 - "$what" "$work/iw.log" "$i0" "$work/z.log" "$z0" <<'PY' || exit 1
import json, sys
what, iw, i0, zl, z0 = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], int(sys.argv[5])
events = [l.split("|")[0].split(",") for l in open(iw).read().splitlines()[i0:]]
want = set()
for e in events:
    folder = "ISDIR" in e
    if {"CREATE", "DELETE", "MOVED_FROM", "MOVED_TO"} & set(e):
        want.add("folder" if folder else "file")
    if "MODIFY" in e and not folder:
        want |= {"size", "write"}
    if "ATTRIB" in e:
        want |= {"attributes", "creation", "security"}
got = {json.loads(l)["event"] for l in open(zl).read().splitlines()[z0:]}
if not events:
    print("monitor_inotifywait: %s: inotifywait saw nothing" % what, file=sys.stderr); sys.exit(1)
if got != want:
    print("monitor_inotifywait: %s: zelt %s, inotifywait %s -> %s" % (what, sorted(got), events, sorted(want)),
          file=sys.stderr)
    sys.exit(1)
PY
}

for p in "$w" "$w/d1/d2"; do
  depth=$([ "$p" = "$w" ] && echo 0 || echo 2)
  check "create at depth $depth" touch "$p/f.txt"
  check "write at depth $depth" sh -c "echo data >> '$p/f.txt'"
  check "rename at depth $depth" mv "$p/f.txt" "$p/g.txt"
  check "chmod at depth $depth" chmod 600 "$p/g.txt"
  check "delete at depth $depth" rm "$p/g.txt"
  check "new folder at depth $depth" mkdir "$p/new"
done
# A folder made during the watch is watched too.
check "create in a new folder" touch "$w/d1/d2/new/h.txt"

# Standard mode, file-name set: a size-only change logs nothing, a created file one line.
echo old > "$w/size.txt"
"$ZELT" monitor "$w" --seconds 60 > "$work/std.log" &
pids+=($!)
for ((i = 0; i < 100; i++)); do
  : > "$w/std-probe$i"; [ "$(lines "$work/std.log")" -gt 0 ] && break; sleep 0.1
done
settle "$work/std.log" 0
n=$(lines "$work/std.log")
echo longer >> "$w/size.txt"
: > "$w/created.txt"
settle "$work/std.log" "$n"
[ "$(lines "$work/std.log")" -eq $((n + 1)) ] || fail "standard mode: $(($(lines "$work/std.log") - n)) lines for a size change and a new file"
tail -1 "$work/std.log" | grep -Eq '^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}A change in the data in the current folder$' ||
  fail "standard mode line: $(tail -1 "$work/std.log")"

# Bad input: exit 1 and one line on stderr; nothing is written into the folder.
before=$(find "$w" | sort)
for bad in "$work/missing --count 1" "$w/d1 --events file,bogus --count 1" "$w --count 0" "$w --seconds x" "$w"; do
  # shellcheck disable=SC2086
  "$ZELT" monitor $bad > /dev/null 2> "$work/err"; status=$?
  [ $status -eq 1 ] || fail "zelt monitor $bad: status $status"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "zelt monitor $bad: not one line on stderr"
done
$ZELT_WIN monitor 'Z:\nonexistent\folder' --count 1 > /dev/null 2>&1; [ $? -eq 1 ] || fail "zelt.exe monitor of a missing folder"
[ "$(find "$w" | sort)" = "$before" ] || fail "the watched folder changed"
echo "monitor_inotifywait: ok"
