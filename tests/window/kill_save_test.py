"""The program is killed at random moments while it saves again and again: colour after colour
on the settings screen, the table cleared on the best-time screen, the menu items that apply
the settings on the title screen. After every kill each record file holds its old records or
its new ones, whole, and the next start clears away what a killed save left behind."""

import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, fail, run_apart  # noqa: E402
from records import CLEARED, read_bestn, read_bestt, temporaries, write_records  # noqa: E402

ROUNDS = 16
PARTS = 4  # sessions that share the rounds out, side by side


def wall(wx, wy, x, y):
    return wx + 1 + x, wy + 24 + y


def save_loop(wx, wy, rng):
    """xdotool arguments for a few seconds of input that saves again and again: colour clicks,
    hovers over the title menu's items, and Clear now and then."""
    option, best_time, start = wall(wx, wy, 116, 196), wall(wx, wy, 100, 158), wall(wx, wy, 100, 120)
    colours = [wall(wx, wy, 116, 120 + 24 * k) for k in range(4)]
    back, clear, title = wall(wx, wy, 207, 240), wall(wx, wy, 138, 240), wall(wx, wy, 310, 240)
    steps = []

    def click(at, pause=0.0):
        steps.extend(["mousemove", *at, "click", "1"])
        if pause:
            steps.extend(["sleep", pause])

    for _ in range(3):
        click(option, 0.15)  # the settings screen
        for _ in range(rng.randint(4, 12)):
            click(rng.choice(colours), 0.01)
        click(back, 0.1)  # the title screen; hovering its items applies the settings again
        for _ in range(rng.randint(2, 6)):
            steps.extend(["mousemove", *rng.choice([start, best_time, option]), "sleep", 0.01])
        steps.extend(["mousemove", *wall(wx, wy, 20, 20)])  # bare wall
        click(best_time, 0.15)
        if rng.random() < 0.5:
            click(clear, 0.02)
        click(title, 0.1)
    return [str(a) for a in steps]


def kill_rounds(program, seed, part):
    """The rounds of one part, in a session of its own, with a random stream of the part's own."""
    rng = random.Random(f"{seed}-{part}")
    rounds = range(part * ROUNDS // PARTS, (part + 1) * ROUNDS // PARTS)
    s = Session(program)
    inside = 0
    try:
        for round_no in rounds:
            # Records of this round's own, so that old and new can be told apart.
            times = [rng.randint(10, 900) for _ in range(4)]
            names = [f"R{round_no}{'abcd'[k]}" for k in range(4)]
            write_records(s.folder, times, names, colour=rng.randint(0, 3), level=0)

            game = s.start()
            at_start = rng.random() < 0.2
            if at_start:
                time.sleep(rng.uniform(0.0, 0.4))  # during start-up, its first save included
                driver = None
            else:
                wx, wy, _, _ = s.geometry(s.wait_window("^Halvora$", process=game))
                driver = subprocess.Popen(["xdotool", *save_loop(wx, wy, rng)], env=s.env)
                time.sleep(rng.uniform(0.2, 3.0))
                if round_no % 2:
                    # A save takes a millisecond or so: every other kill waits for one to be under
                    # way, seen by its temporary file, so that kills inside saves are many.
                    end = time.time() + 3.0
                    while not temporaries(s.folder) and time.time() < end:
                        pass
            game.send_signal(signal.SIGKILL)
            game.wait()
            if driver:
                driver.kill()
                driver.wait()

            left = temporaries(s.folder)
            inside += bool(left)
            t, n = read_bestt(s.folder), read_bestn(s.folder)
            what = f"round {round_no}: killed {'at start-up' if at_start else 'while saving'}"
            if t is None or n is None:
                fail(f"{what}: a record file is torn (bestt.dat {t}, bestn.dat {n})")
            if list(t[:4]) not in (times, [999] * 4) or not 0 <= t[4] <= 3 or t[5] != 0:
                fail(f"{what}: bestt.dat holds {t}, neither the old records {times} nor the cleared ones")
            if n not in (names, [CLEARED] * 4):
                fail(f"{what}: bestn.dat holds {n}, neither the old names {names} nor the cleared ones")
            print(f"ok: {what}; the files hold {'cleared' if n[0] == CLEARED else 'the old'} names, "
                  f"colour {t[4]}" + (f"; the kill left {left}" if left else ""), flush=True)

            # The next start removes what the killed save left and keeps the records as they are.
            game = s.start()
            s.wait_window("^Halvora$", process=game)
            check(temporaries(s.folder) == [], f"round {round_no}: the next start leaves no temporary file")
            check((read_bestt(s.folder), read_bestn(s.folder)) == (t, n),
                  f"round {round_no}: the next start reads and keeps the records the kill left")
            game.kill()
            game.wait()
        print(f"ok: {inside} of {len(rounds)} kills came while a save's temporary file was there", flush=True)
    finally:
        s.close()


def main(program):
    seed = int(os.environ.get("HV_SEED", time.time_ns() % 1_000_000))
    print("seed", seed, flush=True)
    run_apart([(f"rounds of part {part}", lambda part=part: kill_rounds(program, seed, part)) for part in range(PARTS)])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
