"""A player without a mouse in the page: Down and Return start a game from the title screen, the
arrows move the focus over the board, skipping the pieces out of play as the desktop's keys do
(the ring drawn where a screen reader is told the focus stands), and Return and Space turn the
piece under it, to a new best time. While the new best is announced the window takes neither the
pointer nor a key, as the desktop's disabled window does: the caption's buttons and its drag, the
menu words and F1 change nothing and open nothing.

Usage: keys_test.py PAGE_FOLDER"""

import sys

from page import Page, Pointer, check, golden  # first: it skips the test where selenium is missing
from easy_game import COLUMNS, piece_labels, place_of, play_easy, wait_for_face, wait_for_pair_settled  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# The top left of each Easy piece in the window (the board's 4 x 4 grid from (40, 32), the
# board at (16, 40)), in reading order.
EASY_PIECES = [(16 + 40 + 64 * (i % COLUMNS), 40 + 32 + 48 * (i // COLUMNS)) for i in range(16)]
CAPTION_BUTTONS = {"about": (340, 12), "help": (362, 12), "minimise": (384, 12), "close": (406, 12)}
CAPTION_TITLE = (200, 12)
NEW_GAME = (368, 198)
STRIDES = {Keys.ARROW_RIGHT: 1, Keys.ARROW_LEFT: -1, Keys.ARROW_DOWN: COLUMNS, Keys.ARROW_UP: -COLUMNS}

def main(folder):
    with Page(folder) as page:
        page.open()

        def key(name):
            ActionChains(page.driver).send_keys(name).perform()

        def focused_label():
            return page.script("return document.activeElement.getAttribute('aria-label') || ''")

        def ring_at(i):
            """Whether Chromium shows the focus ring on piece i: a black line one pixel inside its
            32 x 32 square, its top and bottom read."""
            x, y = EASY_PIECES[i]
            picture = page.window_picture()
            return all(picture.rgb(x + 1 + k, y + line) == (0, 0, 0) for k in range(30) for line in (1, 30))

        key(Keys.ARROW_DOWN)  # the first arrow shows the focus on Start
        key(Keys.RETURN)
        page.wait_for_screen(golden("play-easy"), "Return on Start deals the Easy board face down")
        key(Keys.ARROW_RIGHT)  # the first arrow on the board shows the focus on its first piece
        check(focused_label().startswith(place_of(0)), f"the first arrow focuses the first piece: {focused_label()}")
        check(ring_at(0), "the first arrow shows the ring on the first piece")

        at, out_of_play = 0, set()

        def landing(start, arrow):
            """Where an arrow takes the focus: the next piece in play that way, or nowhere."""
            step = STRIDES[arrow]
            for i in range(start + step, 16 if step > 0 else -1, step):
                if 0 <= i < 16 and i not in out_of_play:
                    return i
            return start

        def go(target):
            nonlocal at
            while at != target:
                # The arrow that lands nearest the target in reading order, the column's first.
                arrow = min((a for a in STRIDES if landing(at, a) != at),
                            key=lambda a: (abs(landing(at, a) - target), abs(STRIDES[a]) != COLUMNS))
                at = landing(at, arrow)
                key(arrow)
                check(focused_label().startswith(place_of(at)),
                      f"the arrow moves the focus to {place_of(at)}as a screen reader hears it: {focused_label()}")
            check(ring_at(at), f"the ring shows on {place_of(at)}before the press")

        # Each arrow once around the first square of four, then on to the game.
        for arrow, then in ((Keys.ARROW_DOWN, 4), (Keys.ARROW_RIGHT, 5), (Keys.ARROW_UP, 1), (Keys.ARROW_LEFT, 0)):
            key(arrow)
            check(focused_label().startswith(place_of(then)) and ring_at(then),
                  f"the arrow moves the focus and its ring to {place_of(then)}as a reader hears: {focused_label()}")
        presses = 0

        def turn(i, _opens_pair):
            """Moves the focus to piece i, turns it by Return or Space in turn, and reads its face."""
            nonlocal presses
            go(i)
            key(Keys.RETURN if presses % 2 == 0 else Keys.SPACE)
            presses += 1
            return wait_for_face(page, i, f"the key turns {place_of(i)}to its face")

        def after_pair(first, second, found, in_play):
            if found:
                out_of_play.update((first, second))
            if in_play:
                wait_for_pair_settled(page, first, second, found, "the pair turned settles")

        play_easy(turn, after_pair)

        # The announcement: the messages up, the time the best.
        page.wait_for("document.querySelector('#control-newBestMessage[data-text-place]') !== null",
                      "the last pair announces a new best")
        clock = page.script("return document.getElementById('control-clockLabel').getAttribute('aria-label')")
        best = page.script("return document.getElementById('control-bestTimeLabel').getAttribute('aria-label')")
        check(clock.split(": ")[1] == best.split(": ")[1] and "999" not in best,
              f"the best time takes the game's seconds: {clock} / {best}")
        # The page's time stands still while the test tries the window, which takes longer
        # than the announcement's two seconds; input goes on meanwhile.
        page.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "pause"})
        def frame_place():
            return page.script("const r = document.getElementById('frame').getBoundingClientRect();"
                               "return [r.left, r.top, r.width, r.height]")

        before, place, tabs = page.window_picture(), frame_place(), len(page.driver.window_handles)

        # Each try is checked at once, so that the first the window takes ends the test there.
        pointer = Pointer(page)
        pointer.click(CAPTION_BUTTONS["about"])
        check(not page.script("return !!document.getElementById('about')"), "the about window does not open meanwhile")
        pointer.click(CAPTION_BUTTONS["minimise"])
        check(frame_place() == place, "the minimise button does not fold the window meanwhile")
        pointer.click(CAPTION_BUTTONS["close"])
        check(page.script("return document.getElementById('ended').hidden"), "close does not end the game meanwhile")
        pointer.click(NEW_GAME)
        check(all(label.endswith("out of play") for label in piece_labels(page) if label),
              "New Game deals no board meanwhile")
        pointer.press(CAPTION_TITLE)
        pointer.move((CAPTION_TITLE[0] - 40, CAPTION_TITLE[1] + 30))
        pointer.release((CAPTION_TITLE[0] - 40, CAPTION_TITLE[1] + 30))
        check(frame_place() == place, "the caption does not drag the window meanwhile")
        # Whether the browser was left to act on F1 (its own help) and Ctrl+Q (ending itself).
        page.script("window.keysLeft = []; window.addEventListener('keydown', (event) => {"
                     " if (['F1', 'q'].includes(event.key) && !event.defaultPrevented) window.keysLeft.push(event.key); })")
        key(Keys.F1)
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("q").key_up(Keys.CONTROL).perform()
        check(page.script("return window.keysLeft") == [], f"the page keeps F1 and Ctrl+Q from the browser meanwhile:"
              f" {page.script('return window.keysLeft')}")
        key(Keys.ARROW_LEFT)
        pointer.click(CAPTION_BUTTONS["help"])
        check(len(page.driver.window_handles) == tabs, "neither ? nor F1 opens the help page meanwhile")
        pointer.move(CAPTION_BUTTONS["help"])
        check(page.window_picture().raw == before.raw,
              "the window's picture stays as it was: no caption button lit or pressed, no focus ring")
        check(page.script("return document.getElementById('nameBox').hidden"), "the announcement still runs")
        page.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "advance", "budget": 5000})
        page.wait_for("!document.getElementById('nameBox').hidden",
                      "after the announcement the page goes on to record entry and its name box", seconds=15)
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
