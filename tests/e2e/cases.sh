#!/usr/bin/env bash
# End-to-end tests of the real calculator on an X server with a window
# manager. Usage: cases.sh PATH-TO-FUELCALC CASE
set -u
FUELCALC=$1
CASE=$2
. "$(dirname "$0")/fixture.sh"
. "$(dirname "$0")/shared-cases.sh"

# What fits in a result box in Qt's default face (case_rounded).
ROUNDED_PER_100=8.9
ROUNDED_PER_KM=0.7

case_window() {
    start_display
    start_app
    expect_window_settings

    # The window icon reaches the window manager at every size up to 128 x 128
    # (X11 takes no larger: the property would pass the request size limit).
    local icons
    icons=$(xprop -id "$WID" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
        fail "window icons: $icons"

    # Docks match the window to its desktop entry by WM_CLASS.
    [ "$(xprop_value WM_CLASS)" = '"fuelcalc", "fuelcalc"' ] || fail "WM_CLASS $(xprop_value WM_CLASS)"
}

case_calculate() {
    start_display
    start_app
    calculate 7.5 300 500
    expect_box 编辑框5 8
    expect_box 编辑框6 0.6
    expect_box 编辑框2 7.5
    expect_box 编辑框3 300
    expect_box 编辑框4 500
}

case_clear() {
    clear_after_calculate
}

case_enter() {
    start_display
    start_app
    local box
    for box in 编辑框2 编辑框3 编辑框4; do
        click "$box"
        type_text 5
        key Return
        key KP_Enter
        # The focus stayed: this lands in the same box.
        type_text 1
    done
    expect_box 编辑框2 51
    expect_box 编辑框3 51
    expect_box 编辑框4 51
    expect_box 编辑框5 ''
    expect_box 编辑框6 ''
    # Enter on the focused 计算 presses it.
    click 编辑框4
    key Tab Return
    expect_box 编辑框6 1
    expect_box 编辑框5 1.9607843137254901
}

case_escape() {
    start_display
    start_app
    type_text 7.5
    click 按钮2
    type_text x
    key Escape
    wait_for_exit
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after Esc"
}

case_arguments_ignored() {
    start_display
    # Neither of Qt's own options takes effect: the window opens on this
    # display, laid out left to right.
    start_app -platform offscreen -reverse
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
}

case_traps_switched_on_before_main() {
    start_display
    APP_PRELOAD=$FPTRAP_LIBRARY
    start_app
    divide_by_zero
    key Escape
    wait_for_exit
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS with traps switched on before main"
}

# A GNOME-like desktop whose font is 11 pt: the window grows with it, to
# round(492 × 14.67 / 12) × round(219 × 14.67 / 12), so no caption is cut.
case_desktop_font_11pt() {
    start_display
    export XDG_CONFIG_HOME=$FIXTURE_TMP/config
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-font-name=DejaVu Sans 11\n' >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
    QT_QPA_PLATFORMTHEME=gtk3 start_app
    local info
    info=$(xwininfo -id "$WID")
    local size
    size="$(awk '/Width:/ {print $2}' <<<"$info") x $(awk '/Height:/ {print $2}' <<<"$info")"
    [ "$size" = "601 x 268" ] || fail "client area $size at 11 pt"
    CONTROL_SCALE=$(awk 'BEGIN {print 11 * 96 / 72 / 12}')
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
}

# Through the real Linux screen-reader stack: AT-SPI on a private D-Bus
# session (tests/e2e/screen_reader.py has the checks).
case_screen_reader() {
    start_display
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        bus=$!
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$1" >"$2/app.out" 2>"$2/app.err" &
        app=$!
        timeout 50 /usr/bin/python3 "$3"
        status=$?
        kill $app $bus 2>/dev/null
        for _ in $(seq 50); do kill -0 $app $bus 2>/dev/null || break; sleep 0.1; done
        kill -KILL $app $bus 2>/dev/null
        wait $app $bus 2>/dev/null
        exit $status' screen-reader "$FUELCALC" "$FIXTURE_TMP" "$(dirname "$0")/screen_reader.py" \
        2>"$FIXTURE_TMP/session.err" || fail "screen reader: $(grep -v 'fd limit' "$FIXTURE_TMP/session.err")"
}

# On a Wayland desktop the program runs natively (the Wayland plugin the
# package recommends), with its title and the desktop entry's id as app_id.
case_wayland() {
    export XDG_RUNTIME_DIR=$FIXTURE_TMP/runtime
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    weston --backend=headless-backend.so --socket=wayland-fuelcalc --idle-time=0 \
        >"$FIXTURE_TMP/weston.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    wait_for 10 test -S "$XDG_RUNTIME_DIR/wayland-fuelcalc" || fail "weston did not start"
    env -u DISPLAY WAYLAND_DISPLAY=wayland-fuelcalc QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        "$FUELCALC" >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err" &
    APP_PID=$!
    wait_for 30 wayland_sent xdg_toplevel set_app_id "\"$FUELCALC_APP_ID\"" ||
        fail "no Wayland window with app_id $FUELCALC_APP_ID"
    wayland_sent xdg_toplevel set_title '"百公里耗油计算器"' || fail "the Wayland window has no title"
}

# A session bus whose daemon has stopped takes connections and never
# answers. Named by the environment, or found in the runtime folder, it must
# not keep the window from opening: the program says it goes on without the
# bus, and calculates.
case_silent_session_bus() {
    start_display
    local where
    for where in environment runtime-folder; do
        local bus=$FIXTURE_TMP/bus-$where
        [ "$where" = runtime-folder ] && bus=$XDG_RUNTIME_DIR/bus
        # Stopped once it listens, which it says by printing its address (the
        # socket's file comes a moment before: stopped then, it refused
        # connections, as if there were no bus at all). It runs in a session
        # of its own: in the test's process group, it was woken with SIGHUP
        # and SIGCONT, as the kernel wakes the stopped members of a group
        # that loses its last parent in another group (the group of CTest
        # started with nohup, when its launching shell ended), and answered.
        setsid dbus-daemon --session --nofork --address="unix:path=$bus" --print-address=3 \
            3>"$FIXTURE_TMP/address-$where" >/dev/null 2>"$FIXTURE_TMP/bus-$where.err" &
        local daemon=$!
        FIXTURE_PIDS+=("$daemon")
        wait_for 10 test -s "$FIXTURE_TMP/address-$where" || fail "no session bus at $bus"
        kill -STOP "$daemon"
        if [ "$where" = environment ]; then
            export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus
        else
            unset DBUS_SESSION_BUS_ADDRESS
        fi
        start_app
        grep -q 'the session bus does not answer' "$FIXTURE_TMP/app.err" ||
            fail "no word of the silent bus ($where): the bus is in state $(awk '/^State:/ {print $2}' "/proc/$daemon/status" 2>/dev/null || echo gone), its socket $([ -S "$bus" ] && echo is there || echo has gone); the window found is $(xprop -id "$WID" _NET_WM_PID | sed 's/.*= //')'s, the program $APP_PID; the bus said: $(cat "$FIXTURE_TMP/bus-$where.err")"
        calculate 7.5 300 500
        expect_box 编辑框5 8
        expect_box 编辑框6 0.6
        key Escape
        wait_for_exit
        [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after Esc ($where)"
    done
}

# No session bus at all: nothing to wait for and nothing to say.
case_no_session_bus() {
    start_display
    unset DBUS_SESSION_BUS_ADDRESS
    start_app
    ! grep -q 'session bus' "$FIXTURE_TMP/app.err" || fail "a word of the session bus: $(cat "$FIXTURE_TMP/app.err")"
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
}

# With no display to open the program says why, in Qt's words and then in a
# line of its own that fits what is set, and exits 1 instead of aborting.
case_no_display() {
    local status
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$FUELCALC" \
        >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err"
    status=$?
    [ "$status" = 1 ] || fail "exit status $status with no display"
    grep -q 'could not connect to display' "$FIXTURE_TMP/app.err" || fail "Qt's reason is missing"
    ! grep -q '^: ' "$FIXTURE_TMP/app.err" || fail "a message with a stray ': '"
    local last
    last=$(tail -n1 "$FIXTURE_TMP/app.err")
    grep -q '无法打开图形显示' <<<"$last" || fail "no Chinese message last: $last"
    grep -q 'neither DISPLAY nor WAYLAND_DISPLAY is set' <<<"$last" || fail "wrong hint: $last"

    # A display that is named but cannot be opened.
    env -u WAYLAND_DISPLAY DISPLAY=nowhere.invalid:0 QT_QPA_PLATFORM=xcb "$FUELCALC" \
        >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err"
    status=$?
    [ "$status" = 1 ] || fail "exit status $status with a display that cannot be opened"
    last=$(tail -n1 "$FIXTURE_TMP/app.err")
    grep -q 'cannot open the display named by DISPLAY or WAYLAND_DISPLAY' <<<"$last" ||
        fail "wrong hint: $last"
}

"case_$CASE"
echo "ok: $CASE"
