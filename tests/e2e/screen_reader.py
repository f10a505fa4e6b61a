#!/usr/bin/python3
# The calculator as a screen reader sees it over the real AT-SPI bus: the
# window and all sixteen controls with their roles and names, the
# instructions read-only, and one whole calculation done through AT-SPI
# alone (texts set through EditableText, 计算 pressed through Action, the
# results read through Text and their descriptions).
# Run by cases.sh inside dbus-run-session with the program started.
import sys
import time

import pyatspi

INSTRUCTIONS = ('说明：油箱接近空箱时到一个好的加油站加满油，此时公里数清零（或记下此时的公里数），'
                '然后正常行驶，待行驶一定公里数后，到原加油站原枪再次加满燃油，记下现在的公里数。')

# (role, name) of every control, in the window's order; the result group's
# six come after it.
CONTROLS = [
    ('label', '油价(元/升)'), ('text', '油价(元/升)'),
    ('label', '加了多少钱油(元)'), ('text', '加了多少钱油(元)'),
    ('label', '行驶里程(公里)'), ('text', '行驶里程(公里)'),
    ('push button', '计算'), ('push button', '清空重算'),
    ('text', '说明'),
    ('panel', '计算结果'),
    ('label', '百公里油耗'), ('text', '百公里油耗'), ('label', '升/百公里'),
    ('label', '每公里耗费'), ('text', '每公里耗费'), ('label', '元/公里'),
]


# AT-SPI's names of roles that changed between releases (Debian 12 says
# "push button", Debian 13 "button"), each given here as Debian 12 says it.
ROLE_SPELLINGS = {'button': 'push button'}


def role(accessible):
    name = accessible.getRoleName()
    return ROLE_SPELLINGS.get(name, name)


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail(what)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'fuelcalc':
            return app
    return None


app = wait_for('the calculator is not on the accessibility bus', find_app)
window = wait_for('the calculator has no window', lambda: app.childCount and app[0])
if (role(window), window.name) != ('frame', '百公里耗油计算器'):
    fail('the window is %s %r' % (role(window), window.name))

# The controls: the window's children, with the group's inside it.
group = next((c for c in window if role(c) == 'panel'), None)
if group is None:
    fail('no result group')
controls = []
for child in window:
    controls.append(child)
    if child == group:
        controls.extend(group)
seen = [(role(c), c.name) for c in controls]
if seen != CONTROLS:
    fail('controls seen: %r' % seen)
by_name = {}
for control in controls:
    by_name.setdefault((role(control), control.name), control)

# The instructions: readable, not editable, in any way.
instructions = by_name[('text', '说明')]
states = instructions.getState()
if not states.contains(pyatspi.STATE_READ_ONLY) or states.contains(pyatspi.STATE_EDITABLE):
    fail('the instructions are not read-only: %s' % states.getStates())
text = instructions.queryText()
if text.getText(0, -1) != INSTRUCTIONS:
    fail('the instructions read %r' % text.getText(0, -1))
try:
    instructions.queryEditableText()
    fail('the instructions can be edited through EditableText')
except NotImplementedError:
    pass

# One whole calculation.
for name, value in (('油价(元/升)', '7.5'), ('加了多少钱油(元)', '300'), ('行驶里程(公里)', '900')):
    box = by_name[('text', name)]
    box.queryEditableText().setTextContents(value)
    wait_for('%s did not take %s' % (name, value), lambda: box.queryText().getText(0, -1) == value)
calculate = by_name[('push button', '计算')].queryAction()
if calculate.getName(0) not in ('press', 'click', 'Press'):
    fail('计算 offers %r' % calculate.getName(0))
calculate.doAction(0)
per_km = by_name[('text', '每公里耗费')]
per_100 = by_name[('text', '百公里油耗')]
wait_for('no cost per km shown', lambda: per_km.queryText().getText(0, -1) == '0.3333333333333333')
if per_100.queryText().getText(0, -1) != '4.444444444444444':
    fail('litres per 100 km read %r' % per_100.queryText().getText(0, -1))
wait_for('the cost per km is described as %r' % per_km.description,
         lambda: per_km.description == '0.3333333333333333 元/公里')
if per_100.description != '4.444444444444444 升/百公里':
    fail('litres per 100 km described as %r' % per_100.description)
print('ok: screen reader')
