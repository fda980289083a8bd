"""The window frame as a player meets it: no system frame, centred, dragged by its title with
and without a window manager; the about window; a second start; the close button."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon, holds_for  # noqa: E402

ABOUT = "バージョン情報"


def drag(s, x, y, dx, dy):
    """A hand's drag: press, ten moves a moment apart (the toolkit folds moves that come at
    once, and a window manager takes the drag over only after the press), release."""
    s.xdotool("mousemove", x, y)
    s.xdotool("mousedown", 1)
    time.sleep(0.2)
    for i in range(1, 11):
        s.xdotool("mousemove", x + dx * i // 10, y + dy * i // 10)
        time.sleep(0.05)
    time.sleep(0.2)
    s.xdotool("mouseup", 1)


def run(program, window_manager):
    label = "with a window manager" if window_manager else "without a window manager"
    s = Session(program, window_manager=window_manager)
    try:
        # Two copies started at the same instant: exactly one stays, with one window.
        first, other = s.start(), s.start()
        end = time.time() + 10
        while time.time() < end and first.poll() is None and other.poll() is None:
            time.sleep(0.05)
        ended = [p for p in (first, other) if p.poll() is not None]
        check(len(ended) == 1 and ended[0].returncode == 0, f"{label}: of two copies started at once, one ends at once")
        game = other if ended[0] is first else first
        win = s.wait_window("^Halvora$")
        check(holds_for(lambda: len(s.windows("^Halvora$")) == 1 and game.poll() is None, 0.3),
              f"{label}: the other runs, with one window")
        wx, wy, ww, wh = s.geometry(win)
        check((ww, wh) == (417, 299), f"{label}: the window is 417x299")
        check((wx, wy) == ((1024 - 417) // 2, (768 - 299) // 2), f"{label}: centred on the screen")
        if window_manager:
            extents = subprocess.run(["xprop", "-id", win, "_NET_FRAME_EXTENTS"], env=s.env,
                                     capture_output=True, text=True).stdout
            check("= 0, 0, 0, 0" in extents or "not found" in extents,
                  f"{label}: no system frame around it ({extents.strip()})")

        drag(s, wx + 120, wy + 12, 60, 40)
        check_soon(lambda: s.geometry(win)[:2] == (wx + 60, wy + 40), f"{label}: a drag on the title moves it by the "
                   f"pointer's way ({wx},{wy} -> {s.geometry(win)[:2]})")
        wx, wy, _, _ = s.geometry(win)
        drag(s, wx + 120, wy + 12, -30, 25)
        check_soon(lambda: s.geometry(win)[:2] == (wx - 30, wy + 25), f"{label}: and again, the other way")
        wx, wy, _, _ = s.geometry(win)

        # "!" opens the about window; its OK closes it.
        s.click(wx + 332 + 8, wy + 4 + 8)
        about = s.wait_window(ABOUT)
        ax, ay, aw, ah = s.geometry(about)
        check((aw, ah) == (281, 198), f"{label}: the about window is 281x198")
        s.click(ax + 235 + 9, ay + 166 + 6)
        check(s.wait_gone(ABOUT), f"{label}: its OK closes it")

        # A second start while the game runs: no second window, records untouched.
        records = {}
        for name in ("bestt.dat", "bestn.dat"):
            with open(os.path.join(s.folder, name), "rb") as f:
                records[name] = f.read()
        before = {n: os.stat(os.path.join(s.folder, n)).st_mtime_ns for n in records}
        second = s.start()
        try:
            rc = second.wait(timeout=10)
        except subprocess.TimeoutExpired:
            rc = None
        check(rc == 0, f"{label}: a second copy ends at once with exit code 0 (got {rc})")
        check(holds_for(lambda: len(s.windows("^Halvora$")) == 1, 0.3), f"{label}: still one window")
        for name, data in records.items():
            with open(os.path.join(s.folder, name), "rb") as f:
                same = f.read() == data
            check(same and os.stat(os.path.join(s.folder, name)).st_mtime_ns == before[name],
                  f"{label}: {name} untouched by the second copy")

        # "×" ends the program at once.
        s.click(wx + 398 + 8, wy + 4 + 8)
        try:
            rc = game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            rc = None
        check(rc == 0, f"{label}: the close button ends the program")
    finally:
        s.close()


def main(program):
    run(program, window_manager=False)
    run(program, window_manager=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
