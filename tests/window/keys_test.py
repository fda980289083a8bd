"""A player without a mouse: the arrows and Return start a game from the title screen, and the
arrows and Space play a whole Easy game to its new best time, reading each face from the screen."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check  # noqa: E402
from player import KeyboardPlayer, wait_for  # noqa: E402


def main(program):
    s = Session(program)
    try:
        game, wx, wy = s.open_game()
        win = s.windows("^Halvora$")[0]
        s.xdotool("windowfocus", "--sync", win, check_rc=False)
        s.xdotool("mousemove", 5, 5)  # the pointer rests outside the window for the whole game
        s.xdotool("key", "--window", win, "Down")  # shows the focus on Start
        s.xdotool("key", "--window", win, "Return")
        board = lambda: s.shot().rgb(wx + 16 + 8, wy + 40 + 8) == (0xE6, 0x86, 0x8D)  # noqa: E731
        check(wait_for(board, 5.0), "Return on Start opens the play screen")
        player = KeyboardPlayer(s, wx, wy)
        check(player.all_face_down(), "sixteen pieces face down, the focus ring beside them only")
        tries = player.play()
        print(f"ok: all eight pairs found with the keyboard in {tries} tries", flush=True)
        with open(os.path.join(s.folder, "bestt.dat"), "rb") as f:
            best = struct.unpack("<6i", f.read(24))
        check(0 <= best[0] < 999, f"the new best time is stored ({best[0]} s)")
        check(game.poll() is None, "the game still runs")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
