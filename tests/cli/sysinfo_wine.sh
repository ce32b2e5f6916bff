#!/usr/bin/env bash
# The Windows zelt.exe's system reports under Wine against independent tools:
#   operating-system items          against `wine reg query` of the version key
#   environment list                against `wine cmd /c set` put through the split rule
#   INI report of a plain file      against Python's configparser
#   top-level windows               against `xdotool search --name` (a helper window shown,
#                                   hidden and untitled), and the window filters
#   processes and their modules     the helper started twice, one copy with an extra DLL
# Every tool named here is required: a missing one fails the script.
set -u
fail() { echo "sysinfo_wine: $*" >&2; exit 1; }
for tool in python3 xdotool; do command -v $tool >/dev/null || fail "$tool missing"; done
[ -n "${ZELT_WIN:-}" ] || fail "ZELT_WIN not set (run through scripts/test)"
read -r WINE ZELT_EXE <<< "$ZELT_WIN"
HELPER="$(dirname "$ZELT_EXE")/zelt_window_helper.exe"
[ -f "$HELPER" ] || fail "helper program missing: $HELPER"
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT

# --- operating system against the registry ---
$ZELT_WIN sysinfo --json > "$tmp/sysinfo.json" || fail "zelt sysinfo"
"$WINE" reg query 'HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion' > "$tmp/reg.txt" 2>/dev/null || fail "wine reg query"
python3 - "$tmp" <<'PY' || fail "operating-system items differ from the registry"
import json, re, sys
tmp = sys.argv[1]
items = json.load(open(tmp + "/sysinfo.json"))
reg = {}
for line in open(tmp + "/reg.txt", encoding="utf-8", errors="replace"):
    m = re.match(r"\s+(\S+)\s+REG_(?:EXPAND_)?SZ\s*(.*?)\s*$", line)
    if m: reg[m.group(1)] = m.group(2)
labels = {"Product name": "ProductName", "Product Id": "ProductId", "Product type": "ProductType",
          "CSD version": "CSDVersion", "Type": "CurrentType", "Version": "CurrentVersion",
          "Build": "CurrentBuild", "Build number": "CurrentBuildNumber", "Build Lab": "BuildLab",
          "System Root": "SystemRoot"}
section = [i for i in items[items.index(next(i for i in items if i["label"] == "Operating system")) + 1:]]
section = section[:next(k for k, i in enumerate(section) if i["label"] == "CPU speed")]
ours = {i["label"]: i["value"] for i in section}
theirs = {label: reg[name] for label, name in labels.items() if reg.get(name)}
bad = ours != theirs
if bad: print("ours", ours, "\nreg ", theirs)
owner = next(i for i in items if i["label"] == "Owner")["value"]
if owner != reg.get("RegisteredOwner", ""): print("owner", owner, reg.get("RegisteredOwner")); bad = True
if not re.match(r"^\d+\.\d{6} MHz$", next(i for i in items if i["label"] == "CPU speed")["value"]): bad = True
if items[0] != {"kind": "item", "label": "Command line", "value": "«None»"} and not items[0]["value"]: bad = True
sys.exit(1 if bad else 0)
PY

# --- environment against cmd's set, both started with one small fixed environment ---
fixed=(env -i "PATH=/usr/bin:/bin" "HOME=$HOME" "WINEPREFIX=$WINEPREFIX" "WINEDEBUG=-all" "DISPLAY=${DISPLAY:-}"
       "ZELT_LIST=C:\\one;C:\\two;;C:\\three" "ZELT_EMPTY=" "ZELT_EQ=a=b")
"${fixed[@]}" $ZELT_WIN syslist env --json > "$tmp/env.json" || fail "zelt syslist env"
"${fixed[@]}" "$WINE" cmd /c set > "$tmp/set.txt" 2>/dev/null || fail "wine cmd /c set"
python3 - "$tmp" <<'PY' || fail "environment differs from cmd /c set"
import json, sys
tmp = sys.argv[1]
def split_rule(entries):
    rows = []
    for e in entries:
        parts = e.split("=")
        if len(parts) != 2 or not parts[0] or not parts[1]: continue
        name, value = parts
        for v in (value.split(";") if ";" in value else [value]):
            if v: rows.append((name, v))
    return rows
theirs = split_rule(l.rstrip("\r\n") for l in open(tmp + "/set.txt", encoding="utf-8", errors="replace") if l.strip())
# cmd gives itself a PROMPT when it has none.
theirs = [r for r in theirs if r[0].upper() != "PROMPT"]
ours, name = [], ""
for r in json.load(open(tmp + "/env.json")):
    name = r["name"] or name
    ours.append((name, r["value"]))
# cmd sorts its listing; the environment block keeps the system's order.
if sorted(ours, key=lambda r: r[0].upper()) != sorted(theirs, key=lambda r: r[0].upper()):
    print("only ours:", sorted(set(ours) - set(theirs)), "\nonly cmd:", sorted(set(theirs) - set(ours)))
    sys.exit(1)
