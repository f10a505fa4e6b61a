#!/usr/bin/env bash
# End-to-end tests of the Windows program under Wine, on an X server with a
# window manager. Boxes are read back by the inspect helper (WM_GETTEXT, as a
# screen reader asks), which also reports the control table and the focus.
# Usage: cases.sh PATH-TO-FUELCALC.EXE PATH-TO-INSPECT.EXE CASE
set -u
FUELCALC=$1
INSPECT=$2
CASE=$3
. "$(dirname "$0")/../e2e/fixture.sh"
. "$(dirname "$0")/../e2e/shared-cases.sh"

# xdotool can leave Esc held down when the window it sent it to closes, and
# then every later Wine program quits at once: always let go of it.
wine_cleanup() {
    [ "$BASHPID" = "$FIXTURE_SHELL" ] && [ -n "${DISPLAY:-}" ] && xdotool keyup Escape 2>/dev/null
    fixture_cleanup
}
trap wine_cleanup EXIT

# Debian's `wine` is Wine's 32-bit loader. A 64-bit program it hands to
# start.exe, which starts it through ShellExecuteEx: two processes for each
# look at the window, and under load that start once failed ("ShellExecuteEx
# 失败: 内部错误") while the window was still there. So a 64-bit build's
# programs (the helpers, the calculator) are run by the 64-bit loader itself.
pe_machine() { # EXE: the machine field of its PE header, in hex
    local header
    header=$(od -An -tu4 -j60 -N4 "$1") && od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}
WINE_LOADER=wine
[ "$(pe_machine "$INSPECT")" = 8664 ] && WINE_LOADER=/usr/lib/wine/wine64
run_exe() { bounded "$WINE_LOADER" "$@"; }

# The program runs with Wine's errors on (the tests' environment has them
# all off): a program that ends before its window appears leaves what Wine
# said in the report.
APP_LAUNCHER="env WINEDEBUG=-all,err+all $WINE_LOADER"

# A window on a new display needs Wine's desktop process there
# (explorer.exe /desktop), which the first program to make a window starts,
# and Wine gives up on that window when the process is not up within about
# 10 s: it says "The explorer process failed to start.", and the program
# ends with status 1 (one did under load, with Wine's messages off). Held
# back 12 s, that process fails the program's start so; 9 s, not. So it is
# started, and waited for, before the program: the inspect helper makes a
# hidden window until one can be made (Wine ends a desktop process that
# did not come in time, and the next window starts another).
#
# A desktop process that could not open its display (Wine 10 says "Make sure
# that your display server is running") serves every program that comes
# while one still uses the desktop, and none can make a window. Planted (the
# first program after a restart run on a display that does not exist), it
# outlived all the probes of the test's 60 s; four tests in a row failed so
# in the Debian 13 root, right after the DPI case had restarted the
# wineserver and its services, which start with no display. Such a process
# of this prefix, on another display or none, is ended, and the next probe
# starts one on this display.
display_started() {
    wait_for 60 wine_desktop_up ||
        fail "Wine's desktop process did not start: $(cat "$FIXTURE_TMP/desktop.log" "$FIXTURE_TMP/desktops-ended.log" 2>/dev/null)"
}
wine_desktop_up() {
    timeout -k 5 30 $APP_LAUNCHER "$INSPECT" desktop >"$FIXTURE_TMP/desktop.log" 2>&1 && return
    grep -q 'server is running' "$FIXTURE_TMP/desktop.log" && end_desktops_elsewhere
    return 1
}
end_desktops_elsewhere() {
    local process environment
    for process in /proc/[0-9]*; do
        [[ "$(tr '\0' ' ' <"$process/cmdline" 2>/dev/null)" == *'explorer.exe /desktop'* ]] || continue
        environment=$(tr '\0' '\n' <"$process/environ" 2>/dev/null) || continue
        grep -qxF "WINEPREFIX=$WINEPREFIX" <<<"$environment" || continue
        grep -qxF "DISPLAY=$DISPLAY" <<<"$environment" && continue
        echo "ended Wine's desktop process ${process#/proc/}, started with $(grep '^DISPLAY=' <<<"$environment" || echo 'no DISPLAY')" \
            >>"$FIXTURE_TMP/desktops-ended.log"
        kill "${process#/proc/}"
    done
}

# What fits in a result box under Wine (case_rounded): four characters of
# 编辑框5's regular face, three of 编辑框6's bold. Each row of the face table
# names what fits in its face (FUELCALC_ROUNDED_FIGURES, 编辑框5's then
# 编辑框6's).
read -r ROUNDED_PER_100 ROUNDED_PER_KM <<<"${FUELCALC_ROUNDED_FIGURES:-8.89 0.7}"
# Typing goes where Windows has the focus: wait until it is in 编辑框2.
app_started() {
    wait_for 10 has_focus 编辑框2 || fail "编辑框2 did not get the focus"
}

