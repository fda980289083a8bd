"""A blind player with the screen reader Debian ships: the program under Xvfb and openbox, a
session bus and accessibility bus of its own, Orca with speech-dispatcher and espeak-ng (speech
going to ALSA's null device), and a whole Easy game played by keys alone. After every key, what
Orca says is read from its debug log, line by line: the focus on each move, the face at every
turn, the outcome of every pair, the clock through Orca's status-bar command, the new best time
with its seconds, record entry left by Tab and Return on OK, the about window's texts, and flat
review reading the board after it was used on the title. Orca's log must hold no line saying it
could not handle what the program sent."""

import datetime
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, fail, wait_for  # noqa: E402
from screen_reader_test import BUS_LAUNCHER, REGISTRY, Bus  # noqa: E402
from spoken_words import (BEST_TIME, CLOCK, EDGE, FACE_DOWN, FACE_DOWN_AGAIN, GAME_SCREEN, NEW_BEST,  # noqa: E402
                          NO_MATCH, PAIR_FOUND, PLACE, TITLE_BUTTONS, TITLE_WINDOW, TURN)

SKIPPED = 77  # ctest's mark of a test that cannot run here
ORCA = "/usr/bin/orca"
SPEECH_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"

# Orca as Debian ships it, with its debug log written line by line (Orca leaves it to the file's
# buffer, which would hold the last words back) and not kept from starting by another test's Orca,
# which talks on buses of its own.
LAUNCH_ORCA = r"""
import builtins, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
real_open = builtins.open
def open_log(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_log
namespace = {"__name__": "orca_launched", "__file__": sys.argv[1]}
exec(compile(real_open(sys.argv[1]).read(), sys.argv[1], "exec"), namespace)
namespace["otherOrcas"] = lambda: []
sys.argv = ["orca"] + sys.argv[2:]
sys.exit(namespace["main"]())
"""

SPOKEN = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(\[?\{[^{}]*\}\]?)?$")
FAILED = ("bad content", "Could not process")


def skip_unless_orca_runs():
    missing = [p for p in ("dbus-daemon", "speech-dispatcher", "openbox") if not shutil.which(p)]
    missing += [p for p in (ORCA, BUS_LAUNCHER, REGISTRY, SPEECH_MODULE) if not os.path.exists(p)]
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        gi.require_version("Gdk", "3.0")
        import pyatspi  # noqa: F401
    except (ImportError, ValueError) as e:
        missing.append(f"python modules ({e})")
    if missing:
        print("SKIPPED: the Orca test needs " + ", ".join(missing) +
              " (Debian's orca, speech-dispatcher, espeak-ng, dbus, at-spi2-core, openbox)", flush=True)
        sys.exit(SKIPPED)


