#!/usr/bin/env bash
# End-to-end tests of the real calculator with a real Chinese input method
# between the keyboard and the window, switched on in Chinese (Pinyin) mode,
# as a Chinese driver types: Fcitx 5 (its Qt 6 front end) or IBus (Qt's own
# support). Each runs on a session bus of its own, with a configuration
# written here: no user settings are read.
# On Wayland (SESSION wayland, Fcitx 5 only) the program runs in weston, and
# Fcitx 5 is weston's input method: weston hands it the keys while a box has
# the focus and passes what it composes to the program (the input-method and
# text-input protocols); no Qt input-method plugin is in between. Debian's
# IBus has no Wayland input-method client, so it cannot work with weston.
# Usage: ime.sh PATH-TO-FUELCALC fcitx|ibus CASE [x11|wayland]
# CASE: figures, fullwidth, escape, enter, candidate or (on X11) placement.
set -u
FUELCALC=$1
IM=$2
CASE=$3
SESSION=${4:-x11}
. "$(dirname "$0")/fixture.sh"

export HOME=$FIXTURE_TMP/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# What the price box holds after 7, "." and 5 are typed.
PRICE=7.5

# The test's session bus starts no service on demand. Debian's session bus
# starts, for a name no one holds yet, the program its service file names
# (/usr/share/dbus-1/services): fcitx5-remote, asking before the test's
# Fcitx 5 had its name, so started a second Fcitx 5 on every run, with all
# its addons, and either one then held the name. Under weston, the one
# weston started then found the name taken and ended, five times over, and
# weston gave up on it: the program had no input method.
start_bus() {
    sed '/<standard_session_servicedirs/d' /usr/share/dbus-1/session.conf >"$FIXTURE_TMP/session.conf"
    ! grep -q servicedir "$FIXTURE_TMP/session.conf" || fail "the session bus would start services"
    dbus-daemon --config-file="$FIXTURE_TMP/session.conf" --nofork --print-address=3 \
        3>"$FIXTURE_TMP/bus" >/dev/null 2>"$FIXTURE_TMP/bus.err" &
    FIXTURE_PIDS+=($!)
    wait_for 10 test -s "$FIXTURE_TMP/bus" || fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$FIXTURE_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
}
# Whether a connection holds NAME on the session bus; asking starts nothing.
name_owned() { # NAME
    timeout 5 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

# Fcitx 5 with Pinyin, active in every window from the start, with its
# Chinese punctuation on (it keeps "." after a digit as "."); Shift+Space
# switches its full-width mode on and off. It shows no word of the input
# method it switches to: that word shows in the candidates' window, for a
# second, with nothing composed.
FCITX_ADDONS=keyboard,pinyin,punctuation,fullwidth,classicui,dbus
configure_fcitx() {
    mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
    printf '[Behavior]\nActiveByDefault=True\nShareInputState=All\nShowInputMethodInformation=False\n' \
        >"$XDG_CONFIG_HOME/fcitx5/config"
    printf '[Hotkey]\n0=Shift+space\n' >"$XDG_CONFIG_HOME/fcitx5/conf/fullwidth.conf"
}
start_fcitx() {
    configure_fcitx
    fcitx5 --disable=all --enable=$FCITX_ADDONS,xcb,dbusfrontend >"$FIXTURE_TMP/im.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    wait_for 30 name_owned org.fcitx.Fcitx5 || fail "Fcitx 5 did not start: $(tail -5 "$FIXTURE_TMP/im.log")"
    # What the program tells Fcitx 5 of its focus, for move_focus.
    dbus-monitor --session "interface='org.fcitx.Fcitx.InputContext1',member='FocusOut'" \
        >"$FIXTURE_TMP/focus.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    # What Fcitx 5 tells the program (what it composes, for
    # composing_in_im, and commits), and its answers to the program's
    # keys, for im_report.
    dbus-monitor --session "type='signal',interface='org.fcitx.Fcitx.InputContext1'" \
        "type='method_call',interface='org.fcitx.Fcitx.InputContext1',member='ProcessKeyEvent'" \
        "type='method_return'" "type='error'" >"$FIXTURE_TMP/exchange.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    export QT_IM_MODULE=fcitx
}

# weston on the X display, its output one window there just the size of the
# program's window with its title bar, so that its desktop shell puts the
# program's window at the top left, and with no panel: the shell keeps the
# panel's room free only once its panel is up, so a window placed before
# that went to the very top (planted: the shell's client started 4 s late,
# every click took the box under the one meant). weston starts Fcitx 5 as
# its input method. Then the program, on Wayland, with a screen
# reader's bus (the boxes are read back over AT-SPI) and its Wayland messages
# logged.
# A line of those messages opens with its time in brackets ("[1234.567] ").
WAYLAND_LINE='^[[][0-9. ]+[]] '
start_weston_and_app() {
    [ "$IM" = fcitx ] || fail "only Fcitx 5 works with weston here"
    configure_fcitx
    # Each start is logged, after the ones before: weston starts it again
    # when the one it started goes (once under load a second one found the
    # first still holding Fcitx's D-Bus name). Its Wayland messages are
    # logged with it, for fcitx_has_weston.
    printf '#!/bin/sh\nexec >>"%s" 2>&1\necho "== started by weston at $(date +%%T.%%N)"\nWAYLAND_DEBUG=client exec fcitx5 --disable=all --enable=%s,wayland,waylandim\n' \
        "$FIXTURE_TMP/im.log" "$FCITX_ADDONS" >"$FIXTURE_TMP/fcitx5-for-weston"
    chmod +x "$FIXTURE_TMP/fcitx5-for-weston"
    printf '[core]\nshell=desktop-shell.so\n[shell]\npanel-position=none\n[input-method]\npath=%s\n' \
        "$FIXTURE_TMP/fcitx5-for-weston" >"$FIXTURE_TMP/weston.ini"
    # Qt's title bar is 30 pixels high, its borders 3.
    WAYLAND_DEBUG=client weston --use-pixman --backend=x11-backend.so --config="$FIXTURE_TMP/weston.ini" \
        --socket=wayland-ime --width=498 --height=252 >"$FIXTURE_TMP/weston.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    CONTROL_ORIGIN="3 30"
    wait_for 10 test -S "$XDG_RUNTIME_DIR/wayland-ime" || fail "weston did not start: $(tail -5 "$FIXTURE_TMP/weston.log")"
    await_window 10 --classname '^weston-1$' || fail "weston's window did not appear"
    xdotool windowfocus "$WID"
    wait_for 30 name_owned org.fcitx.Fcitx5 || fail "weston did not start Fcitx 5: $(im_log | tail -5)"
    wait_for 30 fcitx_has_weston bind ||
        fail "Fcitx 5 did not take up weston's input method: $(im_log | tail -5)"
    wait_for 30 shell_ready || fail "weston's desktop shell did not come up"

    start_accessibility_bus
    env -u DISPLAY -u QT_IM_MODULE WAYLAND_DISPLAY=wayland-ime QT_QPA_PLATFORM=wayland \
        WAYLAND_DEBUG=client ${APP_PRELOAD:+LD_PRELOAD="$APP_PRELOAD"} \
        FUELCALC_SLOW_EVENT_THREAD="$FIXTURE_TMP/slow-event-thread" \
        "$FUELCALC" >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err" &
    APP_PID=$!
    wait_for 30 wayland_event zwp_text_input_v1 enter ||
        fail "the calculator's text input did not get the focus in weston"
    wait_for 30 fcitx_has_weston activate || fail "weston did not hand the calculator's text input to Fcitx 5"
}

# weston's desktop shell says it is ready once its client has drawn the
# desktop. A window that came before that got the clicks on its boxes, but in
# Debian 13's weston not the one on 计算 (planted: the shell's client started
# 4 s late). The client's Wayland messages are in weston's log.
shell_ready() {
    grep -qE "$WAYLAND_LINE"'({[^}]*} )? -> weston_desktop_shell[@#][0-9]+\.desktop_ready\(' "$FIXTURE_TMP/weston.log"
}

# Weston hands a text input to its input method once, when the program
# switches it on (activate), and only if the input method has bound weston's
# zwp_input_method_v1 by then: it makes no context for a text input already
# on when the binding comes, and switched on again, the same one is not
# handed over anew. Every key then goes past Fcitx 5 to the program. Fcitx
# 5 may hold its D-Bus name before it binds (planted: the name held 4 s
# before Fcitx 5 started, every warm-up key landed in 编辑框4), so the
# program starts once it has bound, and Fcitx 5 must then have the context.
# (Debian 13's libwayland logs "#" for "@", and names the event queue.)
fcitx_has_weston() { # bind | activate
    case $1 in
    bind) grep -qE '> wl_registry[@#][0-9]+\.bind\([0-9]+, "zwp_input_method_v1"' "$FIXTURE_TMP/im.log" ;;
    activate) grep -qE "$WAYLAND_LINE"'({[^}]*} )?zwp_input_method_v1[@#][0-9]+\.activate\(' "$FIXTURE_TMP/im.log" ;;
    esac
}
# The input method's log without its Wayland messages.
im_log() {
    grep -vE "$WAYLAND_LINE" "$FIXTURE_TMP/im.log" 2>/dev/null
}