# The inspect helper's answers: with no argument its table, "ID PARENT
# CLASS LEFT TOP WIDTH HEIGHT STYLE EXSTYLE TEXT"; with "focus" or
# "tooltip", that.
inspect() {
    run_exe "$INSPECT" "$@" | tr -d '\r'
}

declare -A ID=(
    [标签1]=101 [标签2]=102 [标签3]=103 [标签4]=104 [标签5]=105 [标签6]=106 [标签7]=107
    [编辑框1]=201 [编辑框2]=202 [编辑框3]=203 [编辑框4]=204 [编辑框5]=205 [编辑框6]=206
    [按钮1]=301 [按钮2]=302 [分组框1]=401
)

box_text() {
    inspect | text_in_table "$1"
}
text_in_table() { # BOX: its text in the inspect helper's table on stdin
    awk -v id="${ID[$1]}" '$1 == id { $1 = $2 = $3 = $4 = $5 = $6 = $7 = $8 = $9 = ""; sub(/^ +/, ""); print }'
}

box_shows() { # BOX TEXT
    [ "$(box_text "$1")" = "$2" ]
}

# Waits until a box shows the text (it is written by a command the window
# runs once it has the click), then checks it in one more look, whose
# failure is told apart from a wrong text.
expect_box() {
    local shown=''
    wait_for 10 box_shows "$1" "$2" && shown=" (it showed that a moment before)"
    local status=0 said
    run_exe "$INSPECT" >"$FIXTURE_TMP/inspect.out" 2>&1 || status=$?
    said=$(tr -d '\r' <"$FIXTURE_TMP/inspect.out")
    if [ "$said" = "no calculator window" ]; then
        fail "the calculator window is gone before $1 showed '$2'$(window_report)"
    elif [ "$status" != 0 ]; then
        fail "inspect ended with status $status when $1 should show '$2'$shown; it said '$(tail -n 3 <<<"$said")'$(window_report)"
    fi
    local actual
    actual=$(text_in_table "$1" <<<"$said")
    [ "$actual" = "$2" ] || fail "$1 shows '$actual', expected '$2'$shown"
}

focus_of() {
    inspect focus
}

has_focus() { # CONTROL
    [ "$(focus_of)" = "${ID[$1]}" ]
}

case_window() {
    start_display
    start_app
    expect_window_settings

    local icons
    icons=$(xprop -id "$WID" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
    grep -q 'Icon (32 x 32)' <<<"$icons" || fail "no 32 x 32 icon: $icons"
}

# Every control as the window description gives it, read back from the
# running program: parent, place, text and the styles that make its kind.
case_controls() {
    start_display
    start_app
    local table
    table=$(inspect)

    local window
    window=$(grep '^0 ' <<<"$table")
    read -r _ _ cls _ _ width height style exstyle caption <<<"$window"
    [ "$cls $width $height $caption" = "FuelCalcWindow 492 219 百公里耗油计算器" ] ||
        fail "window: $window"
    # WS_CAPTION | WS_SYSMENU, and no WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX.
    [ $((0x$style & 0x00c80000)) -eq $((0x00c80000)) ] || fail "window style $style"
    [ $((0x$style & 0x00070000)) -eq 0 ] || fail "window can be resized, minimised or maximised: $style"
    [ $((0x$exstyle & 0x8)) -eq 0 ] || fail "window is topmost: $exstyle"

    # name parent class left top width height text
    local expected="标签1 0 Static 24 8 80 24 油价(元/升)
编辑框2 0 Edit 112 8 80 24
标签2 0 Static 8 40 112 24 加了多少钱油(元)
编辑框3 0 Edit 112 40 80 24
标签3 0 Static 24 72 96 24 行驶里程(公里)
编辑框4 0 Edit 112 72 80 24
按钮1 0 Button 232 24 152 64 计算
按钮2 0 Button 408 24 72 64 清空重算
编辑框1 0 Edit 16 112 184 104 $INSTRUCTIONS
分组框1 0 Button 216 112 240 104 计算结果
标签5 401 Static 8 24 80 17 百公里油耗
编辑框5 401 Edit 80 16 64 32
标签6 401 Static 160 24 80 24 升/百公里
标签4 401 Static 8 64 80 24 每公里耗费
编辑框6 401 Edit 80 56 64 32
标签7 401 Static 160 64 72 16 元/公里"
    local name parent cls left top width height text line
    while read -r name parent cls left top width height text; do
        line=$(awk -v id="${ID[$name]}" '$1 == id' <<<"$table")
        [ -n "$line" ] || fail "no control $name"
        local got_parent got_class got_rect got_style got_exstyle got_text
        read -r _ got_parent got_class l t w h got_style got_exstyle got_text <<<"$line"
        [ "$got_parent" = "$parent" ] || fail "$name: parent $got_parent"
        [ "${got_class,,}" = "${cls,,}" ] || fail "$name: class $got_class"
        [ "$l $t $w $h" = "$left $top $width $height" ] || fail "$name: at $l $t $w $h"
        [ "$got_text" = "$text" ] || fail "$name: text '$got_text'"
        local s=$((0x$got_style)) x=$((0x$got_exstyle))
        [ $((s & 0x10000000)) -ne 0 ] || fail "$name is not visible"
        [ $((s & 0x08000000)) -eq 0 ] || fail "$name is disabled"
        case $name in
        标签*)
            [ $((s & 0x00010000)) -eq 0 ] || fail "$name is a tab stop" ;;
        编辑框2 | 编辑框3 | 编辑框4)
            # WS_TABSTOP, ES_CENTER, sunken (WS_EX_CLIENTEDGE), single line.
            [ $((s & 0x00010000)) -ne 0 ] && [ $((s & 0x1)) -ne 0 ] && [ $((s & 0x4)) -eq 0 ] &&
                [ $((x & 0x200)) -ne 0 ] || fail "$name: input box style $got_style $got_exstyle" ;;
        编辑框1)
            # Multi-line, read-only, no scroll bars, sunken.
            [ $((s & 0x4)) -ne 0 ] && [ $((s & 0x800)) -ne 0 ] && [ $((s & 0x00300000)) -eq 0 ] &&
                [ $((x & 0x200)) -ne 0 ] || fail "$name: instructions style $got_style $got_exstyle" ;;
        编辑框5 | 编辑框6)
            # Not sunken, centred, editable. (An edit box takes WS_BORDER off
            # its style and draws the flat line itself: the screenshot case
            # checks that line.)
            [ $((x & 0x200)) -eq 0 ] && [ $((s & 0x1)) -ne 0 ] && [ $((s & 0x800)) -eq 0 ] &&
                [ $((s & 0x4)) -eq 0 ] || fail "$name: result style $got_style $got_exstyle" ;;
        按钮*)
            # A push button, not the default one.
            [ $((s & 0xf)) -eq 0 ] && [ $((s & 0x00010000)) -ne 0 ] ||
                fail "$name: button style $got_style" ;;
        分组框1)
            [ $((s & 0xf)) -eq 7 ] || fail "$name: group box style $got_style" ;;
        esac
    done <<<"$expected"
    [ "$(grep -c . <<<"$table")" = 17 ] || fail "expected the window and 16 controls: $table"

    # Tab walks every box and button, round to the start.
    local walked=() id
    for _ in 1 2 3 4 5 6 7 8 9; do
        walked+=("$(focus_of)")
        key Tab
    done
    [ "${walked[*]}" = "202 203 204 301 302 201 205 206 202" ] || fail "Tab walks ${walked[*]}"
}

