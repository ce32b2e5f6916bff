#!/usr/bin/env python3
"""Checks `zelt highlight` on real Pascal sources and form files (used by highlight_fpc.sh).

Sources: the command succeeds and its runs joined give back the file's text with every line
ending in CR LF (tabs kept with --tab 0). Form files: the command succeeds, lists one object per
object line, and a binary form made by Free Pascal's own converter (formconv) reads back to a
text that the same converter turns into the same bytes again.

usage: highlight_check.py ZELT FORMCONV|- WORKDIR FILE...   (file names may also come on stdin)
"""
import json
import os
import subprocess
import sys

SOURCE_KINDS = {".pas": "unit", ".pp": "unit", ".inc": "unit", ".dpr": "project", ".lpr": "project"}
FORM_KINDS = {".lfm", ".dfm", ".xfm"}


def tstrings_text(data: bytes) -> bytes:
    """Lines split at CR, LF or CR LF and joined with CR LF after each, as a string list does."""
    out, i, n = bytearray(), 0, len(data)
    while i < n:
        start = i
        while i < n and data[i] not in (13, 10):
            i += 1
        out += data[start:i] + b"\r\n"
        if i < n and data[i] == 13:
            i += 1
        if i < n and data[i] == 10:
            i += 1
    return bytes(out)


def encode(text: str, encoding: str) -> bytes:
    if encoding == "utf-8":
        return text.encode("utf-8")
    # Code page 1251 leaves 98 unassigned; the reader keeps it as U+0098.
    return b"".join(b"\x98" if ch == "\x98" else ch.encode("cp1251") for ch in text)


def zelt_json(zelt, args):
    run = subprocess.run([zelt, "highlight", "--json"] + args, capture_output=True)
    if run.returncode != 0:
        return None, run.stderr.decode("utf-8", "replace").strip()
    return json.loads(run.stdout), ""


def object_lines(data: bytes) -> int:
    count = 0
    for line in data.splitlines():
        words = line.split()
        if words and words[0] in (b"object", b"inherited", b"inline"):
            count += 1
    return count


def check_source(zelt, path, kind, failures):
    data = open(path, "rb").read()
    view, err = zelt_json(zelt, ["--tab", "0", "--kind", kind, path])
    if view is None:
        return failures.append(f"{path}: {err}")
    joined = encode("".join(r["text"] for r in view["runs"]), view["encoding"])
    if joined != tstrings_text(data):
        failures.append(f"{path}: runs joined differ from the text")


def check_form(zelt, formconv, work, path, stats, failures):
    data = open(path, "rb").read()
    view, err = zelt_json(zelt, ["--kind", "form", path])
    if view is None:
        return failures.append(f"{path}: {err}")
    if len(view["objects"]) != object_lines(data):
        failures.append(f"{path}: {len(view['objects'])} objects, {object_lines(data)} object lines")
    if formconv == "-":
        return
    bin1, text, bin2 = (os.path.join(work, n) for n in ("form1.res", "form.txt", "form2.res"))
    if subprocess.run([formconv, "res", path, bin1], capture_output=True).returncode != 0:
        stats["unparsed"] += 1  # Free Pascal's own reader refuses the text form
        return
    view, err = zelt_json(zelt, ["--kind", "form", bin1])
    if view is None or not view["converted"]:
        return failures.append(f"{path}: binary form refused: {err}")
    with open(text, "wb") as out:
        if subprocess.run([zelt, "highlight", "--form-text", bin1], stdout=out).returncode != 0:
            return failures.append(f"{path}: --form-text failed")
    if subprocess.run([formconv, "res", text, bin2], capture_output=True).returncode != 0:
        return failures.append(f"{path}: our text of its binary form does not parse")
    if open(bin1, "rb").read() != open(bin2, "rb").read():
        return failures.append(f"{path}: binary form changes after a round trip through our text")
    stats["roundtrip"] += 1


def main():
    zelt, formconv, work = sys.argv[1:4]
    files = sys.argv[4:] or [line.rstrip("\n") for line in sys.stdin if line.strip()]
    failures, stats = [], {"sources": 0, "forms": 0, "roundtrip": 0, "unparsed": 0}
    for path in files:
        ext = os.path.splitext(path)[1].lower()
        if ext in SOURCE_KINDS:
            stats["sources"] += 1
            check_source(zelt, path, SOURCE_KINDS[ext], failures)
        elif ext in FORM_KINDS:
            stats["forms"] += 1
            check_form(zelt, formconv, work, path, stats, failures)
    print("highlight_check: {sources} sources, {forms} form files, {roundtrip} binary round trips, "
          "{unparsed} forms Free Pascal cannot read".format(**stats))
    if formconv != "-" and stats["roundtrip"] == 0:
        failures.append("no binary form made the round trip: the form reader went unchecked")
    for f in failures[:50]:
        print("  FAIL " + f)
    if failures:
        print(f"highlight_check: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
