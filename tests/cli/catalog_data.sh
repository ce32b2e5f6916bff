#!/usr/bin/env bash
# The reference catalogs are reproduced from their sources: the Delphi routine names from the
# units of Debian's fpc-source and lazarus-src, the constant tables from the data files; and
# zelt catalog lists every catalog with the row counts of its tables.
set -u
fail() { echo "catalog_data: $*" >&2; exit 1; }
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -d /usr/share/fpcsrc/3.2.2 ] || fail "fpc-source is missing"
[ -d /usr/lib/lazarus/2.2.6/lcl ] || fail "lazarus-src is missing"
command -v python3 >/dev/null || fail "python3 is missing"
python3 "$root/scripts/catalog/delphi-routines" --check || fail "the Delphi routine names are not reproduced"
python3 "$root/scripts/catalog/generate" --check || fail "the generated tables are not reproduced"
count() { "$ZELT" catalog "$1" --json | python3 -c 'import json,sys; print(sum(1 for r in json.load(sys.stdin) if r["name"]))'; }
[ "$(count types)" = 258 ] || fail "types: $(count types) rows"
[ "$(count libtypes)" = 155 ] || fail "libtypes: $(count libtypes) rows"
[ "$(count const)" = 127 ] || fail "const: $(count const) rows"
[ "$(count library)" = 1287 ] || fail "library: $(count library) rows"
[ "$(count forms)" = 57 ] || fail "forms: $(count forms) rows"
"$ZELT" rtti NoSuchType 2>/dev/null && fail "an unknown type was accepted"
[ "$("$ZELT" rtti NoSuchType 2>&1 >/dev/null | wc -l)" = 1 ] || fail "an unknown type gives more than one line"
echo "catalog_data: catalogs reproduced"
