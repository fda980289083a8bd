"""The screenshots that the metainfo shows: the title screen and an Easy game in progress, taken
from the real window under Xvfb at its own size. They are written to screenshots/ in the build
folder, from where they go to the homepage that the metainfo names."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon, read_sheet  # noqa: E402
from player import EASY_CELLS, EasyPlayer  # noqa: E402

CREAM = (0xFF, 0xFF, 0xDB)
CLOCK = (1 + 320 + 16, 24 + 24 + 24)  # the clock's number in the window, 57 x 22


def save_window(s, win, path):
    """The window alone, as it is on the screen."""
    subprocess.run(["import", "-window", win, path], env=s.env, check=True)
    w, h, raw = read_sheet(path)
    check((w, h) == (417, 299), f"{os.path.basename(path)} is the window alone ({w}x{h})")
    return lambda x, y: tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3])


def main(program):
    out = os.path.join(os.path.dirname(os.path.abspath(program)), "screenshots")
    os.makedirs(out, exist_ok=True)
    s = Session(program)
    try:
        _, wx, wy = s.open_game()
        win = s.windows("^Halvora$")[0]
        s.xdotool("mousemove", 0, 0)  # the pointer off the window: no hover look
        title = save_window(s, win, os.path.join(out, "title.png"))
        cream = sum(title(1 + x, 24 + y) == CREAM for y in range(0, 272, 2) for x in range(0, 414, 2))
        check(cream > 20000, f"the title screen's cream wall fills the shot ({cream} samples)")

        # A game in progress: two pairs found, a third piece face up and waiting, the clock running.
        s.click(wx + 1 + 100, wy + 24 + 120)  # Start
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "Start deals the Easy board face down")
        clock_area = (wx + CLOCK[0], wy + CLOCK[1], 57, 22)
        clock_at_naught = s.shot(clock_area).raw
        known, found = {}, set()
        while len(found) < 4:
            pair = next(((a, b) for a in known for b in known
                         if a < b and known[a] == known[b] and a not in found), None)
            if pair:
                player.turn(pair[0])
                player.turn(pair[1])
                found.update(pair)
                continue
            a, b = [c for c in EASY_CELLS if c not in known][:2]
            known[a], known[b] = player.turn(a), player.turn(b)
            if known[a] == known[b]:
                found.update((a, b))
            else:
                # Held face up for a second, then turned back.
                check_soon(lambda: player.all_face_down((a, b)), "a wrong pair turns face down again")
        waiting = next(c for c in EASY_CELLS if c not in found)
        player.turn(waiting)
        check_soon(lambda: s.shot(clock_area).raw != clock_at_naught, "the clock shows a second gone by")
        game = save_window(s, win, os.path.join(out, "game.png"))
        looks = [tuple(game(16 + cx + 4 + x, 40 + cy + 4 + y) for y in range(24) for x in range(24))
                 for cx, cy in EASY_CELLS]
        faces = sum(look in player.faces for look in looks)
        down = sum(look == player.face_down for look in looks)
        check((faces, down) == (5, 11), f"the game shot shows two pairs and a waiting piece face up ({faces}, {down})")
        print("screenshots:", out, flush=True)
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
