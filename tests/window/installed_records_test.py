"""An installed copy keeps its records per user even where its own folder can be written, as
root's or a user's own prefix can: the player hovers over the title menu, which saves, and
closes; share/halvora holds no record file, the user's data folder holds both."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, fail, install  # noqa: E402
from records import CLEARED, read_bestn, read_bestt  # noqa: E402


def main(program):
    build = os.path.dirname(os.path.abspath(program))
    s = Session(program)
    try:
        prefix = os.path.join(s.tmp, "prefix")
        install(build, prefix)
        data = os.path.join(prefix, "share", "halvora")
        check(os.access(data, os.W_OK), "the installed folder can be written by the player")
        s.folder, s.program = data, os.path.join(prefix, "bin", "halvora")
        s.env["XDG_DATA_HOME"] = os.path.join(s.tmp, "user-data")
        before = sorted(os.listdir(data))

        game, wx, wy = s.open_game()
        menu = (wx + 1 + 68, wy + 24 + 108, 97, 101)  # the title menu's left column
        for y in (120, 139, 158, 177, 196, 215):  # over each title item and between, which saves the records
            s.move_and_see(wx + 1 + 100, wy + 24 + y, menu)
        s.click(wx + 398 + 8, wy + 4 + 8)  # close
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("the close button ends the program")

        check(sorted(os.listdir(data)) == before, f"nothing is written into the installed folder ({os.listdir(data)})")
        records = os.path.join(s.env["XDG_DATA_HOME"], "halvora")
        check(read_bestt(records) == (999, 999, 999, 999, 0, 0) and read_bestn(records) == [CLEARED] * 4,
              "the records are in the user's data folder")
        said = s.output(game)
        check("records not saved" not in said, f"no save fails ({said.strip()!r})")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
