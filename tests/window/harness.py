"""Runs the built program in a real X server (Xvfb), as a player would: xdotool moves and
clicks, screenshots are read back pixel by pixel."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay

SCREEN_W, SCREEN_H = 1024, 768

_sessions = []  # the open sessions, whose programs' output a failure shows
_x_displays = {}  # a connection to each X server screenshots are taken of


def _x_display(name):
    if name not in _x_displays:
        _x_displays[name] = xdisplay.Display(name)
    return _x_displays[name]


def fail(message):
    print("FAILED:", message, flush=True)
    for session in _sessions:
        session.print_output()
        shots = os.environ.get("HV_SHOTS")
        if shots:  # what the screen showed, to look at afterwards
            path = os.path.join(shots, f"failed-{os.getpid()}.png")
            subprocess.run(["import", "-window", "root", path], env=session.env)
            print("screen at the failure:", path, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok:", message, flush=True)


def wait_for(test, timeout):
    """Polls test until it holds or the time is up; a busy machine may lag, so a wait is bounded
    by what it waits for, not by a guess of how long that takes."""
    end = time.time() + timeout
    while time.time() < end:
        if test():
            return True
        time.sleep(0.02)
    return test()


def check_soon(test, message, timeout=10.0):
    """A check of something the program shows or writes in answer to what the test did."""
    check(wait_for(test, timeout), message)


def holds_for(test, seconds):
    """Whether test holds at every look for the given time: how a test sees that something does
    not happen, which no single look can tell."""
    end = time.time() + seconds
    while time.time() < end:
        if not test():
            return False
        time.sleep(0.02)
    return test()


class Shot:
    """A screenshot of the whole screen, or of an area of it, as 24-bit pixels, read from the X
    server's root window in one request (a tool started per shot would cost tens of milliseconds,
    and far more when the machine is busy). Pixels are named by their place on the screen."""

    def __init__(self, env, width=SCREEN_W, area=None):
        display = _x_display(env["DISPLAY"])
        root = display.screen().root
        if area is None:
            area = (0, 0, width, root.get_geometry().height)
        self.left, self.top, width, height = area
        image = root.get_image(self.left, self.top, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        if isinstance(data, str):
            data = data.encode("latin-1")
        # A 24-bit screen comes as four bytes a pixel, blue, green, red and a pad byte.
        if len(data) != width * height * 4:
            fail(f"a screenshot of {len(data)} bytes for {width} x {height} pixels")
        raw = bytearray(width * height * 3)
        raw[0::3], raw[1::3], raw[2::3] = data[2::4], data[1::4], data[0::4]
        self.raw = bytes(raw)
        self.width = width

    def rgb(self, x, y):
        i = ((y - self.top) * self.width + x - self.left) * 3
        return tuple(self.raw[i:i + 3])

    def save(self, env, path):
        subprocess.run(["import", "-window", "root", path], env=env, check=True)


class Session:
    """An X server of its own, an optional window manager, and a copy of the program in a
    folder of its own, so that its records, its settings and its single-copy lock are the
    test's. An installed program runs where it lies instead, its files in installed_folder."""

    def __init__(self, program, window_manager=False, installed_folder=None, screen=(SCREEN_W, SCREEN_H)):
        self.tmp = tempfile.mkdtemp(prefix="hv-window-")
        self.screen = screen
        read_fd, write_fd = os.pipe()
        self.xvfb_log = os.path.join(self.tmp, "xvfb.log")
        # -noreset: by default the server starts over whenever its last client leaves, as a tool
        # run for one look at the screen does, and a program connecting meanwhile is turned away.
        with open(self.xvfb_log, "wb") as xvfb_out:  # what the X server says, shown on failure
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{screen[0]}x{screen[1]}x24", "-nolisten", "tcp",
                 "-noreset"],
                pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=xvfb_out)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                fail("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        self.config = os.path.join(self.tmp, "config")
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=self.config, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            self.wait_window_manager()
        if installed_folder:
            self.folder, self.program = installed_folder, program
        else:
            self.folder = os.path.join(self.tmp, "game")
            build = os.path.dirname(os.path.abspath(program))
            os.mkdir(self.folder)
            shutil.copy2(program, self.folder)
            shutil.copytree(os.path.join(build, "assets"), os.path.join(self.folder, "assets"))
            self.program = os.path.join(self.folder, os.path.basename(program))
        self.wrapper = []  # a command that the program runs under
        self.procs = []
        self.logs = []
        _sessions.append(self)

    def wait_window_manager(self, timeout=30.0):
        """Waits until the window manager has taken over the screen: it names itself on the root
        window once it redirects the mapping of windows to itself."""
        connection = _x_display(self.env["DISPLAY"])
        check_atom = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
        end = time.time() + timeout
        while time.time() < end:
            if self.wm.poll() is not None:
                fail(f"the window manager ended at start (exit code {self.wm.returncode})")
            if connection.screen().root.get_full_property(check_atom, X.AnyPropertyType) is not None:
                return
            time.sleep(0.05)
        fail("the window manager did not take over the screen")

    def start(self):
        """Starts a copy of the program; what it prints goes to a log of its own, shown on failure."""
        log = os.path.join(self.tmp, f"copy{len(self.procs)}.log")
        with open(log, "wb") as out:
            proc = subprocess.Popen(self.wrapper + [self.program], env=self.env, stdout=out, stderr=subprocess.STDOUT)
        self.procs.append(proc)
        self.logs.append(log)
        return proc

    def output(self, proc):
        """What a copy of the program has printed so far."""
        with open(self.logs[self.procs.index(proc)], "rb") as f:
            return f.read().decode(errors="replace")

    def print_output(self):
        number = self.env["DISPLAY"][1:]
        state = "running" if self.xvfb.poll() is None else f"exit code {self.xvfb.returncode}"
        socket_file = "there" if os.path.exists(f"/tmp/.X11-unix/X{number}") else "missing"
        with open(self.xvfb_log, "rb") as f:
            said = [line for line in f.read().decode(errors="replace").splitlines()
                    if "server already running" not in line and "CreateListener() failed" not in line]
        print(f"--- the X server of display :{number} ({state}, its socket file {socket_file}):\n"
              + ("\n".join(said[-20:]) or "(nothing)"), flush=True)
        for i, proc in enumerate(self.procs):
            text = self.output(proc) if os.path.exists(self.logs[i]) else "(log gone)"
            state = "running" if proc.poll() is None else f"exit code {proc.returncode}"
            print(f"--- output of copy {i} of the program ({state}):\n{text.rstrip() or '(nothing)'}", flush=True)

    def open_game(self):
        """Starts the program and waits for its window: the process and the window's place."""
        proc = self.start()
        x, y, _, _ = self.geometry(self.wait_window("^Halvora$", process=proc))
        return proc, x, y

    def xdotool(self, *args, check_rc=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True)
        if check_rc and r.returncode != 0:
            fail(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
        return r.stdout.strip()

    def windows(self, name):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=self.env,
                           capture_output=True, text=True)
        return [w for w in r.stdout.split() if w]

    def wait_window(self, name, timeout=30.0, process=None):
        """Waits for a window to be mapped and to show its first frame; a process given is the
        program that should show it, and the wait ends at once if that program ends first."""
        end = time.time() + timeout
        while time.time() < end:
            found = self.windows(name)
            if found and self.frame_shown(found[0]):
                return found[0]
            if process is not None and process.poll() is not None:
                fail(f"the program ended (exit code {process.returncode}) before a window named {name!r} appeared")
            time.sleep(0.05)
        fail(f"no window named {name!r} appeared and showed a frame")

    def frame_shown(self, window):
        """Whether a mapped window shows a picture of its program's: an unpainted one is one
        colour all over (a game's window has its caption's text at least)."""
        try:
            x, y, w, h = self.geometry(window)
        except KeyError:  # gone again, or not yet described
            return False
        x0, y0 = max(x, 0), max(y, 0)
        w, h = min(x + w, self.screen[0]) - x0, min(y + h, self.screen[1]) - y0
        if w <= 0 or h <= 0:
            return False
        shot = Shot(self.env, area=(x0, y0, w, h))
        return len({shot.raw[i:i + 3] for i in range(0, len(shot.raw), 3 * 7)}) > 1

    def wait_gone(self, name, timeout=5.0):
        end = time.time() + timeout
        while time.time() < end:
            if not self.windows(name):
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        """Position and size of the window's client area on the screen."""
        out = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True, text=True).stdout
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def click(self, x, y, button=1):
        """Moves the pointer there and clicks, in one go: the X server hands the program the
        move before the press. What the click leads to is the caller's to wait for."""
        self.xdotool("mousemove", x, y, "click", button)

    def move_and_see(self, x, y, area):
        """Moves the pointer and waits until the area (x, y, width, height) of the screen shows
        the change it makes: a control's hover look shown or taken back. Each move is seen
        before the next, which the toolkit would otherwise fold into one."""
        before = self.shot(area).raw
        self.xdotool("mousemove", x, y)
        if not wait_for(lambda: self.shot(area).raw != before, 10.0):
            fail(f"the pointer moved to {x},{y} changes nothing in {area}")

    def shot(self, area=None):
        """A screenshot of the screen, or of the area (x, y, width, height) of it."""
        return Shot(self.env, self.screen[0], area)

    def desktop_handler(self, script=None, only=False):
        """A stand-in for the desktop's default handler: an xdg-open that runs the shell `script`
        (none at all without one) in a folder of its own, put first on the program's PATH, or,
        with `only`, as the program's whole PATH (the test's tools keep theirs). No desktop or
        browser is named, so nothing but the stand-in opens a page. Returns the folder."""
        bin_dir = os.path.join(self.tmp, "bin")
        os.mkdir(bin_dir)
        if script is not None:
            opener = os.path.join(bin_dir, "xdg-open")
            with open(opener, "w") as f:
                f.write("#!/bin/sh\n" + script)
            os.chmod(opener, stat.S_IRWXU)
        if only:
            self.wrapper = ["/usr/bin/env", f"PATH={bin_dir}"]
        else:
            self.env["PATH"] = bin_dir + os.pathsep + self.env["PATH"]
        for key in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                    "BROWSER", "DEFAULT_BROWSER"):
            self.env.pop(key, None)
        return bin_dir

    def close(self):
        for p in self.procs:
            if p.poll() is None:
                p.kill()
            p.wait()
        if self.wm:
            self.wm.kill()
            self.wm.wait()
        connection = _x_displays.pop(self.env["DISPLAY"], None)
        if connection:
            connection.close()
        self.xvfb.kill()
        self.xvfb.wait()
        if self in _sessions:
            _sessions.remove(self)
        for root, dirs, _ in os.walk(self.tmp):  # folders a test made read-only
            for name in dirs:
                os.chmod(os.path.join(root, name), 0o700)
        shutil.rmtree(self.tmp, ignore_errors=True)


