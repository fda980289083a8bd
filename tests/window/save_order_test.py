"""A new best is saved as its game ends, with the program run under strace, which holds each of
its renames for a few seconds and logs them with the syncs. The program is killed while the
first record file's rename is held, and again once that file is in place: the files never pair
the new time with the previous holder's name, and the next start clears away what the kill
left. A save left to finish puts each file in place by a rename that a sync of the folder
follows, the names before the time, so that a power cut can do no worse than a kill."""

import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon, fail, run_apart  # noqa: E402
from player import EASY_CELLS, EasyPlayer, wait_for  # noqa: E402
from records import CLEARED, read_bestn, read_bestt, temporaries, write_records  # noqa: E402

HOLD_US = 3_000_000  # how long strace holds each rename
TIMES = [900, 800, 700, 600]
NAMES = ["Prev", "Bea", "Cy", "Di"]


class LastTurnUnwatched(EasyPlayer):
    """Turns the last piece without waiting to see its face: the game's end is held in its save,
    and the window shows nothing until the save is done."""

    opened = None  # the piece turned last

    def turn(self, cell, last=False):
        # With two pieces left, the second of them ends the game, whether their kind is known or not.
        remaining = [c for c in EASY_CELLS if c not in self.found]
        if last or (len(remaining) == 2 and self.opened in remaining and cell != self.opened):
            self.press(cell)
            return None
        self.opened = cell
        return super().turn(cell)


def the_game(tracer):
    """The program's process under strace."""
    end = time.time() + 5.0
    while time.time() < end:
        with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as f:
            children = f.read().split()
        if children:
            return int(children[0])
        time.sleep(0.05)
    fail("strace started no program")


def play_to_the_end(program, log):
    """A session whose program, under strace, has just finished an Easy game with a new best."""
    s = Session(program)
    write_records(s.folder, TIMES, NAMES)
    # No session bus, so that no bus of the program's own outlives it under strace.
    s.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(s.tmp, "no-bus")
    s.wrapper = ["strace", "-f", "-qq", "-e", "signal=none", "-y", "-o", log,
                 "-e", "trace=rename,renameat,renameat2,fsync,fdatasync,pwrite64",
                 "-e", f"inject=rename,renameat,renameat2:delay_enter={HOLD_US}"]
    tracer, wx, wy = s.open_game()
    # The single-copy socket is renamed into place after the first frame: that rename is held too.
    if not wait_for(lambda: os.path.exists(os.path.join(s.env["XDG_RUNTIME_DIR"], "halvora.socket")), 3 * HOLD_US / 1e6):
        fail("the program never listens for a second launch")
    s.click(wx + 1 + 100, wy + 24 + 120)  # Start
    player = LastTurnUnwatched(s, wx, wy)
    check_soon(player.all_face_down, "Start deals the Easy board face down", 15.0)
    player.play()
    return s, tracer, the_game(tracer)