# Whether the program is composing, by what the input method last sent it
# through weston: a composition (preedit_string) with text, not yet
# committed (commit_string). Fcitx 5 shows its candidates while it composes.
composing_on_wayland() {
    grep -v -- ' -> ' "$FIXTURE_TMP/app.err" |
        grep -E 'zwp_text_input_v1[@#][0-9]+\.(preedit_string|commit_string)\(' | tail -n1 |
        grep -qE '\.preedit_string\([0-9]+, "[^"]'
}

# The boxes are read over AT-SPI, by their accessible names, as a screen
# reader reads them: nothing is typed to read a box, so the input method
# stays on and no key of the reading can overtake one of the case's (the
# X clipboard read types a marker and keys, and IBus, switched off for it,
# once let the marker land before the "5" of 7.5: "7.Q5"). On Wayland the X
# clipboard would not reach the program anyway.
declare -A BOX_NAME=(
    [编辑框2]='油价(元/升)' [编辑框3]='加了多少钱油(元)' [编辑框4]='行驶里程(公里)'
    [编辑框5]='百公里油耗' [编辑框6]='每公里耗费'
)
atspi() { # WHAT ARGUMENT…: box_text.py's answer, or the case fails
    local what=$1
    shift
    "$(dirname "$0")/box_text.py" "$@" || fail "could not $what over AT-SPI"
}
read_box() {
    atspi "read $1" "${BOX_NAME[$1]}"
}
# The accessible name of the box that has the focus.
focused_box() {
    atspi "ask for the focus" --focused
}
focus_in() { # NAME
    [ "$(focused_box)" = "$1" ]
}
# Where Tab goes from each input box.
declare -A NEXT_BOX=(
    ["${BOX_NAME[编辑框2]}"]=${BOX_NAME[编辑框3]} ["${BOX_NAME[编辑框3]}"]=${BOX_NAME[编辑框4]}
)

