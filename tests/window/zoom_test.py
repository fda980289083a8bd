"""The window's whole-factor zoom as a player sees it: Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl with
the wheel, and a fractional desktop scale rounded to a whole factor. At every factor the title
artwork with its words and the board with its faces are exact n x n enlargements of the 1x
picture, the window keeps its centre and lies whole on the screen, and the factor chosen is
there again at the next start."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, holds_for, run_apart, wait_for  # noqa: E402
from player import EASY_CELLS, EasyPlayer  # noqa: E402

LAYOUT_W, LAYOUT_H = 417, 299
WALL = (1, 24, 414, 272)  # the title artwork and its menu words, on the title screen
BOARD = (16, 40, 305, 241)  # the board, on the play screen
CAPTION_TEXT = (150, 5, 120, 15)
START_ITEM = (101, 144)  # a point of the title menu's Start
CAPTION_GRIP = (120, 12)  # a point of the caption's title, by which the window is dragged


def rows(shot, x, y, w, h):
    """A part of a screenshot as one bytes object per row."""
    stride = shot.width * 3
    return [shot.raw[(y + j) * stride + x * 3:(y + j) * stride + (x + w) * 3] for j in range(h)]


def enlarged(picture, n):
    """Every pixel of the picture as an n x n block."""
    out = []
    for row in picture:
        wide = b"".join(row[i:i + 3] * n for i in range(0, len(row), 3))
        out.extend([wide] * n)
    return out


def mixed_blocks(picture, n):
    """How many n x n blocks of a picture hold more than one colour."""
    return sum(1 for j in range(0, len(picture) - n + 1, n) for i in range(0, len(picture[j]) - 3 * n + 1, 3 * n)
               if len({picture[j + b][i + 3 * a:i + 3 * a + 3] for b in range(n) for a in range(n)}) > 1)


def differing_pixels(a, b):
    return sum(1 for ra, rb in zip(a, b) if ra != rb
               for i in range(0, len(ra), 3) if ra[i:i + 3] != rb[i:i + 3])


class ZoomedWindow:
    def __init__(self, session):
        self.s = session
        self.win = session.wait_window("^Halvora$")
        self.size_before = None  # the window's size when the last key or wheel was sent

    def place(self):
        return self.s.geometry(self.win)

    def part(self, rect, n):
        x, y, _, _ = self.place()
        left, top, w, h = rect
        return rows(self.s.shot(), x + n * left, y + n * top, n * w, n * h)

    def point_inside(self):
        x, y, w, h = self.place()
        self.s.xdotool("mousemove", x + w // 2, y + h // 2)

    def hover(self, point, n):
        """The pointer on a point of the layout; the hover look it makes is the caller's to wait for."""
        x, y, _, _ = self.place()
        self.s.xdotool("mousemove", x + n * point[0], y + n * point[1])

    def key(self, keys):
        self.size_before = self.place()[2:]
        self.point_inside()  # without a window manager the keys go to the window under the pointer
        self.s.xdotool("key", keys)

    def wheel(self, up):
        self.size_before = self.place()[2:]
        self.point_inside()
        self.s.xdotool("keydown", "ctrl", "click", 4 if up else 5, "keyup", "ctrl")

    def check_factor(self, n, how, centre=None):
        """The window at factor n, whole on the screen, around the centre it had. After a key or
        the wheel it waits for the new size, or, where the size is to stay, watches it stay."""
        size = (LAYOUT_W * n, LAYOUT_H * n)
        if self.size_before == size:
            holds_for(lambda: self.place()[2:] == size, 0.5)
        elif self.size_before is not None:
            wait_for(lambda: self.place()[2:] == size, 10.0)
        self.size_before = None
        x, y, w, h = self.place()
        sw, sh = self.s.screen
        check((w, h) == (LAYOUT_W * n, LAYOUT_H * n), f"{how}: the window is {n}x ({w}x{h})")
        check(0 <= x and 0 <= y and x + w <= sw and y + h <= sh,
              f"{how}: the whole window lies on the {sw}x{sh} screen (at {x},{y})")
        if centre:
            now = (x + w // 2, y + h // 2)
            check(abs(now[0] - centre[0]) <= 1 and abs(now[1] - centre[1]) <= 1,
                  f"{how}: the window keeps its centre ({centre} -> {now})")
        return x + w // 2, y + h // 2

    def check_enlarged(self, rect, reference, n, what):
        """Waits for the picture to be drawn at the new size, then compares it."""
        want = enlarged(reference, n)
        wait_for(lambda: self.part(rect, n) == want, 10.0)
        bad = differing_pixels(self.part(rect, n), want)
        check(bad == 0, f"at {n}x every pixel of {what} is a {n}x{n} block of the 1x picture ({bad} differ)")


def kept_factor(session):
    path = os.path.join(session.config, "halvora", "halvora.conf")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        lines = [line.strip() for line in f if line.startswith("zoom=")]
    return int(lines[-1][5:]) if lines else None


def by_keys(program):
    """On a screen with room for 3x: the keys and the wheel, the title and the board, a restart."""
    s = Session(program, screen=(1600, 1000))
    try:
        s.start()
        z = ZoomedWindow(s)
        centre = z.check_factor(1, "at start")
        wall = z.part(WALL, 1)
        caption = z.part(CAPTION_TEXT, 1)
        z.hover(START_ITEM, 1)
        check(wait_for(lambda: z.part(WALL, 1) != wall, 10.0), "Start takes its hover look under the pointer")
        hovered = z.part(WALL, 1)
        z.point_inside()

        z.key("ctrl+plus")
        z.check_factor(2, "Ctrl+Plus", centre)
        z.check_enlarged(WALL, wall, 2, "the title artwork and its words")
        z.hover(START_ITEM, 2)
        z.check_enlarged(WALL, hovered, 2, "the title screen with Start under the pointer")
        z.point_inside()
        text = z.part(CAPTION_TEXT, 2)
        check(mixed_blocks(text, 2) > 0 and differing_pixels(text, enlarged(caption, 2)) > 0,
              "the caption's text is drawn by the font at 2x, not enlarged from 1x")
        z.wheel(up=True)
        z.check_factor(3, "Ctrl with the wheel up", centre)
        z.check_enlarged(WALL, wall, 3, "the title artwork and its words")
        z.key("ctrl+plus")
        z.check_factor(3, "Ctrl+Plus at the largest factor that fits", centre)
        z.key("ctrl+minus")
        z.check_factor(2, "Ctrl+Minus", centre)
        z.wheel(up=False)
        z.check_factor(1, "Ctrl with the wheel down", centre)
        z.key("ctrl+minus")
        z.check_factor(1, "Ctrl+Minus at 1x", centre)
        check(wait_for(lambda: kept_factor(s) == 1, 10.0), f"the factor chosen is kept ({kept_factor(s)})")

        # Start: the first item of the title menu; the board face down, then zoomed.
        x, y, _, _ = z.place()
        s.click(x + START_ITEM[0], y + START_ITEM[1])
        check(wait_for(EasyPlayer(s, x, y).all_face_down, 10.0), "Start deals the Easy board face down")
        board = z.part(BOARD, 1)
        z.key("ctrl+equal")
        z.check_factor(2, "Ctrl+=", centre)
        z.check_enlarged(BOARD, board, 2, "the board")
        z.key("ctrl+plus")
        z.check_factor(3, "Ctrl+Plus on the play screen", centre)
        z.check_enlarged(BOARD, board, 3, "the board")
        x, y, _, _ = z.place()
        kind = EasyPlayer(s, x, y, zoom=3).turn(EASY_CELLS[5])
        check(kind is not None, "a piece clicked at 3x turns and shows its face as exact 3x3 blocks")
        check(wait_for(lambda: kept_factor(s) == 3, 10.0), f"the factor chosen is kept ({kept_factor(s)})")

        s.procs[0].kill()
        s.procs[0].wait()
        check(s.wait_gone("^Halvora$"), "the game ended")
        s.start()
        z = ZoomedWindow(s)
        z.check_factor(3, "after a restart")
        with open(os.path.join(s.config, "halvora", "halvora.conf")) as f:
            return f.read()
    finally:
        s.close()


def desktop_scale_on_small_screen(program, wall, kept):
    """A desktop scale of 1.5 on a 1280x720 screen, with 3x kept from a larger one: 2x, the kept
    factor lowered for this run but not forgotten; then a whole Easy game at 2x."""
    s = Session(program, screen=(1280, 720))
    try:
        s.env["QT_SCALE_FACTOR"] = "1.5"
        os.makedirs(os.path.join(s.config, "halvora"))
        with open(os.path.join(s.config, "halvora", "halvora.conf"), "w") as f:
            f.write(kept)
        s.start()
        z = ZoomedWindow(s)
        centre = z.check_factor(2, "3x kept, on a screen with room for 2x")
        check(wait_for(lambda: kept_factor(s) == 3, 10.0), "the kept factor is not forgotten")
        z.check_enlarged(WALL, wall, 2, "the title artwork and its words")
        z.key("ctrl+0")
        z.check_factor(2, "Ctrl+0: the desktop's 1.5 as a whole factor", centre)
        check(wait_for(lambda: kept_factor(s) is None, 10.0), "Ctrl+0 forgets the chosen factor")
        z.key("ctrl+minus")
        z.check_factor(1, "Ctrl+Minus", centre)
        z.key("ctrl+plus")
        z.check_factor(2, "Ctrl+Plus", centre)
        z.key("ctrl+plus")
        z.check_factor(2, "Ctrl+Plus at the largest factor that fits", centre)
        z.check_enlarged(WALL, wall, 2, "the title artwork and its words")

        x, y, _, _ = z.place()
        s.xdotool("mousemove", x + 2 * CAPTION_GRIP[0], y + 2 * CAPTION_GRIP[1])
        s.xdotool("mousedown", 1)
        for step in range(1, 5):
            s.xdotool("mousemove", x + 2 * CAPTION_GRIP[0] - 25 * step, y + 2 * CAPTION_GRIP[1] - 10 * step)
            time.sleep(0.05)
        s.xdotool("mouseup", 1)
        wait_for(lambda: z.place()[:2] == (x - 100, y - 40), 10.0)
        moved = z.place()
        check(moved[:2] == (x - 100, y - 40), f"the caption drags the window at 2x ({x},{y} -> {moved[0]},{moved[1]})")

        x, y, _, _ = moved
        s.click(x + 2 * START_ITEM[0], y + 2 * START_ITEM[1])
        player = EasyPlayer(s, x, y, zoom=2)
        check(wait_for(player.all_face_down, 10.0), "sixteen pieces face down at 2x")
        tries = player.play()
        print(f"ok: all eight pairs found at 2x in {tries} tries", flush=True)
        with open(os.path.join(s.folder, "bestt.dat"), "rb") as f:
            best = struct.unpack("<6i", f.read(24))
        check(0 <= best[0] < 999 and best[1:4] == (999, 999, 999), f"the new best time is stored ({best[0]} s)")
    finally:
        s.close()


def desktop_scale_rounded_up(program, wall):
    s = Session(program, screen=(1600, 1000))
    try:
        s.env["QT_SCREEN_SCALE_FACTORS"] = "2.5"
        s.start()
        z = ZoomedWindow(s)
        z.check_factor(3, "a desktop scale of 2.5")
        z.check_enlarged(WALL, wall, 3, "the title artwork and its words")
    finally:
        s.close()


def main(program):
    title = Session(program)
    try:
        title.start()
        wall = ZoomedWindow(title).part(WALL, 1)
    finally:
        title.close()

    def keys_then_small_screen():
        desktop_scale_on_small_screen(program, wall, by_keys(program))

    # The scale rounded up needs nothing of the others: it runs beside them, in a session of its own.
    run_apart([("the keys and the wheel, then a small screen", keys_then_small_screen),
               ("a desktop scale rounded up", lambda: desktop_scale_rounded_up(program, wall))])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