def kill(game, tracer):
    """Kills the program, then strace, which would otherwise let the held rename go on."""
    os.kill(game, signal.SIGKILL)

    def gone():
        try:
            with open(f"/proc/{game}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
        except (FileNotFoundError, ProcessLookupError):  # reaped between the open and the read
            return True

    if not wait_for(gone, 5.0):
        fail("the program does not end at SIGKILL")
    tracer.kill()
    tracer.wait()


def killed_while(program, moment, ready):
    """Kills the program once ready() holds for the folder; returns the two files then."""
    s, tracer, game = play_to_the_end(program, os.devnull)
    try:
        if not wait_for(lambda: ready(s.folder), 5.0):
            fail(f"{moment}: the save never got there (temporaries {temporaries(s.folder)}, "
                 f"bestt.dat {read_bestt(s.folder)}, bestn.dat {read_bestn(s.folder)})")
        time.sleep(0.5)  # well inside the held rename
        kill(game, tracer)
        t, n = read_bestt(s.folder), read_bestn(s.folder)
        check(t is not None and n is not None, f"{moment}: both record files are whole ({t}, {n})")
        check(not (t[0] < TIMES[0] and n[0] == NAMES[0]),
              f"{moment}: the new time is not beside the previous holder's name ({t[0]}, {n[0]!r})")
        check(list(t[1:4]) == TIMES[1:] and n[1:] == NAMES[1:], f"{moment}: the other levels keep their records")
        s.wrapper = []
        again = s.start()
        s.wait_window("^Halvora$")
        check(temporaries(s.folder) == [], f"{moment}: the next start leaves no temporary file")
        check((read_bestt(s.folder), read_bestn(s.folder)) == (t, n), f"{moment}: and keeps the records as they are")
        again.kill()
        again.wait()
        return t, n
    finally:
        s.close()


def names_held(folder):
    return any(name.startswith(".bestn.dat") for name in temporaries(folder)) and read_bestn(folder) == NAMES


def names_in_place(folder):
    n = read_bestn(folder)
    return n is not None and n[0] == CLEARED


def save_left_to_finish(program):
    """The order of the steps, from strace's log of a save that ran to its end."""
    log = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"hv-save-order-{os.getpid()}.log")
    s = None
    try:
        s, tracer, game = play_to_the_end(program, log)
        folder = os.path.realpath(s.folder)

        def done():
            t = read_bestt(s.folder)
            return t is not None and t[0] < TIMES[0] and names_in_place(s.folder)

        check(wait_for(done, 3 * HOLD_US / 1e6), "a save left alone puts the new time and the cleared name in place")

        def logged_steps():
            steps = []
            with open(log) as f:
                for line in f:
                    rename = re.search(r'rename(?:at2?)?\((?:\d+<([^>]*)>, )?"([^"]*)", (?:\d+<([^>]*)>, )?"([^"]*)"', line)
                    synced = re.search(r"f(?:data)?sync\(\d+<([^>]*)>\)", line)
                    written = re.search(r"pwrite64\(\d+<([^>]*)>", line)
                    if rename and rename.group(3) == folder:
                        steps.append("rename " + rename.group(4))
                    elif synced and os.path.dirname(synced.group(1)) == folder:
                        steps.append("sync " + os.path.basename(synced.group(1)))
                    elif synced and synced.group(1) == folder:
                        steps.append("sync the folder")
                    elif written and os.path.dirname(written.group(1)) == folder:
                        steps.append("write over " + os.path.basename(written.group(1)))
            return steps

        # The save's last step, whatever it is, follows the rename of bestt.dat into the log.
        wait_for(lambda: "rename bestt.dat" in logged_steps()[:-1], 5.0)
        kill(game, tracer)
        steps = logged_steps()
        print("the save's steps:", steps, flush=True)
        records = [k for k, step in enumerate(steps) if step.endswith(("bestn.dat", "bestt.dat"))]
        check(records and [steps[k] for k in records] == ["rename bestn.dat", "rename bestt.dat"],
              "bestn.dat is put in place first, then bestt.dat, each by a rename")
        check(all(k + 1 < len(steps) and steps[k + 1] == "sync the folder" for k in records),
              "a sync of the folder follows each rename, before the next step")
        os.remove(log)
    finally:
        if s:
            s.close()


def main(program):
    if subprocess.run(["strace", "-V"], capture_output=True).returncode != 0:
        fail("strace is missing")

    def killed_while_held():
        t, n = killed_while(program, "killed while bestn.dat's rename is held", names_held)
        check((t[0], n[0]) == (TIMES[0], NAMES[0]), "nothing of the save had reached the files")

    def killed_in_place():
        t, n = killed_while(program, "killed once bestn.dat is in place", names_in_place)
        check((t[0], n[0]) == (TIMES[0], CLEARED), "the cleared name stands beside the old time")

    # Each game in a session of its own, all at once.
    run_apart([("killed while held", killed_while_held), ("killed once in place", killed_in_place),
               ("left to finish", lambda: save_left_to_finish(program))])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
