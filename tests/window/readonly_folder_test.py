"""The program's folder is read-only, as an installed copy's is: the records then live in the
user's data folder ($XDG_DATA_HOME/halvora). A player picks Blue and quits; nothing is written
beside the program, nothing is said on stderr, the data folder holds both record files, and the
next start comes up blue."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, fail  # noqa: E402
from mounts import private_mounts, read_only, unmount_all  # noqa: E402
from records import CLEARED, read_bestn, read_bestt  # noqa: E402
from settings_test import settings_mismatches, settle_until, title_mismatches  # noqa: E402


def main(program):
    private_mounts()
    s = Session(program)
    try:
        data = os.path.join(s.tmp, "data")
        os.mkdir(data)
        s.env["XDG_DATA_HOME"] = data
        read_only(s.folder)
        check(_cannot_write(s.folder), "the program's folder is read-only")

        game, wx, wy = s.open_game()
        bpic, title, msgp = (Sheet(s.folder, n) for n in ("bpic.png", "Title.png", "MsgP.png"))
        s.click(wx + 1 + 68 + 48, wy + 24 + 184 + 12)  # Option
        shown = lambda colour: lambda sh: settings_mismatches(sh, wx, wy, bpic, title, msgp, colour) == 0  # noqa: E731
        check(shown(0)(settle_until(s, shown(0))), "Option opens the settings screen")
        s.click(wx + 1 + 104 + 12, wy + 24 + 136 + 8)  # Blue
        check(shown(1)(settle_until(s, shown(1))), "Blue turns the settings screen blue")
        s.click(wx + 1 + 191 + 16, wy + 24 + 234 + 6)  # Title
        back = lambda sh: title_mismatches(sh, wx, wy, bpic, title, 1) == 0  # noqa: E731
        check(back(settle_until(s, back)), "Title: back on the title, in blue")
        s.click(wx + 398 + 8, wy + 4 + 8)  # close
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("the close button ends the program")

        records = os.path.join(data, "halvora")
        t = read_bestt(records)
        check(t is not None and t[4] == 1, f"the data folder's bestt.dat holds colour 1 ({t})")
        check(read_bestn(records) == [CLEARED] * 4, "the data folder's bestn.dat holds four cleared names")
        check(not {"bestt.dat", "bestn.dat"} & set(os.listdir(s.folder)), "nothing is written beside the program")
        said = s.output(game)
        check("records not saved" not in said, f"no save fails ({said.strip()!r})")

        _, wx, wy = s.open_game()
        shot = settle_until(s, lambda sh: title_mismatches(sh, wx, wy, bpic, title, 1) == 0)
        check(title_mismatches(shot, wx, wy, bpic, title, 1) == 0, "the next start finds the records: the title is blue")
    finally:
        unmount_all()
        s.close()
    print("1 passed, 0 failed")


def _cannot_write(folder):
    try:
        with open(os.path.join(folder, ".probe"), "wb"):
            pass
    except OSError:
        return True
    os.remove(os.path.join(folder, ".probe"))
    return False


if __name__ == "__main__":
    main(sys.argv[1])
