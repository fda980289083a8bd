"""Two launches deal two different boards: a player plays the first Easy game of each launch,
reading every piece's face from the screen, and compares the boards."""

import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon, run_apart  # noqa: E402
from player import EASY_CELLS, EasyPlayer  # noqa: E402


def first_board(program, into):
    """Plays the first game of a launch in a session of its own; writes its board into a file."""
    s = Session(program)
    try:
        game, wx, wy = s.open_game()
        s.click(wx + 1 + 100, wy + 24 + 120)  # Start
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "a fresh Easy board, face down")
        player.play()
        with open(into, "w") as f:
            json.dump([player.known[c] for c in EASY_CELLS], f)
    finally:
        s.close()


def main(program):
    boards = tempfile.mkdtemp(prefix="hv-deal-")
    try:
        # The two launches side by side, each with its own display and folder.
        paths = [os.path.join(boards, f"launch-{i}.json") for i in range(2)]
        run_apart([(f"launch {i + 1}", lambda path=path: first_board(program, path)) for i, path in enumerate(paths)])
        a, b = (tuple(json.load(open(path))) for path in paths)
    finally:
        for name in os.listdir(boards):
            os.remove(os.path.join(boards, name))
        os.rmdir(boards)
    print("ok: first board", a, "\nok: second board", b, flush=True)
    check(sorted(a) == sorted(b) == sorted(list(range(8)) * 2), "both boards hold the eight pairs of Easy")
    check(a != b, "the second launch dealt another board")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
