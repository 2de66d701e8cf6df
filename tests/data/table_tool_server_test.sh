#!/usr/bin/env bash
# The table tool against a database server (run by run-with-server.sh): an office's tables copied
# into the server and back with their counts and record order, a table that holds records never
# overwritten without --force, and the reference tables replaced without touching the address book.
#   table_tool_server_test.sh TOOL PROGRAM_DIR POSTAL_PACKAGE_DIR ISO_3166_JSON ISO_3166_HU_MO
set -euo pipefail
tool=$1 program=$2
reference=("$3" "$4" "$5")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
server=$KARTELLA_TEST_SERVER
q() { psql -X -q -t -A -d "$server" -c "$1"; }
fail() {
    echo "FAIL: $*"
    exit 1
}
expect_refused() {
    if "$@" >"$work/out" 2>&1; then fail "not refused: $*"; fi
    grep -q "already holds" "$work/out" || fail "no reason given: $(cat "$work/out")"
}

mkdir "$work/office" "$work/back"
cp "$program"/*.db "$work/office/"
"$tool" --copy-to-server "$work/office" "$server" >"$work/out" || fail "copy to the server: $(cat "$work/out")"
irsz=$(q 'SELECT count(*) FROM "Irsz"')
grep -qx "Irsz: $irsz records copied" "$work/out" || fail "Irsz count: server $irsz, tool $(cat "$work/out")"
[ "$irsz" -gt 3000 ] || fail "only $irsz postal codes"

# The clerks add partners; a second copy from the folder is refused and changes nothing.
q "INSERT INTO \"Partner\" (\"NEV\") VALUES ('Kiss'), ('Nagy')"
expect_refused "$tool" --copy-to-server "$work/office" "$server"
[ "$(q 'SELECT count(*) FROM "Partner"')" = 2 ] || fail "the address book was touched"

# Back into table files, and again into the server by force: the order of the records is kept.
"$tool" --copy-from-server "$server" "$work/back" >"$work/out" || fail "copy back: $(cat "$work/out")"
grep -qx "Partner: 2 records copied" "$work/out" || fail "copy back: $(cat "$work/out")"
expect_refused "$tool" --copy-from-server "$server" "$work/back"
"$tool" --copy-to-server "$work/back" "$server" --force >/dev/null || fail "copy by force"
[ "$(q 'SELECT string_agg("NEV", $$,$$ ORDER BY "RECNO") FROM "Partner"')" = "Kiss,Nagy" ] ||
    fail "partners after the round trip: $(q 'SELECT string_agg("NEV", $$,$$) FROM "Partner"')"

# The reference tables anew: the address book stays as it is.
"$tool" --server "$server" "${reference[@]}" >"$work/out" || fail "reference load: $(cat "$work/out")"
[ "$(q 'SELECT count(*) FROM "Irsz"')" = "$irsz" ] || fail "postal codes after the reload"
[ "$(q 'SELECT string_agg("NEV", $$,$$ ORDER BY "RECNO") FROM "Partner"')" = "Kiss,Nagy" ] ||
    fail "the reference load touched the address book"
echo "PASS: table tool against the server"
