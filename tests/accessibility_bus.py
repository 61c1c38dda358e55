#!/usr/bin/python3
"""The window as a screen reader finds it on the accessibility bus (AT-SPI): starts the real
program, lists every control with its role and name (and the label that names it), and checks
that the editor's boxes and every button are named.

    dbus-run-session -- tests/accessibility_bus.py KURVLEK [WORKING_FOLDER]

Needs a display (xvfb-run), a session bus (dbus-run-session) and at-spi2-core with
python3-pyatspi; exits 77 (skipped) when the bindings or the bus launcher are missing."""
import os
import subprocess
import sys
import time

LAUNCHER = '/usr/libexec/at-spi-bus-launcher'

try:
    import pyatspi
except ImportError:
    print('python3-pyatspi is not installed')
    sys.exit(77)
if not os.path.exists(LAUNCHER) or 'DBUS_SESSION_BUS_ADDRESS' not in os.environ:
    print('no accessibility bus launcher or no session bus')
    sys.exit(77)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def labelled_by(node):
    """The name a screen reader gives a control through its labelled-by relation."""
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
    except Exception:
        pass
    return ''


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ''


def about_box(app):
    """Opens "Om Kurvlek" from the menu; its text must be readable on the bus."""
    item = next((n for n in walk(app) if n.getRoleName() == 'menu item' and n.name == 'Om Kurvlek'),
                None)
    if item is None:
        return ['no menu item "Om Kurvlek"']
    try:
        item.queryAction().doAction(0)
    except Exception as e:  # the box is modal: the answer comes only when it closes
        if 'reply' not in str(e).lower():
            raise
    for _ in range(20):
        time.sleep(0.5)
        dialog = next((n for n in walk(app) if n.getRoleName() == 'dialog' and n.name == 'Om Kurvlek'),
                      None)
        if dialog is not None:
            break
    else:
        return ['the about box did not appear on the bus']
    texts = [text_of(n) for n in walk(dialog) if n.getRoleName() == 'text']
    print('about box:', dialog.description)
    failures = []
    if not any('Kurvlek är ett program för att träna' in t for t in texts):
        failures.append(f'the about box text cannot be read: {texts}')
    close = next((n for n in walk(dialog) if n.getRoleName() == 'push button' and n.name == 'Stäng'),
                 None)
    if close is not None:
        try:
            close.queryAction().doAction(0)
        except Exception:
            pass
    return failures


def main():
    exe = sys.argv[1]
    cwd = sys.argv[2] if len(sys.argv) > 2 else os.getcwd()
    bus = subprocess.Popen([LAUNCHER, '--launch-immediately'],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_ACCESSIBILITY='1',
               QT_QPA_PLATFORM='xcb')
    app = None
    program = subprocess.Popen([exe], cwd=cwd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        for _ in range(60):
            time.sleep(0.5)
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                candidate = desktop.getChildAtIndex(i)
                if candidate is not None and any(n.getRoleName() == 'frame' and n.name == 'Kurvlek'
                                                 for n in walk(candidate, 38)):
                    app = candidate
            if app is not None or program.poll() is not None:
                break
        if app is None:
            print('the window did not appear on the accessibility bus')
            print(program.stderr.read().decode(errors='replace') if program.poll() is not None else '')
            return 1

        failures = []
        combos = []
        for node in walk(app):
            try:
                role, name = node.getRoleName(), node.name
                showing = node.getState().contains(pyatspi.STATE_SHOWING)
            except Exception:
                continue
            label = labelled_by(node)
            print(f'{role:14} | {name!r:40} | {label!r}' + ('' if showing else ' (hidden)'))
            if role == 'combo box':
                combos.append((name, label))
            if showing and role in ('push button', 'menu item', 'check menu item') and not name.strip():
                failures.append(f'a {role} without a name')
            if showing and role in ('spin button', 'list', 'text') and not (name or label):
                failures.append(f'a {role} without a name')
        failures += about_box(app)
        labels = sorted(label for _, label in combos)
        if labels != ['Kommando', 'Vinkel i grader']:
            failures.append(f'the combo boxes are named {labels}, not Kommando and Vinkel i grader')
        for failure in failures:
            print('FAIL:', failure)
        return 1 if failures else 0
    finally:
        program.terminate()
        try:
            program.wait(timeout=5)
        except subprocess.TimeoutExpired:
            program.kill()
        bus.terminate()
        try:
            bus.wait(timeout=5)
        except subprocess.TimeoutExpired:
            bus.kill()


if __name__ == '__main__':
    sys.exit(main())
