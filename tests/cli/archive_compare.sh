#!/usr/bin/env bash
# zelt archive against independent listers, field by field on every archive fixture:
# 7-Zip (7zz l -slt) for ZIP, ARJ, LZH and CAB, arj v for ARJ dates and modes,
# lsar -L for RAR. Also: a file that is not an archive gives status 1 and one line.
set -u
dir="$FIXTURES/archive"
command -v 7zz >/dev/null && command -v lsar >/dev/null && command -v arj >/dev/null ||
  { echo "archive_compare: needs 7zz, lsar and arj" >&2; exit 1; }
python3 - "$ZELT" "$dir" <<'PY'
import json, re, subprocess, sys, os, datetime
zelt, folder = sys.argv[1], sys.argv[2]
failures = []

def run(*cmd):
    return subprocess.run(cmd, capture_output=True, check=False).stdout.decode("utf-8", "replace")

def ours(path):
    return {e["name"].replace("\\", "/"): e for e in json.loads(run(zelt, "archive", path, "--json"))["entries"]}

def seven(path):
    text = run("7zz", "l", "-slt", path)
    body = text.split("----------\n", 1)[1] if "----------\n" in text else ""
    out = {}
    for chunk in body.strip().split("\n\n"):
        rec = dict(l.split(" = ", 1) for l in chunk.splitlines() if " = " in l)
        if rec.get("Folder") == "+" or rec.get("Attributes", "").startswith("D"):
            continue
        out[rec["Path"]] = rec
    return out

def date(ours_text):  # "2004/03/07  09:05:00" in either separator style
    return re.sub(r"[/.]", "-", ours_text).replace("  ", " ")

def letters(attr):  # "ra.." -> {"R","A"}
    return {c.upper() for c in attr if c != "."}

def check(fixture, name, field, a, b):
    if a != b:
        failures.append(f"{fixture}: {name}: {field}: zelt {a!r}, other {b!r}")

def same_names(fixture, mine, other):
    check(fixture, "*", "has entries", bool(mine), True)
    check(fixture, "*", "names", sorted(mine), sorted(other))

def zipinfo(path):  # name -> (MS-DOS attribute byte, file comment) from zipinfo -v
    out, lines = {}, run("zipinfo", "-v", path).splitlines()
    for i, line in enumerate(lines):
        if line.startswith("Central directory entry #"):
            name = next(l.strip() for l in lines[i + 1:] if l.strip() and not l.startswith("-") and not l.strip().startswith("There "))
            rec = out.setdefault(name, {"attr": 0, "comment": ""})
            for j in range(i + 1, len(lines)):
                if lines[j].startswith("Central directory entry #"):
                    break
                m = re.search(r"MS-DOS file attributes \((\w+) hex\)", lines[j])
                if m:
                    rec["attr"] = int(m.group(1), 16)
                if "file comment begins" in lines[j]:
                    rec["comment"] = lines[j + 1]
    return out

ZIP_METHODS = {"STOR": "Store", "DEF": "Deflate"}
for fixture in ["basic.zip", "sevenzip.zip", "password.zip"]:
    p = os.path.join(folder, fixture); mine, other, info = ours(p), seven(p), zipinfo(p)
    same_names(fixture, mine, other)
    for n, e in mine.items():
        o = other.get(n, {})
        check(fixture, n, "size", str(e["size"]), o.get("Size"))
        check(fixture, n, "packed", str(e["packed"]), o.get("Packed Size"))
        check(fixture, n, "crc", e["crc"], o.get("CRC"))
        check(fixture, n, "date", date(e["dateTime"]), o.get("Modified", "")[:19])
        attr = info.get(n, {}).get("attr", -1)
        check(fixture, n, "attributes (zipinfo)", letters(e["attributes"]),
              {c for bit, c in ((1, "R"), (0x20, "A"), (2, "H"), (4, "S")) if attr & bit})
        check(fixture, n, "comment (zipinfo)", e["comment"], info.get(n, {}).get("comment"))
        check(fixture, n, "method", ZIP_METHODS.get(e["method"]), o.get("Method", "").split(" ")[-1].split(":")[0])
        check(fixture, n, "encrypted", "+" if e["encrypted"] else "-", o.get("Encrypted"))