case_calculate() {
    start_display
    start_app
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
    expect_box 编辑框5 8
    expect_box 编辑框2 7.5
    expect_box 编辑框3 300
    expect_box 编辑框4 500
    # Exponent-free figures, and the i686 build's double precision.
    click 按钮2
    expect_box 编辑框2 ''
    calculate 6.66 2 3
    expect_box 编辑框6 0.6666666666666666
    expect_box 编辑框5 10.010010010010008
}

# The shown figures are red and drawn large, 编辑框6 bold: the same text in
# both result boxes has the same height of ink, and more of it in 编辑框6.
case_colours_and_fonts() {
    start_display
    start_app
    click 编辑框5
    type_text 88
    click 编辑框6
    type_text 88
    key Tab # the focus leaves the result boxes: no caret in either
    expect_box 编辑框5 88
    expect_box 编辑框6 88
    wait_for 10 has_focus 编辑框2 || fail "Tab did not move the focus to 编辑框2"

    local x y
    read -r x y _ <<<"$(client_geometry)"
    import -window root "$FIXTURE_TMP/shot.png" || fail "no screenshot"
    ink() { # LEFT TOP: the red ink of a result box (group at 216,112; box 64 x 32)
        convert "$FIXTURE_TMP/shot.png" -crop "62x30+$((x + 216 + $1 + 1))+$((y + 112 + $2 + 1))" \
            +repage -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' "$FIXTURE_TMP/ink.png"
    }
    local count5 count6 height5 height6
    ink 80 16
    count5=$(convert "$FIXTURE_TMP/ink.png" -format '%[fx:int(mean*w*h+0.5)]' info:)
    height5=$(convert "$FIXTURE_TMP/ink.png" -trim -format '%h' info:)
    ink 80 56
    count6=$(convert "$FIXTURE_TMP/ink.png" -format '%[fx:int(mean*w*h+0.5)]' info:)
    height6=$(convert "$FIXTURE_TMP/ink.png" -trim -format '%h' info:)
    [ "$count5" -gt 50 ] || fail "编辑框5 shows no red figures ($count5 red pixels)"
    [ "$height5" -ge 17 ] && [ "$height6" -ge 17 ] ||
        fail "figures only $height5 and $height6 pixels high: not a 29-pixel font"
    [ $((height5 - height6)) -le 2 ] && [ $((height6 - height5)) -le 2 ] ||
        fail "figures $height5 and $height6 pixels high: not the same size"
    [ $((count6 * 10)) -ge $((count5 * 12)) ] ||
        fail "编辑框6 not bold: $count6 red pixels against $count5 in 编辑框5"

    # Both result boxes are white inside, clear of the figures, where the
    # window around them is Wine's light grey.
    local box left top colour
    for box in "编辑框5 16" "编辑框6 56"; do
        read -r box top <<<"$box"
        for left in 83 138; do
            colour=$(convert "$FIXTURE_TMP/shot.png" -crop "1x1+$((x + 216 + left))+$((y + 112 + top + 3))" \
                -format '%[hex:p{0,0}]' info:)
            [ "$colour" = FFFFFF ] || fail "$box is #$colour inside, not white"
        done
    done
}

