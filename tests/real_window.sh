#!/usr/bin/env bash
# real_window.sh BUILD_FOLDER, under xvfb-run: sets up a database, starts the real program under a window manager,
# logs in, enters a route past a refusal and a receipt with keys typed ahead, and leaves through Company > Exit; then
# starts it twice more, to be ended by the system.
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
# SQLite's own tool, with the program's collation of names, as the README has it.
sql() { sqlite3 -bail -cmd ".load $programs/dravona-sqlite" -cmd ".timeout 5000" "${file-dravona.db}" "$@"; }
stored() { [[ -n $(sql "$1") ]]; }
main_is_active() { xdotool getactivewindow getwindowname | grep -q 'Korvex - \[2024-2025\]'; }
dialog_is_active() { (($(xdotool getactivewindow getwindowgeometry --shell | sed -n 's/WIDTH=//p') < 700)); }
keys() { sleep 0.5; xdotool key --delay 60 "$@"; }
# The first key brings a message, and the others are on their way before it is shown. Return then closes it.
typed_ahead() {
    sleep 0.5
    kill -STOP "$program"
    xdotool key --delay 0 "$@"
    kill -CONT "$program"
    eventually dialog_is_active
    keys Return
    eventually main_is_active
}

"$programs/dravona-setup" --year 2024-2025
if [[ $(stat -c %a dravona.db kor.config) != $'600\n600' ]]; then
    echo "The set-up left its files open to others."
    exit 1
fi
if "$programs/dravona-setup" 2>/dev/null; then
    echo "The set-up ran on a database that has tables."
    exit 1
fi

sql <<'ROWS'
insert into branch (br_code, branch, cash_ac, bank_ac, credit_ac) values (1, 'DELHI', 'Cash', 'Bank', 'Bank');
insert into branch_user (br_code, user_id) values (1, 'SUPER');
insert into rec_type (rec_type) values ('CASH');
insert into vehicle (veh_no, owned_by, br_code) values ('CAB', 'OWN', 1);
insert into driver (driver, driver_id, br_code, working) values ('Ravi', 1, 1, 1);
insert into "mast@1" (ac_desc, grsubdesc, code1, aac_no) select 'Ravi', grsubdesc, code1, 'AS99' from group_sh where grsubdesc = 'DRIVER';
ROWS

openbox 2>/dev/null &
eventually xdotool get_num_desktops

# Starts the program on the database of the working folder, sets SUPER's password "pw" and takes the year proposed.
start_and_log_in() {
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
}
start_and_log_in
keys ctrl+c Escape # the alert board, which is empty

# A screen in a window of its own that closes straight after its message gives the keys back to the main window.
for _ in 1 2 3; do
    keys alt+c c
    sleep 1
    keys alt+o # Maintain Company's Ok, and "Saved Successfully"
    eventually dialog_is_active
    keys Return
    eventually main_is_active
done

keys alt+m u
eventually stored "select 1 from user_det where notes = 'Route Master'"
keys alt+a c i t y Return minus 5 alt+s
eventually dialog_is_active # "Invalid Entry", once
keys Return
eventually main_is_active
keys 7 alt+s
eventually stored "select 1 from place where place = 'CITY' and km = 7"

# An Alt key that has nothing to do, such as that of a button disabled while adding, types nothing.
keys alt+a a b alt+a alt+e alt+d alt+n alt+q alt+z alt+9 alt+s
eventually stored "select 1 from place where place = 'AB'"

# Keys typed on, unseen, behind a refusal answer no message and land in no field: the clerk answers after a pause, and the
# number stands as it was before the refused point, at the pace of a slow typist and of a fast one.
for pace in 150:bc 30:cd; do
    sleep 0.5
    xdotool key --delay "${pace%:*}" alt+a $(sed 's/./& /g' <<<"${pace#*:}") Return 1 2 period 5 Return 4 5 Tab alt+s
    eventually dialog_is_active # "KM takes a whole number, without a point.", still unanswered
    keys Return
    eventually main_is_active
    keys alt+s
    eventually stored "select 1 from place where place = '${pace#*:}' and km = 12 and coalesce(trip_time, 0) = 0"
done

# A click on a closed field, here the address of a cash ledger, leaves what is typed next nowhere.
keys Escape alt+m l
eventually stored "select 1 from user_det where notes = 'Ledger Master'"
keys alt+n alt+n alt+n alt+e # Advance(Security), Bank, Capital, Cash
sleep 0.5
xdotool mousemove 620 212 click 1 sleep 0.3 mousemove 736 374 click 1 sleep 0.3 type --delay 40 "Drawer one"
keys alt+s
eventually stored "select 1 from \"mast@1\" where aac_no = 'AS2' and ac_desc = 'Cash' and ac_add1 = ''"

