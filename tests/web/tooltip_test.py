"""Tooltips in the page, timed as the desktop's toolkit times them: the mouse resting on a title
item shows its phrase below the pointer after the wake-up pause (0.7 s) and not before, in the
desktop's tooltip look; the next item's shows at once while tooltips are awake; leaving for the
bare wall hides it a moment later; a press hides it at once; the about window's OK shows its own
and the window closing hides it; a key during the pause stops it; the screen changing under it
hides it; the best-time screen's bare hit area (a label without text) shows its own; a finger
shows none; at twice the size its text is twice as large. Writes the shown tooltip to
screenshots/web-tooltip.png beside the page's folder.

Usage: tooltip_test.py PAGE_FOLDER"""

import os
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from page import Page, Pointer, check, ink_box

BARE_WALL = (10, 290)
START, BEST_TIMES = (123, 144), (143, 181)
PLAY_TITLE = (367, 258)
CLEAR, BEST_TIMES_TITLE = (139, 264), (311, 264)
ABOUT_BUTTON = (340, 12)
ABOUT_OK, ABOUT_BARE = (244, 172), (140, 185)
WAKE_UP_MS = 700

# What the test watches, from the page's own clock: each mouse move over the window, and each
# change of the tooltip box (shown or not, its text, its place).
WATCH = """
window.tipLog = [];
window.lastMove = 0;
window.addEventListener('pointermove', (e) => { if (e.pointerType === 'mouse') lastMove = performance.now(); }, true);
window.addEventListener('pointerdown', () => { lastPress = performance.now(); }, true);
const note = () => {
  const box = document.getElementById('tooltip');
  const shown = !!box && !box.hidden;
  const last = tipLog[tipLog.length - 1];
  const text = shown ? box.textContent : null;
  if (!last || last.shown !== shown || last.text !== text)
    tipLog.push({t: performance.now(), shown, text, box: shown ? [box.offsetLeft, box.offsetTop,
                 box.offsetWidth, box.offsetHeight] : null});
};
new MutationObserver(note).observe(document.body, {subtree: true, childList: true, attributes: true,
                                                   characterData: true});
"""


def state(page):
    """The tooltip now: (shown, text, milliseconds since the last mouse move)."""
    return page.script("const box = document.getElementById('tooltip');"
                       "return [!!box && !box.hidden, box ? box.textContent : null, performance.now() - lastMove]")


def last_change(page):
    """The last change of the box, and when the last mouse move and press came before it."""
    return page.script("return [tipLog[tipLog.length - 1] || null, lastMove, window.lastPress || 0]")