# Any length of text: 40,001 characters pasted into an input box and a
# result box stay whole (an edit box takes 30,000 unless told otherwise).
case_long_text() {
    start_display
    start_app
    head -c 40001 /dev/zero | tr '\0' 7 >"$FIXTURE_TMP/long.txt"
    xclip -selection clipboard -i "$FIXTURE_TMP/long.txt" >/dev/null 2>&1
    local box length
    for box in 编辑框2 编辑框5; do
        click "$box"
        key ctrl+v
        wait_for 10 sh -c "[ \$($WINE_LOADER '$INSPECT' | tr -d '\r' | awk -v id=${ID[$box]} '\$1 == id { print length(\$10) }') -ge 40001 ]"
        length=$(box_text "$box" | tr -d '\n' | wc -c)
        [ "$length" = 40001 ] || fail "$box holds $length characters of 40001 pasted"
    done
}

# Clear leaves the focus on the button that ran it.
case_clear() {
    clear_after_calculate
    [ "$(focus_of)" = 302 ] || fail "the focus left 按钮2"
}

case_enter() {
    start_display
    start_app
    local box
    for box in 编辑框2 编辑框3 编辑框4; do
        click "$box"
        type_text 5
        key Return KP_Enter
        type_text 1
        expect_box "$box" 51
        [ "$(focus_of)" = "${ID[$box]}" ] || fail "Enter moved the focus from $box"
    done
    expect_box 编辑框5 ''
    expect_box 编辑框6 ''
}

# Esc closes the window from every control, with text in the boxes.
case_escape() {
    start_display
    local control
    for control in 编辑框2 编辑框3 编辑框4 按钮1 按钮2 编辑框1 编辑框5 编辑框6; do
        start_app
        type_text 7.5
        click "$control"
        wait_for 10 has_focus "$control" || fail "$control did not get the focus"
        key Escape
        wait_for_exit
        xdotool keyup Escape
        [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after Esc in $control"
    done
}

case_arguments_ignored() {
    start_display
    start_app /S --help 'C:\nothing.txt'
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
}

# The result boxes' tool tips give the whole figure with its unit, on hover,
# and none shows for an empty box.
tooltip() {
    inspect tooltip
}
tooltip_is() { # TEXT
    [ "$(tooltip)" = "$1" ]
}
case_tooltip() {
    start_display
    start_app
    calculate 7.5 2 3
    expect_box 编辑框6 0.6666666666666666
    xdotool mousemove --window "$WID" 328 184
    wait_for 20 tooltip_is '0.6666666666666666 元/公里' ||
        fail "tool tip over 编辑框6: '$(tooltip)'"
    xdotool mousemove --window "$WID" 328 144
    wait_for 20 tooltip_is '8.888888888888888 升/百公里' ||
        fail "tool tip over 编辑框5: '$(tooltip)'"

    click 按钮2
    expect_box 编辑框6 ''
    xdotool mousemove --window "$WID" 328 184
    sleep 2 # longer than the tip's delay
    [ -z "$(tooltip)" ] || fail "a tool tip over the empty 编辑框6: '$(tooltip)'"
}

# A case that changes a setting of Windows (the DPI, the colour scheme)
# changes it in a prefix of its own: a copy of the tests' registry, on their
# drive C, with a Wine server of its own that ends with the case. The tests'
# prefix is then never changed, whatever becomes of the case. Once the dark
# scheme, set there and put back (and read back as put back), was there
# again for every later test, time-stamped when it was set: the registry as
# Wine had saved it in between (it saves every 30 s, and as its server
# exits), read back by a new server after the old one ended unsaved. A case
# killed on its time limit would leave its setting there too.
own_prefix() {
    local shared=$WINEPREFIX
    export WINEPREFIX=$FIXTURE_TMP/prefix
    mkdir -p "$WINEPREFIX/dosdevices" &&
        cp -p "$shared"/{system,user,userdef}.reg "$shared/.update-timestamp" "$WINEPREFIX/" &&
        ln -s "$shared/drive_c" "$WINEPREFIX/drive_c" &&
        ln -s ../drive_c "$WINEPREFIX/dosdevices/c:" && ln -s / "$WINEPREFIX/dosdevices/z:" ||
        fail "copying the tests' prefix"
    # Its server goes before the prefix (wine_cleanup removes it), and so
    # does the directory Debian's Wine made for its socket (wine-XXXXXX in
    # $TMPDIR, else /tmp, named in the prefix's file wineserver): Wine never
    # removes it.
    trap '"$(dirname "$0")/wineprefix.sh" stop; drop_socket_directory; wine_cleanup' EXIT
    "$(dirname "$0")/wineprefix.sh" start || fail "starting Wine in the case's prefix"
}

drop_socket_directory() {
    local name
    name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) && [[ $name == wine-?????? ]] &&
        rm -rf "${TMPDIR:-/tmp}/$name"
}