# The screen readers' bus on the test's session bus, and the program on it.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    FIXTURE_PIDS+=($!)
    wait_for 10 name_owned org.a11y.Bus || fail "the screen readers' bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# IBus with libpinyin as its engine, its settings in memory (IBus's own
# memconf) and in a GSettings key file written here, no emoji extension. Its
# panel shows the candidate list; Shift+Space switches libpinyin's full-width
# mode, as in Fcitx 5 (libpinyin has no key for it until one is set).
# libpinyin heads the user's list of engines: the panel, once it has
# started, switches to the head of that list (by default the US keyboard),
# and on a loaded machine it started after the case had switched
# libpinyin on, and switched it off again.
start_ibus() {
    export GSETTINGS_BACKEND=keyfile
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'EOF'
[com/github/libpinyin/ibus-libpinyin/libpinyin]
letter-switch='<Shift>space'

[desktop/ibus/general]
preload-engines=['libpinyin', 'xkb:us::eng']
engines-order=['libpinyin', 'xkb:us::eng']
EOF
    ibus-daemon --replace --config=/usr/libexec/ibus-memconf --emoji-extension=disable \
        >"$FIXTURE_TMP/im.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    wait_for 30 sh -c '[ "$(ibus address 2>/dev/null)" != "(null)" ]' ||
        fail "IBus did not start: $(tail -5 "$FIXTURE_TMP/im.log")"
    # (ibus engine may fail the first time it names an engine that is then
    # taken all the same.)
    wait_for 30 sh -c 'ibus engine libpinyin; [ "$(ibus engine)" = libpinyin ]' ||
        fail "IBus did not take libpinyin: $(tail -5 "$FIXTURE_TMP/im.log")"
    # What IBus tells its panel, for im_report.
    dbus-monitor --address "$(ibus address)" "interface='org.freedesktop.IBus.Panel'" \
        >"$FIXTURE_TMP/panel.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    # The program's keys to IBus, its answers, and what it tells the
    # program (what it composes, for composing_in_im, and commits), for
    # im_report.
    dbus-monitor --address "$(ibus address)" "interface='org.freedesktop.IBus.InputContext'" \
        "type='method_return'" "type='error'" >"$FIXTURE_TMP/exchange.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    # What the program tells IBus of its focus, for move_focus.
    dbus-monitor --address "$(ibus address)" "interface='org.freedesktop.IBus.InputContext',member='FocusIn'" \
        >"$FIXTURE_TMP/focus.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    export QT_IM_MODULE=ibus
}

