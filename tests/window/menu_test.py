"""A player uses the in-game menu: a new game, the level chooser (Normal), back to the
title, and the chosen level is there again after a restart."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon  # noqa: E402
from player import EasyPlayer, wait_for  # noqa: E402

NORMAL_CELLS = [(16 + 48 * c, 32 + 48 * r) for r in range(4) for c in range(6)]
CREAM = (0xFF, 0xFF, 0xDB)
LIST_GREEN = (0xC0, 0xFF, 0xC0)


def main(program):
    s = Session(program)
    try:
        game, wx, wy = s.open_game()

        def on_wall(x, y):
            return wx + 1 + x, wy + 24 + y

        def wall_has(colour, x0, y0, x1, y1):
            shot = s.shot()
            return any(shot.rgb(*on_wall(x, y)) == colour for y in range(y0, y1) for x in range(x0, x1))

        s.click(*on_wall(100, 120))  # Start
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "Start deals the Easy board face down")
        player.turn((40, 32))
        s.click(*on_wall(360, 174))  # New Game
        check(wait_for(player.all_face_down, 3.0), "New Game: every piece face down again")

        s.click(*on_wall(360, 204))  # Game Level
        check_soon(lambda: wall_has(LIST_GREEN, 336, 24, 400, 110), "Game Level: the list of levels where the time panel was")
        s.click(*on_wall(358, 54))  # Normal
        normal = EasyPlayer(s, wx, wy)
        check_soon(lambda: normal.all_face_down(NORMAL_CELLS), "Normal: twenty-four pieces face down in six columns")
        check(not wall_has(LIST_GREEN, 336, 24, 400, 110), "the list is gone again")

        s.click(*on_wall(365, 234))  # Title
        check_soon(lambda: wall_has(CREAM, 0, 0, 414, 60), "Title: the title screen again")
        s.click(wx + 398 + 8, wy + 4 + 8)  # close
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            check(False, "the close button ends the program")

        game, wx, wy = s.open_game()
        s.click(*on_wall(100, 120))
        normal = EasyPlayer(s, wx, wy)
        check_soon(lambda: normal.all_face_down(NORMAL_CELLS), "after a restart Start deals the stored level, Normal")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