# Sets the screen's DPI and starts Wine afresh: Wine 10 takes the DPI when
# its server starts.
set_dpi() { # DPI
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 &&
        "$(dirname "$0")/wineprefix.sh" start
}

# Every frame whole at DPI (96 or 144): the input and instructions boxes,
# the group box, beside the labels that reach onto it, and the results'
# flat lines. At 144 dpi the window is the design times 1.5.
frames_at() { # DPI
    local dpi=$1
    own_prefix
    set_dpi "$dpi" || fail "setting $dpi dpi"
    start_display
    start_app
    CONTROL_SCALE=$(awk -v d="$dpi" 'BEGIN {print d / 96}')
    calculate 7.5 2 3
    click 编辑框2 # no focus on a result box
    sleep 0.5
    snap_client
    local s=$CONTROL_SCALE
    sc() { awk -v v="$1" -v s="$s" 'BEGIN {printf "%d", v * s + 0.5}'; }
    [ "$SNAP_WIDTH x $SNAP_HEIGHT" = "$(sc 492) x $(sc 219)" ] ||
        fail "client area $SNAP_WIDTH x $SNAP_HEIGHT at $dpi dpi"
    local depth top_depth
    depth=$(sc 3)
    top_depth=$(sc 12)
    expect_frame 编辑框2 "$(sc 112)" "$(sc 8)" "$(sc 80)" "$(sc 24)" "$depth"
    expect_frame 编辑框3 "$(sc 112)" "$(sc 40)" "$(sc 80)" "$(sc 24)" "$depth"
    expect_frame 编辑框4 "$(sc 112)" "$(sc 72)" "$(sc 80)" "$(sc 24)" "$depth"
    expect_frame 编辑框1 "$(sc 16)" "$(sc 112)" "$(sc 184)" "$(sc 104)" "$depth"
    expect_frame 分组框1 "$(sc 216)" "$(sc 112)" "$(sc 240)" "$(sc 104)" "$depth" "$top_depth"
    # Every caption whole: each label's text ends clear of what is to its
    # right (a box, or the group's frame): the three columns just before it
    # hold no ink on the label's rows.
    local label right
    while read -r label left top height right; do
        for ((x = $(sc "$right") - 3; x < $(sc "$right"); x++)); do
            for ((y = $(sc "$top"); y < $(sc "$top") + $(sc "$height"); y++)); do
                [ "$(grey_at "$x" "$y")" -ge 128 ] ||
                    fail "$label is cut at $x,$y (its text runs on under what is to its right)"
            done
        done
    done <<'LABELS'
标签1 24 8 24 112
标签2 8 40 24 112
标签3 24 72 24 112
标签5 224 136 17 296
标签4 224 176 24 296
标签6 376 136 24 455
标签7 376 176 16 455
LABELS

    # Every glyph inside its box, whatever the face: the ink of the results'
    # figures, and of the instructions' lines, stays off the rows at the
    # inner edges of their boxes (a glyph cut by an edge runs into them), and
    # the figures are no smaller than a caption's text.
    local extent ink_top ink_bottom
    for box in "编辑框5 $(($(sc 216) + $(sc 80))) $(($(sc 112) + $(sc 16))) $(sc 64) $(sc 32) 1" \
        "编辑框6 $(($(sc 216) + $(sc 80))) $(($(sc 112) + $(sc 56))) $(sc 64) $(sc 32) 1" \
        "编辑框1 $(sc 16) $(sc 112) $(sc 184) $(sc 104) 2"; do
        read -r box left top width height edge <<<"$box"
        extent=$(ink_lines $((left + edge)) $((top + edge)) $((width - 2 * edge)) $((height - 2 * edge)))
        [ -n "$extent" ] || fail "$box shows nothing"
        # From the first band's top to the last band's bottom.
        read -r ink_top ink_bottom <<<"${extent%%-*} ${extent##*-}"
        [ "$ink_top" -ge 1 ] && [ "$ink_bottom" -le $((height - 2 * edge - 2)) ] ||
            fail "$box: its text is cut by its edges (ink from row $ink_top to $ink_bottom of $((height - 2 * edge)))"
        [ "$box" = 编辑框1 ] || [ $((ink_bottom - ink_top + 1)) -ge "$(sc 12)" ] ||
            fail "$box: figures only $((ink_bottom - ink_top + 1)) pixels high"
    done
    # The instructions' lines are whole: the first starts, and the last ends,
    # as far from the next (the one before) as the other lines from theirs;
    # a line cut at the box's top or bottom comes short of that.
    local lines
    lines=$(ink_lines $(($(sc 16) + 2)) $(($(sc 112) + 2)) $(($(sc 184) - 4)) $(($(sc 104) - 4)))
    python3 - $lines <<'PY' || fail "编辑框1: a line is cut (lines' ink at rows $lines)"
import sys
bands = [tuple(map(int, band.split("-"))) for band in sys.argv[1:]]
if len(bands) < 4:
    sys.exit(f"only {len(bands)} lines")
tops = [top for top, _ in bands]
bottoms = [bottom for _, bottom in bands]
step = sorted(b - a for a, b in zip(tops[1:-1], tops[2:-1]) or [tops[2] - tops[1]])[0]
if abs((tops[1] - tops[0]) - step) > 1 or abs((bottoms[-1] - bottoms[-2]) - step) > 1:
    sys.exit(1)
PY

    # The results' flat line: the outermost pixel dark, white right inside.
    local box top left width height x y
    for box in "编辑框5 16" "编辑框6 56"; do
        read -r box top <<<"$box"
        left=$(($(sc 216) + $(sc 80)))
        top=$(($(sc 112) + $(sc "$top")))
        width=$(sc 64)
        height=$(sc 32)
        for x in "$left $((top + height / 2)) 1" "$((left + width - 1)) $((top + height / 2)) -1"; do
            read -r x y dx <<<"$x"
            [ "$(grey_at "$x" "$y")" -lt 200 ] && [ "$(grey_at $((x + dx)) "$y")" = 255 ] ||
                fail "$box: no flat line at $x,$y"
        done
        for y in "$top 1" "$((top + height - 1)) -1"; do
            read -r y dy <<<"$y"
            x=$((left + width / 2))
            [ "$(grey_at "$x" "$y")" -lt 200 ] && [ "$(grey_at "$x" $((y + dy)))" = 255 ] ||
                fail "$box: no flat line at $x,$y"
        done
    done

    # Each result shows its figure rounded to what fits in the face.
    expect_rounded_figures
}
# The bands of rows that hold ink (a pixel clearly darker than white, as the
# faint edge of a thin stroke is) in a rectangle of the client area
# snap_client took: "TOP-BOTTOM" each, counted from TOP.
ink_lines() { # LEFT TOP WIDTH HEIGHT
    python3 - "$FIXTURE_TMP/client.gray" "$SNAP_WIDTH" "$@" <<'PY'
import sys
path, stride, left, top, width, height = sys.argv[1], *map(int, sys.argv[2:])
pixels = open(path, "rb").read()
inked = [min(pixels[(top + y) * stride + left:(top + y) * stride + left + width]) < 192
         for y in range(height)]
bands, start = [], None
for y, ink in enumerate(inked + [False]):
    if ink and start is None:
        start = y
    elif not ink and start is not None:
        bands.append(f"{start}-{y - 1}")
        start = None
print(" ".join(bands))
PY
}

