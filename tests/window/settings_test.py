"""A player opens the settings from the title menu, picks Blue, goes back to the title, quits
with the close button and starts again: the title comes up blue, and bestt.dat says so."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, fail  # noqa: E402

WALL_W, WALL_H = 414, 272
DECORATIONS = [(68, 108), (68, 146), (68, 184), (224, 108), (224, 146), (224, 184)]


def both(op, a, b):
    return tuple(op(p, q) for p, q in zip(a, b))


def tile(bpic, colour, x, y):
    return bpic.px(16 * colour + x % 16, y % 16)


def wall_at(shot, wx, wy, x, y):
    return shot.rgb(wx + 1 + x, wy + 24 + y)


def title_mismatches(shot, wx, wy, bpic, title, colour):
    """Pixels of the wall that differ from the title composite over the colour's tiles;
    the six decorative pieces are left out, they have tests of their own."""
    bad = 0
    for y in range(WALL_H):
        for x in range(WALL_W):
            if any(dx <= x < dx + 24 and dy <= y < dy + 24 for dx, dy in DECORATIONS):
                continue
            upper, lower = title.px(x, y), title.px(x, y + 273)
            want = both(int.__or__, both(int.__and__, tile(bpic, colour, x, y), upper), lower)
            bad += wall_at(shot, wx, wy, x, y) != want
    return bad


def settings_mismatches(shot, wx, wy, bpic, title, msgp, colour):
    """The parts of the settings screen that are pictures: the heading "Option" over the tiles
    at (176,24), the bare tiles below the two groups, and the back button's normal Title word."""
    bad = 0
    for y in range(24):
        for x in range(62):
            want = both(int.__or__, tile(bpic, colour, 176 + x, 24 + y), title.px(97 + x, 186 + y))
            bad += wall_at(shot, wx, wy, 176 + x, 24 + y) != want
    for y in range(220, WALL_H):
        for x in range(WALL_W):
            want = tile(bpic, colour, x, y)
            if 191 <= x < 223 and 234 <= y < 247:
                want = both(int.__and__, both(int.__or__, want, msgp.px(64 + x - 191, 13 + y - 234)),
                            msgp.px(64 + x - 191, 26 + y - 234))
            bad += wall_at(shot, wx, wy, x, y) != want
    return bad


def settle_until(s, test, timeout=10.0):
    """The first screenshot for which test holds, or the last one taken."""
    end = time.time() + timeout
    while time.time() < end:
        shot = s.shot()
        if test(shot):
            return shot
        time.sleep(0.02)
    return s.shot()


def main(program):
    shots = os.environ.get("HV_SHOTS")
    s = Session(program)
    try:
        game, wx, wy = s.open_game()
        bpic, title, msgp = (Sheet(s.folder, n) for n in ("bpic.png", "Title.png", "MsgP.png"))
        check(title_mismatches(s.shot(), wx, wy, bpic, title, 0) == 0, "the title opens pink")

        # "Option", the title menu's third item: its hit area is 97x25 at (68,184) on the wall.
        s.click(wx + 1 + 68 + 48, wy + 24 + 184 + 12)
        shot = settle_until(s, lambda sh: settings_mismatches(sh, wx, wy, bpic, title, msgp, 0) == 0)
        if shots:
            shot.save(s.env, os.path.join(shots, "settings_pink.png"))
        check(settings_mismatches(shot, wx, wy, bpic, title, msgp, 0) == 0,
              "the settings screen: pink tiles, the Option heading and the Title button")
        groups = [wall_at(shot, wx, wy, x, y) for y in range(64, 217) for x in range(40, 377)]
        check((0xC0, 0xFF, 0xC0) in groups and (0xC0, 0xFF, 0xFF) in groups and (0xFF, 0xFF, 0xFF) in groups,
              "light green colour items, light cyan level items and the dotted white frames")

        # "Blue", the second colour item at (104,136).
        s.click(wx + 1 + 104 + 12, wy + 24 + 136 + 8)
        shot = settle_until(s, lambda sh: settings_mismatches(sh, wx, wy, bpic, title, msgp, 1) == 0)
        if shots:
            shot.save(s.env, os.path.join(shots, "settings_blue.png"))
        check(settings_mismatches(shot, wx, wy, bpic, title, msgp, 1) == 0,
              "Blue: the blue checker, the heading drawn again, the Title button on blue")
        with open(os.path.join(s.folder, "bestt.dat"), "rb") as f:
            check(struct.unpack("<6i", f.read(24))[4] == 1, "bestt.dat holds colour 1 at once")

        # Back to the title through the Title button at (191,234).
        s.click(wx + 1 + 191 + 16, wy + 24 + 234 + 6)
        shot = settle_until(s, lambda sh: title_mismatches(sh, wx, wy, bpic, title, 1) == 0)
        if shots:
            shot.save(s.env, os.path.join(shots, "title_blue.png"))
        check(title_mismatches(shot, wx, wy, bpic, title, 1) == 0, "back on the title, in blue")

        # "×" ends the program at once; the next start comes up blue.
        s.click(wx + 398 + 8, wy + 4 + 8)
        try:
            rc = game.wait(timeout=5)
        except Exception:  # noqa: BLE001
            fail("the close button did not end the program")
        check(rc == 0, "the close button ends the program")
        with open(os.path.join(s.folder, "bestt.dat"), "rb") as f:
            stored = struct.unpack("<6i", f.read(24))
        check(stored[4] == 1, f"bestt.dat keeps colour 1 ({stored})")

        _, wx, wy = s.open_game()
        shot = settle_until(s, lambda sh: title_mismatches(sh, wx, wy, bpic, title, 1) == 0)
        if shots:
            shot.save(s.env, os.path.join(shots, "restart_blue.png"))
        check(title_mismatches(shot, wx, wy, bpic, title, 1) == 0, "started again, the title is blue")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
