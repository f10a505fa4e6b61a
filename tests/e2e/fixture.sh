# Sourced by the end-to-end tests and the screenshot script: a virtual X
# display with a window manager, the real calculator on it, and the ways a
# person uses it (click, type, copy). Every wait is bounded; everything
# started here is stopped on exit, also when a check fails.

# Window titles and box texts are Chinese: the program and the X tools read
# them in a UTF-8 locale, whatever the caller's (a program in the C locale
# names its window in a form that xdotool's search does not match).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LANG=C.UTF-8
    unset LC_ALL LC_CTYPE
fi

FIXTURE_TMP=$(mktemp -d)
FIXTURE_SHELL=$BASHPID
FIXTURE_PIDS=()
APP_PID=
WID=

# Whether process $1 is one this test's shell started, and has not ended.
# An ended one leaves its pid free, and pids wrap round (Debian's pid_max is
# 32768; with the tests in parallel they came round in 45 s): a signal sent
# by the number alone would then stop, wake or end another test's process.
our_child() {
    local stat state parent
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    # Past the command's name, which may hold spaces: state, then parent.
    read -r state parent _ <<<"${stat##*) }"
    [ "$parent" = "$FIXTURE_SHELL" ] && [ "$state" != Z ]
}

fixture_cleanup() {
    # Command substitutions are subshells: only the test's own shell cleans up.
    [ "$BASHPID" = "$FIXTURE_SHELL" ] || return 0
    local pid i ours=()
    for pid in $APP_PID "${FIXTURE_PIDS[@]}"; do
        our_child "$pid" && ours+=("$pid")
    done
    for pid in "${ours[@]}"; do
        kill "$pid" 2>/dev/null
        kill -CONT "$pid" 2>/dev/null # a stopped one, to take the signal
    done
    # What has not gone in five seconds is killed outright: a wait on a
    # process that ignores SIGTERM would hang the test.
    for pid in "${ours[@]}"; do
        for ((i = 0; i < 50; i++)); do
            our_child "$pid" || break
            sleep 0.1
        done
        our_child "$pid" && kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf --one-file-system "$FIXTURE_TMP"
}
trap fixture_cleanup EXIT

# A test may name a function in FAIL_REPORT that says more of a failure
# (run once: a failure within it is not reported again).
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${FAIL_REPORT:-}" ]; then
        local report=$FAIL_REPORT
        FAIL_REPORT=
        "$report" >&2
    fi
    [ -s "$FIXTURE_TMP/app.err" ] && sed 's/^/  app: /' "$FIXTURE_TMP/app.err" >&2
    exit 1
}

# Every call to the X server, to Wine or to the program is bounded: one that
# hangs fails the case, naming the call and showing the program's errors,
# instead of hanging it. (The program itself is started with `command`,
# past these.)
CALL_LIMIT=60
bounded() { # COMMAND…
    timeout -k 5 "$CALL_LIMIT" "$@"
    local status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail "no answer in $CALL_LIMIT s from: $*"
    fi
    return "$status"
}
xdotool() { bounded xdotool "$@"; }
xprop() { bounded xprop "$@"; }
xwininfo() { bounded xwininfo "$@"; }
xdpyinfo() { bounded xdpyinfo "$@"; }
wmctrl() { bounded wmctrl "$@"; }
xclip() { bounded xclip "$@"; }
import() { bounded import "$@"; }
wine() { bounded wine "$@"; }
winepath() { bounded winepath "$@"; }

# wait_for SECONDS COMMAND…: runs COMMAND every 0.05 s until it succeeds.
# A command that is not one of these functions gets ten seconds a try.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    local run=()
    declare -F "$1" >/dev/null || run=(timeout -k 1 10)
    until "${run[@]}" "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Whether every socket of display number $1 (the abstract one, which no other
# server can take over, among them) is held by process $2.
display_is_ours() {
    local listeners
    listeners=$(ss -xlpn | grep -F "/tmp/.X11-unix/X$1 ")
    grep -qF "@/tmp/.X11-unix/X$1 " <<<"$listeners" && ! grep -vF "pid=$2," <<<"$listeners" | grep -q .
}

