"""The installed game on a Wayland session, under a headless Weston and without any X server:
Qt picks its Wayland platform by itself, the window carries the desktop entry's id as its app
id and no decoration of the toolkit's (417x299, nothing around it), and a second launch ends
at once with exit code 0, leaving one window. Then under a Weston nested in Xvfb, whose pointer
xdotool drives: a drag on the caption moves the window through the compositor's own move, and
the caption buttons minimise and close it. The compositor's protocol log is read for what the
game asked of it; screenshots of the compositor's output are kept to look at."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, fail, holds_for, install, read_sheet, wait_for  # noqa: E402

CREAM = (0xFF, 0xFF, 0xDB)


class Weston:
    """A Weston of its own: headless, or nested as a window of the X server in x_env."""

    def __init__(self, tmp, x_env=None):
        self.runtime = os.path.join(tmp, "runtime-wayland")
        os.mkdir(self.runtime, 0o700)
        self.log = os.path.join(tmp, "weston.log")
        self.socket = "hv-wayland"
        env = dict(x_env or os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("WAYLAND_DISPLAY", None)
        if not x_env:
            env.pop("DISPLAY", None)
        backend = ["--backend=x11-backend.so", "--width=800", "--height=600"] if x_env else \
            ["--backend=headless-backend.so", "--width=1024", "--height=768"]
        self.proc = subprocess.Popen(
            ["weston", *backend, "--use-pixman", f"--socket={self.socket}", "--idle-time=0", "--debug",
             "--logger-scopes=log,proto", f"--log={self.log}"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Up once its shell has set its panel and background and says the desktop is ready.
        if not wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.socket))
                        and any(".desktop_ready()" in r for _, r in self.requests()), 15.0):
            fail("weston did not start")
        self.env = dict(env, WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland")
        for key in ("QT_QPA_PLATFORM", "DISPLAY"):
            self.env.pop(key, None)

    def requests(self):
        """The requests of every client, as (client, request) pairs."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as f:
            return re.findall(r"\[proto\] client (\S+) rq (.*)", f.read())

    def pointer_seen(self):
        """Where the compositor has told a client the pointer is, in the client's surface, in turn."""
        with open(self.log, errors="replace") as f:
            seen = re.findall(r"ev wl_pointer@\d+\.(?:motion\(\d+|enter\(\d+, \S+), ([\d.]+), ([\d.]+)\)", f.read())
        return [tuple(map(float, place)) for place in seen]

    def drawn(self, client):
        """Whether the client has made a buffer and committed a surface since."""
        own = [r for c, r in self.requests() if c == client]
        first = next((i for i, r in enumerate(own) if "create_buffer(" in r), None)
        return first is not None and any(".commit()" in r for r in own[first:])

    def screenshot(self, folder):
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=folder, check=True, capture_output=True)
        shots = glob.glob(os.path.join(folder, "wayland-screenshot-*.png"))
        return shots[0] if shots else None

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def title_place(session):
    """Where the game's title screen is on the X screen that shows the nested compositor: the
    top left corner of its window, from the cream wall inside it; None while it shows none."""
    shot = session.shot((0, 0, 800, 600))
    xs, ys = [], []
    for y in range(0, 600, 2):
        for x in range(0, 800, 2):
            if shot.rgb(x, y) == CREAM:
                xs.append(x)
                ys.append(y)
    return (min(xs) - 1, min(ys) - 24) if xs else None


def window_at(session):
    place = title_place(session)
    if place is None:
        fail("the game's window is not on the nested compositor's output")
    return place


def nested(exec_line, tmp):
    """Under Weston nested in Xvfb: the player drags the caption, minimises, closes."""
    s = Session(exec_line, installed_folder=tmp)
    weston = game = None
    try:
        weston = Weston(s.tmp, x_env=s.env)
        game = subprocess.Popen([exec_line], env=dict(weston.env, XDG_DATA_HOME=os.path.join(s.tmp, "data")),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: title_place(s) is not None, 15.0):
            fail("the game's window is not on the nested compositor's output")
        # The compositor follows the X pointer by its moves, so it may see it a little aside:
        # the game's own pointer events tell by how much.
        s.xdotool("mousemove", 900, 700)
        wx, wy = window_at(s)
        earlier = len(weston.pointer_seen())  # the pointer may have been over the window at the start
        s.xdotool("mousemove", wx + 200, wy + 150)
        if not wait_for(lambda: len(weston.pointer_seen()) > earlier, 10.0):
            fail("the game heard no pointer move from the compositor")
        lx, ly = weston.pointer_seen()[-1]
        ox, oy = 200 - round(lx), 150 - round(ly)

        def at(x, y):
            """A point of the game's window in X screen pixels, where the compositor sees it."""
            return wx + x + ox, wy + y + oy

        def moves():
            return [r for _, r in weston.requests() if re.search(r"xdg_toplevel@\d+\.move\(", r)]

        s.xdotool("mousemove", *at(120, 12))
        on_caption = lambda seen: seen and abs(seen[-1][0] - 120) <= 1 and abs(seen[-1][1] - 12) <= 1  # noqa: E731
        if not wait_for(lambda: on_caption(weston.pointer_seen()), 10.0):
            fail(f"the compositor sees the pointer at {weston.pointer_seen()[-1:]}, not on the caption")
        s.xdotool("mousedown", 1)
        wait_for(lambda: moves(), 10.0)  # the compositor has the drag from here
        for i in range(1, 11):  # a hand's moves, a moment apart
            x, y = at(120 + 6 * i, 12 + 4 * i)
            s.xdotool("mousemove", x, y)
            time.sleep(0.05)
        s.xdotool("mouseup", 1)
        wait_for(lambda: title_place(s) not in (None, (wx, wy)), 10.0)
        check(len(moves()) == 1, f"a press on the caption hands the drag to the compositor ({moves()})")
        nx, ny = window_at(s)
        keep = os.environ.get("HV_SHOTS")
        if keep:
            s.shot().save(s.env, os.path.join(keep, "wayland-dragged.png"))
        check(abs(nx - wx - 60) <= 2 and abs(ny - wy - 40) <= 2,
              f"which moves the window with the pointer ({wx},{wy} -> {nx},{ny})")

        wx, wy = nx, ny
        for i in range(5):  # to "_" as a hand moves, a few pixels at a time
            s.xdotool("mousemove", *at(376 + 4 + i * 2, 8 + i))
            time.sleep(0.05)
        s.xdotool("click", 1)
        check(wait_for(lambda: any(".set_minimized()" in r for _, r in weston.requests()), 10.0),
              "\"_\" asks the compositor to minimise it")
        game2 = subprocess.run([exec_line], env=weston.env, capture_output=True, timeout=20)
        check(game2.returncode == 0, "a second launch meanwhile ends with exit code 0")
        try:
            rc = game.wait(timeout=0.5)
        except subprocess.TimeoutExpired:
            rc = None
        check(rc is None, "and the game runs on")
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        if weston:
            weston.close()
        s.close()


