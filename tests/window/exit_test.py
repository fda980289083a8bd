"""The program ends at once: its process is gone soon after its window closes, by "×", by the
title's Exit or by the window manager's Alt+F4, its records on disk. Run the hard way: no
session bus and a home that cannot be written, where an autolaunched bus (Debian's dbus-x11)
used to hold the exit for seconds."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon  # noqa: E402

# Far above what the program needs (tens of ms) and what a loaded machine adds, far below the
# seconds a bus start holds it.
BOUND_MS = 500


# The pointer comes to the button first, and the test sees its hover look, so that the time
# taken is the click's alone.
def close_by_button(s, wx, wy):
    s.move_and_see(wx + 398 + 8, wy + 4 + 8, (wx, wy, 417, 24))
    return lambda: s.xdotool("click", 1)


def close_by_exit_word(s, wx, wy):
    s.move_and_see(wx + 1 + 274, wy + 24 + 195, (wx + 1, wy + 24, 414, 272))
    return lambda: s.xdotool("click", 1)


def close_by_alt_f4(s, wx, wy):
    # The window manager closes the window that has the focus, which it gives the game as it maps.
    win = s.windows("^Halvora$")[0]
    check_soon(lambda: s.xdotool("getactivewindow", check_rc=False) == win, "the game's window has the focus")
    return lambda: s.xdotool("key", "alt+F4")


def run(program, label, window_manager, how):
    s = Session(program, window_manager=window_manager)
    s.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    s.env["HOME"] = os.path.join(s.tmp, "no-home")
    try:
        game, wx, wy = s.open_game()
        # The first start writes the records; the close is timed once that is done.
        check_soon(lambda: all(os.path.exists(os.path.join(s.folder, n)) and os.path.getsize(os.path.join(s.folder, n)) > 0
                               for n in ("bestt.dat", "bestn.dat")), f"{label}: the first start writes the records")
        act = how(s, wx, wy)
        start = time.monotonic()
        act()
        while game.poll() is None and time.monotonic() - start < 10:
            time.sleep(0.002)
        took = (time.monotonic() - start) * 1000
        check(game.returncode == 0, f"{label}: the program ends (exit code {game.returncode})")
        check(took < BOUND_MS, f"{label}: its process is gone {took:.0f} ms after the close (under {BOUND_MS} ms)")
        check(all(os.path.getsize(os.path.join(s.folder, n)) > 0 for n in ("bestt.dat", "bestn.dat")),
              f"{label}: the records are on disk")
    finally:
        s.close()


def main(program):
    run(program, "\"×\"", False, close_by_button)
    run(program, "the title's Exit", False, close_by_exit_word)
    run(program, "Alt+F4", True, close_by_alt_f4)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
