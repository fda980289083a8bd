"""A player plays an Easy game to a new best, types a name into the record entry, clicks OK,
and finds the name in bestn.dat and, back on the title screen and after a restart, in the
best-time table."""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, check_soon, fail, holds_for  # noqa: E402
from player import EasyPlayer, ok_normal_look, wait_for  # noqa: E402

CREAM = (0xFF, 0xFF, 0xDB)
HOLDER_TEXT = (0xC0, 0xFF, 0xFF)  # 0xFFFFC0 as the layout writes it
WHITE = (0xFF, 0xFF, 0xFF)
TABLE = (72, 72)
NAME_CELL = (192, 0, 105, 16)  # the Easy holder label inside the table; Normal is 40 lower


def main(program):
    s = Session(program)
    try:
        game, wx, wy = s.open_game()

        def on_wall(x, y):
            return wx + 1 + x, wy + 24 + y

        def wall_px(shot, x, y):
            return shot.rgb(*on_wall(x, y))

        def cell(shot, row):
            x0, y0, w, h = NAME_CELL
            return tuple(wall_px(shot, TABLE[0] + x0 + x, TABLE[1] + y0 + 40 * row + y)
                         for y in range(h) for x in range(w))

        bpic, okp = Sheet(s.folder, "bpic.png"), Sheet(s.folder, "OkP.png")
        ok_look = ok_normal_look(bpic, okp)

        def shows_ok():
            shot = s.shot()
            return all(wall_px(shot, x, y) == p for (x, y), p in ok_look.items())

        s.click(*on_wall(100, 120))  # Start
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "Start deals the Easy board face down")
        tries = player.play()
        print(f"ok: all eight pairs found in {tries} tries", flush=True)
        with open(os.path.join(s.folder, "bestt.dat"), "rb") as f:
            best = struct.unpack("<6i", f.read(24))[0]
        check(0 <= best < 999, f"a new best time is stored ({best} s)")

        check(wait_for(shows_ok, 6.0), "two seconds later record entry shows the OK button")
        shot = s.shot()
        shot.save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), "record.png"))
        box = [wall_px(shot, TABLE[0] + 192 + x, TABLE[1] + y) for y in range(19) for x in range(105)]
        check(box.count(WHITE) > 105 * 19 // 2, "a white name box on the Easy row")
        check(any(p not in (WHITE, (0, 0, 0)) for p in box), "its text \"Name\" is selected")
        with open(os.path.join(s.folder, "bestn.dat"), "rb") as f:
            check(f.read().split(b"\r\n")[0] == b'"- - - - - -"', "the name is not stored before OK")

        def typed_shown():
            """Black letters inside the box's black frame: the selected "Name" shows none."""
            typed = s.shot()
            inside = [wall_px(typed, TABLE[0] + 192 + x, TABLE[1] + y) for y in range(2, 17) for x in range(2, 103)]
            return (0, 0, 0) in inside and typed

        s.xdotool("type", "--delay", "60", "Mia")
        check_soon(typed_shown, "the typed name shows in black in the box")
        s.xdotool("key", "Return")  # takes nothing
        check(holds_for(shows_ok, 0.3), "Enter leaves record entry open")
        typed_shown().save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), "typed.png"))

        def first_name():
            with open(os.path.join(s.folder, "bestn.dat"), "rb") as f:
                return f.read().split(b"\r\n")[0]

        s.click(*on_wall(194 + 13, 234 + 7))  # OK
        check_soon(lambda: first_name() == b'"Mia"', f"bestn.dat holds the typed name (got {first_name()!r})")

        def message_shown():
            shot = s.shot()
            message = [shot.rgb(wx + 16 + x, wy + 40 + y) for y in range(96, 150) for x in range(56, 250)]
            return message.count(WHITE) > 100 and not shows_ok()

        check_soon(message_shown, "back on the play screen the new-best message still shows")

        s.click(*on_wall(366, 234))  # Title, in the in-game menu
        if not wait_for(lambda: any(wall_px(s.shot(), x, y) == CREAM for y in range(0, 60, 2) for x in range(0, 414, 2)),
                        10.0):
            fail("the in-game Title does not lead to the title screen")
        s.click(*on_wall(100, 158))  # Best Time
        check_soon(lambda: cell(s.shot(), 0).count(HOLDER_TEXT) > 10, "the Easy row shows a holder's name")
        shot = s.shot()
        shot.save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), "table.png"))
        mia, cleared = cell(shot, 0), cell(shot, 1)
        check(mia != cleared, "the Easy holder is no longer the cleared name of the other rows")

        s.click(wx + 398 + 8, wy + 4 + 8)  # close
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("the close button ends the program")

        _, wx, wy = s.open_game()
        s.click(*on_wall(100, 158))  # Best Time
        check_soon(lambda: cell(s.shot(), 0) == mia, "after a restart the table shows the same name from bestn.dat")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
