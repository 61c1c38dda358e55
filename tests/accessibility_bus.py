#!/usr/bin/python3
"""The window as a screen reader finds it on the accessibility bus (AT-SPI): starts the real
program, lists every control with its role and name (and the label that names it), and checks
that the editor's boxes and every button are named. Then it listens to the bus as a screen
reader does (name changes, text changes, notifications and alerts that appear, announcements)
while it types a line with the keyboard, runs into a wall, asks "Var är lastbilen?" (F2) and
runs to the goal, and checks that the sentences were sent as text a screen reader speaks.

    dbus-run-session -- tests/accessibility_bus.py KURVLEK [WORKING_FOLDER]

Needs a display (xvfb-run), a session bus (dbus-run-session), at-spi2-core with
python3-pyatspi, and xdotool for the keys; exits 77 (skipped) when one of them is missing."""
import os
import shutil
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
if shutil.which('xdotool') is None:
    print('xdotool is not installed')
    sys.exit(77)
from gi.repository import GLib  # noqa: E402  (after the check for the bindings)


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


class Listener:
    """What a screen reader hears: every event of the kinds it speaks from, with the text it
    carries or, where it carries an object, the name that object has as the event comes."""

    EVENTS = ('object:property-change:accessible-name', 'object:property-change:accessible-description',
              'object:text-changed', 'object:state-changed:showing', 'object:state-changed:focused',
              'object:announcement')

    def __init__(self):
        self.events = []
        pyatspi.Registry.registerEventListener(self.heard, *self.EVENTS)

    def heard(self, event):
        try:
            role = event.source.getRoleName()
            name = event.source.name
            focused = event.source.getState().contains(pyatspi.STATE_FOCUSED)
        except Exception:
            role, name, focused = '?', '', False
        data = event.any_data
        self.events.append({'type': event.type, 'role': role, 'name': name, 'focused': focused,
                            'detail1': event.detail1,
                            'text': data if isinstance(data, str) else None,
                            'carries': type(data).__name__})

    def pump(self, seconds, until=None):
        context = GLib.MainContext.default()
        end = time.time() + seconds
        while time.time() < end:
            while context.pending():
                context.iteration(False)
            if until is not None and until():
                return True
            time.sleep(0.05)
        return False

    def spoken(self):
        """The texts a screen reader speaks of its own: a notification or an alert that starts
        showing (by its name), an announcement, a name change or inserted text on the focus."""
        out = []
        for e in self.events:
            kind = e['type']
            if kind.startswith('object:state-changed:showing') and e['detail1'] == 1 \
                    and e['role'] in ('notification', 'alert'):
                out.append(e['name'])
            elif kind.startswith('object:announcement') and e['text']:
                out.append(e['text'])
            elif kind.startswith('object:property-change:accessible-name') and e['focused']:
                out.append(e['text'] if e['text'] else e['name'])
            elif kind.startswith('object:text-changed:insert') and e['focused'] and e['text']:
                out.append(e['text'])
        return out

    def report(self, title):
        print(f'--- what the bus carried: {title}')
        for e in self.events:
            if e['type'].startswith('object:state-changed:focused') and not e['detail1']:
                continue
            print(f"  {e['type']:48} {e['role']:14} {e['name'][:70]!r:72} carries {e['carries']}"
                  + (f" {e['text'][:60]!r}" if e['text'] else ''))


def keys(display_window, *args):
    subprocess.run(['xdotool', 'windowfocus', '--sync', display_window], check=False)
    subprocess.run(['xdotool', 'key', '--delay', '60', *args], check=False)


def find(app, role, name=None, pred=None):
    for n in walk(app):
        try:
            if n.getRoleName() == role and (name is None or n.name == name) \
                    and (pred is None or pred(n)):
                return n
        except Exception:
            continue
    return None


def act(node):
    try:
        node.queryAction().doAction(0)
    except Exception as e:  # a run answers the bus only when it has ended
        if 'reply' not in str(e).lower():
            raise


def scenario(app):
    """Types a line, runs into a wall, asks where the truck is, runs to the goal."""
    failures = []
    window = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Kurvlek'],
                            capture_output=True, text=True).stdout.split()
    if not window:
        return ['the window cannot be found for the keys']
    window = window[0]
    listener = Listener()
    act(find(app, 'menu item', 'Bana1'))
    listener.pump(1.5)

    # "Kör framåt(3000)" with the keys: the command box, the value field, Enter.
    command = find(app, 'combo box', pred=lambda n: labelled_by(n) == 'Kommando')
    command.queryComponent().grabFocus()
    keys(window, 'Down')
    listener.pump(0.5)
    value = find(app, 'spin button', pred=lambda n: n.getState().contains(pyatspi.STATE_SHOWING))
    value.queryComponent().grabFocus()
    keys(window, 'ctrl+a', '3', '0', '0', '0', 'Return')
    listener.pump(0.5)
    run = find(app, 'push button', 'Kör kurvlek')
    listener.events.clear()
    act(run)
    crash = lambda: any('körde in i en vägg' in t for t in listener.spoken())
    if not listener.pump(30, crash):
        failures.append('the crash sentence was not sent as text a screen reader speaks')
    listener.report('a crash')
    print('heard:', listener.spoken())

    # "Var är lastbilen?" by its key.
    listener.events.clear()
    keys(window, 'F2')
    if not listener.pump(5, lambda: any(t.startswith('Lastbilen pekar') for t in listener.spoken())):
        failures.append('"Var är lastbilen?" was not heard')
    print('heard:', listener.spoken())

    # The line loaded back with Space, 520 for 3000 and "Uppdatera": the goal.
    # The list cannot be given the focus through the bus: Tab goes there, as a pupil's would.
    lines = find(app, 'list', 'Instruktionslista')
    for _ in range(20):
        if lines.getState().contains(pyatspi.STATE_FOCUSED):
            break
        keys(window, 'Tab')
        listener.pump(0.2)
    else:
        return failures + ['Tab does not reach the list']
    keys(window, 'space')
    listener.pump(0.5)
    value = find(app, 'spin button', pred=lambda n: n.getState().contains(pyatspi.STATE_SHOWING))
    value.queryComponent().grabFocus()
    keys(window, 'ctrl+a', '5', '2', '0')
    listener.pump(0.5)
    update = find(app, 'push button', 'Uppdatera')
    if update is None or not update.getState().contains(pyatspi.STATE_ENABLED):
        failures.append('Space on the line did not load it: "Uppdatera" is off')
        return failures
    act(update)
    listener.pump(0.5)
    listener.events.clear()
    act(find(app, 'push button', 'Kör kurvlek'))
    goal = lambda: any('av 3' in t and 'Grattis' in t for t in listener.spoken())
    if not listener.pump(30, goal):
        failures.append('the goal and its stars were not sent as text a screen reader speaks')
    listener.report('the goal')
    print('heard:', listener.spoken())
    stars = next((n for n in walk(app) if n.name.endswith(' av 3')), None)
    if stars is None:
        failures.append('the stars of the congratulations panel have no name')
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
        failures += scenario(app)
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