# Xvfb on a display of this test's own, then openbox on it, unless the
# argument is "bare" (for a nested compositor, whose window under openbox
# got clicks but not the pointer's moves). Tests run in
# parallel and Xvfb -displayfd takes no lock: a display number it reports is
# used only once its sockets are this Xvfb's, so two tests never share one.
# -noreset: the server does not reset when its last client leaves (between
# two short-lived xprop calls, say), which would race the next connection.
# Xvfb picks the first number whose lock file is free, but a process in
# another root (a chroot has a /tmp of its own, yet shares the sockets'
# names) may hold a socket named for that number: the number is then never
# ours, Xvfb picks it again each time, and so the later attempts name a
# number of their own, one no socket has.
start_display() {
    local attempt display= number
    for attempt in 1 2 3 4 5; do
        : >"$FIXTURE_TMP/display"
        if [ "$attempt" = 1 ]; then
            Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
                3>"$FIXTURE_TMP/display" >"$FIXTURE_TMP/xvfb.log" 2>&1 &
        else
            number=$((100 + RANDOM % 900))
            ss -xl | grep -qF "/tmp/.X11-unix/X$number " && continue
            echo "$number" >"$FIXTURE_TMP/display"
            Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset \
                >"$FIXTURE_TMP/xvfb.log" 2>&1 &
        fi
        local xvfb=$!
        if wait_for 10 test -s "$FIXTURE_TMP/display"; then
            display=$(head -n1 "$FIXTURE_TMP/display")
            if kill -0 "$xvfb" 2>/dev/null && display_is_ours "$display" "$xvfb" &&
                DISPLAY=:$display wait_for 10 xdpyinfo; then
                FIXTURE_PIDS+=("$xvfb")
                break
            fi
        fi
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        display=
    done
    [ -n "$display" ] || fail "Xvfb did not start on a display of its own: $(cat "$FIXTURE_TMP/xvfb.log")"
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY XAUTHORITY
    # A session has a runtime directory; without one Qt warns on every start.
    export XDG_RUNTIME_DIR=$FIXTURE_TMP/runtime
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

    [ "${1:-}" = bare ] && return
    # Debian's settings for openbox, but for two:
    # - Where it puts a window that does not say where it goes: the top left
    #   corner, not the centre, so that a window that should centre itself
    #   is seen to do it.
    # - What it does with a click inside a window: nothing. Debian's settings
    #   focus and raise the window, so openbox holds each click (its button
    #   grab freezes the pointer) until it has done that and lets it through,
    #   while keys typed meanwhile go on to the window: under load a read's
    #   End reached the program before the click in the box did, and its
    #   marker landed where the click put the cursor ("8.Q888888888888888").
    #   The windows here get the focus when they map.
    sed -e '/<placement>/,/<\/placement>/ s|<center>yes</center>|<center>no</center>|' \
        -e '/<context name="Client">/,/<\/context>/ { /<context name="Client">/b; /<\/context>/b; d }' \
        /etc/xdg/openbox/rc.xml >"$FIXTURE_TMP/openbox.xml" || fail "no /etc/xdg/openbox/rc.xml"
    grep -q '<center>no</center>' "$FIXTURE_TMP/openbox.xml" || fail "openbox's placement not set"
    grep -A1 '<context name="Client">' "$FIXTURE_TMP/openbox.xml" | grep -q '</context>' ||
        fail "openbox's clicks in a window not cleared"
    # --debug: what openbox did with each window, for window_report.
    openbox --sm-disable --debug --config-file "$FIXTURE_TMP/openbox.xml" \
        >"$FIXTURE_TMP/openbox.log" 2>&1 &
    FIXTURE_PIDS+=($!)
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start: $(cat "$FIXTURE_TMP/openbox.log"; ss -xlpn | grep "X11-unix/X$display ")"
    # A function display_started, where the test defines one, runs now.
    if declare -F display_started >/dev/null; then
        display_started
    fi
}

