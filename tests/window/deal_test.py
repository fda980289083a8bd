"""Two launches deal two different boards: a player plays the first Easy game of each launch,
reading every piece's face from the screen, and compares the boards."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon  # noqa: E402
from player import EASY_CELLS, EasyPlayer  # noqa: E402


def first_board(s):
    game, wx, wy = s.open_game()
    s.click(wx + 1 + 100, wy + 24 + 120)  # Start
    player = EasyPlayer(s, wx, wy)
    check_soon(player.all_face_down, "a fresh Easy board, face down")
    player.play()
    game.kill()
    game.wait()
    return tuple(player.known[c] for c in EASY_CELLS)


def main(program):
    s = Session(program)
    try:
        a = first_board(s)
        b = first_board(s)
        print("ok: first board", a, "\nok: second board", b, flush=True)
        check(sorted(a) == sorted(b) == sorted(list(range(8)) * 2), "both boards hold the eight pairs of Easy")
        check(a != b, "the second launch dealt another board")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
