#!/usr/bin/env bash
# zelt xml --rtf (tokenize, re-indent, colour, rich text) against xmllint --format on a generated
# XML file of about 50 MB (deep nesting, attributes, comments), in one run: times and peak memory.
set -eu
ZELT=${ZELT:-build/native/zelt}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
python3 - "$work/big.xml" <<'PY'
import random, sys
random.seed(7)
out = open(sys.argv[1], "w")
out.write('<?xml version="1.0" encoding="UTF-8"?>\n<!-- generated\n for the benchmark -->\n<root xmlns:z="http://example.org/z">\n')
size = 0
n = 0
while size < 50 * 1024 * 1024:
    depth = random.randint(1, 12)
    parts = []
    for d in range(depth):
        parts.append('<level%d id="%d" name=\'n%d\' z:kind="k%d">' % (d, n, n, d))
    parts.append('<text>value %d &amp; more</text><empty/><!-- comment %d -->' % (n, n))
    for d in reversed(range(depth)):
        parts.append('</level%d>' % d)
    s = "\n".join(parts) + "\n"
    out.write(s)
    size += len(s)
    n += 1
out.write("</root>\n")
PY
ls -l "$work/big.xml" | awk '{printf "input: %.1f MB\n", $5 / 1048576}'
run() {  # NAME COMMAND...
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" > "$work/$name.out"
  read -r seconds kb < "$work/$name.time"
  printf '%-8s %6.2f s  %6d MB peak\n' "$name" "$seconds" $((kb / 1024))
  echo "$seconds" > "$work/$name.s"
}
run zelt "$ZELT" xml --rtf "$work/big.xml"
run xmllint xmllint --format "$work/big.xml"
awk -v z="$(cat "$work/zelt.s")" -v x="$(cat "$work/xmllint.s")" 'BEGIN { printf "ratio xmllint/zelt: %.2f\n", x / z }'
