"""A help page that cannot be opened is told: with a desktop whose handler fails for the page
(xdg-open with no method, as on a system without a browser) or with no handler at all, "?" and
the about window's homepage put a line over the foot of the wall for a few seconds, in the
caption's colours, and the program says which page on its standard error; then the wall is as
it was and the game goes on. A handler that opens the page puts up no line."""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, holds_for, run_apart  # noqa: E402
from player import wait_for  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOOT = [(x, y) for y in range(281, 296) for x in range(1, 415)]  # the note's line, in the window


def in_caption_colours(p):
    """The caption's light text on its black, or a blend of the two at the letters' edges."""
    return p[0] == p[1] and abs(p[2] - p[0] * 0xC0 / 0xFF) <= 2


def foot(s, wx, wy):
    shot = s.shot()
    return [shot.rgb(wx + x, wy + y) for x, y in FOOT]


def session(program, handler):
    """A session whose desktop handler is the given shell script, or none at all."""
    s = Session(program)
    bin_dir = os.path.join(s.tmp, "bin")
    s.desktop_handler(None if handler is None else handler.replace("BIN", bin_dir), only=True)
    shutil.copy2(os.path.join(REPO, "readme.htm"), s.folder)
    return s


def told(s, game, wx, wy, label, normal, what):
    """The line shows, in the caption's colours, and goes again; the game goes on."""
    shown = []
    check(wait_for(lambda: shown.append(foot(s, wx, wy)) or shown[-1] != normal, 5.0),
          f"{label}: a line shows over the foot of the wall")
    line = shown[-1]
    odd = {p for p in line if not in_caption_colours(p)}
    check(not odd, f"{label}: in the caption's colours, light on black ({sorted(odd)[:5]})")
    check(sum(p != (0, 0, 0) for p in line) > 100, f"{label}: a line of text")
    check(what in s.output(game), f"{label}: the program names {what}")
    check(wait_for(lambda: foot(s, wx, wy) == normal, 10.0), f"{label}: a few seconds later the wall is as it was")
    check(game.poll() is None, f"{label}: the game goes on")


def not_opened(program, label, handler):
    """The line told where "?", and with a handler the about window's homepage, open nothing."""
    s = session(program, handler)
    try:
        game, wx, wy = s.open_game()
        normal = foot(s, wx, wy)
        page = os.path.join(s.folder, "readme.htm")
        s.click(wx + 354 + 8, wy + 4 + 8)  # "?"
        told(s, game, wx, wy, f"{label}, \"?\"", normal, page)
        if handler is not None:
            s.click(wx + 1 + 280, wy + 24 + 158)  # About HLV
            about = s.wait_window("バージョン情報")
            ax, ay, _, _ = s.geometry(about)
            s.click(ax + 24 + 40, ay + 128 + 6)  # the homepage line
            told(s, game, wx, wy, f"{label}, the homepage", normal, "index.html")
            s.click(ax + 235 + 9, ay + 166 + 6)  # OK
            check(s.wait_gone("バージョン情報"), f"{label}: the about window closes as ever")
        s.click(wx + 1 + 120, wy + 24 + 120)  # Start
        check(wait_for(lambda: foot(s, wx, wy) != normal, 10.0), f"{label}: Start leaves the title as ever")
    finally:
        s.close()


def opened(program):
    s = session(program, 'echo "$1" >> BIN/opened.txt\n')
    try:
        game, wx, wy = s.open_game()
        normal = foot(s, wx, wy)
        s.click(wx + 354 + 8, wy + 4 + 8)  # "?"
        log = os.path.join(s.tmp, "bin", "opened.txt")
        check(wait_for(lambda: os.path.exists(log), 10.0), "a handler that opens the page is given it")
        check(holds_for(lambda: foot(s, wx, wy) == normal, 1.0), "and no line shows")
    finally:
        s.close()


def main(program):
    failing = ('echo "xdg-open: no method available for opening \'$1\'" >&2\nexit 3\n')
    # Each handler in a session of its own, all at once.
    run_apart([(label, lambda label=label, handler=handler: not_opened(program, label, handler))
               for label, handler in (("a handler with no method for the page", failing), ("no handler at all", None))]
              + [("a handler that opens the page", lambda: opened(program))])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
