#!/usr/bin/env bash
# zelt url agrees with Python's urllib.parse.urlsplit on scheme, host, port, path, query and
# fragment for a table of addresses (upper-case scheme, user and password, IPv6 host, socks,
# the added sock:/javacript:/vbcript: schemes, mailto, no path, a path without a dot), refuses
# texts without a scheme or with a bad port, and zelt.exe gives the same answers.
set -u
fail() { echo "url_python: $*" >&2; exit 1; }
command -v python3 >/dev/null || fail "python3 is missing"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

good=(
  "http://example/a/b.htm?x=1"
  "http://user:pw@host:8080/path/file.txt?q=1#frag"
  "https://www.example.com"
  "HTTP://EXAMPLE.COM/INDEX.HTML"
  "ftp://ftp.example.org/pub/file.tar.gz"
  "socks://host:1080"
  "sock://host:1080"
  "javacript://x"
  "vbcript://y"
  "mailto:someone@example.com?subject=hi"
  "news:comp.lang"
  "http://host/path/nodot"
  "http://host#frag"
  "http://host?q"
  "http://[::1]:8080/x"
  "http://host/p?a#b"
  "http://host/p#b?a"
  "telnet://host:23"
  "file:///c:/windows/x.txt"
  "about:blank"
  "http://a@b"
)
"$ZELT" url --json "${good[@]}" > "$work/native.json" || fail "zelt url refused a good address"
python3 - "$work/native.json" <<'PY' || fail "zelt url differs from urllib.parse.urlsplit"
import json, sys
from urllib.parse import urlsplit
bad = 0
for got in json.load(open(sys.argv[1])):
    u = urlsplit(got["input"])
    want = {"scheme": u.scheme, "host": (u.hostname or ""), "path": u.path}
    have = {"scheme": got["scheme"].lower(), "host": got["host"].lower().strip("[]"), "path": got["path"]}
    if u.port is not None:
        want["port"], have["port"] = u.port, got["port"]
    extra = got["extra"]
    query = extra[1:].split("#", 1)[0] if extra.startswith("?") else ""
    fragment = extra.split("#", 1)[1] if "#" in extra else ""
    want.update(query=u.query, fragment=u.fragment)
    have.update(query=query, fragment=fragment)
    if u.username is not None:
        want.update(user=u.username, password=u.password or "")
        have.update(user=got["user"], password=got["password"])
    if want != have:
        print(got["input"], have, "!=", want, file=sys.stderr); bad += 1
    if got["without_extra"] != got["input"][:len(got["input"]) - len(extra)]:
        print(got["input"], "without_extra", got["without_extra"], file=sys.stderr); bad += 1
sys.exit(1 if bad else 0)
PY

for text in "example.com" "no colon" "http://host:99999/" "http://host:abc/"; do
  if "$ZELT" url "$text" > "$work/out" 2> "$work/err"; then fail "accepted '$text'"; fi
  [ "$(wc -l < "$work/err")" = 1 ] || fail "'$text': not one line on stderr"
  [ -s "$work/out" ] && fail "'$text': wrote output"
done
# One bad address among good ones: the good ones are still listed, the exit status is 1.
"$ZELT" url "http://a/b.c" nocolon > "$work/out" 2>/dev/null && fail "a bad address among good ones exits 0"
grep -q "^   File Ext" "$work/out" || fail "the good address was not listed"

$ZELT_WIN url --json "${good[@]}" | tr -d '\r' > "$work/win.json" || fail "zelt.exe url"
cmp -s "$work/native.json" "$work/win.json" || fail "zelt.exe url differs from native"
exit 0
