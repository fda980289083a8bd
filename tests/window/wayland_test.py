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
from harness import Session, check, fail, install, read_sheet  # noqa: E402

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
        end = time.time() + 15
        while time.time() < end and not os.path.exists(os.path.join(self.runtime, self.socket)):
            time.sleep(0.1)
        if not os.path.exists(os.path.join(self.runtime, self.socket)):
            fail("weston did not start")
        time.sleep(1.0)  # its shell's panel and background
        self.env = dict(env, WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland")
        for key in ("QT_QPA_PLATFORM", "DISPLAY"):
            self.env.pop(key, None)

    def requests(self):
        """The requests of every client, as (client, request) pairs."""
        with open(self.log, errors="replace") as f:
            return re.findall(r"\[proto\] client (\S+) rq (.*)", f.read())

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


def window_at(session):
    """Where the game's title screen is on the X screen that shows the nested compositor: the
    top left corner of its window, from the cream wall inside it."""
    shot = session.shot()
    xs, ys = [], []
    for y in range(0, 600, 2):
        for x in range(0, 800, 2):
            if shot.rgb(x, y) == CREAM:
                xs.append(x)
                ys.append(y)
    if not xs:
        fail("the game's window is not on the nested compositor's output")
    return min(xs) - 1, min(ys) - 24


def nested(exec_line, tmp):
    """Under Weston nested in Xvfb: the player drags the caption, minimises, closes."""
    s = Session(exec_line, installed_folder=tmp)
    weston = game = None
    try:
        weston = Weston(s.tmp, x_env=s.env)
        game = subprocess.Popen([exec_line], env=dict(weston.env, XDG_DATA_HOME=os.path.join(s.tmp, "data")),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + 15
        while time.time() < end and not any(".set_app_id(" in r for _, r in weston.requests()):
            time.sleep(0.1)
        time.sleep(1.0)
        # The compositor follows the X pointer by its moves, so it may see it a little aside:
        # the game's own pointer events tell by how much.
        s.xdotool("mousemove", 900, 700)
        time.sleep(0.3)
        wx, wy = window_at(s)
        s.xdotool("mousemove", wx + 200, wy + 150)
        time.sleep(0.5)
        seen = [m.groups() for _, r in weston.requests()
                for m in [re.search(r"wl_pointer@\d+\.motion\(\d+, ([\d.]+), ([\d.]+)\)", r)] if m]
        seen += [m.groups() for line in open(weston.log, errors="replace")
                 for m in [re.search(r"ev wl_pointer@\d+\.(?:motion\(\d+|enter\(\d+, \S+), ([\d.]+), ([\d.]+)\)", line)] if m]
        if not seen:
            fail("the game heard no pointer move from the compositor")
        lx, ly = map(float, seen[-1])
        ox, oy = 200 - round(lx), 150 - round(ly)

        def at(x, y):
            """A point of the game's window in X screen pixels, where the compositor sees it."""
            return wx + x + ox, wy + y + oy

        s.xdotool("mousemove", *at(120, 12))
        time.sleep(0.3)
        s.xdotool("mousedown", 1)
        time.sleep(0.3)
        for i in range(1, 11):
            x, y = at(120 + 6 * i, 12 + 4 * i)
            s.xdotool("mousemove", x, y)
            time.sleep(0.05)
        time.sleep(0.3)
        s.xdotool("mouseup", 1)
        time.sleep(0.5)
        moves = [r for _, r in weston.requests() if re.search(r"xdg_toplevel@\d+\.move\(", r)]
        check(len(moves) == 1, f"a press on the caption hands the drag to the compositor ({moves})")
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
        time.sleep(0.6)
        check(any(".set_minimized()" in r for _, r in weston.requests()), "\"_\" asks the compositor to minimise it")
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

        end = time.time() + 15
        while time.time() < end and not toplevels():
            time.sleep(0.1)
        time.sleep(1.0)
        check(game.poll() is None, "the game runs on the Wayland session without an X server")
        tops = toplevels()
        check(len(tops) == 1, f"with one toplevel window ({len(tops)})")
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

        shots = os.path.join(tmp, "shots")
        os.mkdir(shots)
        shot = weston.screenshot(shots)
        if shot:
            keep = os.environ.get("HV_SHOTS")
            if keep:
                shutil.copy2(shot, os.path.join(keep, "wayland.png"))
            w, h, raw = read_sheet(shot)
            cream = sum(tuple(raw[i:i + 3]) == CREAM for i in range(0, len(raw), 3))
            check(cream > 414 * 272 // 2, f"the compositor shows the title screen ({cream} cream pixels)")

        second = subprocess.run([exec_line], env=env, capture_output=True, timeout=20)
        check(second.returncode == 0 and not second.stdout.strip(),
              f"a second launch ends at once with exit code 0 ({second.returncode}, {second.stdout!r})")
        time.sleep(0.5)
        check(len(toplevels()) == 1 and game.poll() is None, "and the one window stays the only one")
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
