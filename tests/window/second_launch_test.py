"""A second launch as a player meets it: ten copies started at once give one window; a click on
the launcher while the window is minimised or covered by another program's window brings it
forward, restored, on top and with the focus; the copy that was launched ends with exit code 0
and leaves the records alone. With a window manager and without one."""

import os
import re
import subprocess
import sys
import threading
import time

from Xlib import X, Xatom, display

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon, fail, holds_for  # noqa: E402


class RootMessages:
    """Every client message sent to the root window, as the window manager and a launcher's
    start-up watcher receive them."""

    def __init__(self, env):
        self.d = display.Display(env["DISPLAY"])
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.PropertyChangeMask | X.SubstructureNotifyMask)
        self.d.sync()
        self.got = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                e = self.d.next_event()
            except Exception:  # the server has gone at the end of the session
                return
            if e.type == X.ClientMessage:
                fmt, data = e.data
                with self.lock:
                    self.got.append((self.d.get_atom_name(e.client_type), e.window.id, fmt, bytes(data)
                                     if fmt == 8 else list(data)))

    def take(self):
        with self.lock:
            got, self.got = self.got, []
        return got

    def seen(self):
        """What has come since the last take, which stays for the next."""
        with self.lock:
            return list(self.got)


def server_time(env):
    """The X server's time now, from a property change on a window of the test's own."""
    d = display.Display(env["DISPLAY"])
    w = d.screen().root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent, X.InputOnly,
                                      event_mask=X.PropertyChangeMask)
    w.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"", X.PropModeAppend)
    d.flush()
    while True:
        e = d.next_event()
        if e.type == X.PropertyNotify:
            d.close()
            return e.time


def records(folder):
    out = {}
    for name in ("bestt.dat", "bestn.dat"):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            out[name] = (f.read(), os.stat(path).st_mtime_ns)
    return out


def map_state(s, win):
    out = subprocess.run(["xwininfo", "-id", win], env=s.env, capture_output=True, text=True).stdout
    return next(line.split(":")[1].strip() for line in out.splitlines() if "Map State" in line)


