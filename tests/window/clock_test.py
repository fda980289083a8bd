"""The game's clock keeps the wall's time: some 20 s after the first click, with pieces turned
meanwhile, the time panel reads the seconds gone by. The clock's number is read against the
best time's number beside it, which the records set to 20: the same digits in the same font
and place show the same pixels of ink."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon  # noqa: E402

SECONDS = 20
CLOCK = (1 + 320 + 16, 24 + 24 + 24)  # the clock's number in the window, 57 x 22
BEST = (1 + 320 + 16, 24 + 24 + 88)   # the best time's number


def ink(shot, wx, wy, at):
    """Where a number's text lies: the pixels unlike the label's background."""
    pixels = [[shot.rgb(wx + at[0] + x, wy + at[1] + y) for x in range(57)] for y in range(22)]
    flat = [p for row in pixels for p in row]
    back = max(set(flat), key=flat.count)
    return {(x, y) for y, row in enumerate(pixels) for x, p in enumerate(row)
            if sum(abs(a - b) for a, b in zip(p, back)) > 60}


def reads_best(s, wx, wy):
    """Whether the clock's number shows the best time's digits, and how far it is from them."""
    shot = s.shot()
    clock, best = ink(shot, wx, wy, CLOCK), ink(shot, wx, wy, BEST)
    differ = len(clock ^ best)
    return differ <= max(4, len(best) // 20), differ


def main(program):
    s = Session(program)
    try:
        game, wx, wy = s.open_game()
        s.click(wx + 398 + 8, wy + 4 + 8)  # "×": the first start has written the records
        game.wait(timeout=10)
        path = os.path.join(s.folder, "bestt.dat")
        with open(path, "rb") as f:
            values = list(struct.unpack("<6i", f.read(24)))
        values[0] = SECONDS  # the Easy board's best time
        with open(path, "wb") as f:
            f.write(struct.pack("<6i", *values))

        game, wx, wy = s.open_game()
        s.click(wx + 1 + 120, wy + 24 + 120)  # Start: the Easy board
        check_soon(lambda: s.shot().rgb(wx + 16 + 8, wy + 40 + 8) == (0xE6, 0x86, 0x8D), "Start opens the play screen")
        cells = [(wx + 16 + 40 + 64 * c + 16, wy + 40 + 32 + 48 * r + 16) for r in range(4) for c in range(4)]
        first_click = time.monotonic()
        s.click(*cells[0])
        # A player turns a piece every two seconds or so, a wrong pair now and then held face up.
        turned = 1
        while time.monotonic() - first_click < SECONDS - 1.5:
            time.sleep(2.0)
            s.click(*cells[turned % len(cells)])
            turned += 1
        while time.monotonic() - first_click < SECONDS - 0.5:
            time.sleep(0.01)
        same, differ = reads_best(s, wx, wy)
        check(not same, f"{SECONDS - 0.5} s after the first click the clock does not read {SECONDS} yet "
              f"({differ} pixels unlike)")
        while time.monotonic() - first_click < SECONDS + 0.5:
            time.sleep(0.01)
        same, differ = reads_best(s, wx, wy)
        check(same, f"{SECONDS + 0.5} s after the first click it reads {SECONDS} ({differ} pixels unlike)")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