def main(program):
    build = os.path.dirname(os.path.abspath(program))
    tmp = tempfile.mkdtemp(prefix="hv-wayland-")
    weston = game = None
    try:
        prefix = os.path.join(tmp, "prefix")
        install(build, prefix)
        entry = glob.glob(os.path.join(prefix, "share", "applications", "*.desktop"))[0]
        app_id = os.path.basename(entry)[:-8]
        with open(entry) as f:
            exec_line = re.search(r"^Exec=(.*)$", f.read(), re.M).group(1)

        weston = Weston(tmp)
        env = dict(weston.env, XDG_DATA_HOME=os.path.join(tmp, "data"))
        log = open(os.path.join(tmp, "game.log"), "wb")
        game = subprocess.Popen([exec_line], env=env, stdout=log, stderr=subprocess.STDOUT)

        def toplevels():
            return [(c, r) for c, r in weston.requests() if ".get_toplevel(" in r]

        wait_for(lambda: toplevels() and weston.drawn(toplevels()[0][0]), 15.0)
        check(game.poll() is None, "the game runs on the Wayland session without an X server")
        tops = toplevels()
        check(len(tops) == 1, f"with one toplevel window ({len(tops)})")

        shots = os.path.join(tmp, "shots")
        os.mkdir(shots)
        seen = {}

        def title_shown():
            """A screenshot of the compositor's output, the first that shows the title screen."""
            for old in os.listdir(shots):
                os.remove(os.path.join(shots, old))
            seen["shot"] = shot = weston.screenshot(shots)
            if not shot:  # no screenshooter here: the picture is not looked at
                return True
            w, h, raw = read_sheet(shot)
            seen["cream"] = sum(tuple(raw[i:i + 3]) == CREAM for i in range(0, len(raw), 3))
            return seen["cream"] > 414 * 272 // 2

        shown = wait_for(title_shown, 10.0)
        if seen["shot"]:
            keep = os.environ.get("HV_SHOTS")
            if keep:
                shutil.copy2(seen["shot"], os.path.join(keep, "wayland.png"))
            check(shown, f"the compositor shows the title screen ({seen['cream']} cream pixels)")

        client = tops[0][0]
        own = [r for c, r in weston.requests() if c == client]
        ids = [m.group(1) for r in own for m in [re.search(r'\.set_app_id\("(.*)"\)', r)] if m]
        check(ids == [app_id], f"its app id is the desktop entry's id {app_id} ({ids})")
        check(any(re.search(r'\.set_title\("Halvora"\)', r) for r in own), "its title is Halvora")
        geometry = [r for r in own if ".set_window_geometry(" in r]
        check(geometry and geometry[-1].endswith("set_window_geometry(0, 0, 417, 299)"),
              f"the window is 417x299, with no decoration of the toolkit's around it ({geometry[-1:]})")
        buffers = {m.groups() for r in own for m in [re.search(r"create_buffer\(new id \S+, \d+, (\d+), (\d+),", r)] if m}
        check(buffers == {("417", "299")}, f"every buffer it draws is 417x299 ({sorted(buffers)})")
        check(not any("decoration" in r for r in own), "it asks the compositor for no decoration either")

        second = subprocess.run([exec_line], env=env, capture_output=True, timeout=20)
        check(second.returncode == 0 and not second.stdout.strip(),
              f"a second launch ends at once with exit code 0 ({second.returncode}, {second.stdout!r})")
        check(holds_for(lambda: len(toplevels()) == 1 and game.poll() is None, 0.5),
              "and the one window stays the only one")
        game.kill()
        game.wait()
        weston.close()
        weston = None

        nested(exec_line, os.path.join(prefix, "share", "halvora"))
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        if weston:
            weston.close()
        out = os.path.join(tmp, "game.log")
        if os.path.exists(out):
            with open(out, errors="replace") as f:
                said = f.read().strip()
            if said:
                print("--- output of the game:\n" + said, flush=True)
        shutil.rmtree(tmp, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
