"""The program's folder may have any name: one that is not UTF-8, and one whose path is longer
than the system's 4 KB limit for a path (started by a relative path from inside it). The game
starts from each, its window shows and its records are saved in that folder; with a picture
sheet missing, the message names the real folder, every byte of it."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check  # noqa: E402
from player import wait_for  # noqa: E402


def escaped(path):
    """A path as the program's messages show it: bytes that are not UTF-8 as \\xHH."""
    out = ""
    text = path.decode("utf-8", errors="surrogateescape")
    for ch in text:
        out += f"\\x{ord(ch) - 0xDC00:02X}" if 0xDC80 <= ord(ch) <= 0xDCFF else ch
    return out


def main(program):
    build = os.path.dirname(os.path.abspath(program))
    s = Session(program)
    home = os.getcwd()
    procs, bases = [], []
    try:
        cases = [("a name that is not UTF-8", [b"g\xffx"]), ("a path past 4 KB", [b"d" * 240] * 20)]
        for i, (what, parts) in enumerate(cases):
            print(f"--- {what}", flush=True)
            base = os.path.join(os.fsencode(s.tmp), b"case%d" % i)
            os.mkdir(base)
            bases.append(base)
            os.chdir(base)
            for part in parts:  # step by step: the whole path is too long for one call
                os.mkdir(part)
                os.chdir(part)
            real = base + b"/" + b"/".join(parts)
            check(len(real) > 4096 or b"\xff" in real, f"the folder's path is {len(real)} bytes")
            shutil.copy2(program, "halvora")
            shutil.copytree(os.path.join(build, "assets"), "assets")

            game = subprocess.Popen(["./halvora"], env=s.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            procs.append(game)
            s.wait_window("^Halvora$")
            check(wait_for(lambda: os.path.exists("bestt.dat") and os.path.exists("bestn.dat"), 5.0),
                  "the game starts and saves its records in its folder")
            game.kill()
            game.wait()
            check(s.wait_gone("^Halvora$"), "the window goes with the program")

            os.rename(os.path.join("assets", "cpic.png"), "cpic.png.away")
            broken = subprocess.run(["./halvora"], env=s.env, capture_output=True, timeout=20)
            said = broken.stderr.decode("utf-8", errors="replace").strip()
            want = f"halvora: {escaped(real)}/assets/cpic.png: cannot be read (No such file or directory)"
            check(broken.returncode == 1 and said.startswith(want),
                  f"without its sheet the program says which file in the real folder it lacks ({said[:200]!r})")
            os.chdir(home)
    finally:
        os.chdir(home)
        for p in procs:
            if p.poll() is None:
                p.kill()
                p.wait()
        for base in bases:  # removed by descriptors: the session's own clean-up walks by paths
            shutil.rmtree(base, ignore_errors=True)
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
