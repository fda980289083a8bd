"""Two tabs of the page keep each other's new bests as two running copies of the desktop program
keep theirs: a tab whose view of the records is older than what storage holds never writes over
another tab's better time, neither with the save a settings change makes nor at the end of a
worse game (judged against the best stored then, so it is no new best); its own better time wins
over a worse one stored meanwhile. The older view comes from holding back tab B's storage events,
as when they arrive late (a tab the browser paused, two games ending at once); tab A takes its
events as ever. Each tab's time is Chromium's virtual time, let on only as the test waits for the
page: the turning, a wrong pair's hold and the game's clock run their full length in the page's
time without taking as long on the wall, so that a slower game costs no wall time.

Usage: two_tabs_test.py PAGE_FOLDER"""

import base64
import struct
import sys
import time

import easy_game
from page import Page, Pointer, check, fail

PLAY_ITEM = (123, 144)
TITLE_ITEMS = [(123, 144), (143, 181)]  # Start, then Best Time: the hover onto another item saves
NEW_GAME = (368, 198)
OK = (208, 265)  # record entry's
EASY_PIECES = [(16 + 40 + 64 * (i % 4) + 16, 40 + 32 + 48 * (i // 4) + 16) for i in range(16)]

# Tab B's storage events stop before the page's own listener sees them: a listener put in before
# the page's script runs, as the browser calls a window's listeners in the order they came.
HOLD_STORAGE_EVENTS = "window.addEventListener('storage', (event) => event.stopImmediatePropagation())"


# The step the page's time runs on by while the test waits: a piece's whole turning (nine frames
# of 20 ms) in one, a wrong pair's second held in a few.
TIME_STEP_MS = 250


def hold_time(page):
    """Stops the tab's time where it stands: its timers run from now only as run_until lets it on."""
    page.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "pause"})


def run_until(page, holds, what, seconds=10, step_ms=TIME_STEP_MS, shown=lambda: ""):
    """Lets the tab's time run on a step at a time, each step as fast as the page takes it, until
    holds() gives something true, which it returns; fails after `seconds` of the page's time,
    with what shown() gives."""
    ran = 0
    while not (result := holds()):
        if ran >= seconds * 1000:
            fail(f"{what} within {seconds} s of the page's time: {shown()}")
        then = page.script("return performance.now()") + step_ms
        page.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": step_ms})
        # The step takes as long as the page's timers take to run, a few milliseconds each.
        wall_end = time.monotonic() + 10
        while page.script("return performance.now()") < then - 1:
            if time.monotonic() > wall_end:
                fail(f"the page's time runs on {step_ms} ms within 10 s ({what})")
            time.sleep(0.005)
        ran += step_ms
    return result


def stored_easy_time(page):
    """The Easy best time bestt.dat holds in the origin's storage, as both tabs read it."""
    text = page.script("return localStorage.getItem('halvora/bestt.dat')")
    return struct.unpack("<6i", base64.b64decode(text)[:24])[0] if text else 999


def seconds_of(page, control):
    label = page.script(f"return document.getElementById('control-{control}').getAttribute('aria-label')")
    return int(label.split(": ")[1].split()[0])


def announced(page):
    return page.script("return document.querySelector('#control-newBestMessage[data-text-place]') !== null")


def play_easy(page, longer_than=None):
    """Plays the dealt Easy board to its end by clicks, reading each face as a screen reader hears
    it, the tab's time let on only while it waits; with longer_than, the clock first runs past that
    many seconds. Returns the game's seconds."""
    pointer = Pointer(page, move_ms=0)

    def face_of(i):
        """The face piece i shows, or None while it is face down or turning."""
        label = easy_game.label_of(easy_game.piece_labels(page), i)
        return label.split(", ")[2] if easy_game.face_shown(label) else None

    def settled():
        return all(label.endswith(("face down", "out of play")) for label in easy_game.piece_labels(page) if label)

    def turn(i, opens_pair):
        nonlocal longer_than
        pointer.click(EASY_PIECES[i])
        face = run_until(page, lambda: face_of(i), f"a click turns piece {i} to its face",
                         shown=lambda: easy_game.label_of(easy_game.piece_labels(page), i))
        if longer_than is not None:
            run_until(page, lambda: seconds_of(page, "clockLabel") > longer_than,
                      f"the clock runs past {longer_than} s", seconds=longer_than + 10, step_ms=1000,
                      shown=lambda: seconds_of(page, "clockLabel"))
            longer_than = None
        return face

    def after_pair(first, second, found, in_play):
        if in_play:
            run_until(page, settled, "the pair turned settles", shown=lambda: easy_game.piece_labels(page))

    easy_game.play_easy(turn, after_pair)
    return seconds_of(page, "clockLabel")


def main(folder):
    with Page(folder) as page:
        page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": HOLD_STORAGE_EVENTS})
        page.open()
        hold_time(page)
        tab_b = page.driver.current_window_handle
        page.driver.switch_to.new_window("tab")
        page.open()
        hold_time(page)
        tab_a = page.driver.current_window_handle

        # A sets a best time; B, opened before, has not taken it.
        Pointer(page, move_ms=0).click(PLAY_ITEM)
        time_a = play_easy(page)
        page.wait_for("document.querySelector('#control-newBestMessage[data-text-place]') !== null",
                      "A's game ends with a new best")
        check(stored_easy_time(page) == time_a, f"A's {time_a} s is stored ({stored_easy_time(page)})")

        page.driver.switch_to.window(tab_b)
        pointer = Pointer(page, move_ms=0)
        for at in TITLE_ITEMS:
            pointer.move(at)
        check(stored_easy_time(page) == time_a,
              f"B's save of its settings keeps A's better time ({stored_easy_time(page)} s, A's {time_a} s)")

        pointer.click(PLAY_ITEM)
        time_b = play_easy(page, longer_than=time_a)
        check(time_b > time_a, f"B's game took longer ({time_b} s) than A's ({time_a} s)")
        # The last pair's turn ends the game and judges it in one step: a new best would show now.
        check(not announced(page), f"B's worse game is no new best against A's stored {time_a} s")
        check(stored_easy_time(page) == time_a,
              f"A's better time stays stored after B's worse game ({stored_easy_time(page)} s)")
        pointer.click(NEW_GAME)
        page.wait_for(f"document.getElementById('control-bestTimeLabel').getAttribute('aria-label')"
                      f".includes(': {time_a} ')", "B's next deal is against A's best time")

        # Meanwhile another tab stores a worse time, which B does not see either: B's better
        # time wins at its game's end.
        page.driver.switch_to.window(tab_a)
        worse = 600
        page.script("localStorage.setItem('halvora/bestt.dat', arguments[0])",
                    base64.b64encode(struct.pack("<6i", worse, 999, 999, 999, 0, 0)).decode())
        page.driver.switch_to.window(tab_b)
        time_b = play_easy(page)
        check(time_b < worse, f"B's second game ({time_b} s) is better than the stored {worse} s")
        page.wait_for("document.querySelector('#control-newBestMessage[data-text-place]') !== null",
                      "B's better game is a new best")
        check(stored_easy_time(page) == time_b, f"B's better {time_b} s is stored ({stored_easy_time(page)} s)")
        # A's record entry, which waited since its game, ends at OK; its next deal is against
        # B's new best.
        page.driver.switch_to.window(tab_a)
        run_until(page, lambda: page.script("return !document.getElementById('nameBox').hidden"),
                  "after A's announcement record entry shows the name box")
        pointer = Pointer(page, move_ms=0)
        pointer.click(OK)
        page.wait_for("document.getElementById('nameBox').hidden", "OK ends A's record entry")
        pointer.click(NEW_GAME)
        page.wait_for(f"document.getElementById('control-bestTimeLabel').getAttribute('aria-label')"
                      f".includes(': {time_b} ')", "A deals against B's new best")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