# Starts the calculator with any arguments given and waits for its window.
# APP_LAUNCHER runs it (Wine, for the Windows program); APP_PRELOAD names a
# library to preload into the Linux one. A function app_started, where the
# test defines one, runs once the window has the focus.
APP_LAUNCHER=
start_app() {
    if [ -n "$APP_LAUNCHER" ]; then
        command $APP_LAUNCHER "$FUELCALC" "$@" >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err" &
    else
        env ${APP_PRELOAD:+LD_PRELOAD="$APP_PRELOAD"} QT_QPA_PLATFORM=xcb "$FUELCALC" "$@" \
            >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err" &
    fi
    APP_PID=$!
    # A cold font cache (or Wine prefix) can make the first start slow.
    # A window that is slow to come is looked at while it is late: what the
    # program does then, not once it has caught up, tells why. A program
    # that has ended is not waited for.
    if ! await_app_window 15; then
        local late
        late=$(window_report)
        our_child "$APP_PID" || fail "the calculator window did not appear:$late"
        await_app_window 45 ||
            fail "the calculator window did not appear: $(window_report)
  15 s after the start:$late"
        echo "note: the calculator window took more than 15 s to appear; 15 s after the start:$late" >&2
    fi
    # Openbox frames it and gives it the focus once it is mapped.
    wait_for 10 sh -c "xprop -id $WID _NET_FRAME_EXTENTS | grep -q =" ||
        fail "the window manager did not frame the window $WID: $(window_report)"
    wait_for 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $WID ]" ||
        fail "the calculator window $WID did not get the focus: $(window_report)"
    if declare -F app_started >/dev/null; then
        app_started
    fi
}

# What the window manager is told of the window, for either program: the
# caption, a fixed 492 x 219 client area, no minimise or maximise, centred on
# the screen, a normal window in the taskbar and not on top.
expect_window_settings() {
    [ "$(xprop_value _NET_WM_NAME)" = '"百公里耗油计算器"' ] || fail "caption: $(xprop_value _NET_WM_NAME)"

    local info width height
    info=$(xwininfo -id "$WID")
    width=$(awk '/Width:/ {print $2}' <<<"$info")
    height=$(awk '/Height:/ {print $2}' <<<"$info")
    [ "$width x $height" = "492 x 219" ] || fail "client area $width x $height"

    local hints
    hints=$(xprop -id "$WID" WM_NORMAL_HINTS)
    grep -q 'minimum size: 492 by 219' <<<"$hints" || fail "minimum size: $hints"
    grep -q 'maximum size: 492 by 219' <<<"$hints" || fail "maximum size: $hints"

    # _MOTIF_WM_HINTS: flags, functions, decorations. Minimise is 0x8 in
    # functions and 0x20 in decorations; maximise 0x10 and 0x40.
    local motif functions decorations
    motif=$(xprop_value _MOTIF_WM_HINTS)
    IFS=', ' read -r _ functions decorations _ <<<"$motif"
    [ $((functions & 0x18)) -eq 0 ] || fail "minimise or maximise function: $motif"
    [ $((decorations & 0x60)) -eq 0 ] || fail "minimise or maximise box: $motif"
    [ $((functions & 0x20)) -ne 0 ] || fail "no close function: $motif"

    # Centred: the frame's centre within a few pixels of the screen's.
    local extents left right top bottom x y
    extents=$(xprop_value _NET_FRAME_EXTENTS)
    IFS=', ' read -r left right top bottom <<<"$extents"
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    local cx=$(((x - left) * 2 + left + width + right))
    local cy=$(((y - top) * 2 + top + height + bottom))
    [ $((cx - 1024)) -le 24 ] && [ $((1024 - cx)) -le 24 ] || fail "not centred across: x $x"
    [ $((cy - 768)) -le 48 ] && [ $((768 - cy)) -le 48 ] || fail "not centred down: y $y"

    local state
    state=$(xprop_value _NET_WM_STATE)
    ! grep -qE 'ABOVE|SKIP_TASKBAR' <<<"$state" || fail "window state: $state"
}

