"""The program ends during record entry: killed, or told to end by SIGTERM, SIGHUP or SIGINT
while the player is typing a name. The new best time is on disk from the end of the game, and
the files never pair it with the previous holder's name: the level's line holds the cleared
name until OK. The three signals end the program as the caption's close does (exit code 0),
with both files whole and nothing of a save left behind; so does a storm of all three, sent
until the program has ended."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, check_soon, fail, run_apart  # noqa: E402
from player import EasyPlayer, ok_normal_look, wait_for  # noqa: E402
from records import CLEARED, read_bestn, read_bestt, temporaries, write_records  # noqa: E402

TIMES = [900, 800, 700, 600]


class Storm:
    """SIGTERM, SIGINT and SIGHUP again and again, until the program has ended."""
    name = "a storm of SIGTERM, SIGINT and SIGHUP"

    @staticmethod
    def send(game):
        end = time.time() + 10
        while game.poll() is None and time.time() < end:
            for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                os.kill(game.pid, sig)  # a process not yet waited for keeps its number
NAMES = ["Prev", "Bea", "Cy", "Di"]


def end_during_entry(program, how):
    s = Session(program)
    try:
        write_records(s.folder, TIMES, NAMES)
        game, wx, wy = s.open_game()

        def on_wall(x, y):
            return wx + 1 + x, wy + 24 + y

        ok_look = ok_normal_look(Sheet(s.folder, "bpic.png"), Sheet(s.folder, "OkP.png"))

        def shows_ok():
            shot = s.shot()
            return all(shot.rgb(*on_wall(x, y)) == p for (x, y), p in ok_look.items())

        def typed_shown():
            """Black letters inside the black frame of the Easy row's name box."""
            shot = s.shot()
            return any(shot.rgb(*on_wall(72 + 192 + x, 72 + y)) == (0, 0, 0) for y in range(2, 17) for x in range(2, 103))

        s.click(*on_wall(100, 120))  # Start
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, f"{how.name}: Start deals the Easy board face down")
        player.play()
        t, n = read_bestt(s.folder), read_bestn(s.folder)
        check(t is not None and t[0] < 900 and list(t[1:4]) == TIMES[1:],
              f"{how.name}: the new best is on disk at the end of the game ({t})")
        check(n == [CLEARED] + NAMES[1:], f"{how.name}: beside the cleared name, not the previous holder's ({n})")
        new_time = t[0]

        check(wait_for(shows_ok, 6.0), f"{how.name}: record entry opens")
        s.xdotool("type", "--delay", "60", "Zed")  # typed, never confirmed
        check_soon(typed_shown, f"{how.name}: the name typed shows in the box")
        if how is Storm:
            Storm.send(game)
        else:
            game.send_signal(how)
        try:
            code = game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail(f"{how.name}: the program does not end")
        if how == signal.SIGKILL:
            check(code == -signal.SIGKILL, f"{how.name}: the program is gone")
        else:
            check(code == 0, f"{how.name}: the program ends as the close button ends it (exit code {code})")
        t, n = read_bestt(s.folder), read_bestn(s.folder)
        check(t is not None and n is not None, f"{how.name}: both record files are whole")
        check(t[0] == new_time and n[0] == CLEARED,
              f"{how.name}: the new time stays with the cleared name, never with the previous holder's ({t[0]}, {n[0]!r})")
        check(n[1:] == NAMES[1:] and list(t[1:4]) == TIMES[1:], f"{how.name}: the other levels keep their records")
        check(temporaries(s.folder) == [], f"{how.name}: no save is left half done")
    finally:
        s.close()


def main(program):
    # Each ending in a session of its own, all at once.
    run_apart([(how.name, lambda how=how: end_during_entry(program, how))
               for how in (signal.SIGKILL, signal.SIGTERM, signal.SIGHUP, signal.SIGINT, Storm)])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
