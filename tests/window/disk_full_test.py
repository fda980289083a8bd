"""The disk of the program's folder fills up while it runs: a game to a new best, a name typed
and OK, all while no byte is free. No record file loses what it held, no temporary file stays,
the program says so in one line on stderr and plays on; once there is room again, the next save
writes the records it kept."""

import errno
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, check_soon, fail  # noqa: E402
from mounts import private_mounts, tmpfs, unmount_all  # noqa: E402
from player import EasyPlayer, wait_for  # noqa: E402
from record_test import ok_normal_look  # noqa: E402
from records import read_bestn, read_bestt, temporaries, write_records  # noqa: E402

NAMES = ["Ann", "Bea", "Cy", "Di"]
TIMES = [500, 600, 700, 800]


def fill(folder):
    """Writes a file until the file system has no byte left; returns its path."""
    path = os.path.join(folder, "filler")
    fd = os.open(path, os.O_WRONLY | os.O_CREAT)
    chunk = b"\0" * (1 << 16)
    while chunk:
        try:
            os.write(fd, chunk)
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise
            chunk = chunk[:len(chunk) // 2]
    os.close(fd)
    return path


def main(program):
    private_mounts()
    s = Session(program)
    try:
        # The program (with its debugging symbols, some 17 MB) and its records from earlier runs
        # in a small file system of their own.
        build = os.path.dirname(os.path.abspath(program))
        tmpfs(s.folder, "48m")
        shutil.copy2(program, s.folder)
        shutil.copytree(os.path.join(build, "assets"), os.path.join(s.folder, "assets"))
        write_records(s.folder, TIMES, NAMES)
        game, wx, wy = s.open_game()

        def on_wall(x, y):
            return wx + 1 + x, wy + 24 + y

        filler = fill(s.folder)
        print(f"ok: the disk is full ({os.path.getsize(filler)} bytes of filler)", flush=True)

        s.click(*on_wall(100, 120))  # Start: the settings are applied and saved
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "Start deals the Easy board face down")
        player.play()
        bpic, okp = Sheet(s.folder, "bpic.png"), Sheet(s.folder, "OkP.png")
        ok_look = ok_normal_look(bpic, okp)

        def shows_ok():
            shot = s.shot()
            return all(shot.rgb(*on_wall(x, y)) == p for (x, y), p in ok_look.items())

        check(wait_for(shows_ok, 6.0), "a new best: record entry comes up with the disk full")
        s.xdotool("type", "--delay", "60", "Mia")
        s.click(*on_wall(194 + 13, 234 + 7))  # OK
        check_soon(lambda: "bestn.dat" in s.output(game), "OK tries to save the name")

        check(read_bestn(s.folder) == NAMES, f"bestn.dat keeps its names whole ({read_bestn(s.folder)})")
        t = read_bestt(s.folder)
        # bestt.dat is written over in place, which takes no free space: the new time or the old.
        check(t is not None and t[1:4] == tuple(TIMES[1:]) and 0 <= t[0] <= TIMES[0],
              f"bestt.dat holds six whole numbers, the old or the new ({t})")
        check(temporaries(s.folder) == [], "no failed save leaves a temporary file")
        lines = s.output(game).strip().splitlines()
        check(len(lines) == 1 and "bestn.dat" in lines[0] and os.strerror(errno.ENOSPC) in lines[0],
              f"one line on stderr says which file was not saved and why ({lines})")

        # The game goes on: back on the play screen, a new game deals a fresh board.
        s.click(*on_wall(367, 174))  # New Game
        check_soon(player.all_face_down, "a new game deals sixteen pieces face down")

        # Room again: the title menu applies the settings as the pointer comes to another
        # item, and that save writes the name the window kept.
        os.remove(filler)
        s.click(*on_wall(366, 234))  # Title
        s.xdotool("mousemove", *on_wall(100, 158))
        check(wait_for(lambda: read_bestn(s.folder) == ["Mia"] + NAMES[1:], 3.0),
              f"with room again the next save writes the name typed meanwhile ({read_bestn(s.folder)})")
        check(len(s.output(game).strip().splitlines()) == 1, "a save that works prints nothing")
        if game.poll() is not None:
            fail("the program ended")
    finally:
        unmount_all()
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
