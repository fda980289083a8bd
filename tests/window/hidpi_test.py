"""On a screen of twice the density the whole window doubles, and the pixel art stays crisp:
every pixel of the wall becomes a 2x2 block of exactly its colour."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check  # noqa: E402


def title_wall(program, scale):
    s = Session(program)
    try:
        if scale != 1:
            s.env["QT_SCALE_FACTOR"] = str(scale)
        s.start()
        win = s.wait_window("^Halvora$")
        x, y, w, h = s.geometry(win)
        shot = s.shot()
        wall = [[shot.rgb(x + scale * 1 + i, y + scale * 24 + j) for i in range(414 * scale)]
                for j in range(272 * scale)]
        return (w, h), wall
    finally:
        s.close()


def main(program):
    size1, wall1 = title_wall(program, 1)
    size2, wall2 = title_wall(program, 2)
    check(size1 == (417, 299) and size2 == (834, 598), f"the window doubles: {size1} -> {size2}")
    blurred = sum(1 for j in range(544) for i in range(828) if wall2[j][i] != wall1[j // 2][i // 2])
    check(blurred == 0, f"every wall pixel is a 2x2 block of its own colour ({blurred} pixels differ)")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
