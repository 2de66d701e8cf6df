#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL server: a cluster made by initdb in a temporary
# folder, listening only on a Unix socket in that folder, owned by the unprivileged user
# "postgres" when run as root. The command finds it through KARTELLA_TEST_SERVER (a libpq
# connection string) and may stop and start it with "$KARTELLA_TEST_SERVER_CONTROL stop|start".
# The server is stopped and the folder removed when the command ends, however it ends.
# Where the server's programs are not installed it says so in one line and exits 77 (a skipped
# test for ctest).
#
#   run-with-server.sh COMMAND [ARGUMENTS...]
set -euo pipefail

bindir=""
for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then
        bindir=$candidate
        break
    fi
done
if [ -z "$bindir" ]; then
    echo "SKIP: the database-server tests need PostgreSQL (Debian postgresql; setup.sh installs it)"
    exit 77
fi

base=$(mktemp -d "${TMPDIR:-/tmp}/kartella-pg.XXXXXX")
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root.
    chown postgres "$base"
    as_owner=(runuser -u postgres --)
fi
chmod 755 "$base"

cat >"$base/control" <<CONTROL
#!/usr/bin/env bash
# stop: the server ends at once, dropping every connection; start: it runs again.
case "\$1" in
    stop) ${as_owner[*]} "$bindir/pg_ctl" -D "$base/data" -m immediate -w stop >/dev/null ;;
    start) ${as_owner[*]} "$bindir/pg_ctl" -D "$base/data" -l "$base/server.log" -w start >/dev/null ;;
    *) exit 2 ;;
esac
CONTROL
chmod 755 "$base/control"

stop() {
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$base/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$base"
}
trap stop EXIT
trap 'exit 130' INT TERM

"${as_owner[@]}" "$bindir/initdb" -D "$base/data" -U kartella --auth=trust -E UTF8 --locale=C.UTF-8 \
    --no-sync >"$base/initdb.log" 2>&1 || { cat "$base/initdb.log"; exit 1; }
cat >>"$base/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$base'
max_connections = 60
CONF
"$base/control" start || { cat "$base/server.log"; exit 1; }
"$bindir/psql" -X -q -h "$base" -U kartella -d postgres -c "CREATE DATABASE kartella" >/dev/null

export KARTELLA_TEST_SERVER="host=$base user=kartella dbname=kartella"
export KARTELLA_TEST_SERVER_CONTROL="$base/control"
status=0
"$@" || status=$?
exit $status