class Orca:
    """Orca running on the session's buses; what it says is read from its log as it is written."""

    def __init__(self, s):
        self.env = s.env
        home = os.path.join(s.tmp, "home")
        os.mkdir(home)
        self.env["HOME"] = home
        # speech-dispatcher reads the user's settings first: the system's, with the sound sent nowhere.
        conf = os.path.join(s.config, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", conf)
        with open(os.path.join(conf, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultModule espeak-ng\n')
        self.path = os.path.join(s.tmp, "orca.log")
        self.proc = subprocess.Popen(
            [sys.executable, "-c", LAUNCH_ORCA, ORCA, "--debug-file", self.path, "-u", os.path.join(home, "orca")],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        end = time.time() + 20
        while not os.path.exists(self.path):
            if time.time() > end or self.proc.poll() is not None:
                fail("Orca did not start")
            time.sleep(0.1)
        self.log = open(self.path, errors="replace")
        self.failures = []
        if not self.wait_for(lambda said: "Screen reader on." in said, 20):
            fail("Orca did not say it is on")

    def lines(self, seconds):
        """What Orca says within `seconds`, as (time of day, words), and the failures it logs."""
        end = time.time() + seconds
        said = []
        while True:
            line = self.log.readline()
            if not line:
                if time.time() >= end:
                    return said
                time.sleep(0.01)
                continue
            if any(f in line for f in FAILED):
                self.failures.append(line.strip())
            m = SPOKEN.match(line)
            if m:
                said.append((m.group(1), m.group(2)))

    def wait_for(self, found, timeout=5.0):
        """Reads on until found(words) holds for a line said; all said until then, or None."""
        end = time.time() + timeout
        heard = self.heard = []
        while time.time() < end:
            for when, words in self.lines(0.02):
                heard.append((when, words))
                if found(words):
                    return heard
        return None

    def close(self):
        os.killpg(self.proc.pid, signal.SIGKILL)
        self.proc.wait()


def seconds_of_day(stamp):
    h, m, s = stamp.split(":")
    return int(h) * 3600 + int(m) * 60 + float(s)


def now_of_day():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


class Player:
    """Presses keys as a blind player does and hears what Orca says after each."""

    def __init__(self, s, orca):
        self.s, self.orca = s, orca
        self.delays = []  # from each key to the first words said of it, in seconds
        self.transcript = []

    def key(self, *keys, expect, what, timeout=5.0):
        """Sends keys; Orca must say something `expect` matches (a regex): the words that did."""
        self.orca.lines(0)  # what was said before the key is not its answer
        sent = now_of_day()
        self.s.xdotool("key", *keys)
        heard = self.orca.wait_for(lambda words: re.search(expect, words), timeout)
        if not heard:
            fail(f"{what}: Orca did not say /{expect}/ after {' '.join(keys)}; it said {self.orca.heard}")
        # Orca's echo of a typed key is not the answer.
        answer = [(w, t) for w, t in heard if not re.fullmatch(r"\S+ ", t)]
        self.delays.append(seconds_of_day(answer[0][0]) - sent)
        self.transcript.append((" ".join(keys), [t for _, t in answer]))
        return next(t for _, t in reversed(heard) if re.search(expect, t))


def main(program):
    skip_unless_orca_runs()
    s = Session(program, window_manager=True)
    bus = orca = None
    started = time.time()
    try:
        bus = Bus(s.env)
        orca = Orca(s)
        game = s.start()
        win = s.wait_window("^Halvora$")
        s.xdotool("windowactivate", "--sync", win, check_rc=False)
        check(orca.wait_for(lambda w: w.startswith(TITLE_WINDOW), 10) is not None,
              "Orca says the window and its screen as it comes up")
        s.xdotool("mousemove", 5, 5)
        p = Player(s, orca)

        # Flat review on the title, where the board and the time panel are hidden, must not keep
        # them from being read once they show.
        p.key("KP_Subtract", expect=r"^Entering flat review", what="flat review on the title")
        p.key("KP_Subtract", expect=r"^Leaving flat review", what="flat review left")

        # The title: the first arrow says where the focus is. The about window reads its texts in
        # English, and closed, the focus is said again where it was.
        start, best_time, about_item = (f"^{re.escape(name)} push button" for name in TITLE_BUTTONS)
        p.key("Down", expect=start, what="the first arrow on the title")
        p.key("Down", expect=best_time, what="Down on the title")
        p.key("Right", expect=about_item, what="Right on the title")
        about = p.key("Return", expect=r"^Version information dialog", what="About HLV")
        check(all(t in about for t in ("Halvora, version 1.10", "E-mail", "Homepage")) and "バ ー" not in about,
              f"the about window reads the name, the version and the addresses, no letter-spaced caption: {about!r}")
        p.key("Escape", expect=about_item, what="Escape in the about window")
        p.key("Left", expect=best_time, what="Left on the title")
        p.key("Up", expect=start, what="Up on the title")
        p.key("Return", expect=f"^notification {GAME_SCREEN}", what="Start")
        check(orca.wait_for(lambda w: w.startswith(f"row 1, column 1, {FACE_DOWN} push button")) is not None,
              "the play screen's focus is said after its name")
        p.key("KP_Subtract", expect=r"^Entering flat review", what="flat review on the board")
        lines = []
        while len(lines) < 8 and not any(w.startswith("row 4, column 1") for w in lines):
            orca.lines(0)
            s.xdotool("key", "KP_9")  # the next line
            heard = orca.wait_for(lambda w: not re.fullmatch(r"num lock on|\S+ ", w), 3)
            lines.append(heard[-1][1] if heard else "")
        p.transcript.append(("KP_9, line by line (flat review)", lines))
        check(any(w.startswith("row 3, column 1, face down row 3, column 2") for w in lines)
              and any("Best Time: 999 seconds" in w for w in lines),
              f"flat review reads the board's rows and the times: {lines}")
        p.key("KP_Subtract", expect=r"^Leaving flat review", what="flat review left on the board")
        p.key("Left", expect=f"^notification row 1, column 1, {FACE_DOWN}", what="the first arrow on the board")
        p.key("Left", expect=f"^notification {EDGE}", what="an arrow against the board's edge")

        place = (1, 1)

        def go(target):
            nonlocal place
            while place != target:
                key = "Right" if target > place else "Left"
                words = p.key(key, expect=r"^row \d, column \d, .*push button", what=f"moving to {target}")
                m = PLACE.search(words)
                place = (int(m.group(1)), int(m.group(2)))

        def turn(target):
            """Turns the piece at target over: its face and what the turn did, as said."""
            go(target)
            words = p.key("Return", expect=rf"^notification row {target[0]}, column {target[1]}, ",
                          what=f"turning {target}")
            rest = words[len(f"notification row {target[0]}, column {target[1]}, "):].rstrip(".")
            m = TURN.fullmatch(rest)
            return m.group("face"), m.group("outcome") or ""

        board = [(r, c) for r in range(1, 5) for c in range(1, 5)]
        known, done = {}, set()
        turns, clock_read = 0, False
        wx, wy, _, _ = s.geometry(win)
        clock_area = (wx + 1 + 320 + 16, wy + 24 + 24 + 24, 57, 22)  # the clock's number on the screen
        clock_at_naught = s.shot(clock_area).raw
        while len(done) < 16:
            pair = next(((a, b) for a in known for b in known if a < b and known[a] == known[b]), None)
            first = pair[0] if pair else next(q for q in board if q not in known and q not in done)
            face, outcome = turn(first)
            turns += 1
            check(face and outcome == "", f"{first} says its face, {face!r}, and waits for its partner")
            known[first] = face
            if not clock_read:
                # The clock runs from the first piece; Orca's status-bar command reads both times
                # once the clock shows its first second.
                if not wait_for(lambda: s.shot(clock_area).raw != clock_at_naught, 10.0):
                    fail("the clock shows no second gone by")
                orca.lines(0)
                s.xdotool("keydown", "Insert", "key", "KP_Enter", "key", "KP_Enter", "keyup", "Insert")
                heard = orca.wait_for(lambda w: w.startswith("Best Time: "))
                said = [w for _, w in heard or []]
                p.transcript.append(("Insert+KP_Enter twice", said))
                clock = next((w for w in said if CLOCK.fullmatch(w.rstrip("."))), None)
                check(clock and int(CLOCK.fullmatch(clock.rstrip(".")).group(1)) >= 1 and "Times statusbar." in said
                      and BEST_TIME.fullmatch(said[-1].rstrip(".")),
                      f"the status bar reads the clock's seconds and the best time: {said}")
                # The captions over the times would only repeat their names.
                check(not {"Time.", "Best Time.", "Time", "Best Time"} & set(said), "no caption is read beside them")
                clock_read = True
            partner = pair[1] if pair else next((q for q in known if q != first and known[q] == face), None)
            second = partner or next(q for q in board if q not in known and q not in done)
            face2, outcome2 = turn(second)
            turns += 1
            known[second] = face2
            if face2 == face:
                check(outcome2 == PAIR_FOUND if len(done) < 14 else
                      outcome2.startswith(PAIR_FOUND + ". ") and NEW_BEST.fullmatch(outcome2[len(PAIR_FOUND) + 2:]),
                      f"{second} says {face2!r} and {outcome2!r}")
                done.update((first, second))
                known.pop(first)
                known.pop(second)
                if len(done) < 16:
                    # The focus left with the pair: the next arrow finds a piece in play.
                    words = p.key("Right", expect=r"^row \d, column \d, .*push button|^notification edge",
                                  what="the first move after a pair")
                    if "edge" in words:
                        words = p.key("Left", expect=r"^row \d, column \d, .*push button", what="a move back")
                    m = PLACE.search(words)
                    place = (int(m.group(1)), int(m.group(2)))
            else:
                check(outcome2 == NO_MATCH, f"{second} says {face2!r} and no match")
                heard = orca.wait_for(lambda w: FACE_DOWN_AGAIN.search(w.rstrip(".")) is not None, 4)
                check(heard is not None, f"{first} and {second} are said to be face down again")
                p.transcript.append(("(the wrong pair turns back)", [w for _, w in heard]))
        ending = next(w for _, ws in reversed(p.transcript) for w in ws if "New best time: " in w)
        best = NEW_BEST.search(ending)
        check(best is not None, f"the end of the game says the new best with its seconds: {ending!r}")

        # Record entry: its question, then the name box; Tab reaches OK, and Return there keeps the name.
        heard = orca.wait_for(lambda w: "enter your name" in w, 6)
        check(heard is not None, "record entry says what it asks")
        p.transcript.append(("(record entry opens)", [w for _, w in heard]))
        s.xdotool("type", "--delay", "40", "Orca")
        p.key("Tab", expect=r"^OK push button", what="Tab from the name box")
        p.key("Tab", expect=r"entry|text", what="Tab back to the name box")
        p.key("Tab", expect=r"^OK push button", what="Tab to OK again")
        p.key("Return", expect=f"^notification {GAME_SCREEN}", what="Return on OK")
        with open(os.path.join(s.folder, "bestn.dat"), "rb") as f:
            check(f.read().startswith(b'"Orca"'), "the typed name is stored as the Easy holder")
        orca.lines(0.3)
        check(not orca.failures, f"Orca handled everything the program sent: {orca.failures[:3]}")
        check(game.poll() is None, "the game still runs")

        print("what Orca said, key by key:", flush=True)
        for keys, said in p.transcript:
            print(f"  {keys}: " + " | ".join(said), flush=True)
        delays = sorted(p.delays)
        print(f"ok: {turns} turns; from key to speech over {len(delays)} keys: median "
              f"{statistics.median(delays) * 1000:.0f} ms, slowest {delays[-1] * 1000:.0f} ms; "
              f"the test took {time.time() - started:.0f} s", flush=True)
    finally:
        if orca:
            orca.close()
            if os.environ.get("HV_ORCA_LOG"):  # Orca's whole log, to read afterwards
                shutil.copy(orca.path, os.environ["HV_ORCA_LOG"])
        s.close()
        if bus:
            bus.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
