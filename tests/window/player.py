"""A player of the Easy board who reads the faces off the screen and remembers them."""

import os

from harness import check, fail, read_sheet, wait_for  # noqa: F401 (the tests import wait_for from here too)

PINK_BOARD = (0xE6, 0x86, 0x8D)
EASY_CELLS = [(40 + 64 * c, 32 + 48 * r) for r in range(4) for c in range(4)]


def cell_looks(cpic, board):
    """What each face, and the face-down piece, looks like on the board: 24x24 tuples."""
    w, _, raw = cpic

    def px(x, y):
        i = (y * w + x) * 3
        return tuple(raw[i:i + 3])

    def look(pic_x, pic_y):
        return tuple(px(pic_x + x, pic_y + y) if px(216 + x, y) == (255, 255, 255) else board
                     for y in range(24) for x in range(24))

    faces = {look(24 * k, 24): k for k in range(25)}
    return faces, look(0, 0)


def ok_normal_look(bpic, okp):
    """Record entry's OK button at wall (194, 234) over the pink tiles: OR its mask, AND its
    picture."""
    look = {}
    for y in range(15):
        for x in range(26):
            wx, wy = 194 + x, 234 + y
            tile = bpic.px(wx % 16, wy % 16)
            ored = tuple(a | b for a, b in zip(tile, okp.px(x, 15 + y)))
            look[(wx, wy)] = tuple(a & b for a, b in zip(ored, okp.px(x, 30 + y)))
    return look


class EasyPlayer:
    """At a zoom of n, every pixel of the board is an n x n block of the screen; a look is read
    one pixel per block, and a block of mixed colours reads as no look at all."""

    def __init__(self, session, wx, wy, board=PINK_BOARD, zoom=1):
        self.s, self.wx, self.wy, self.zoom = session, wx, wy, zoom
        cpic = read_sheet(os.path.join(session.folder, "assets", "cpic.png"))
        self.faces, self.face_down = cell_looks(cpic, board)

    def screen_point(self, x, y):
        """The screen position of a point of the window, in the layout's pixels."""
        return self.wx + self.zoom * x, self.wy + self.zoom * y

    def board_shot(self):
        """A screenshot of the board alone: the pieces and the new-best message lie on it."""
        x, y = self.screen_point(16, 40)
        return self.s.shot((x, y, 305 * self.zoom, 241 * self.zoom))

    def look_at(self, cell, shot=None):
        """The look of a cell, in the screenshot given or in a new one."""
        shot = shot or self.board_shot()
        n = self.zoom
        x0, y0 = self.screen_point(16 + cell[0] + 4, 40 + cell[1] + 4)
        look = []
        for y in range(24):
            for x in range(24):
                block = {shot.rgb(x0 + n * x + i, y0 + n * y + j) for j in range(n) for i in range(n)}
                look.append(block.pop() if len(block) == 1 else None)
        return tuple(look)

    def all_face_down(self, cells=EASY_CELLS):
        """Whether every cell shows the face-down piece, read from one screenshot of the board."""
        shot = self.board_shot()
        return all(self.look_at(cell, shot) == self.face_down for cell in cells)

    def focus_shown(self, cell):
        """Whether the keyboard's focus ring shows at the cell: a black square line just inside
        the piece's 32 x 32 square, board between it and the face; its top and bottom are read."""
        shot = self.board_shot()
        return all(shot.rgb(*self.screen_point(16 + cell[0] + 1 + k, 40 + cell[1] + line)) == (0, 0, 0)
                   for k in range(30) for line in (1, 30))

    def message_shown(self, shot=None):
        """"BEST TIME !!" over the board, whose white letters may hide the last face turned."""
        shot = shot or self.board_shot()
        white = sum(shot.rgb(*self.screen_point(16 + x, 40 + y)) == (255, 255, 255)
                    for y in range(96, 150, 2) for x in range(56, 250, 2))
        return white > 25

    def press(self, cell):
        """Turns the piece at a cell as a mouse player does: a click on it."""
        self.s.click(*self.screen_point(16 + cell[0] + 16, 40 + cell[1] + 16))

    def turn(self, cell, last=False):
        """Turns a piece and reads its face, from the screenshot that first shows it: the tick
        that draws the face has decided the turn, so the next click may follow at once. The last
        piece of a game may end under the message."""
        self.press(cell)
        seen = {}

        def shown():
            shot = self.board_shot()
            seen["look"] = self.look_at(cell, shot)
            return seen["look"] in self.faces or (last and self.message_shown(shot))

        if not wait_for(shown, 5.0):
            fail(f"the piece at {cell} shows no face after its turn")
        if seen["look"] not in self.faces:
            print(f"turned {cell}: the game ended with its message over the face", flush=True)
            return None
        kind = self.faces[seen["look"]]
        print(f"turned {cell}: kind {kind}", flush=True)
        return kind

    def play(self):
        """Finds all eight pairs; returns the number of tries. Afterwards `known` holds the
        kind of every cell: the board as it was dealt."""
        known, found = {}, set()
        self.known, self.found = known, found
        tries = 0
        while len(found) < len(EASY_CELLS):
            tries += 1
            if tries > 40:
                fail("the game did not end")
            pair = next(((a, b) for a in known for b in known
                         if a < b and known[a] == known[b] and a not in found and b not in found), None)
            if pair:
                self.turn(pair[0])
                self.turn(pair[1], last=len(found) == len(EASY_CELLS) - 2)
                found.update(pair)
                continue
            unknown = [c for c in EASY_CELLS if c not in known]
            a = unknown[0]
            ka = self.turn(a)
            known[a] = ka
            partner = next((c for c in known if c != a and known[c] == ka and c not in found), None)
            b = partner or unknown[1]
            kb = self.turn(b, last=partner is not None and len(found) == len(EASY_CELLS) - 2)
            if kb is None:
                kb = ka  # the last pair: its face lies under the new-best message
            known[b] = kb
            if ka == kb:
                found.update((a, b))
            else:
                # Held face up for a second, then turned back; the tick that draws them face
                # down lets the board take clicks again.
                check(wait_for(lambda: self.all_face_down((a, b)), 10.0), "a wrong pair turns face down again")
        return tries


class KeyboardPlayer(EasyPlayer):
    """The same player with the keyboard alone: the arrows move the focus over the pieces in play,
    in reading order for Right and Left, and Space turns the one under it."""

    def __init__(self, session, wx, wy, board=PINK_BOARD):
        super().__init__(session, wx, wy, board)
        self.found = set()
        self.s.xdotool("key", "Right")  # the first arrow shows the focus on the first piece
        self.at = 0
        check(wait_for(lambda: self.focus_shown(EASY_CELLS[0]), 5.0), "the first arrow shows the focus ring")

    def in_play(self, i):
        return EASY_CELLS[i] not in self.found

    def press(self, cell):
        target = EASY_CELLS.index(cell)
        keys = []
        while self.at != target:
            step = 1 if target > self.at else -1
            nxt = next(i for i in range(self.at + step, target + step, step) if self.in_play(i))
            keys.append("Right" if step > 0 else "Left")
            self.at = nxt
        if keys:
            self.s.xdotool("key", "--delay", "20", *keys)
        self.s.xdotool("key", "space")