# Switches the input method, in the focused window, off and on again (which
# takes down all its panel showed).
im_off() {
    case $IM in
    fcitx) fcitx5-remote -c && wait_for 10 sh -c '[ "$(fcitx5-remote)" = 1 ]' ;;
    ibus) timeout 10 ibus engine xkb:us::eng && wait_for 10 sh -c '[ "$(ibus engine)" = xkb:us::eng ]' ;;
    esac
}
# IBus is asked once: asked again while it still starts the engine, it
# starts it anew. Its answer names the engine before the window's input
# context has it, so keys typed straight after went past the engine into the
# box (a case's "ba" never opened a list). Switched on, it must compose: a
# probe "a" is composed, Space commits its first candidate and BackSpace
# takes that away again; an "a" that went past the engine is taken away
# too. (Cancelled with BackSpace while composing instead, the probe once
# came back as 阿 in the next box clicked.) BackSpace waits until the box
# shows the candidate (sent once IBus had told its panel to hide the list,
# it once came first, and 阿 stayed), and the box is empty again at the end.
# All of it happens in 编辑框4, where start_im switches the input method on.
im_on() {
    case $IM in
    fcitx) wait_for 10 sh -c 'fcitx5-remote -o; [ "$(fcitx5-remote)" = 2 ]' ;;
    ibus)
        timeout 10 ibus engine libpinyin
        wait_for 10 sh -c '[ "$(ibus engine)" = libpinyin ]' || return 1
        local try
        for try in 1 2 3 4 5 6 7 8 9 10; do
            type_keys a
            if wait_for 3 candidates_shown; then
                key space
                wait_for 10 no_candidates && wait_for 10 box_holds_text 编辑框4 || return 1
                key BackSpace
                wait_for 10 box_is_empty 编辑框4
                return
            fi
            wait_for 10 box_holds_text 编辑框4
            key BackSpace
            wait_for 10 box_is_empty 编辑框4 || return 1
            # The window's input context may still have the engine it had,
            # or not be made yet: IBus gives a context the engine now in use
            # when it gets the focus. (Ten probes in a row that went past the
            # engine, under load, came from the panel's late switch to the
            # head of its list: see start_ibus.)
            click 编辑框3
            click 编辑框4
        done
        return 1
        ;;
    esac
}
box_holds_text() { [ -n "$(read_box "$1")" ]; }
box_is_empty() { [ -z "$(read_box "$1")" ]; }
box_reads() { # BOX TEXT…: the box holds one of the texts
    local text expected
    text=$(read_box "$1")
    shift
    for expected; do
        [ "$text" = "$expected" ] && return 0
    done
    return 1
}
# A click reaches the program straight from the display server, a key only
# once the input method has answered for it, and then it goes to the box
# that has the focus by that time: with both cores busy, a click right
# after the last key took the "00" of 500 into 编辑框3 ("30000ba1"). So
# before a click, a case waits until what it typed is in.
typed_in() { # BOX TEXT…: waits until the box reads one of the texts
    wait_for 10 box_reads "$@" || fail "$1 shows '$(read_box "$1")', not ${*:2}"
}
# On Wayland a key the input method passes on reaches the box through Qt's
# queue of window events, but what the input method composes goes to the
# box at once: a key and a composition read in one go change places (End,
# then "b" composed where the cursor was before End: "30ba10"; planted by
# stopping the program over End and "b"). So a case types on only once
# such a key has acted.
caret_in() { # BOX: "CURSOR LENGTH" of the box's text
    atspi "read $1" --caret "${BOX_NAME[$1]}"
}
caret_at_end() { # BOX
    local caret length
    read -r caret length <<<"$(caret_in "$1")"
    [ -n "$caret" ] && [ "$caret" = "$length" ]
}
to_end_of() { # BOX
    key End
    wait_for 10 caret_at_end "$1" || fail "End left the cursor of $1 at $(caret_in "$1" | sed 's/ / of /')"
}

