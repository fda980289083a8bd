"""Without a session bus the game starts none: no dbus-launch or dbus-daemon of its making
(Debian's dbus-x11 would autolaunch one for the accessibility layer), nothing written into the
player's home, and the help page's handler gets the environment the game was started with.
Where a bus listens at $XDG_RUNTIME_DIR/bus, the game uses it."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, holds_for, wait_for  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def bus_programs(home):
    """The dbus-launch and dbus-daemon processes started from this test's game: they carry its
    home, which no other process shares (a bus left by another run may carry its display)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
            if name not in ("dbus-launch", "dbus-daemon"):
                continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if f"HOME={home}".encode() in environ:
            found.append(f"{name} ({pid})")
    return found


def everything_under(folder):
    return sorted(os.path.join(root, name) for root, dirs, files in os.walk(folder) for name in dirs + files)


def session(program):
    s = Session(program)
    s.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    home = os.path.join(s.tmp, "home")
    os.mkdir(home, 0o700)
    s.env["HOME"] = home
    # A stand-in for the desktop's handler that writes down the bus address it is given.
    log = os.path.join(s.tmp, "handler.txt")
    s.desktop_handler(f'echo "${{DBUS_SESSION_BUS_ADDRESS-(unset)}}" >> "{log}"\n')
    shutil.copy2(os.path.join(REPO, "readme.htm"), s.folder)
    return s, home, log


def handler_saw(log):
    """The lines the handler wrote, once it has written one whole."""
    def written():
        if not os.path.exists(log):
            return ""
        with open(log) as f:
            return f.read()

    wait_for(lambda: written().endswith("\n"), 15.0)
    return [line.strip() for line in written().splitlines()]


def without_a_bus(program):
    s, home, log = session(program)
    try:
        game, wx, wy = s.open_game()
        s.click(wx + 354 + 8, wy + 4 + 8)  # "?"
        check(handler_saw(log) == ["(unset)"], "the help page's handler is given no bus address, as the game was")
        check(holds_for(lambda: bus_programs(home) == [], 1.0), f"no bus is started for the game ({bus_programs(home)})")
        s.click(wx + 398 + 8, wy + 4 + 8)  # "×"
        game.wait(timeout=10)
        check(bus_programs(home) == [], "and none is left behind")
        check(everything_under(home) == [], f"nothing is written into the home ({everything_under(home)})")
    finally:
        s.close()


def with_a_bus_in_the_runtime_folder(program):
    s, home, log = session(program)
    path = os.path.join(s.env["XDG_RUNTIME_DIR"], "bus")
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={path}"],
                              env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + 10
        while not os.path.exists(path) and time.monotonic() < end:
            time.sleep(0.05)
        game, wx, wy = s.open_game()
        bus = dict(s.env, DBUS_SESSION_BUS_ADDRESS=f"unix:path={path}")
        pids = []
        end = time.monotonic() + 10
        while game.pid not in pids and time.monotonic() < end:
            names = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
                                   env=bus, capture_output=True, text=True).stdout
            for name in (w.strip('"') for w in names.split() if w.startswith('":')):
                r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                    f"string:{name}"], env=bus, capture_output=True, text=True).stdout.split()
                if r and r[-1].isdigit():
                    pids.append(int(r[-1]))
            time.sleep(0.2)
        check(game.pid in pids, "with a bus at $XDG_RUNTIME_DIR/bus the game connects to it")
        s.click(wx + 354 + 8, wy + 4 + 8)  # "?"
        check(handler_saw(log) == ["(unset)"], "and its handler finds that bus as the game did, by itself")
    finally:
        s.close()
        daemon.kill()
        daemon.wait()


def main(program):
    if not shutil.which("dbus-launch"):
        print("note: dbus-launch (Debian's dbus-x11) is missing, so no autolaunch could happen here", flush=True)
    without_a_bus(program)
    with_a_bus_in_the_runtime_folder(program)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