def wait_for_tip(page, text, what, seconds=3.0):
    """Waits until the box shows `text`; returns that change."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        change, _, _ = last_change(page)
        if change and change["shown"] and change["text"] == text:
            return change
        time.sleep(0.02)
    check(False, f"{what}: the tooltip {text!r} shows; last seen {last_change(page)[0]}")


def wait_hidden(page, what, seconds=2.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        change, _, _ = last_change(page)
        if change is None or not change["shown"]:
            return change
        time.sleep(0.02)
    check(False, f"{what}: the tooltip is hidden; it shows {last_change(page)[0]}")


def none_shows(page, seconds, what):
    """Checks for `seconds` that no tooltip shows."""
    end = time.monotonic() + seconds
    seen = set()
    while time.monotonic() < end:
        shown, text, _ = state(page)
        if shown:
            seen.add(text)
        time.sleep(0.03)
    check(not seen, f"{what}: no tooltip shows (seen: {sorted(seen)})")


def rest_on(page, pointer, at, text, what):
    """Moves the mouse onto `at` and waits for the tooltip: none while the pause lasts, then
    `text`. Returns the change that showed it and how long after the move it came."""
    pointer.move(at)
    early = []
    while True:
        shown, shown_text, since = state(page)
        if since >= WAKE_UP_MS - 100:
            break
        if shown:
            early.append((round(since), shown_text))
        time.sleep(0.02)
    check(not early, f"{what}: nothing shows before the pause ends: {early[:3]} (ms after the move, text)")
    change = wait_for_tip(page, text, what)
    _, moved, _ = last_change(page)
    return change, change["t"] - moved


def check_look(page, change, folder):
    """The box as the desktop draws its tooltip at factor 1: one black line round pale yellow,
    20 pixels high, the text's ink where the desktop's lies, 4 to 14 pixels down."""
    shot = page.screenshot()
    shots = os.path.join(os.path.dirname(os.path.abspath(folder)), "screenshots")
    os.makedirs(shots, exist_ok=True)
    with open(os.path.join(shots, "web-tooltip.png"), "wb") as f:
        f.write(page.driver.get_screenshot_as_png())
    left, top, width, height = change["box"]
    check(height == 20, f"the tooltip is 20 pixels high, as the desktop's: {change['box']}")
    edge = [(x, y) for x in range(left, left + width) for y in (top, top + height - 1)]
    edge += [(x, y) for y in range(top, top + height) for x in (left, left + width - 1)]
    off = [(x, y, shot.rgb(x, y)) for x, y in edge if shot.rgb(x, y) != (0, 0, 0)]
    check(not off, f"a black line runs round the tooltip: {off[:5]}")
    inner = (left + 1, top + 1, width - 2, height - 2)
    check(shot.rgb(left + 2, top + 2) == (0xFF, 0xFF, 0xDC) and shot.rgb(left + width - 3, top + height - 3) ==
          (0xFF, 0xFF, 0xDC), "the tooltip is filled pale yellow, #ffffdc")
    ink = ink_box(shot, inner, (0, 0, 0), near=300)
    check(ink is not None, "the tooltip's text is drawn in black")
    ink = (ink[0] - left, ink[1] - top, ink[2] - left, ink[3] - top)
    # The desktop's Japanese face is not the page's: across, the ink may lie two pixels apart.
    check(abs(ink[1] - 4) <= 1 and abs(ink[3] - 14) <= 1 and abs(ink[0] - 12) <= 2,
          f"the text's ink lies where the desktop's does (from 12 across, 4 to 14 down): {ink}")


def main(folder):
    with Page(folder) as page:
        page.open()
        page.script(WATCH)
        pointer = Pointer(page)
        pointer.move(BARE_WALL)
        time.sleep(0.1)

        # Resting on Start: after the whole pause, below and right of the pointer.
        change, after = rest_on(page, pointer, START, " ゲーム開始 ", "resting on Start")
        check(WAKE_UP_MS - 1 <= after < WAKE_UP_MS + 500, f"Start's tooltip shows after the pause: {after:.0f} ms")
        x, y = pointer.viewport(START)
        check(change["box"][:2] == [int(x) + 2, int(y) + 16],
              f"the tooltip's corner lies 2 right of and 16 below the pointer at {int(x)}, {int(y)}: {change['box']}")
        check_look(page, change, folder)

        # The next item while tooltips are awake: its own at once, at the pointer's new place.
        pointer.move(BEST_TIMES)
        change = wait_for_tip(page, " ベストタイム表示 ", "moving on to Best Time")
        _, moved, _ = last_change(page)
        check(change["t"] - moved < 200, f"Best Time's tooltip follows at once: {change['t'] - moved:.0f} ms")

        # Leaving for the bare wall: gone a moment later (the desktop waits 0.3 s).
        pointer.move(BARE_WALL)
        change = wait_hidden(page, "leaving for the bare wall")
        _, moved, _ = last_change(page)
        check(change["t"] - moved >= 299, f"the tooltip goes a moment after the pointer left: {change['t'] - moved:.0f} ms")

        # A press hides it at once; the press held and let go on the wall clicks nothing.
        pointer.move(START)
        wait_for_tip(page, " ゲーム開始 ", "back on Start")
        pointer.press(START)
        change = wait_hidden(page, "a press on Start")
        _, _, pressed = last_change(page)
        check(change["t"] - pressed < 200, f"a press hides the tooltip at once: {change['t'] - pressed:.0f} ms")
        pointer.move(BARE_WALL)
        pointer.release(BARE_WALL)

        # The about window's OK shows its own; the window closing takes it away.
        pointer.click(ABOUT_BUTTON)
        about = Pointer(page, "#about canvas")
        about.move(ABOUT_BARE)
        rest_on(page, about, ABOUT_OK, " 閉じる ", "resting on the about window's OK")
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        check(page.script("return document.getElementById('about') === null"), "Escape closes the about window")
        wait_hidden(page, "the about window closing", seconds=0.2)

        # A key during the pause stops the tooltip on its way, as the desktop's toolkit does: the
        # move and the key come together, well inside the pause.
        x, y = pointer.viewport(START)
        actions = ActionBuilder(page.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.key_action.pause(0).key_down("x").key_up("x")
        actions.perform()
        none_shows(page, 1.2, "a key during the pause")

        # The screen changing under a shown tooltip hides it: a screen reader presses Start.
        rest_on(page, pointer, (START[0] + 1, START[1]), " ゲーム開始 ", "resting on Start again")
        page.script("document.getElementById('control-startItem').click()")
        wait_hidden(page, "the play screen replacing the title")
        pointer.click(PLAY_TITLE)
        pointer.click(BEST_TIMES)

        # The best-time screen's Clear is a label without text over the wall's word: it shows
        # its tooltip too.
        pointer.move(BARE_WALL)
        time.sleep(0.1)
        rest_on(page, pointer, CLEAR, " ベストタイムのクリア ", "resting on Clear")

        # A finger has no hover: its touch hides the tooltip and, held, shows none.
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        x, y = pointer.viewport(CLEAR)
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchMove", "touchPoints": [{"x": x + 3, "y": y}]})
        none_shows(page, 1.2, "a finger held on Clear")
        wx, wy = pointer.viewport(BARE_WALL)
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchMove", "touchPoints": [{"x": wx, "y": wy}]})
        page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

        # At twice the size the text grows with the window, as the desktop's does when zoomed
        # (there 34 pixels high), and the pointer's offset stays.
        pointer.click(BEST_TIMES_TITLE)
        page.driver.set_window_size(1000, 800)
        page.wait_for("document.getElementById('window').dataset.factor === '2'", "a larger viewport takes factor 2")
        pointer.move(BARE_WALL)
        change, _ = rest_on(page, pointer, START, " ゲーム開始 ", "resting on Start at factor 2")
        x, y = pointer.viewport(START)
        check(change["box"][:2] == [int(x) + 2, int(y) + 16] and change["box"][3] == 34,
              f"at factor 2 the tooltip is 34 pixels high, 2 right of and 16 below the pointer at {int(x)}, {int(y)}:"
              f" {change['box']}")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
