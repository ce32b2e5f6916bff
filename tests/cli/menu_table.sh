#!/usr/bin/env bash
# zelt menu --json is valid JSON (checked by python's own parser), the native and Windows
# builds print the same table, and a few items read as the menu uses them.
set -u
fail() { echo "menu_table: $*" >&2; exit 1; }
native=$("$ZELT" menu --json) || fail "native run"
windows=$($ZELT_WIN menu --json | tr -d '\r') || fail "zelt.exe run"
[ "$native" = "$windows" ] || fail "native and Windows tables differ"
printf '%s' "$native" | python3 -c '
import json, sys
d = json.load(sys.stdin)
items = {i["name"]: i for i in d["items"]}
w = items["mnComMsg_WarNote"]
assert (w["handler"], w["tag"], w["group"], w["sub"]) == ("mnCommonClick", 6 + 10 * 65536, 6, 10), w
assert items["mnZelt_CrcFile"]["hidden"] and not items["mnZelt_CRC32"]["hidden"]
assert items["mnExit"]["shortcut"] == "Alt+F4" and items["mnExit"]["caption_ru"] == "Выйти        "
assert d["commands"] == sum(1 for i in d["items"] if not i["submenu"])
assert all(i["parent"] in items for i in d["items"] if i["parent"])
' || fail "table content"
"$ZELT" menu --bogus 2>/dev/null; [ $? -eq 2 ] || fail "unknown option status"
exit 0
