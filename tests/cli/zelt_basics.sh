#!/usr/bin/env bash
# The console tool answers --help and --version, and rejects unknown commands with status 2.
set -u
fail() { echo "zelt_basics: $*" >&2; exit 1; }
"$ZELT" --version | grep -qx 'zelt 6.6.6' || fail "--version"
"$ZELT" --help | grep -q '^Usage: zelt COMMAND' || fail "--help"
"$ZELT" no-such-command 2>/dev/null; [ $? -eq 2 ] || fail "unknown command status"
$ZELT_WIN --version | tr -d '\r' | grep -qx 'zelt 6.6.6' || fail "zelt.exe --version"
exit 0