case_frames_96dpi() {
    frames_at 96
}
case_frames_144dpi() {
    frames_at 144
}

# Started with floating-point traps switched on: the program's own reset at
# start-up masks them again, so a division by zero shows ∞ and nothing dies.
# It also sets the x87 unit to double precision, so on 32-bit x86 a figure
# is read and shown exactly (with 64-bit mantissas this one would come back
# as 4.1396624929048463e+21).
case_traps_switched_on() {
    start_display
    APP_LAUNCHER="$APP_LAUNCHER $FPTRAP"
    start_app
    divide_by_zero
    click 按钮2
    calculate 1 4.139662492904846e+21 1
    expect_box 编辑框6 4.139662492904846e+21
    key Escape
    wait_for_exit
    xdotool keyup Escape
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS with traps switched on"
}

# What a screen reader hears through MSAA after a calculation: every box
# and button named (the instructions "说明" and read-only; each result by its
# caption and unit), the exact figures as values, and each result described
# by its whole figure and unit. Every edit box has the role of editable text
# (42); state 0x40 is read-only. (Wine's proxy gives buttons the role of a
# plain client area, where Windows' says push button: the buttons' roles are
# Windows' own business and not checked.)
case_screen_reader() {
    start_display
    start_app
    calculate 7.5 2 3
    expect_box 编辑框5 8.888888888888888
    local table
    table=$(run_exe "$MSAA" | tr -d '\r') || fail "MSAA: $table"
    local expected
    expected=$(printf '%s\n' \
        "202	油价(元/升)	7.5	" \
        "203	加了多少钱油(元)	2	" \
        "204	行驶里程(公里)	3	" \
        "301	计算		" \
        "302	清空重算		" \
        "201	说明	$INSTRUCTIONS	" \
        "205	百公里油耗 (升/百公里)	8.888888888888888	8.888888888888888 升/百公里" \
        "206	每公里耗费 (元/公里)	0.6666666666666666	0.6666666666666666 元/公里")
    local got
    got=$(cut -f1,2,4,5 <<<"$table")
    [ "$got" = "$expected" ] || fail "MSAA answers:
$got
expected:
$expected"
    local id role state
    for id in 202 203 204 201 205 206; do
        role=$(awk -F'\t' -v id=$id '$1 == id {print $3}' <<<"$table")
        [ "$role" = 42 ] || fail "box $id has role $role"
        state=$(awk -F'\t' -v id=$id '$1 == id {print $6}' <<<"$table")
        if [ $id = 201 ]; then
            [ $((0x$state & 0x40)) -ne 0 ] || fail "the instructions are not read-only (state $state)"
        else
            [ $((0x$state & 0x40)) -eq 0 ] || fail "box $id is read-only (state $state)"
        fi
    done

    # An emptied result has no description.
    click 按钮2
    expect_box 编辑框6 ''
    table=$(run_exe "$MSAA" | tr -d '\r')
    [ "$(awk -F'\t' '$1 == 206 {print $2 "|" $5}' <<<"$table")" = "每公里耗费 (元/公里)|" ] ||
        fail "after Clear: $(grep '^206' <<<"$table")"
}

