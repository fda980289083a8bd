"""The desktop's tooltips, which the page copies: the mouse resting on a title item shows its
phrase as the toolkit's tooltip window after the wake-up pause (0.7 s) and not before, 2 right of
and 16 below the pointer, a black line round pale yellow; leaving for the bare wall takes it
away; the best-time screen's Clear, a label without text over the wall's word, shows its own.
Under a window manager, as the toolkit shows tooltips only for the active window."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, holds_for, wait_for  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402

START, BEST_TIMES, CLEAR, BARE_WALL = (123, 144), (143, 181), (139, 264), (10, 290)
PAUSE_S = 0.7


def tooltip_windows(s):
    """The program's tooltip windows on the screen: (x, y, width, height) of each mapped window
    of its own that the window manager does not frame."""
    found = []
    for w in s.x_connection.screen().root.query_tree().children:
        try:
            attributes = w.get_attributes()
            if attributes.map_state != X.IsViewable or not attributes.override_redirect:
                continue
            if (w.get_wm_class() or ("", ""))[1] != "halvora":
                continue
            g = w.get_geometry()
            found.append((g.x, g.y, g.width, g.height))
        except Exception:  # gone meanwhile
            continue
    return found


def rest_on(s, wx, wy, at, what):
    """Moves the mouse onto `at` of the window and checks that its tooltip waits for the pause and
    then shows below the pointer; returns its place."""
    s.xdotool("mousemove", wx + at[0], wy + at[1])
    moved = time.monotonic()
    check(holds_for(lambda: not tooltip_windows(s) or time.monotonic() - moved >= PAUSE_S - 0.1, PAUSE_S - 0.1),
          f"{what}: no tooltip before the pause ends")
    check(wait_for(lambda: tooltip_windows(s), 5.0), f"{what}: a tooltip shows after the pause")
    (x, y, width, height), = tooltip_windows(s)
    check((x, y) == (wx + at[0] + 2, wy + at[1] + 16),
          f"{what}: the tooltip lies 2 right of and 16 below the pointer: {(x, y)} for {(wx + at[0], wy + at[1])}")
    return x, y, width, height


def main(program):
    s = Session(program, window_manager=True)
    s.x_connection = xdisplay.Display(s.env["DISPLAY"])
    try:
        _, wx, wy = s.open_game()
        s.click(wx + BARE_WALL[0], wy + BARE_WALL[1])  # the window takes the focus
        time.sleep(0.3)
        x, y, width, height = rest_on(s, wx, wy, START, "resting on Start")
        shot = s.shot((x, y, width, height))
        check(shot.rgb(x, y) == (0, 0, 0) and shot.rgb(x + width - 1, y + height - 1) == (0, 0, 0),
              "a black line runs round the tooltip")
        check(shot.rgb(x + 2, y + 2) == (0xFF, 0xFF, 0xDC), f"the tooltip is pale yellow: {shot.rgb(x + 2, y + 2)}")
        s.xdotool("mousemove", wx + BARE_WALL[0], wy + BARE_WALL[1])
        check(wait_for(lambda: not tooltip_windows(s), 3.0), "leaving for the bare wall takes the tooltip away")

        s.click(wx + BEST_TIMES[0], wy + BEST_TIMES[1])
        time.sleep(0.5)
        s.xdotool("mousemove", wx + BARE_WALL[0], wy + BARE_WALL[1])
        time.sleep(2.5)  # the tooltips fall asleep: the next waits the whole pause
        rest_on(s, wx, wy, CLEAR, "resting on the best-time screen's Clear")
    finally:
        s.x_connection.close()
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
