"""A blind player: the program under Xvfb with a session bus and the accessibility registry of
its own and the desktop's screen-reader flag on, read and driven through the accessibility
client library alone. Keyboard moves must send focus events naming the control, every turned
piece must have its face said through the window's notification, the clock must give its
seconds as a value, the settings lists must say which colour and level are chosen, the about
window must open and close through accessible presses, and a whole Easy game must be won to its new best time, a name typed into
the box and OK pressed, each press returning at once."""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, fail  # noqa: E402
from records import read_bestt  # noqa: E402
from spoken_words import NEW_BEST_MESSAGES  # noqa: E402

SKIPPED = 77  # ctest's mark of a test that cannot run here
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"

PLACE = re.compile(r"^row (\d), column (\d), (.*)$")


def skip_unless_client_present():
    missing = [p for p in ("dbus-daemon",) if not shutil.which(p)]
    missing += [p for p in (BUS_LAUNCHER, REGISTRY) if not os.access(p, os.X_OK)]
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401
    except (ImportError, ValueError) as e:
        missing.append(f"pyatspi ({e})")
    if missing:
        print("SKIPPED: the screen-reader test needs " + ", ".join(missing) +
              " (Debian's dbus, at-spi2-core and python3-pyatspi)", flush=True)
        sys.exit(SKIPPED)


class Bus:
    """A session bus of the test's own and the accessibility bus launched on it, with the
    screen-reader flag on, as a desktop with a screen reader running has them."""

    def __init__(self, env):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                                       env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = self.daemon.stdout.readline().strip()
        if not address:
            fail("the session bus did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        # In a process group of its own: the accessibility bus and the registry it starts go with it.
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env, start_new_session=True,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = env["DISPLAY"]
        from gi.repository import Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        end = time.time() + 10
        while True:
            try:
                session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                         GLib.Variant("b", True))),
                                  None, Gio.DBusCallFlags.NONE, 2000, None)
                break
            except GLib.Error as e:
                if time.time() > end:
                    fail(f"the accessibility bus did not start: {e.message}")
                time.sleep(0.2)

    def close(self):
        os.killpg(self.launcher.pid, signal.SIGKILL)
        self.launcher.wait()
        self.daemon.kill()
        self.daemon.wait()


class Reader:
    """What a screen reader hears: the events of the program, kept in order with the name and
    role of their source as they arrived."""

    KINDS = ("focus:", "object:state-changed:focused", "object:property-change:accessible-name",
             "object:property-change:accessible-value", "object:state-changed:showing",
             "object:state-changed:checked")

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi, self.context = pyatspi, GLib.MainContext.default()
        self.heard = []
        pyatspi.Registry.registerEventListener(self._hear, *self.KINDS)

    def _hear(self, event):
        try:
            name, role = event.source.name, event.source.getRoleName()
        except Exception:  # the source went away meanwhile
            name, role = "", ""
        self.heard.append((event.type, name, role, event.detail1))

    def pump(self, seconds=0.0):
        end = time.time() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.time() >= end:
                return
            time.sleep(0.01)

    def wait(self, what, timeout=5.0):
        """Pumps events until what() gives a true value, which it returns; None at the timeout."""
        end = time.time() + timeout
        while time.time() < end:
            self.pump()
            found = what()
            if found:
                return found
            time.sleep(0.02)
        return None

    def take(self):
        self.pump()
        heard, self.heard = self.heard, []
        return heard


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, showing=True):
    import pyatspi
    for acc in walk(root):
        if acc.getRoleName() != role or (name is not None and acc.name != name):
            continue
        if showing and not acc.getState().contains(pyatspi.STATE_SHOWING):
            continue
        return acc
    return None


def press(acc, what):
    """The accessible press of acc; it must return within a second."""
    started = time.time()
    ok = acc.queryAction().doAction(0)
    took = time.time() - started
    check(ok and took < 1.0, f"pressing {what} returns at once ({took:.3f} s)")


