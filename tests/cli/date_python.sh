#!/usr/bin/env bash
# zelt date grid agrees with Python's proleptic Gregorian calendar module (leap February, a month
# that starts on Monday, years 1 and 9999, a sweep of months), and zelt date texts with Python's
# datetime at 00:05, 12:30 and 13:05; both builds.
set -u
fail() { echo "date_python: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is missing"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

months="2024-02 2023-02 1900-02 2000-02 2024-01 0001-01 0001-02 9999-12 9999-01 1752-09 1582-10 2026-03"
for y in 1999 2025; do for m in 01 02 03 04 05 06 07 08 09 10 11 12; do months="$months $y-$m"; done; done
for ym in $months; do
  "$ZELT" date grid "$ym" --day 31 --json > "$work/native.json" || fail "native grid $ym"
  case $ym in 2024-02|0001-01|9999-12)  # zelt.exe starts slowly: a few months only
    $ZELT_WIN date grid "$ym" --day 31 --json | tr -d '\r' > "$work/win.json" || fail "zelt.exe grid $ym"
    cmp -s "$work/native.json" "$work/win.json" || fail "zelt.exe grid $ym differs from native";;
  esac
  python3 - "$ym" "$work/native.json" <<'PY' || fail "grid $ym differs from Python's calendar"
import calendar, json, sys
y, m = map(int, sys.argv[1].split("-"))
got = json.load(open(sys.argv[2]))
first, length = calendar.monthrange(y, m)
cells = [d for week in calendar.Calendar(0).monthdayscalendar(y, m) for d in week]
cells += [0] * (42 - len(cells))
day = min(31, length)
want = {"first_weekday": first + 1, "length": length, "day": day, "cells": cells,
        "selected": cells.index(day) + 1, "header": calendar.month_name[m] + ", " + str(y)}
for k, v in want.items():
    if got[k] != v:
        print(sys.argv[1], k, got[k], "!=", v, file=sys.stderr); sys.exit(1)
PY
done

for at in "2024-03-05 00:05:09" "2024-12-25 12:30:00" "2024-07-14 13:05:59" "0999-01-02 00:00:00"; do
  "$ZELT" date texts --at "$at" --lang en > "$work/native.txt" || fail "native texts $at"
  if [ "$at" = "2024-07-14 13:05:59" ]; then
    $ZELT_WIN date texts --at "$at" --lang en | tr -d '\r' > "$work/win.txt" || fail "zelt.exe texts $at"
    cmp -s "$work/native.txt" "$work/win.txt" || fail "zelt.exe texts at $at differ from native"
  fi
  python3 - "$at" "$work/native.txt" <<'PY' || fail "texts at $at differ from Python's datetime"
import datetime, sys
t = datetime.datetime.strptime(sys.argv[1], "%Y-%m-%d %H:%M:%S")
got = open(sys.argv[2]).read().split("\n")[:-1]
def both(padded, bare):
    return [padded] if padded == bare else [padded, bare]
y4 = "%04d" % t.year
want = []
want += both(" " + t.strftime("%d/%m/") + y4, " %d/%d/%d" % (t.day, t.month, t.year))
want += both(" " + t.strftime("%m/%d/") + y4, " %d/%d/%d" % (t.month, t.day, t.year))
want += both(" " + y4 + t.strftime("/%d/%m"), " %d/%d/%d" % (t.year, t.day, t.month))
want += both(" " + y4 + t.strftime("/%m/%d"), " %d/%d/%d" % (t.year, t.month, t.day))
A, B = t.strftime("%A"), t.strftime("%B")
want += [" %s, %s %d, %d" % (A, B, t.day, t.year), " %s, %d %s, %d" % (A, t.day, B, t.year),
         " %s %d, %d" % (B, t.day, t.year), " %d %s, %d" % (t.day, B, t.year),
         " " + t.strftime("%H:%M:%S"), " " + t.strftime("%H:%M")]
# 12-hour forms: Python's %I and %p, except that the hour before 1 AM shows 0.
h = int(t.strftime("%I")) % 12 if t.hour < 12 else int(t.strftime("%I"))
p = " " + t.strftime("%p")
want += [" %02d:%s%s" % (h, t.strftime("%M:%S"), p), " %d:%s%s" % (h, t.strftime("%M:%S"), p),
         " %02d:%s%s" % (h, t.strftime("%M"), p), " %d:%s%s" % (h, t.strftime("%M"), p)]
if got != want:
    for g, w in zip(got + [""] * 30, want + [""] * 30):
        if g != w: print(repr(g), "!=", repr(w), file=sys.stderr)
    sys.exit(1)
PY
done

# Bad input: exit 1, one line on stderr.
for bad in "grid 2024-13" "grid 0000-01" "grid 10000-01" "grid 2024-1x" "texts --at 25:00" "texts --at 2023-02-29T10:00" "texts --lang de"; do
  # shellcheck disable=SC2086
  "$ZELT" date $bad > /dev/null 2> "$work/err"; status=$?
  [ $status -eq 1 ] || fail "zelt date $bad: status $status"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "zelt date $bad: not one line on stderr"
done
echo "date_python: ok"