# What the display, the window manager and the program are doing, for a
# window that did not appear or was not framed: whether the program runs,
# with a stack of each of its threads, or how it ended; whether openbox runs
# and still answers a request, with what its log says of the program's
# windows; and every named top-level window with its map state, parent,
# WM_STATE and frame extents, beside the window manager's list of the
# windows it manages.
window_report() {
    echo
    if [ -n "$APP_PID" ] && our_child "$APP_PID"; then
        echo "  the program (pid $APP_PID) runs, for $(ps -o etimes= -p "$APP_PID" | tr -d ' ') s: state $(awk '/^State:/ {print $2, $3}' "/proc/$APP_PID/status" 2>/dev/null), waiting in $(cat "/proc/$APP_PID/wchan" 2>/dev/null), $(ls "/proc/$APP_PID/task" 2>/dev/null | wc -l) threads"
        thread_stacks "$APP_PID" | sed 's/^/    /'
    elif [ -n "$APP_PID" ]; then
        wait "$APP_PID"
        echo "  the program ended with status $? (what it wrote to stderr is below)"
    fi
    local pid openbox=
    for pid in "${FIXTURE_PIDS[@]}"; do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = openbox ] && openbox=$pid
    done
    if [ -n "$openbox" ]; then
        echo "  openbox (pid $openbox) runs: state $(awk '/^State:/ {print $2, $3}' "/proc/$openbox/status" 2>/dev/null), waiting in $(cat "/proc/$openbox/wchan" 2>/dev/null); $(openbox_answers)"
    else
        echo "  openbox does not run"
    fi
    echo "  openbox's log, the program's windows and the last lines:"
    { grep -iE 'fuelcalc|百公里|MapRequest|manag' "$FIXTURE_TMP/openbox.log" 2>/dev/null | tail -n 20
      grep -v 'debian-menu' "$FIXTURE_TMP/openbox.log" 2>/dev/null | tail -n 5; } | sed 's/^/    /'
    echo "  _NET_CLIENT_LIST: $(timeout 5 xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/^[^#]*# //')"
    echo "  the search for the window now: $(timeout 20 xdotool search "${CALCULATOR_WINDOW[@]}" 2>&1 | tr '\n' ' ')"
    local id rest
    timeout 10 xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | head -n 12 |
        while read -r id rest; do
            echo "  window $id ${rest%%)*}): $(timeout 5 xwininfo -id "$id" 2>/dev/null | awk '/Map State:/ {print $3}'), parent $(timeout 5 xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id:/ {print $4}'), WM_STATE $(timeout 5 xprop -id "$id" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'), frame extents $(timeout 5 xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^[^=]*= //p')"
        done
}

# A stack of every thread of a running process, as gdb shows it.
thread_stacks() { # PID
    command -v gdb >/dev/null || return 0
    timeout -k 2 30 gdb -batch -nx -p "$1" -ex 'thread apply all bt 30' 2>/dev/null |
        grep -E '^(Thread|#)' | sed -E 's/ \(.*\) at / at /' | cut -c1-160
}

# Whether openbox still takes a request from a client: it is asked for one
# more desktop and must say so on the root window within two seconds.
openbox_answers() {
    local desktops
    desktops=$(timeout 5 xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | awk '{print $3}')
    [ -n "$desktops" ] || { echo "no desktop count on the root window"; return; }
    timeout 5 wmctrl -n $((desktops + 1)) 2>/dev/null
    local i
    for ((i = 0; i < 40; i++)); do
        [ "$(timeout 5 xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | awk '{print $3}')" = $((desktops + 1)) ] &&
            { echo "it answers a request"; return; }
        sleep 0.05
    done
    echo "it did not answer a request in 2 s"
}

# xdotool's search, with its arguments: the ids of the windows found, or
# status 1 for none. A window that goes while xdotool looks at it stops the
# search with an X error (BadWindow) and no ids (6 searches in 300 while
# windows came and went); that search is made again.
search_windows() {
    local found try
    for try in 1 2 3 4 5 6 7 8 9 10; do
        found=$(xdotool search "$@" 2>&1)
        grep -q 'X Error' <<<"$found" && continue
        grep -E '^[0-9]+$' <<<"$found"
        return
    done
    return 1
}

