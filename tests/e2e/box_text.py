#!/usr/bin/python3
# Prints the text of the calculator's box with the accessible name given, as
# a screen reader reads it over AT-SPI: how the input-method cases read a box
# back on Wayland, where the X clipboard does not reach. With --focused, the
# name of the box that has the focus (an empty line if none has). With
# --caret, where the text cursor is in the box, and the length of its text.
# Usage: box_text.py NAME | --focused | --caret NAME
import sys
import time

import pyatspi


def boxes(accessible):
    for child in accessible:
        if child is None:
            continue
        if child.getRoleName() == 'text':
            yield child
        yield from boxes(child)


def answer(app, wanted, caret):
    for box in boxes(app):
        if wanted == '--focused':
            if box.getState().contains(pyatspi.STATE_FOCUSED):
                return box.name
        elif box.name == wanted:
            text = box.queryText()
            if caret:
                return f'{text.caretOffset} {text.characterCount}'
            return text.getText(0, -1)
    return '' if wanted == '--focused' else None


caret = sys.argv[1] == '--caret'
wanted = sys.argv[-1]
deadline = time.time() + 10
while time.time() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'fuelcalc':
            text = answer(app, wanted, caret)
            if text is not None:
                print(text)
                sys.exit(0)
    time.sleep(0.1)
sys.exit('no box named ' + wanted + ' over AT-SPI')