rows = [r for r in ours if r[0] == "ZELT_LIST"]
if [v for _, v in rows] != ["C:\\one", "C:\\two", "C:\\three"]: print(rows); sys.exit(1)
if any(r[0] in ("ZELT_EMPTY", "ZELT_EQ") for r in ours): sys.exit(1)
PY

# --- INI file against configparser ---
cp "$FIXTURES/sysinfo/plain.ini" "$tmp/plain.ini"
$ZELT_WIN ini "$tmp/plain.ini" --json > "$tmp/ini.json" || fail "zelt ini"
python3 - "$tmp" <<'PY' || fail "INI report differs from configparser"
import configparser, json, sys
tmp = sys.argv[1]
cp = configparser.ConfigParser(interpolation=None, delimiters=("=",))
cp.optionxform = str
cp.read(tmp + "/plain.ini")
theirs = [(s, [(k, v) for k, v in cp[s].items()]) for s in cp.sections()]
ours = [(s["name"], [(k["key"], k["value"]) for k in s["keys"]]) for s in json.load(open(tmp + "/ini.json"))["sections"]]
if ours != theirs: print("ours  ", ours, "\ntheirs", theirs); sys.exit(1)
PY
printf 'no sections here\r\n' > "$tmp/none.ini"
[ "$($ZELT_WIN ini "$tmp/none.ini" | tr -d '\r')" = "Sections not found" ] || fail "a file without sections"
$ZELT_WIN ini "$tmp/missing.ini" >/dev/null 2>&1 && fail "a missing INI file was accepted"

# --- windows: the helper shown, hidden and untitled ---
start_helper() { "$WINE" "$HELPER" "$@" >/dev/null 2>&1 & pids+=($!); }
start_helper "ZeltHelperShown" "ZeltHelperClass" --load msimg32.dll
for _ in $(seq 100); do xdotool search --name '^ZeltHelperShown$' >/dev/null 2>&1 && break; sleep 0.2; done
xdotool search --name '^ZeltHelperShown$' >/dev/null 2>&1 || fail "xdotool does not find the helper window"
start_helper "ZeltHelperHidden" "ZeltHelperClass" --hidden
start_helper "" "ZeltHelperUntitled"
listed() { $ZELT_WIN windows "$@" | tr -d '\r'; }
for _ in $(seq 100); do listed --invisible | grep -qx ZeltHelperHidden && break; sleep 0.2; done
listed | grep -qx 'ZeltHelperShown' || fail "shown helper not listed"
listed | grep -qx 'ZeltHelperHidden' && fail "hidden helper listed without --invisible"
listed --invisible | grep -qx 'ZeltHelperHidden' || fail "hidden helper not listed with --invisible"
listed --class | grep -qxP 'ZeltHelperShown\tZeltHelperClass' || fail "class of the shown helper"
for _ in $(seq 50); do listed --class --no-name | grep -qxP '\tZeltHelperUntitled' && break; sleep 0.2; done
listed --class --no-name | grep -qxP '\tZeltHelperUntitled' || fail "untitled helper not listed with --no-name"
listed --no-name | grep -q 'ZeltHelperUntitled' && fail "--no-name without --class listed untitled windows"
$ZELT_WIN syslist windows | tr -d '\r' | grep -qxP 'ZeltHelperShown\tZeltHelperClass' || fail "by Title report"

# --- processes: the helper twice, only the first copy with the extra DLL ---
$ZELT_WIN syslist processes --json > "$tmp/procs.json" || fail "zelt syslist processes"
$ZELT_WIN modules zelt_window_helper.exe > "$tmp/modules.txt" || fail "zelt modules"
python3 - "$tmp" <<'PY' || fail "processes or modules"
import json, sys
tmp = sys.argv[1]
procs = json.load(open(tmp + "/procs.json"))
helpers = [p for p in procs if p["name"].lower() == "zelt_window_helper.exe"]
if len(helpers) != 3 or len({p["pid"] for p in helpers}) != 3: print(procs); sys.exit(1)
if procs and procs[0]["name"].lower() == "services.exe": print("the snapshot's first entry is listed"); sys.exit(1)
mods = [l.strip().lower() for l in open(tmp + "/modules.txt") if l.strip()]
if not any(m.endswith("\\kernel32.dll") for m in mods): print(mods); sys.exit(1)
if not any(m.endswith("\\msimg32.dll") for m in mods): print("first copy's extra DLL missing", mods); sys.exit(1)
if any(m.endswith("zelt_window_helper.exe") for m in mods): print("the first module is listed"); sys.exit(1)
PY
$ZELT_WIN modules no_such_program.exe >/dev/null 2>&1 && fail "a process that does not run was accepted"
echo "sysinfo_wine: ok"
