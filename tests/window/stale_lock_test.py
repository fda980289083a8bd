"""Whatever stands under the lock's name in the runtime folder (an empty file, garbage, another
host's lock, a folder, a dangling link), the game starts at once when no live copy holds it,
and a second launch then hands over to it. A live holder that never answers keeps the game out
and the game says so in one line."""

import fcntl
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, fail  # noqa: E402


def make_file(data):
    def make(path):
        with open(path, "wb") as f:
            f.write(data)
    return make


def make_folder(path):
    os.mkdir(path)
    with open(os.path.join(path, "inside"), "w") as f:
        f.write("kept")


CASES = [
    ("an empty file", make_file(b"")),
    ("garbage", make_file(b"\xff\x00 not a lock \n\n")),
    ("another host's lock", make_file(b"1\nhalvora\nanother-host.example\n")),
    ("a folder", make_folder),
    ("a dangling link", lambda path: os.symlink("/nonexistent/halvora.lock", path)),
]


def lock_path(s):
    return os.path.join(s.env["XDG_RUNTIME_DIR"], "halvora.lock")


def main(program):
    for what, make in CASES:
        s = Session(program)
        try:
            make(lock_path(s))
            started = time.time()
            game = s.start()
            s.wait_window("^Halvora$", timeout=8.0)
            took = time.time() - started
            check(took < 5.0, f"{what}: the game starts at once ({took:.1f} s)")
            later = s.start()
            try:
                code = later.wait(timeout=15)
            except subprocess.TimeoutExpired:
                fail(f"{what}: a second launch does not end")
            check(code == 0 and len(s.windows("^Halvora$")) == 1,
                  f"{what}: a second launch hands over and ends (exit code {code})")
            check(game.poll() is None, f"{what}: the first copy plays on")
        finally:
            s.close()

    s = Session(program)
    try:
        holder = open(lock_path(s), "wb")
        fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        game = s.start()
        try:
            code = game.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("a copy kept out by a holder that never answers does not end")
        lines = [line for line in s.output(game).splitlines() if line.startswith("halvora:")]
        check(code == 1, f"kept out by a holder that never answers, the game ends with a failure (exit code {code})")
        check(len(lines) == 1 and f"process {os.getpid()}" in lines[0] and lock_path(s) in lines[0],
              f"and says why in one line, naming the holder and the lock ({lines})")
        check(not s.windows("^Halvora$"), "and shows no window")
        holder.close()
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
