"""The first frame needs no font: the game shows its title screen, caption texts included,
without having opened a font file or the font cache, and opens them at the player's first
move, so that a tooltip finds them ready."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, fail  # noqa: E402

CAPTION_TITLE_X, CAPTION_TITLE_Y = -8, 5
BUTTONS_X = {"about": 332, "help": 354, "close": 398, "minimise": 376}
BUTTON_ROW = {"about": 0, "help": 1, "close": 2, "minimise": 3}  # their places in caption.png


def font_files(pid):
    """The font files and font caches the process has mapped."""
    with open(f"/proc/{pid}/maps") as maps:
        paths = {line.split()[-1] for line in maps if "/" in line}
    return sorted(p for p in paths if p.endswith((".ttf", ".otf", ".ttc", ".pcf.gz")) or ".cache-" in p)


def main(program):
    s = Session(program)
    try:
        proc, x, y = s.open_game()
        shot = s.shot()
        opened = font_files(proc.pid)
        check(not opened, f"the title screen is shown with no font opened ({len(opened)} font files)")

        # What shows in the caption is caption.png's normal look, in its place.
        sheet = Sheet(s.folder, "caption.png")
        wrong = 0
        for j in range(15):
            for i in range(30, 300):  # the title's middle, clear of the icon and the border
                wrong += shot.rgb(x + i, y + CAPTION_TITLE_Y + j) != sheet.px(i - CAPTION_TITLE_X, j)
        for name, left in BUTTONS_X.items():
            for j in range(16):
                for i in range(16):
                    wrong += shot.rgb(x + left + i, y + 4 + j) != sheet.px(BUTTON_ROW[name] * 16 + i, 15 + j)
        check(wrong == 0, f"the caption shows the texts of caption.png ({wrong} pixels differ)")

        # The player's first move loads the fonts, before a tooltip could ask for them.
        s.xdotool("mousemove", x + 200, y + 150)
        s.xdotool("mousemove", x + 210, y + 160)
        end = time.time() + 3
        while not any(p.endswith(".ttf") for p in font_files(proc.pid)) and time.time() < end:
            time.sleep(0.05)
        opened = font_files(proc.pid)
        check(any(p.endswith(".ttf") for p in opened), f"the first move opens the fonts ({len(opened)} font files)")
        check(proc.poll() is None, "the game runs on")
        print("4 passed, 0 failed")
    finally:
        s.close()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail("usage: first_frame_test.py <program>")
    main(sys.argv[1])