# Waits up to SECONDS for a window that the search with the arguments given
# finds (the calculator's, by default), and puts its id in WID: the id that
# search found. A second search came back empty now and then (while IBus's
# panel made and dropped windows as the program started), and the waits
# after it then asked about no window at all: "the window manager did not
# frame the window".
CALCULATOR_WINDOW=(--onlyvisible --name '^百公里耗油计算器$')
await_window() { # SECONDS [SEARCH-ARGUMENTS…]
    local seconds=$1
    shift
    [ $# -gt 0 ] || set -- "${CALCULATOR_WINDOW[@]}"
    wait_for "$seconds" window_found "$@" || return 1
    WID=$(cat "$FIXTURE_TMP/window")
}
window_found() {
    search_windows "$@" | head -n1 | grep . >"$FIXTURE_TMP/window"
}
# The program's window, waited for while the program runs.
await_app_window() { # SECONDS
    wait_for "$1" app_window_or_end && [ -s "$FIXTURE_TMP/window" ] || return 1
    WID=$(cat "$FIXTURE_TMP/window")
}
app_window_or_end() {
    window_found "${CALCULATOR_WINDOW[@]}" || ! our_child "$APP_PID"
}

# Whether the program sent a Wayland request, or got an event, as
# WAYLAND_DEBUG=client logs them in $FIXTURE_TMP/app.err:
# "xdg_toplevel@15.set_title(...)" up to libwayland 1.22 (Debian 12),
# "xdg_toplevel#15.set_title(...)" from 1.23; requests with " -> " before.
wayland_sent() { # INTERFACE REQUEST ARGUMENTS
    grep -F ".$2($3)" "$FIXTURE_TMP/app.err" | grep -qE " -> $1[@#][0-9]+\.$2\("
}
wayland_event() { # INTERFACE EVENT
    grep -v -- ' -> ' "$FIXTURE_TMP/app.err" | grep -qE "$1[@#][0-9]+\.$2\("
}

# Waits for the calculator to exit; its exit status goes to APP_STATUS.
wait_for_exit() {
    wait_for 10 sh -c "! kill -0 $APP_PID" ||
        fail "the calculator did not exit: $(thread_stacks "$APP_PID")"
    wait "$APP_PID"
    APP_STATUS=$?
    APP_PID=
}

# Control centres, in the window's client coordinates.
declare -A CONTROL=(
    [编辑框2]="152 20" [编辑框3]="152 52" [编辑框4]="152 84"
    [按钮1]="308 56" [按钮2]="444 56" [编辑框1]="108 164"
    [编辑框5]="328 144" [编辑框6]="328 184"
)

# Input reaches the window in the order it is sent, so nothing waits between
# a click and the keys after it; only what is read back from another client
# (the clipboard) is waited for.
# CONTROL_SCALE: the window's scale when a larger desktop font scales it.
# CONTROL_ORIGIN: where the client area is in WID, when WID is a nested
# compositor's window that holds the program's.
CONTROL_SCALE=1
CONTROL_ORIGIN="0 0"
click() {
    local x y left top
    read -r x y <<<"${CONTROL[$1]}"
    read -r left top <<<"$CONTROL_ORIGIN"
    xdotool mousemove --window "$WID" \
        "$(awk -v v="$x" -v s="$CONTROL_SCALE" -v o="$left" 'BEGIN {printf "%d", o + v * s + 0.5}')" \
        "$(awk -v v="$y" -v s="$CONTROL_SCALE" -v o="$top" 'BEGIN {printf "%d", o + v * s + 0.5}')" click 1
}

type_text() {
    xdotool type --delay 15 -- "$1"
}

# No --clearmodifiers: it also lifts a mouse button the server still counts
# as held from the click before, and presses it again after the keys, which
# moves the cursor under the mouse.
key() {
    xdotool key "$@"
}

# Types a measurement as a person would, from the price box down with Tab,
# and clicks 计算.
calculate() { # PRICE MONEY DISTANCE
    click 编辑框2
    type_text "$1"
    key Tab
    type_text "$2"
    key Tab
    type_text "$3"
    click 按钮1
}

# The whole text of a box, read as a person would: select all, copy, paste.
# A marker typed at the end first makes the copy never empty, so the read
# waits until the calculator owns the clipboard and then takes the text
# without the marker; the marker is erased again. The instructions box is
# read-only and never empty, so it gets no marker.
READ_MARKER=Q
read_box() {
    local marker=$READ_MARKER
    [ "$1" = 编辑框1 ] && marker=
    # Empty the clipboard first. xclip stays behind to own the selection: it
    # must not hold this function's output. Its background copy takes the
    # selection a moment later: until it has, the clipboard still holds the
    # last box read, which would be read again as this one's.
    xclip -selection clipboard -i /dev/null >/dev/null 2>&1
    wait_for 10 sh -c '[ -z "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" ]' ||
        fail "the clipboard could not be emptied"
    click "$1"
    [ -n "$marker" ] && key End && type_text "$marker"
    key ctrl+a ctrl+c
    wait_for 10 sh -c 'timeout 2 xclip -o -selection clipboard | grep -q .' || {
        our_child "$APP_PID" || fail "the calculator has died"
        fail "nothing was copied from $1"
    }
    [ -n "$marker" ] && key End BackSpace
    local text
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    printf '%s' "${text%"$marker"}"
}

expect_box() {
    local actual
    actual=$(read_box "$1")
    [ "$actual" = "$2" ] || fail "$1 shows '$actual', expected '$2'"
}

# Where the window's client area is on the screen: "LEFT TOP WIDTH HEIGHT";
# of the window given, or of the calculator's.
client_geometry() {
    xwininfo -id "${1:-$WID}" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# A picture of the calculator window with its frame, as PNG.
screenshot_window() { # FILE
    local x y left right top bottom
    read -r x y _ <<<"$(client_geometry)"
    IFS=', ' read -r left right top bottom <<<"$(xprop_value _NET_FRAME_EXTENTS)"
    local width=$((492 + left + right))
    local height=$((219 + top + bottom))
    import -window root -crop "${width}x${height}+$((x - left))+$((y - top))" +repage \
        -strip "PNG24:$1"
    echo "wrote $1 (${width}x${height})"
}

xprop_value() {
    xprop -id "$WID" "$1" | sed 's/^[^=]*= //'
}

# The window's client area as 8-bit grey pixels, for grey_at.
snap_client() {
    local x y
    read -r x y SNAP_WIDTH SNAP_HEIGHT <<<"$(client_geometry)"
    import -window root -crop "${SNAP_WIDTH}x${SNAP_HEIGHT}+$x+$y" +repage -colorspace gray \
        -depth 8 "gray:$FIXTURE_TMP/client.gray" || fail "no screenshot"
}

grey_at() { # X Y, in the client area
    od -An -tu1 -j $(($2 * SNAP_WIDTH + $1)) -N1 "$FIXTURE_TMP/client.gray" | tr -d ' '
}

# A frame's four sides are drawn: from each side's outer edge (a quarter,
# half and three quarters of the way down the left and right sides, near the
# right end of the top and bottom) inward for DEPTH pixels, some pixel is
# darker than the window's background by 12 or more. TOP_DEPTH allows for a
# group box's frame running through the middle of its caption's line.
expect_frame() { # NAME LEFT TOP WIDTH HEIGHT DEPTH [TOP_DEPTH]
    local name=$1 left=$2 top=$3 width=$4 height=$5 depth=$6 top_depth=${7:-$6}
    local right=$((left + width - 1)) bottom=$((top + height - 1))
    local y1=$((top + height / 4)) y2=$((top + height / 2)) y3=$((top + height * 3 / 4))
    local mx=$((right - 8 * depth / 3))
    local background side x y dx dy steps i darkest grey
    background=$(grey_at 2 2)
    for side in "left $left $y1 1 0 $depth" "left $left $y2 1 0 $depth" "left $left $y3 1 0 $depth" \
        "right $right $y1 -1 0 $depth" "right $right $y2 -1 0 $depth" "right $right $y3 -1 0 $depth" \
        "top $mx $top 0 1 $top_depth" "bottom $mx $bottom 0 -1 $depth"; do
        read -r side x y dx dy steps <<<"$side"
        darkest=255
        for ((i = 0; i < steps; i++)); do
            grey=$(grey_at $((x + dx * i)) $((y + dy * i)))
            [ "$grey" -lt "$darkest" ] && darkest=$grey
        done
        [ "$darkest" -le $((background - 12)) ] ||
            fail "$name: no $side edge at $x,$y (darkest grey $darkest, background $background)"
    done
}

# The contrast of the ink in a part of a picture with that part's
# background (its commonest colour), as WCAG measures it, times 100: the
# ink is the colour farthest in luminance from the background.
ink_contrast() { # FILE LEFT TOP WIDTH HEIGHT
    convert "$1" -crop "${4}x${5}+$2+$3" +repage -depth 8 -format '%c' histogram:info:- |
        awk -F'[:(,)]' '
        function linear(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        { count = $1 + 0
            v = 0.2126 * linear($3) + 0.7152 * linear($4) + 0.0722 * linear($5)
            if (count > most) { most = count; background = v }
            if (n++ == 0 || v < low) low = v
            if (v > high) high = v }
        END {
            ink = (background - low > high - background) ? low : high
            light = ink > background ? ink : background
            dark = ink > background ? background : ink
            printf "%d", 100 * (light + 0.05) / (dark + 0.05) }'
}