def run_apart(cases):
    """Runs cases, each a name and a function that makes and closes sessions of its own, at the
    same time, each in a process of its own; then shows each one's output in turn and fails
    unless every one passed."""
    running = []
    for name, case in cases:
        log = tempfile.TemporaryFile()
        sys.stdout.flush()
        sys.stderr.flush()
        pid = os.fork()
        if pid == 0:
            code = 1
            try:
                os.dup2(log.fileno(), 1)
                os.dup2(log.fileno(), 2)
                _sessions.clear()
                _x_displays.clear()  # the parent's connections stay the parent's
                case()
                code = 0
            except SystemExit as e:
                code = e.code if isinstance(e.code, int) else 1
            except BaseException:
                import traceback
                traceback.print_exc()
            finally:
                sys.stdout.flush()
                sys.stderr.flush()
                os._exit(code)
        running.append((name, pid, log))
    failed = []
    for name, pid, log in running:
        _, status = os.waitpid(pid, 0)
        log.seek(0)
        print(f"--- {name}:\n{log.read().decode(errors='replace').rstrip()}", flush=True)
        log.close()
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            failed.append(name)
    if failed:
        fail(f"failed: {', '.join(failed)}")


def install(build, prefix):
    """Installs the built program into prefix, as a user or a packager would."""
    r = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"cmake --install: {r.stdout}{r.stderr}")


def read_only(session, folder):
    """Runs the session's program with folder read-only, as an installed copy's folder is for
    its users; root, who may write anywhere, gets a read-only view of it instead."""
    if os.geteuid() == 0:
        session.wrapper = ["unshare", "--mount", "sh", "-c",
                           'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"', folder]
    else:
        for root, dirs, files in os.walk(folder):
            for name in dirs + files:
                path = os.path.join(root, name)
                os.chmod(path, os.stat(path).st_mode & ~0o222)
        os.chmod(folder, os.stat(folder).st_mode & ~0o222)


class Sheet:
    """A picture sheet of the program's assets, pixel by pixel."""

    def __init__(self, folder, name):
        self.w, self.h, self.raw = read_sheet(os.path.join(folder, "assets", name))

    def px(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.raw[i:i + 3])


def read_sheet(path):
    """A PNG as (width, height, bytes) of 24-bit pixels, through imagemagick."""
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    ident = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True).stdout
    w, h = map(int, ident.split())
    return w, h, out