# Whether the input method composes, by what it last told the program: a
# composition with text in it, which it sends only once it has taken the
# keys (a commit is followed by an empty one). Its own windows are no sure
# sign. Fcitx 5's candidates' window also showed, with nothing composed, the
# name of the input method switched to. IBus's panel hears on its own when
# to hide the list: three times under load it never heard after the probe's
# Space, though the program had the commit, and the probe waited for the
# panel in vain. Switched off (im_off) while it still composes, Fcitx 5
# commits what it composed: once the warm-up's "a" landed in 编辑框4.
composing_in_im() {
    im_exchange | awk '/^composing / { composing = ($0 != "composing \x27\x27") }
                       END { exit !composing }'
}

# The candidate list on show: the input method composes (Fcitx 5 and
# libpinyin show their candidates while they compose).
candidates_shown() {
    if [ "$SESSION" = wayland ]; then
        composing_on_wayland
    else
        composing_in_im
    fi
}

no_candidates() {
    ! candidates_shown
}

start_im() {
    if [ "$SESSION" = wayland ]; then
        start_display bare
        start_bus
        start_weston_and_app
    else
        start_display
        start_bus
        start_accessibility_bus
        "start_$IM"
        start_app
    fi
    FAIL_REPORT=im_report
    # In the lowest input box, whose list opens over the instructions: none
    # of the cases clicks there.
    click 编辑框4
    im_on || fail "the input method did not take the window"
    # The input method composes in the window before the case types: "a"
    # opens a candidate list, and Esc cancels it. Switched off and on, it
    # then takes down all its panel showed: Debian 13's IBus panel leaves an
    # empty frame where the list was, over the box below, until then.
    wait_for 20 warmed_up || fail "no candidate list for 'a' in 编辑框4"
    im_off && im_on || fail "could not switch the input method off and on"
}
# What a failure leaves to go on, once the program runs: whether it still
# runs, what 编辑框4 holds (keys that went past the input method land
# there), the input method's state, its last words to the program or its
# panel, and its own log.
im_report() {
    if our_child "$APP_PID"; then echo "  the program runs"; else echo "  the program has ended"; fi
    echo "  编辑框4 holds '$(read_box 编辑框4 2>&1)'"
    case $IM in
    fcitx)
        echo "  Fcitx 5's state (fcitx5-remote): $(timeout 5 fcitx5-remote 2>&1)"
        ;;
    ibus)
        echo "  IBus's engine: $(timeout 5 ibus engine 2>&1)"
        echo "  IBus's last calls to its panel:"
        panel_calls | tail -n 12 | sed 's/^/    /'
        local daemon
        daemon=$(pgrep -P $$ -x ibus-daemon)
        echo "  IBus's panel: $(pgrep -P "${daemon:-0}" -x ibus-ui-gtk3 >/dev/null && echo runs || echo "does not run"); its windows:"
        local window
        for window in $(search_windows --classname '^ibus-ui-gtk3$'); do
            echo "    $window $(timeout 5 xwininfo -id "$window" 2>/dev/null | awk '/Map State:/ { print $3 } /-geometry/ { print $2 }' | tr '\n' ' ')"
        done
        ;;
    esac
    if [ "$SESSION" = wayland ]; then
        # Weston starts it again when its Wayland connection closes (a
        # protocol error closes it, and the process may live on).
        echo "  weston started it $(grep -c '^== started by weston' "$FIXTURE_TMP/im.log") times; weston's log up to the first new start:"
        grep -vE "$WAYLAND_LINE" "$FIXTURE_TMP/weston.log" | sed '/respawning/q' | tail -n 12 | sed 's/^/    /'
        echo "  the log of the first one weston started (after the addons it loaded):"
        awk -v wayland="$WAYLAND_LINE" '/^== started by weston/ { n++ }
             $0 ~ wayland && !/zwp_input_method_v1([@#][0-9]+\.activate|")/ { next }
             n == 1 && !/Loaded addon/' "$FIXTURE_TMP/im.log" |
            tail -n 15 | cut -c1-240 | sed 's/^/    /'
    else
        echo "  calls telling it of the focus: $(grep -c 'member=Focus' "$FIXTURE_TMP/focus.log" 2>/dev/null)"
        echo "  its last words with the program (keys pressed and its answers, compositions, commits):
$(im_exchange | tail -n 24 | sed 's/^/    /')"
    fi
    echo "  its log's last lines:"
    im_log | tail -n 5 | sed 's/^/    /'
}
# IBus's calls to its panel, a line each: the call, then whether what it
# updates is to show (the last flag of an update: "UpdateLookupTable true"),
# or where the text cursor is (SetCursorLocation X Y WIDTH HEIGHT).
panel_calls() {
    awk 'function flush() { if (call != "") print call args }
         /^method call .*member=/ { flush(); call = $0; sub(/.*member=/, "", call); args = ""; next }
         /^   boolean / { args = " " $2 }
         call ~ /^SetCursorLocation/ && /^   int32 / { args = args " " $2 }
         END { flush() }' "$FIXTURE_TMP/panel.log"
}
# The input method's exchange with the program, a line each: "key K ->
# true" (a key pressed, keysym K, and whether the input method took it),
# "composing 'T'", "commit 'T'", "forward K". Fcitx 5 and IBus say the same
# in their own words: ProcessKeyEvent for both, the key's release a last
# flag (Fcitx 5) or a bit of its state (IBus's 1 << 30); compositions and
# commits as strings, among which IBus's type names ("IBusText" …) are not
# text. Debian 13's IBus sends a composition as UpdatePreeditTextWithMode,
# Debian 12's as UpdatePreeditText; it takes one off the screen with
# HidePreeditText (after Esc, and after a commit), or with an update whose
# flag says it does not show: both are an empty composition here. An answer
# goes with its call by the caller's name and the call's serial (each
# connection numbers its own messages).
im_exchange() {
    awk 'function flush() {
             if (kind == "key" && !released) keys[call] = sym
             if (kind == "composing" || kind == "commit") print kind " \x27" text "\x27"
             kind = ""
         }
         function field(name,   value) {
             if (!match($0, " " name "=[^ ]*")) return ""
             value = substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 2)
             sub(/;$/, "", value)
             return value
         }
         /^(method call|signal|method return|error) / {
             flush()
             call = field("sender") "#" field("serial")
             reply = field("destination") "#" field("reply_serial")
         }
         /^method call .*member=ProcessKeyEvent$/ { kind = "key"; args = 0; released = 0; next }
         /^method return / && (reply in keys) { kind = "answer"; next }
         /^error / && (reply in keys) { print "key " keys[reply] " -> error"; delete keys[reply]; next }
         /^signal .*member=(UpdateFormattedPreedit|UpdatePreeditText|UpdatePreeditTextWithMode|HidePreeditText)$/ { kind = "composing"; text = ""; next }
         /^signal .*member=(CommitString|CommitText)$/ { kind = "commit"; text = ""; next }
         /^signal .*member=(ForwardKey|ForwardKeyEvent)$/ { kind = "forward"; next }
         /^(method|signal|error)/ { next }
         kind == "key" && /^ +(uint32|boolean) / {
             args++
             if (args == 1) sym = $2
             if ($1 == "boolean" && $2 == "true") released = 1
             if (args == 3 && $1 == "uint32" && int($2 / 1073741824) % 2 == 1) released = 1
         }
         kind == "answer" && /boolean/ { print "key " keys[reply] " -> " $2; delete keys[reply]; kind = "" }
         (kind == "composing" || kind == "commit") && /^ +string "/ && !/^ +string "IBus[A-Za-z]*"$/ {
             piece = $0; sub(/^ +string "/, "", piece); sub(/"$/, "", piece); text = text piece
         }
         kind == "composing" && /^   boolean false$/ { text = "" }
         kind == "forward" && /uint32/ { print "forward " $2; kind = "" }
         END { flush() }' "$FIXTURE_TMP/exchange.log"
}
# The warm-up's "a" must be composed, and cancelled; one that went past the
# input method into the box (under load one did, and stayed in 编辑框4
# through a case) is taken away again, all of the box at once, as more than
# one may have gone past.
warmed_up() {
    candidates_shown || type_keys a
    wait_for 3 candidates_shown || return 1
    key Escape
    wait_for 10 no_candidates || return 1
    box_is_empty 编辑框4 && return
    key ctrl+a BackSpace
    wait_for 10 box_is_empty 编辑框4
}

