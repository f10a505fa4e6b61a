# Sourced by the Linux and the Windows end-to-end cases: the cases that read
# the same for both programs. Each program's cases.sh says how to start it
# and how to read a box (expect_box).

INSTRUCTIONS='说明：油箱接近空箱时到一个好的加油站加满油，此时公里数清零（或记下此时的公里数），然后正常行驶，待行驶一定公里数后，到原加油站原枪再次加满燃油，记下现在的公里数。'

# Clear after a calculation empties the five boxes and keeps the instructions.
clear_after_calculate() {
    start_display
    start_app
    calculate 7.5 300 500
    expect_box 编辑框6 0.6
    click 按钮2
    local box
    for box in 编辑框2 编辑框3 编辑框4 编辑框5 编辑框6; do
        expect_box "$box" ''
    done
    expect_box 编辑框1 "$INSTRUCTIONS"
}

# Divisions by zero: ∞, and 无效 for zero by zero.
divide_by_zero() {
    calculate 7.5 300 0
    expect_box 编辑框6 ∞
    expect_box 编辑框5 ∞
    click 按钮2
    calculate 7.5 0 0
    expect_box 编辑框6 无效
    expect_box 编辑框5 无效
}

# A division by zero shows ∞, zero by zero 无效, and signs carry through.
case_infinity_and_invalid() {
    start_display
    start_app
    divide_by_zero
    click 按钮2
    calculate 0 -300 500
    expect_box 编辑框6 -0.6
    expect_box 编辑框5 -∞
}

case_close() {
    start_display
    start_app
    type_text 7.5
    wmctrl -c '百公里耗油计算器'
    wait_for_exit
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the window manager closed it"
}

# Where each result box is in the window's client area: left top width height.
declare -A BOX_RECT=([编辑框5]="296 128 64 32" [编辑框6]="296 168 64 32")

# A picture of a box as the window shows it now (at the window's
# CONTROL_SCALE).
crop_box() { # BOX FILE
    local x y left top width height
    read -r x y _ <<<"$(client_geometry)"
    read -r left top width height <<<"$(awk -v s="$CONTROL_SCALE" '{
        for (i = 1; i <= NF; i++) printf "%d ", $i * s + 0.5 }' <<<"${BOX_RECT[$1]}")"
    import -window root -crop "${width}x${height}+$((x + left))+$((y + top))" +repage \
        "$FIXTURE_TMP/crop.png" || fail "no screenshot"
    convert "$FIXTURE_TMP/crop.png" -strip "PNG24:$2"
}

# How many pixels two pictures differ in.
pixels_apart() { # FILE FILE
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Puts TEXT into a box as the user would: select all, type.
retype() { # BOX TEXT
    click "$1"
    key ctrl+a
    type_text "$2"
}

# Once 2 元 over 3 公里 at 7.5 元/升 is calculated, each result box shows
# ROUNDED_PER_100 or ROUNDED_PER_KM: exactly as the box draws that figure
# typed in. Leaves the boxes with those figures typed in.
expect_rounded_figures() {
    xdotool mousemove --window "$WID" 0 0 # no tool tip over a box
    sleep 0.5 # drawn
    crop_box 编辑框5 "$FIXTURE_TMP/per100.png"
    crop_box 编辑框6 "$FIXTURE_TMP/perKm.png"

    retype 编辑框5 "$ROUNDED_PER_100"
    retype 编辑框6 "$ROUNDED_PER_KM"
    click 编辑框2
    xdotool mousemove --window "$WID" 0 0
    sleep 0.5
    crop_box 编辑框5 "$FIXTURE_TMP/typed100.png"
    crop_box 编辑框6 "$FIXTURE_TMP/typedKm.png"
    [ "$(pixels_apart "$FIXTURE_TMP/per100.png" "$FIXTURE_TMP/typed100.png")" = 0 ] ||
        fail "编辑框5 does not show $ROUNDED_PER_100"
    [ "$(pixels_apart "$FIXTURE_TMP/perKm.png" "$FIXTURE_TMP/typedKm.png")" = 0 ] ||
        fail "编辑框6 does not show $ROUNDED_PER_KM"
}

# 2 元 over 3 公里 at 7.5 元/升. The result boxes are too narrow for the whole
# figures: each shows its figure rounded to what fits, drawn as the box draws
# that text when it is typed in; copying still gives the exact figures; Tab
# into a box shows its exact figure from the start. ROUNDED_PER_100 and
# ROUNDED_PER_KM, set by each program's cases, are what fits in its face.
case_rounded() {
    start_display
    start_app
    calculate 7.5 2 3
    expect_rounded_figures

    click 按钮1
    expect_box 编辑框6 0.6666666666666666
    expect_box 编辑框5 8.888888888888888

    # Tab into 编辑框6 selects its figure and shows it from the start: as the
    # exact figure typed in and selected back to its start with Shift+Home
    # (the caret, which blinks, may differ).
    click 按钮1
    click 编辑框5
    key Tab
    xdotool mousemove --window "$WID" 0 0 # no tool tip over the box
    sleep 0.5
    crop_box 编辑框6 "$FIXTURE_TMP/focused.png"
    retype 编辑框6 0.6666666666666666
    key shift+Home
    xdotool mousemove --window "$WID" 0 0
    sleep 0.5
    crop_box 编辑框6 "$FIXTURE_TMP/start.png"
    local apart
    apart=$(pixels_apart "$FIXTURE_TMP/focused.png" "$FIXTURE_TMP/start.png")
    [ "$apart" -lt 80 ] || fail "编辑框6 with the focus does not show its figure's start ($apart pixels apart)"

    # What the user typed is shown as typed, not rounded, once the focus
    # has left.
    click 编辑框2
    xdotool mousemove --window "$WID" 0 0
    sleep 0.5
    crop_box 编辑框6 "$FIXTURE_TMP/typed.png"
    [ "$(pixels_apart "$FIXTURE_TMP/perKm.png" "$FIXTURE_TMP/typed.png")" != 0 ] ||
        fail "the figure typed into 编辑框6 is shown rounded"
}
