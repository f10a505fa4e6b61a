#!/usr/bin/python3
# Prints the text of the calculator's box with the accessible name given, as
# a screen reader reads it over AT-SPI: how the input-method cases read a box
# back on Wayland, where the X clipboard does not reach.
# Usage: box_text.py NAME
import sys
import time

import pyatspi


def find_box(accessible, name):
    for child in accessible:
        if child is None:
            continue
        if child.getRoleName() == 'text' and child.name == name:
            return child
        box = find_box(child, name)
        if box is not None:
            return box
    return None


deadline = time.time() + 10
while time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'fuelcalc':
            box = find_box(app, sys.argv[1])
            if box is not None:
                print(box.queryText().getText(0, -1))
                sys.exit(0)
    time.sleep(0.1)
sys.exit('no box named ' + sys.argv[1] + ' over AT-SPI')