expect_boxes() { # 编辑框2 编辑框3 编辑框4 编辑框5 编辑框6: expected texts
    local box
    for box in 编辑框2 编辑框3 编辑框4 编辑框5 编辑框6; do
        expect_box "$box" "$1"
        shift
    done
}

type_keys() { # KEY…: typed one by one, as a person types
    xdotool key --delay 60 "$@"
}

# Moves the focus to another box (a click, or Tab) and waits until the
# input method has been told. The program hears of the Tab, or of the
# click, and moves its focus; only then does it tell the input method (IBus:
# Reset and FocusIn; Fcitx 5: FocusOut and FocusIn), and a key typed before
# that reaches the input method while it still serves the box before: with
# both cores busy, the first key after a Tab was lost ("50" for 500, "００"
# for 300). A person types slower than that round trip. On Wayland the
# program tells the input method through weston, in words that name no box
# (a reset of its context, the text around the cursor), so the wait is for
# the program's own focus to be where it goes: the "b" typed right after a
# Tab was once composed before the program had taken the Tab, and the box
# it left took it ("7.5b").
move_focus() { # click BOX | key Tab
    if [ "$SESSION" = wayland ]; then
        local to
        if [ "$1" = click ]; then
            to=${BOX_NAME[$2]}
        else
            to=$(focused_box)
            to=${NEXT_BOX[${to:-none}]:-}
        fi
        "$@"
        wait_for 10 focus_in "$to" || fail "the focus is in '$(focused_box)', not in '$to' ($*)"
        return
    fi
    local told
    told=$(grep -c 'member=Focus' "$FIXTURE_TMP/focus.log")
    "$@"
    wait_for 10 sh -c '[ "$(grep -c member=Focus "$1")" -gt "$2" ]' - "$FIXTURE_TMP/focus.log" "$told" ||
        fail "the input method was not told that the focus moved ($*)"
}