ARJ_METHODS = ["Stored", "Compressed most", "Compressed", "Compressed faster", "Compressed fastest"]
for fixture in ["basic.arj", "case.arj"]:
    p = os.path.join(folder, fixture); mine, other = ours(p), seven(p)
    same_names(fixture, mine, other)
    listing = run("arj", "v", p).splitlines()
    arjv = {}
    for i, line in enumerate(listing):
        m = re.match(r"^\d{3}\) (.*)$", line)
        if m:
            f = listing[i + 1].split()
            arjv[m.group(1)] = {"date": "20" + f[5] + " " + f[6], "mode": f[7]}
    for n, e in mine.items():
        o = other.get(n, {})
        check(fixture, n, "size", str(e["size"]), o.get("Size"))
        check(fixture, n, "packed", str(e["packed"]), o.get("Packed Size"))
        check(fixture, n, "crc", e["crc"], o.get("CRC"))
        check(fixture, n, "method", e["method"], ARJ_METHODS[int(o.get("Method", "0"))])
        a = arjv.get(n, {})
        check(fixture, n, "date (arj v)", date(e["dateTime"]), a.get("date"))
        check(fixture, n, "read-only (arj v)", "r" in e["attributes"], "w" not in a.get("mode", "")[:3])

for fixture in ["level1.lzh", "level2.lzh"]:
    p = os.path.join(folder, fixture); mine, other = ours(p), seven(p)
    same_names(fixture, mine, other)
    for n, e in mine.items():
        o = other.get(n, {})
        check(fixture, n, "size", str(e["size"]), o.get("Size"))
        check(fixture, n, "packed", str(e["packed"]), o.get("Packed Size"))
        check(fixture, n, "crc", e["crc"], o.get("CRC", "")[-4:])
        when = date(e["dateTime"]) if "dateTime" in e else \
            datetime.datetime.fromtimestamp(e["timeStamp"], datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S")
        check(fixture, n, "date", when, o.get("Modified", "")[:19])

for fixture in ["basic.cab", "case.cab"]:
    p = os.path.join(folder, fixture); mine, other = ours(p), seven(p)
    same_names(fixture, mine, other)
    for n, e in mine.items():
        o = other.get(n, {})
        check(fixture, n, "size", str(e["size"]), o.get("Size"))
        check(fixture, n, "date", date(e["dateTime"]), o.get("Modified", "")[:19])
        check(fixture, n, "attributes", letters(e["attributes"]), set(o.get("Attributes", "")) - {"_"})

RAR_METHODS = {"Saving without compression": 48}
for fixture in ["basic.rar", "recovery.rar"]:
    p = os.path.join(folder, fixture); mine = ours(p)
    other, cur = {}, None
    for line in run("lsar", "-L", p).splitlines():
        m = re.match(r"^  ([A-Za-z0-9 ]+):\s+(.*)$", line)
        if m and m.group(1) == "Name":
            cur = other.setdefault(m.group(2), {})
        elif m and cur is not None:
            cur[m.group(1)] = m.group(2)
    other = {k: v for k, v in other.items() if v.get("Is a directory") != "Yes"}
    same_names(fixture, mine, other)
    for n, e in mine.items():
        o = other.get(n, {})
        check(fixture, n, "size", f"{e['size']} bytes", o.get("Size"))
        check(fixture, n, "packed", f"{e['packed']} bytes", o.get("Compressed size"))
        check(fixture, n, "crc", "0x" + e["crc"].lower(), o.get("RARCRC32"))
        check(fixture, n, "date", date(e["dateTime"]), o.get("Last modified", "")[:19])
        attr = int(o.get("Windows file attributes", "(0x0)").split("(")[1].rstrip(")"), 16)
        check(fixture, n, "attributes", letters(e["attributes"]),
              {c for bit, c in ((1, "R"), (0x20, "A"), (2, "H"), (4, "S")) if attr & bit})
        check(fixture, n, "method", RAR_METHODS.get(e["method"]), int(o.get("RARCompressionMethod", "0")))

for f in failures:
    print("archive_compare:", f, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
status=$?
# Not an archive: status 1 and a single line on stderr.
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
printf 'plain text' > "$tmp/notes.zip"
"$ZELT" archive "$tmp/notes.zip" >/dev/null 2>"$tmp/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l < "$tmp/err")" -eq 1 ] || { echo "archive_compare: non-archive gave status $rc" >&2; status=1; }
# The Windows build lists the same.
if [ -n "${ZELT_WIN:-}" ]; then
  for f in basic.zip basic.rar; do
    diff <("$ZELT" archive "$dir/$f") <($ZELT_WIN archive "$dir/$f" | tr -d '\r') >/dev/null ||
      { echo "archive_compare: zelt.exe lists $f differently" >&2; status=1; }
  done
fi
exit $status
