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

case_close() {
    start_display
    start_app
    type_text 7.5
    wmctrl -c '百公里耗油计算器'
    wait_for_exit
    [ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after the window manager closed it"
}