# 7.5, 300 and 500 typed key by key into the three input boxes, from the
# price box down with Tab.
type_measurement() {
    move_focus click 编辑框2
    type_keys 7 period 5
    move_focus key Tab
    type_keys 3 0 0
    move_focus key Tab
    type_keys 5 0 0
    typed_in 编辑框4 500 ５００ # ５００ in full-width mode
}

# Figures typed in Chinese mode reach the boxes and calculate.
case_figures() {
    start_im
    type_measurement
    click 按钮1
    expect_boxes $PRICE 300 500 8 0.6
}

# Esc while composing cancels the composition and nothing else, and what it
# cancelled stays out of the box when the focus moves on; a second Esc
# closes the window with status 0. On Wayland the program ends so even when
# Qt's event threads are slow to run as it does (on a loaded machine one
# once hung there, in Qt's teardown of the connection).
case_escape() {
    [ "$SESSION" = wayland ] && APP_PRELOAD=$SLOW_EVENT_THREAD_LIBRARY
    start_im
    move_focus click 编辑框2
    type_keys 7 period 5
    move_focus key Tab
    type_keys b a
    wait_for 10 candidates_shown || fail "no candidate list for 'ba'"
    key Escape
    wait_for 10 no_candidates || fail "the candidate list stayed after Esc"
    our_child "$APP_PID" || fail "Esc while composing closed the window"
    move_focus key Tab
    expect_boxes $PRICE '' '' '' ''
    move_focus click 编辑框3
    touch "$FIXTURE_TMP/slow-event-thread"
    key Escape
    wait_for_exit
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the second Esc"
}