def on_top(s, win):
    """Whether the game's window is the topmost one over the middle of the game, by the server's
    stacking order (xwininfo lists the top first; a window manager's frame holds its window)."""
    gx, gy, gw, gh = s.geometry(win)
    cx, cy = gx + gw // 2, gy + gh // 2
    out = subprocess.run(["xwininfo", "-root", "-children"], env=s.env, capture_output=True, text=True).stdout
    for line in out.splitlines():
        line = line.strip()
        if not line.startswith("0x"):
            continue
        wid = line.split()[0]
        w, h, x, y = map(int, re.search(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", line.split()[-2]).groups())
        if not (x <= cx < x + w and y <= cy < y + h) or map_state(s, wid) != "IsViewable":
            continue
        if int(wid, 16) == int(win):
            return True
        tree = subprocess.run(["xwininfo", "-id", wid, "-tree"], env=s.env, capture_output=True, text=True).stdout
        return hex(int(win)) in tree
    return False


def launch(s, label, startup_id=None):
    """A click on the launcher: one more copy, which must end at once with exit code 0."""
    env = dict(s.env)
    if startup_id:
        env["DESKTOP_STARTUP_ID"] = startup_id
    proc = subprocess.Popen([s.program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        out, _ = proc.communicate(timeout=15)
    except subprocess.TimeoutExpired:
        proc.kill()
        fail(f"{label}: the launched copy does not end")
    check(proc.returncode == 0 and not out.strip(), f"{label}: the launched copy ends silently with exit code 0")


def cover(s, wx, wy):
    """Another program's window over the game, clicked by the player so that it has the focus."""
    other = subprocess.Popen(["xmessage", "-geometry", f"500x380+{wx - 40}+{wy - 30}", "another program"],
                             env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    s.wait_window("^xmessage$")
    s.click(wx + 200, wy + 150)
    return other


def run(program, window_manager):
    label = "with a window manager" if window_manager else "without a window manager"
    s = Session(program, window_manager=window_manager)
    try:
        # Ten copies started at once: one window, nine copies that end at once. Xvfb now and then
        # turns away one of ten clients that connect in the same instant; such a copy never
        # reached the game's code and is left out of the count.
        copies = [s.start() for _ in range(10)]
        win = s.wait_window("^Halvora$")
        end = time.time() + 15
        while time.time() < end and sum(p.poll() is not None for p in copies) < 9:
            time.sleep(0.1)
        unreached = [p for p in copies if p.poll() is not None and "cannot open the display" in s.output(p)]
        if unreached:
            print(f"note: {len(unreached)} of the ten copies could not connect to the X server", flush=True)
        copies = [p for p in copies if p not in unreached]
        ended = [p for p in copies if p.poll() is not None]
        check(len(copies) >= 8 and len(ended) == len(copies) - 1 and all(p.returncode == 0 for p in ended),
              f"{label}: of ten copies started at once all but one end with exit code 0 ({len(ended)} of {len(copies)})")
        check(holds_for(lambda: len(s.windows("^Halvora$")) == 1, 0.5), f"{label}: and one window is up")
        wx, wy, _, _ = s.geometry(win)
        before = records(s.folder)
        watch = RootMessages(s.env)

        if window_manager:
            s.click(wx + 376 + 8, wy + 4 + 8)  # "_"
            check_soon(lambda: map_state(s, win) != "IsViewable", f"{label}: the minimise button takes the window off the screen")
            launch(s, f"{label}, minimised")
            check_soon(lambda: map_state(s, win) == "IsViewable", f"{label}: a second launch restores the minimised window")
            check_soon(lambda: s.xdotool("getactivewindow") == win, f"{label}: and gives it the focus")
            check(s.geometry(win) == (wx, wy, 417, 299), f"{label}: at its place and size")

        other = cover(s, wx, wy)
        check_soon(lambda: not on_top(s, win), f"{label}: another program's window covers the game")
        if window_manager:  # the click gave the other program the focus
            check_soon(lambda: s.xdotool("getactivewindow") != win, f"{label}: and has the focus")
        watch.take()
        stamp = server_time(s.env)
        startup_id = f"launcher-{os.getpid()}-0_TIME{stamp}"
        launch(s, f"{label}, covered", startup_id)
        check_soon(lambda: on_top(s, win), f"{label}: a second launch puts the game on top")
        focus = lambda: s.xdotool("getactivewindow") if window_manager else s.xdotool("getwindowfocus")  # noqa: E731
        check_soon(lambda: focus() == win, f"{label}: with the focus ({focus()}, the game is {win})")
        def startup_text(messages):
            return b"".join(m[3] for m in messages if m[0] in ("_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"))

        # A start-up message ends with a zero byte; its parts come one client message each.
        check_soon(lambda: b"\0" in startup_text(watch.seen()), f"{label}: the launcher hears from the game")
        messages = watch.take()
        activations = [m for m in messages if m[0] == "_NET_ACTIVE_WINDOW" and m[1] == int(win)]
        check(any(m[3][0] == 1 and m[3][1] == stamp for m in activations),
              f"{label}: the activation carries the time of the launcher's click ({activations})")
        text = startup_text(messages)
        check(text.split(b"\0")[0] == b"remove: ID=" + startup_id.encode(),
              f"{label}: and the launcher hears that its start is over ({text!r})")
        s.shot().save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), f"forward-{int(window_manager)}.png"))
        other.kill()
        other.wait()
        # A window search that meets the other program's window as it goes finds nothing.
        s.wait_gone("^xmessage$")

        check(records(s.folder) == before, f"{label}: the launched copies left the records alone")
        check_soon(lambda: len(s.windows("^Halvora$")) == 1, f"{label}: still one window ({s.windows('^Halvora$')})")
    finally:
        s.close()


def main(program):
    run(program, window_manager=True)
    run(program, window_manager=False)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
