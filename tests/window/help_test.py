"""The help page and the homepage open with the desktop's default handler: "?" and the title
menu's Help hand readme.htm beside the program to it, the about window's homepage line hands
on index.html under the homepage; without readme.htm nothing is asked."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, holds_for  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main(program):
    s = Session(program)
    try:
        # A stand-in for the desktop's default handler that writes down what it is given.
        log = os.path.join(s.tmp, "opened.txt")
        s.desktop_handler(f'echo "$@" >> "{log}"\n')

        def opened(expected):
            """What the handler was given since the last look: waits for the expected number of
            lines (a loaded machine starts the handler late), then watches a moment for any extra."""
            def read():
                if not os.path.exists(log):
                    return []
                with open(log) as f:
                    return [line.strip() for line in f if line.strip()]
            deadline = time.monotonic() + 15
            while len(read()) < expected and time.monotonic() < deadline:
                time.sleep(0.05)
            holds_for(lambda: len(read()) <= expected, 0.8)
            lines = read()
            if os.path.exists(log):
                os.remove(log)
            return lines

        _, wx, wy = s.open_game()
        s.click(wx + 354 + 8, wy + 4 + 8)  # "?" without the page
        check(opened(0) == [], "with readme.htm missing, \"?\" asks nothing of the desktop")

        shutil.copy2(os.path.join(REPO, "readme.htm"), s.folder)
        page = "file://" + os.path.join(s.folder, "readme.htm")
        s.click(wx + 354 + 8, wy + 4 + 8)
        check(opened(1) == [page], f"\"?\" opens {page}")
        s.click(wx + 1 + 260, wy + 24 + 120)  # the title menu's Help
        check(opened(1) == [page], "the title menu's Help opens it too")
        check(len(s.windows("^Halvora$")) == 1, "the game stays as it was")

        s.click(wx + 1 + 280, wy + 24 + 158)  # About HLV
        about = s.wait_window("バージョン情報")
        ax, ay, _, _ = s.geometry(about)
        for _ in range(2):
            s.click(ax + 24 + 40, ay + 128 + 6)  # the homepage line
        lines = opened(2)
        check(len(lines) == 2 and all(line.endswith("/index.html") for line in lines),
              f"the homepage line opens index.html each time ({lines})")
        check(len(s.windows("バージョン情報")) == 1, "and the about window stays open")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
