"""A player starts the game, looks at the title screen, clicks Start and plays an Easy game to
its end, reading each piece's face from the screen."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon, read_sheet  # noqa: E402
from player import EasyPlayer  # noqa: E402

WALL_LIGHT, WALL_DARK = (0xE1, 0x60, 0x7C), (0xCE, 0x31, 0x6C)


def main(program):
    s = Session(program)
    try:
        s.start()
        win = s.wait_window("^Halvora$")
        wx, wy, ww, wh = s.geometry(win)
        check((ww, wh) == (417, 299), f"the window is 417x299 (got {ww}x{wh})")
        check((wx, wy) == ((1024 - 417) // 2, (768 - 299) // 2), f"the window is centred (at {wx},{wy})")

        shot = s.shot()
        shot.save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), "title.png"))
        caption = [shot.rgb(wx + x, wy + y) for y in range(5, 20) for x in range(150, 270)]
        check((0, 0, 0) in caption and (0xFF, 0xFF, 0xC0) in caption, "a black caption bar with its light yellow title")
        buttons = [shot.rgb(wx + x, wy + y) for y in range(6, 18) for x in (334, 356, 378, 400)]
        check(buttons.count((255, 255, 255)) > 20, "four white caption buttons")
        icon = [shot.rgb(wx + x, wy + y) for y in range(4, 20) for x in range(8, 24)]
        check(any(p != (0, 0, 0) for p in icon), "the icon at the left of the caption bar")
        wall = [shot.rgb(wx + 1 + x, wy + 24 + y) for y in range(0, 272, 2) for x in range(0, 414, 2)]
        check(WALL_LIGHT in wall and WALL_DARK in wall and (0xFF, 0xFF, 0xDB) in wall,
              "the title artwork on cream with the pink checker in its letters")
        cpic = read_sheet(os.path.join(s.folder, "assets", "cpic.png"))
        cw = cpic[0]

        def sheet_px(x, y):
            i = (y * cw + x) * 3
            return tuple(cpic[2][i:i + 3])

        decorations = [(68, 108, 0, 0), (68, 146, 0, 24), (68, 184, 96, 24), (224, 108, 48, 24),
                       (224, 146, 144, 24), (224, 184, 216, 24)]
        for dx, dy, pxx, pyy in decorations:
            same = all(shot.rgb(wx + 1 + dx + x, wy + 24 + dy + y) == sheet_px(pxx + x, pyy + y)
                       for y in range(24) for x in range(24) if sheet_px(216 + x, y) == (255, 255, 255))
            check(same, f"the decoration at {dx},{dy}")

        # Start: the first item of the title menu.
        s.click(wx + 1 + 100, wy + 24 + 120)
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "sixteen pieces face down on the pink board")
        tries = player.play()
        print(f"ok: all eight pairs found in {tries} tries", flush=True)

        shot = s.shot()
        shot.save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), "best.png"))
        message = [shot.rgb(wx + 16 + x, wy + 40 + y) for y in range(96, 150) for x in range(56, 250)]
        check(message.count((255, 255, 255)) > 100, "BEST TIME !! and Congratulations ! over the board")
        with open(os.path.join(s.folder, "bestt.dat"), "rb") as f:
            best = struct.unpack("<6i", f.read(24))
        check(0 <= best[0] < 999 and best[1:4] == (999, 999, 999), f"the new best time is stored ({best[0]} s)")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