def main(program):
    skip_unless_client_present()
    s = Session(program)
    bus = None
    try:
        bus = Bus(s.env)
        import pyatspi
        reader = Reader()
        game, wx, wy = s.open_game()
        win = s.windows("^Halvora$")[0]

        def app():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and any(c is not None and (c.name or "").startswith("Halvora")
                                         for c in (a.getChildAtIndex(j) for j in range(a.childCount))):
                    return a
            return None

        halvora = reader.wait(app, 15.0)
        check(halvora is not None, "the game appears in the accessibility registry")
        frame = reader.wait(lambda: find(halvora, "frame", "Halvora, Title"))
        check(frame is not None, "its window is named after the title screen")

        # Keyboard moves: each sends a focus event naming the item the focus stands on.
        s.xdotool("windowfocus", "--sync", win, check_rc=False)
        s.xdotool("mousemove", 5, 5)
        reader.take()
        for key, name in (("Down", "Start"), ("Down", "Best Time"), ("Right", "About HLV"), ("Up", "Help")):
            s.xdotool("key", "--window", win, key)
            focused = reader.wait(lambda: [h for h in reader.heard if h[0] == "focus:"])
            check(focused and focused[-1][1] == name and focused[-1][2] == "push button",
                  f"{key} puts the focus on {name}: heard {focused[-1][1:3] if focused else 'nothing'}")
            reader.take()

        # The settings screen says which colour and level are chosen.
        press(find(halvora, "push button", "Option"), "Option")
        check(reader.wait(lambda: frame.name == "Halvora, Settings"), "Option opens the settings screen")
        chosen = lambda name: find(halvora, "radio button", name).getState().contains(pyatspi.STATE_CHECKED)  # noqa: E731
        check(chosen("Pink") and chosen("Easy"), "Pink and Easy are read as the chosen entries")
        check(not any(chosen(n) for n in ("Blue", "Yellow", "Gray", "Normal", "Hard", "Special")),
              "no other entry is read as chosen")
        marks = [a.name for a in walk(halvora) if a.name == ">"]
        check(not marks, f"the '>' beside the chosen entries is not read ({len(marks)} heard)")
        for entry, heading in (("Pink", "Background Color"), ("Normal", "Game Level")):
            group = find(halvora, "radio button", entry).parent
            check(group.name == heading and group.getRoleName() == "panel" and group.childCount == 4,
                  f"{entry} is one of the four entries of the group {heading!r}: "
                  f"read {group.getRoleName()} {group.name!r} of {group.childCount}")
        press(find(halvora, "push button", "Title"), "Title")
        check(reader.wait(lambda: frame.name == "Halvora, Title"), "Title goes back to the title screen")

        # The about window opens after the press has returned, and its OK closes it.
        before = [h[1] for h in reader.take() if h[0] == "focus:"]
        press(find(halvora, "push button", "Version information"), "Version information")
        about = reader.wait(lambda: find(halvora, "dialog", "Version information")
                            or find(halvora, "window", "Version information"))
        check(about is not None, "the version information window opens")
        check(reader.wait(lambda: any(h[0] == "focus:" and h[1] == "OK" for h in reader.heard)),
              "the focus is heard on its OK")
        ok = find(about, "push button", "OK")
        check(ok is not None and "Press" in [ok.queryAction().getName(i) for i in range(ok.queryAction().nActions)],
              "its OK is a button with a Press action")
        press(ok, "OK in the about window")
        check(reader.wait(lambda: find(halvora, "dialog", "Version information") is None
                          and find(halvora, "window", "Version information") is None),
              "OK closes the version information window")
        if before:
            check(reader.wait(lambda: any(h[0] == "focus:" and h[1] == before[-1] for h in reader.heard)),
                  f"the focus is heard again where it was, on {before[-1]}")

        # A whole Easy game. On the board the focus goes from piece to piece, named by place.
        press(find(halvora, "push button", "Start"), "Start")
        check(reader.wait(lambda: frame.name == "Halvora, Game"), "Start opens the play screen")
        s.xdotool("windowfocus", "--sync", win, check_rc=False)
        for key, name in (("Right", "row 1, column 1, face down"), ("Right", "row 1, column 2, face down"),
                          ("Down", "row 2, column 2, face down")):
            reader.take()
            s.xdotool("key", "--window", win, key)
            focused = reader.wait(lambda: [h for h in reader.heard if h[0] == "focus:"])
            check(focused and focused[-1][1] == name, f"{key} on the board puts the focus on {name}: "
                  f"heard {focused[-1][1] if focused else 'nothing'}")
        board, walked = {}, []
        for acc in walk(frame):
            m = PLACE.match(acc.name or "") if acc.getRoleName() == "push button" else None
            if m and acc.getState().contains(pyatspi.STATE_SHOWING):
                board[(int(m.group(1)), int(m.group(2)))] = acc
                walked.append((int(m.group(1)), int(m.group(2))))
        check(walked == [(r, c) for r in range(1, 5) for c in range(1, 5)],
              "sixteen pieces named by their places, rows 1-4 and columns 1-4, met in reading order")
        check(all(PLACE.match(a.name).group(3) == "face down" for a in board.values()), "every piece face down")
        # The clock, in the time panel read as the status bar, is named with its seconds.
        panel = find(halvora, "status bar", "Times")
        check(panel is not None, "the time panel is a status bar named Times")
        clock = next((a for a in walk(panel) if a.getRoleName() == "label" and a.name.startswith("Time: ")
                      and "Value" in a.get_interfaces()), None)
        check(clock is not None and clock.name == "Time: 0 seconds", "the clock is a label named Time: 0 seconds with a value")

        known, done = {}, set()
        turns = 0

        def turn(place):
            """Presses the piece at place and returns the face it announces."""
            nonlocal turns
            reader.take()
            press(board[place], f"the piece at {place}")
            prefix = f"row {place[0]}, column {place[1]}, "
            # The face is said through the window's notification as it shows, with what the turn did.
            faces = lambda: [h[1][len(prefix):] for h in reader.heard  # noqa: E731
                             if h[0] == "object:state-changed:showing" and h[2] == "notification"
                             and h[1].startswith(prefix)]
            face = reader.wait(faces)
            if not face:
                fail(f"the piece at {place} announced no face")
            turns += 1
            said = face[-1].split(". ")[0]  # the end of the game may follow
            return said.removesuffix(", no match").removesuffix(", pair found")

        def settle(places, ending):
            check(reader.wait(lambda: all(PLACE.match(board[p].name).group(3).endswith(ending) for p in places)),
                  f"{places} read as {ending!r}")

        clock_read = False
        while len(done) < 16:
            pair = next(((a, b) for a in known for b in known if a < b and known[a] == known[b]), None)
            if pair:
                for p in pair:
                    turn(p)
                settle(pair, "out of play")
                done.update(pair)
                for p in pair:
                    known.pop(p)
                continue
            first = next(p for p in sorted(board) if p not in known and p not in done)
            face = turn(first)
            known[first] = face
            if not clock_read:
                # The clock runs from the first piece: its seconds are read twice, a second apart.
                before = clock.queryValue().currentValue
                text_before = clock.queryText().getText(0, -1)
                def read_on():
                    value = clock.queryValue().currentValue
                    return (value >= before + 1 and clock.queryText().getText(0, -1) == str(int(value))
                            and clock.name.startswith(f"Time: {int(value)} second"))

                reader.wait(read_on)
                after = clock.queryValue().currentValue
                check(after >= before + 1 and clock.queryText().getText(0, -1) == str(int(after))
                      and text_before == str(int(before)) and clock.name.startswith(f"Time: {int(after)} second"),
                      f"the clock's value and text read {before:.0f} then {after:.0f} a second later")
                clock_read = True
            partner = next((p for p in known if p != first and known[p] == face), None)
            second = partner or next(p for p in sorted(board) if p not in known and p not in done)
            known[second] = turn(second)
            if known[first] == known[second]:
                settle((first, second), "out of play")
                done.update((first, second))
                known.pop(first)
                known.pop(second)
            else:
                settle((first, second), "face down")
        print(f"ok: all eight pairs found through accessible presses in {turns} turns", flush=True)

        # The new best time is announced, then the name box takes a name and OK keeps it.
        alerts = reader.wait(lambda: {h[1] for h in reader.heard
                                      if h[0] == "object:state-changed:showing" and h[2] == "alert" and h[3] == 1}
                             >= set(NEW_BEST_MESSAGES))
        check(alerts, "BEST TIME !! and Congratulations ! are announced as they show")
        entry = "Halvora, New best time, enter your name"
        check(reader.wait(lambda: frame.name == entry, 15.0), "record entry follows, named so")
        box = reader.wait(lambda: find(halvora, "text"))
        check(box is not None, "the name box is there to type in")
        # Text set this way skips the box's own check: the controls and the override in it
        # never reach the stored name.
        box.queryEditableText().setTextContents("Re\x01\x1b\u202eader")
        reader.take()
        press(find(halvora, "push button", "OK"), "OK")
        check(reader.wait(lambda: frame.name == "Halvora, Game"), "OK goes back to the board")
        # The messages stay up with the board until the next game, but are not alerts again:
        # the reader listens a while for any.
        reader.pump(1.0)
        again = [h[1] for h in reader.heard if h[0] == "object:state-changed:showing" and h[2] == "alert"]
        check(not again, f"the messages are not announced again with the board ({again})")
        best = read_bestt(s.folder)
        check(best is not None and 0 <= best[0] < 999, f"the new best time is stored ({best and best[0]} s)")
        with open(os.path.join(s.folder, "bestn.dat"), "rb") as f:
            check(f.read().startswith(b'"Reader"'), "the typed name is stored as the Easy holder, without its controls")
        check(game.poll() is None, "the game still runs")
    finally:
        s.close()
        if bus:
            bus.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
