#!/usr/bin/env bash
# Runs a command with a private CUPS print system: its own configuration, spool, logs and Unix
# socket in a temporary folder, no system service. The command finds the server through
# CUPS_SERVER; the queue $KARTELLA_PRINT_QUEUE (driver $KARTELLA_PRINT_PPD) writes every job to
# $KARTELLA_PRINT_OUTPUT/job-<id>.pdf.
# The server is stopped and the folder removed when the command ends, however it ends.
# Where CUPS is not installed it says so in one line and exits 77 (a skipped test for ctest);
# with --optional it runs the command without a print system instead.
#
#   run-with-print-system.sh [--optional] COMMAND [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export PATH="$PATH:/usr/sbin:/sbin"
optional=false
if [ "${1:-}" = --optional ]; then
    optional=true
    shift
fi
unavailable() {
    if $optional; then
        echo "NOTE: $1; running without a printer"
        exec "${@:2}"
    fi
    echo "SKIP: $1"
    exit 77
}

cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
filters=/usr/lib/cups/filter
if [ ! -x "$cupsd" ] || [ ! -x "$lpadmin" ] || [ ! -x "$filters/pdftopdf" ]; then
    unavailable "the print-system tests need CUPS (Debian cups; setup.sh installs it)" "$@"
fi

base=$(mktemp -d "${TMPDIR:-/tmp}/kartella-cups.XXXXXX")
pid=""
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$base"
}
trap stop EXIT
trap 'exit 130' INT TERM

# cupsd run by root hands filters to an unprivileged user, which must reach the spool; the
# backend (mode 0700) runs as root then and writes the output.
if [ "$(id -u)" -eq 0 ]; then
    user=lp; group=lp; admin=root
else
    user=$(id -un); group=$(id -gn); admin=$group
fi
chmod 755 "$base"
mkdir -p "$base/bin/backend" "$base/spool/temp" "$base/cache" "$base/log" "$base/output" "$base/ppd"
chmod 777 "$base/output"
for dir in filter daemon monitor notifier cgi-bin; do
    [ -e "/usr/lib/cups/$dir" ] && ln -s "/usr/lib/cups/$dir" "$base/bin/$dir"
done
install -m 700 "$here/pdf-backend" "$base/bin/backend/kartella-pdf"

cat >"$base/cups-files.conf" <<CONF
ServerRoot $base
ServerBin $base/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
StateDir $base
CacheDir $base/cache
RequestRoot $base/spool
TempDir $base/spool/temp
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
Printcap $base/printcap
User $user
Group $group
SystemGroup $admin
Sandboxing Relaxed
CONF
cat >"$base/cupsd.conf" <<CONF
Listen $base/cups.sock
Browsing Off
LogLevel ${KARTELLA_CUPS_LOG_LEVEL:-warn}
MaxLogSize 0
PreserveJobHistory Yes
PreserveJobFiles ${KARTELLA_CUPS_KEEP_FILES:-No}
DefaultAuthType None
<Location />
Order allow,deny
Allow all
</Location>
<Policy default>
<Limit All>
Order allow,deny
Allow all
</Limit>
</Policy>
CONF

"$cupsd" -f -c "$base/cupsd.conf" -s "$base/cups-files.conf" >"$base/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER="$base/cups.sock"
for _ in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
if ! [ -S "$CUPS_SERVER" ]; then
    echo "The private CUPS server did not start:"
    cat "$base/log/cupsd.out" "$base/log/error_log" 2>/dev/null || true
    exit 1
fi
# lpadmin warns that PPD drivers are deprecated; the warning is all it says on success.
"$lpadmin" -p Kartella-PDF -E -v "kartella-pdf:$base/output" -P "$here/kartella-pdf.ppd" 2>/dev/null
"$lpadmin" -d Kartella-PDF

export KARTELLA_PRINT_OUTPUT="$base/output"
export KARTELLA_PRINT_QUEUE=Kartella-PDF
export KARTELLA_PRINT_PPD="$here/kartella-pdf.ppd"
export KARTELLA_PRINT_LOG="$base/log/error_log"
status=0
"$@" || status=$?
exit "$status"