# The colours in a part of a picture, commonest first: "COUNT R G B" a line.
part_colours() { # FILE LEFT TOP WIDTH HEIGHT
    convert "$1" -crop "${4}x${5}+$2+$3" +repage -depth 8 -format '%c' histogram:info:- |
        awk -F'[:(,)]' '{ print $1 + 0, $3 + 0, $4 + 0, $5 + 0 }' | sort -k1,1nr
}

# A dark high-contrast scheme, as Windows' High Contrast Black sets it, with
# Wine's visual style left on: every caption and every box's text stands
# out from its background by 4.5:1 or more (WCAG's ink against background),
# and that background is the scheme's: black, for the window and the boxes
# alike (the buttons' faces are the visual style's). The figures are red, which stands out from black, and nothing but
# red and black (and their blends at the glyphs' edges) is in the result
# boxes: no patch of another colour behind a figure. SCREENSHOT_TO, if set,
# names a file for a picture of the window.
case_dark_high_contrast() {
    own_prefix
    local colours='HKCU\Control Panel\Colors'
    local setting
    for setting in "Window=0 0 0" "WindowText=255 255 255" "ButtonFace=0 0 0" \
        "ButtonText=255 255 255" "ButtonHilight=255 255 255" "ButtonShadow=128 128 128" \
        "WindowFrame=255 255 255" "GrayText=63 242 63" "Hilight=26 235 255" "HilightText=0 0 0"; do
        wine reg add "$colours" /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null 2>&1 ||
            fail "setting $setting"
    done
    start_display
    start_app
    calculate 7.5 2 3
    expect_box 编辑框6 0.6666666666666666
    click 编辑框2
    xdotool mousemove --window "$WID" 0 0
    sleep 0.5
    local x y
    read -r x y _ <<<"$(client_geometry)"
    import -window root -crop "492x219+$x+$y" +repage "$FIXTURE_TMP/client.png" || fail "no screenshot"
    if [ -n "${SCREENSHOT_TO:-}" ]; then screenshot_window "$SCREENSHOT_TO"; fi

    # name left top width height: inside each control, clear of frames and
    # of the boxes a label reaches under.
    local name left top width height ratio colours
    while read -r name left top width height; do
        ratio=$(ink_contrast "$FIXTURE_TMP/client.png" "$left" "$top" "$width" "$height")
        [ "$ratio" -ge 450 ] || fail "$name: contrast $((ratio / 100)).$((ratio % 100)):1"
        [[ $name == 按钮* ]] && continue # the visual style draws the buttons' faces
        colours=$(part_colours "$FIXTURE_TMP/client.png" "$left" "$top" "$width" "$height")
        [ "$(head -n1 <<<"$colours" | cut -d' ' -f2-)" = "0 0 0" ] ||
            fail "$name is on $(head -n1 <<<"$colours" | cut -d' ' -f2-), not the scheme's black"
        if [[ $name == 编辑框[56] ]]; then
            awk '$3 > 8 || $4 > 8 { exit 1 }' <<<"$colours" ||
                fail "$name has more than red on black: $(awk '$3 > 8 || $4 > 8' <<<"$colours" | head -3 | tr '\n' ';')"
        fi
    done <<'PARTS'
标签1 24 8 80 24
标签2 8 40 102 24
标签3 24 72 86 24
编辑框2 114 10 76 20
编辑框3 114 42 76 20
编辑框4 114 74 76 20
按钮1 236 28 144 56
按钮2 412 28 64 56
编辑框1 19 115 178 98
分组框1 228 112 40 13
标签5 224 136 70 17
标签6 378 136 70 20
标签4 224 176 70 22
标签7 378 176 70 16
编辑框5 298 130 60 28
编辑框6 298 170 60 28
PARTS
}

