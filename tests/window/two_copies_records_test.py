"""Two copies of the game play on one program folder, each on a display and with a runtime folder
of its own, so that neither sees the other running (two hosts on one home). Copy A plays an
Easy game to a new best and names it "AAA"; copy B plays slower, once started before A's
record and left waiting on the title screen, once with its game already under way while A's
ends. B's worse time is not a new best either way: B shows no "BEST TIME !!", asks for no name,
and the files keep A's time with A's name."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, check_soon, run_apart  # noqa: E402
from player import EASY_CELLS, EasyPlayer, ok_normal_look, wait_for  # noqa: E402
from records import read_bestn, read_bestt, write_records  # noqa: E402

TIMES = [900, 800, 700, 600]
NAMES = ["Prev", "Bea", "Cy", "Di"]


class Copy:
    """One copy of the program in a session of its own, on the program folder of `home`."""

    def __init__(self, program, home=None):
        self.s = Session(program)
        if home:  # the other copy's program and folder, with this session's display and runtime folder
            self.s.folder, self.s.program = home.s.folder, home.s.program
        # No session bus, which dbus-x11 would otherwise start for each copy.
        self.s.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.s.tmp, "no-bus")

    def open(self):
        self.game, self.wx, self.wy = self.s.open_game()

    def on_wall(self, x, y):
        return self.wx + 1 + x, self.wy + 24 + y

    def start_game(self):
        self.s.click(*self.on_wall(100, 120))  # Start
        check_soon(EasyPlayer(self.s, self.wx, self.wy).all_face_down, "Start deals the Easy board face down")

    def shows_ok(self):
        if not hasattr(self, "ok_look"):  # read from the pictures once, not at every look
            self.ok_look = ok_normal_look(Sheet(self.s.folder, "bpic.png"), Sheet(self.s.folder, "OkP.png"))
        shot = self.s.shot()
        return all(shot.rgb(*self.on_wall(x, y)) == p for (x, y), p in self.ok_look.items())

    def enter_name(self, name):
        check(wait_for(self.shows_ok, 6.0), f"record entry asks for a name for {name}")
        self.s.xdotool("type", "--delay", "60", name)
        self.s.click(*self.on_wall(194 + 13, 234 + 7))  # OK
        check_soon(lambda: (read_bestn(self.s.folder) or [None])[0] == name, f"OK stores the name {name}")

    def close(self):
        self.s.close()


class SlowPlayer(EasyPlayer):
    """An Easy player who takes its time while the clock runs: `after_first` is called once the
    first piece is turned, `before_last` before the piece that ends the game."""

    def __init__(self, session, wx, wy, after_first=None, before_last=None):
        super().__init__(session, wx, wy)
        self.after_first, self.before_last = after_first, before_last
        self.turns, self.opened, self.first_click = 0, None, None

    def turn(self, cell, last=False):
        # With two pieces left, the second of them ends the game.
        remaining = [c for c in EASY_CELLS if c not in self.found]
        if self.before_last and len(remaining) == 2 and self.opened in remaining and cell != self.opened:
            self.before_last()
        self.opened = cell
        if self.turns == 0:
            self.first_click = time.monotonic()  # the click that starts the clock
        kind = super().turn(cell, last)
        self.turns += 1
        if self.turns == 1 and self.after_first:
            self.after_first()
        return kind


def a_records(a):
    """A plays to a new best and names it; returns its time."""
    a.start_game()
    EasyPlayer(a.s, a.wx, a.wy).play()
    a.enter_name("AAA")
    t, n = read_bestt(a.s.folder), read_bestn(a.s.folder)
    check(t is not None and t[0] < TIMES[0] and n is not None and n[0] == "AAA",
          f"A's new best is on disk with A's name ({t}, {n})")
    return t[0]


def b_plays_worse(b, b_player, a_time):
    """B plays on to the end of its game; a_time() is A's time by then."""
    b_player.play()
    said = lambda: b_player.message_shown() or b.shows_ok()  # noqa: E731
    check(not wait_for(said, 4.0), "B's worse time is no new best: no \"BEST TIME !!\", no record entry")
    t, n = read_bestt(b.s.folder), read_bestn(b.s.folder)
    check(t is not None and n is not None and (t[0], n[0]) == (a_time(), "AAA"),
          f"the files keep A's time with A's name ({t}, {n})")
    check(list(t[1:4]) == TIMES[1:] and n[1:] == NAMES[1:], "the other levels keep their records")


def b_started_before(program):
    print("--- B is started first and waits on the title screen while A records", flush=True)
    a = Copy(program)
    b = Copy(program, home=a)
    try:
        write_records(a.s.folder, TIMES, NAMES)
        b.open()
        a.open()
        a_time = a_records(a)
        b.start_game()
        b_player = SlowPlayer(b.s, b.wx, b.wy)

        def past_a_time():
            # B's game ends only once its clock has run three seconds past A's time.
            while time.monotonic() - b_player.first_click < a_time + 3:
                time.sleep(0.05)

        b_player.before_last = past_a_time
        b_plays_worse(b, b_player, lambda: a_time)
    finally:
        b.close()
        a.close()


def b_playing_meanwhile(program):
    print("--- B's game is under way while A's ends with a record", flush=True)
    a = Copy(program)
    b = Copy(program, home=a)
    try:
        write_records(a.s.folder, TIMES, NAMES)
        a.open()
        b.open()
        a_time = None

        def a_meanwhile():
            nonlocal a_time
            a_time = a_records(a)

        b.start_game()
        b_plays_worse(b, SlowPlayer(b.s, b.wx, b.wy, after_first=a_meanwhile), lambda: a_time)
    finally:
        b.close()
        a.close()


def main(program):
    # The two orders, each with sessions of their own, at the same time.
    run_apart([("B started first", lambda: b_started_before(program)),
               ("B playing meanwhile", lambda: b_playing_meanwhile(program))])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