# Enter while composing commits what was typed, and neither calculates nor
# moves the focus.
case_enter() {
    start_im
    type_measurement
    move_focus click 编辑框3
    to_end_of 编辑框3
    type_keys b a
    wait_for 10 candidates_shown || fail "no candidate list for 'ba'"
    key Return
    type_keys 1 # lands where the focus is
    expect_boxes $PRICE 300ba1 500 '' ''
}

# Choosing 元 from the candidates by its number key puts it after 300, and
# Calculate still reads 300. Whichever number the dictionary gives 元 is
# found by trying them in turn.
case_candidate() {
    start_im
    move_focus click 编辑框2
    type_keys 7 period 5
    move_focus key Tab
    type_keys 3 0 0
    local n found=
    for n in 1 2 3 4 5 6 7 8 9; do
        type_keys y u a n
        wait_for 10 candidates_shown || fail "no candidate list for 'yuan'"
        type_keys "$n"
        wait_for 10 no_candidates || fail "the candidate list stayed after $n"
        if [ "$(read_box 编辑框3)" = 300元 ]; then
            found=$n
            break
        fi
        key End BackSpace
        typed_in 编辑框3 300
    done
    [ -n "$found" ] || fail "no number key chose 元 for 'yuan'"
    move_focus key Tab
    type_keys 5 0 0
    typed_in 编辑框4 500
    click 按钮1
    expect_boxes $PRICE 300元 500 8 0.6
}

# In full-width mode, with Chinese punctuation, the figures still read the
# same: whatever the input method commits for the digits and ".".
case_fullwidth() {
    start_im
    key shift+space # in 编辑框4, where the input method was switched on
    type_measurement
    click 按钮1
    local money
    money=$(read_box 编辑框3)
    [ "$money" = ３００ ] || fail "full-width mode typed '$money' for 300"
    echo "full-width mode typed '$(read_box 编辑框2)' for 7.5"
    expect_box 编辑框5 8
    expect_box 编辑框6 0.6
}

# Where the candidate list is on the screen: "LEFT TOP" of Fcitx 5's window,
# or of the widest of IBus's panel windows on show.
candidate_list_place() {
    local list
    case $IM in
    fcitx) list=$(search_windows --onlyvisible --name '^Fcitx5 Input Window$' | head -n1) ;;
    ibus)
        list=$(for w in $(search_windows --onlyvisible --classname '^ibus-ui-gtk3$'); do
            echo "$(client_geometry "$w" | cut -d' ' -f3) $w"
        done | sort -n | tail -n1 | cut -d' ' -f2)
        ;;
    esac
    [ -n "$list" ] && client_geometry "$list" | cut -d' ' -f1,2
}

# At twice the scale (QT_SCALE_FACTOR=2, as on a high-density screen) the
# candidate list opens just under the box typed in, as at 1x: its top between
# the box's middle and 40 pixels under the box, its left edge within the
# box's width. (Qt before 6.5 put IBus's list at half its distance from the
# screen's corner.)
case_placement() {
    export QT_SCALE_FACTOR=2
    CONTROL_SCALE=2
    start_im
    move_focus click 编辑框3
    type_keys b a
    wait_for 10 candidates_shown || fail "no candidate list for 'ba'"
    local x y left top place
    read -r x y _ <<<"$(client_geometry)"
    wait_for 10 candidate_list_place || fail "no candidate list on the screen"
    place=$(candidate_list_place)
    read -r left top <<<"$place"
    # 编辑框3 is at 112, 40 in the form, 80 by 24, here twice that.
    local box_left=$((x + 224)) box_right=$((x + 384)) box_middle=$((y + 104)) box_bottom=$((y + 128))
    [ "$top" -ge "$box_middle" ] && [ "$top" -le $((box_bottom + 40)) ] &&
        [ "$left" -ge $((box_left - 20)) ] && [ "$left" -le "$box_right" ] ||
        fail "candidate list at $place, 编辑框3 from $box_left to $box_right, middle $box_middle, bottom $box_bottom"
}

"case_$CASE"
echo "ok: $IM $CASE on $SESSION"