keys Escape alt+t Down Return
eventually stored "select 1 from user_det where notes = 'Payment Receipt Voucher'"
keys alt+a Return c Return Return Return d Return F1
keys Escape
keys c h e q u e Return Return F1
keys ctrl+c Escape
keys c a b Return r a v i Return 5 0 shift+Tab shift+Tab z
typed_ahead Return alt+s
typed_ahead Return alt+o
typed_ahead Escape alt+o
typed_ahead Return alt+c x
keys c a b alt+s
eventually stored "select 1 from \"payment_receipt@1\" where voucher_no = 1 and veh_no = 'CAB' and payment_mode = 'Cheque' and amount = 50"

# The selection of a note dragged out over its top edge and dropped on another field: nothing is dropped, and the keys
# work again. The note is where a display of 1366x768 shows it.
sql "update \"payment_receipt@1\" set notes = 'abc'"
keys alt+l alt+e
sleep 0.5
xdotool mousemove 366 452 click 1 sleep 0.5 click --repeat 2 --delay 100 1 sleep 0.5 mousedown 1 sleep 0.3 \
    mousemove 400 430 sleep 0.2 mousemove 420 425 sleep 0.5 mouseup 1
keys Escape # "Are you sure wants to Cancel ?"
eventually dialog_is_active
keys alt+y
eventually main_is_active
eventually stored "select 1 from \"payment_receipt@1\" where notes = 'abc' and coalesce(cheque_no, '') = ''"

# A selection dragged out over the top edge of a message too long for its box, which shows it in a view that scrolls:
# the keys work again, and Return closes it.
sql "update branch set cash_remarks = (with recursive r(i) as (select 0 union all select i + 1 from r where i < 59)
    select group_concat(printf('R%02d', i), char(10)) from r)"
keys Escape alt+o Return alt+o Down Down Down Return alt+o # the receipt closed, Accounts Report > Ledgers of Cash
sleep 1
xdotool mousemove 807 742 click 1 # Imprest Remarks
eventually dialog_is_active
sleep 0.5
xdotool mousemove 518 244 click 1 sleep 0.5 click --repeat 2 --delay 100 1 sleep 0.5 mousedown 1 sleep 0.3 \
    mousemove 560 145 sleep 0.2 mousemove 600 138 sleep 0.5 mouseup 1
keys Return
eventually main_is_active

# A file dialog that opens where the embedded database is leaves the program's locks on its file, without which another
# program could clean its log up under it.
locks() { grep -c ":$(stat -c %i dravona.db) " /proc/locks || true; }
held=$(locks)
xdotool mousemove 918 742 click 1 # Export to Exl.
eventually dialog_is_active
sleep 2 # the dialog reads the folder in the background
if (($(locks) < held)); then
    echo "The file dialog dropped the database's locks."
    exit 1
fi
keys Escape
eventually main_is_active

keys Escape Escape Escape Escape alt+c x # the ledger, its period, its list and the query
eventually bash -c "! kill -0 $program"
wait "$program"
if [[ -e dravona.db-wal ]]; then
    echo "Company > Exit left saves outside dravona.db."
    exit 1
fi

# Ended by the system, at a logout or a shutdown (SIGTERM) or when its terminal closes (SIGHUP), it closes the file as
# Exit does: a copy of dravona.db alone, made while the program is closed, holds the last saves. The second time a
# message is on the screen.
for signal in TERM HUP; do
    mkdir "$signal"
    cd "$signal"
    "$programs/dravona-setup" --year 2024-2025 >/dev/null
    start_and_log_in
    if [[ $signal == HUP ]]; then
        keys ctrl+c Escape alt+c c
        sleep 1
        keys alt+o # Maintain Company's Ok, and "Saved Successfully"
        eventually dialog_is_active
    fi
    logged=$(sql "select count(*) from user_det")
    kill -s "$signal" "$program"
    wait "$program" || true
    cp dravona.db ../copy.db
    if [[ -e dravona.db-wal || $(file=../copy.db sql "select count(*) from user_det") != "$logged" ]] ||
        ! file=../copy.db stored "select 1 from users where user_id = 'SUPER' and details <> ''"; then
        echo "Ended by SIG$signal, the program left saves outside dravona.db."
        exit 1
    fi
    cd ..
done
