#!/usr/bin/env bash
# real_window.sh BUILD_FOLDER, under xvfb-run: sets up a database, starts the real program under a window manager,
# logs in, enters a route past a refusal, and leaves through Company > Exit, all from the keyboard.
set -euo pipefail
programs=$1
folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$folder"' EXIT
cd "$folder"

eventually() {
    for _ in {1..300}; do
        "$@" >/dev/null 2>&1 && return
        sleep 0.1
    done
    echo "Never true: $*"
    exit 1
}
stored() { /usr/bin/python3 -c "import sqlite3, sys; sys.exit(not sqlite3.connect('dravona.db').execute(sys.argv[1]).fetchall())" "$1"; }
main_is_active() { xdotool getactivewindow getwindowname | grep -q 'Korvex - \[2024-2025\]'; }
dialog_is_active() { (($(xdotool getactivewindow getwindowgeometry --shell | sed -n 's/WIDTH=//p') < 700)); }
keys() { sleep 0.5; xdotool key --delay 60 "$@"; }

"$programs/dravona-setup" --year 2024-2025
if "$programs/dravona-setup" 2>/dev/null; then
    echo "The set-up ran on a database that has tables."
    exit 1
fi

openbox 2>/dev/null &
eventually xdotool get_num_desktops
QT_QPA_PLATFORM=xcb "$programs/dravona" &
program=$!

eventually stored "select 1 from form_name"
sleep 1
eventually dialog_is_active
keys p w Return p w Return
eventually stored "select 1 from user_det where notes = 'Set Financial Year'"
eventually dialog_is_active
keys Return
eventually main_is_active
keys Escape # the alert board

keys alt+m u
eventually stored "select 1 from user_det where notes = 'Route Master'"
keys alt+a c i t y Return minus 5 alt+s
eventually dialog_is_active # "Invalid Entry", once
keys Return
eventually main_is_active
keys 7 alt+s
eventually stored "select 1 from place where place = 'CITY' and km = 7"

keys Escape alt+c x
eventually bash -c "! kill -0 $program"
wait "$program"