# On an English Windows the UI font has no Chinese: the program takes a
# face that does. Here the only one is WenQuanYi Micro Hei (Debian's
# fonts-wqy-microhei, which Wine finds among the system's fonts). The helper
# shows 标签1 as Windows draws it in that face (and says which characters the
# UI font lacks), and the program's 标签1 must look the same, pixel for pixel.
case_en_US() {
    local face='WenQuanYi Micro Hei'
    start_display
    start_app
    command "$WINE_LOADER" "$INSPECT" label 101 "$face" >"$FIXTURE_TMP/label.out" 2>/dev/null &
    FIXTURE_PIDS+=($!)
    wait_for 30 grep -q . "$FIXTURE_TMP/label.out" || fail "the helper showed no label"
    local missing
    missing=$(tr -d '\r' <"$FIXTURE_TMP/label.out")
    [ -n "$missing" ] || fail "the UI font here draws Chinese: this is no English Windows"
    xdotool mousemove 1000 700
    sleep 1
    local x y
    read -r x y _ <<<"$(client_geometry)"
    import -window root "$FIXTURE_TMP/root.png" || fail "no screenshot"
    convert "$FIXTURE_TMP/root.png" -crop 80x24+0+0 +repage "$FIXTURE_TMP/expected.png"
    convert "$FIXTURE_TMP/root.png" -crop "80x24+$((x + 24))+$((y + 8))" +repage "$FIXTURE_TMP/shown.png"
    [ "$(pixels_apart "$FIXTURE_TMP/expected.png" "$FIXTURE_TMP/shown.png")" = 0 ] ||
        fail "标签1 is not drawn in $face, which has the glyphs the UI font lacks ($missing)"
    if [ -n "${SCREENSHOT_TO:-}" ]; then screenshot_window "$SCREENSHOT_TO"; fi
}

case_installer() {
    local programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\FuelCalc'
    local folder
    [ "$FUELCALC_REGISTRY_VIEW" = 64 ] && folder='Program Files' || folder='Program Files (x86)'
    start_display
    # Output to a file, not to the test's: a Wine process the installer
    # leaves behind would hold the test's output open, and CTest waits for it.
    wine "$FUELCALC_INSTALLER" /S >>"$FIXTURE_TMP/wine.log" 2>&1 || fail "the installer failed"
    [ -f "$programs/百公里耗油计算器.lnk" ] || fail "no Start-menu shortcut"
    [ -f "$WINEPREFIX/drive_c/$folder/FuelCalc/fuelcalc.exe" ] || fail "no fuelcalc.exe in $folder"
    # What a signed installer installs is signed: the program, and the
    # uninstaller it wrote.
    if [ -n "${FUELCALC_SIGN_CERTIFICATE:-}" ]; then
        local installed
        for installed in fuelcalc.exe uninstall.exe; do
            osslsigncode verify -CAfile "$FUELCALC_SIGN_CERTIFICATE" \
                -in "$WINEPREFIX/drive_c/$folder/FuelCalc/$installed" >"$FIXTURE_TMP/verify.log" 2>&1 ||
                fail "the installed $installed is not signed: $(cat "$FIXTURE_TMP/verify.log")"
        done
    fi
    # reg.exe writes in the console's code page, 936 here.
    wine reg query "$key" /v DisplayName "/reg:$FUELCALC_REGISTRY_VIEW" 2>>"$FIXTURE_TMP/wine.log" |
        iconv -f GBK -t UTF-8 |
        grep -q 百公里耗油计算器 ||
        fail "not in Apps & Features"

    # Started from its shortcut, as from the Start menu.
    FUELCALC='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\百公里耗油计算器.lnk'
    command wine start /wait "$FUELCALC" >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err" &
    APP_PID=$!
    await_window 60 || fail "the installed calculator did not appear"
    wait_for 10 has_focus 编辑框2 || fail "编辑框2 did not get the focus"
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
    expect_box 编辑框5 8
    wmctrl -c '百公里耗油计算器'
    wait_for_exit

    # The uninstaller runs from a copy of itself and returns at once.
    wine "C:\\$folder\\FuelCalc\\uninstall.exe" /S >>"$FIXTURE_TMP/wine.log" 2>&1 ||
        fail "the uninstaller failed"
    wait_for 60 sh -c "[ ! -e '$WINEPREFIX/drive_c/$folder/FuelCalc' ]" ||
        fail "the program folder is still there"
    [ ! -e "$programs/百公里耗油计算器.lnk" ] || fail "the shortcut is still there"
    ! wine reg query "$key" "/reg:$FUELCALC_REGISTRY_VIEW" >/dev/null 2>&1 ||
        fail "still in Apps & Features"
}

"case_$CASE"
echo "ok: $CASE"
