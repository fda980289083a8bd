"""The page as a screen reader in the browser finds it, read from Chromium's accessibility tree,
and what it hears through the page's live regions, beside what the desktop's Orca test hears for
the same steps (the expected words are shared with it): the title's buttons and the window named
with its screen; a settings entry chosen by keys, said chosen and checked in its radio group; then
a whole Easy game by keys alone, as the Orca test plays it: the play screen's name (the window's
too), the pieces walked row by row as the desktop's board holds them, the first arrow's piece and
the edge, every face turned and what the turn did, the wrong pair turning back, the clock's
seconds in its status (read when asked, not spoken each second), the new best with the game's
seconds and its messages as alerts.

Usage: screen_reader_test.py PAGE_FOLDER"""

import os
import re
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from easy_game import play_easy
from page import Page, check, fail

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from spoken_words import (BEST_TIME, CLOCK, EDGE, FACE_DOWN, FACE_DOWN_AGAIN, GAME_SCREEN,  # noqa: E402
                          GAME_WINDOW, NEW_BEST, NEW_BEST_MESSAGES, NO_MATCH, PAIR_FOUND, PLACE, TITLE_BUTTONS, TITLE_WINDOW, TURN)

# Every line either live region is given, in order, as (politeness, words): kept in the page,
# since a region holds only its last line.
LISTEN = """
window.heard = [];
for (const region of document.querySelectorAll('[aria-live]')) {
  new MutationObserver(() => {
    if (region.textContent) window.heard.push([region.getAttribute('aria-live'), region.textContent]);
  }).observe(region, {childList: true, subtree: true, characterData: true});
}
"""


class Listener:
    """Keys pressed in the page, and the live regions' lines said after them."""

    def __init__(self, page):
        self.page = page
        page.script(LISTEN)

    def take(self):
        return [tuple(line) for line in self.page.script("const h = window.heard; window.heard = []; return h;")]

    def key(self, key, expect, what, seconds=5):
        """Presses a key; a line `expect` matches (a regex on (politeness, words)) must be said:
        that line's words."""
        self.take()
        ActionChains(self.page.driver).send_keys(key).perform()
        return self.wait(expect, what, seconds)

    def wait(self, expect, what, seconds=5):
        heard = []
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            heard += self.take()
            for live, words in heard:
                if re.fullmatch(expect, f"{live}: {words}"):
                    return words
            time.sleep(0.02)
        fail(f"{what}: no line /{expect}/ said; heard {heard}")

    def walk(self, key, name, presses=8):
        """Presses a key until the focus stands on the element named `name`."""
        for _ in range(presses):
            ActionChains(self.page.driver).send_keys(key).perform()
            if self.focused() == name:
                return
        fail(f"{name} is not reached by {presses} presses of the key; the focus is on {self.focused()!r}")

    def focused(self):
        return self.page.script("return document.activeElement.getAttribute('aria-label')")


def square(piece):
    """A piece's (row, column) on the Easy board, both from 1, from its place in reading order."""
    return (piece // 4 + 1, piece % 4 + 1)


def nodes(page, role):
    """The accessibility tree's nodes of `role`: name -> properties."""
    return {name: properties for r, name, properties, _ in page.accessible_tree() if r == role}


def walked(page):
    """The tree's nodes not ignored as a screen reader walks them, depth first: (role, name)."""
    nodes = {n["nodeId"]: n for n in page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}
    order = []

    def visit(node):
        if not node.get("ignored"):
            order.append(((node.get("role") or {}).get("value", ""), (node.get("name") or {}).get("value", "")))
        for child in node.get("childIds", []):
            if child in nodes:
                visit(nodes[child])

    visit(next(n for n in nodes.values() if "parentId" not in n))
    return order


def main(folder):
    with Page(folder) as page:
        page.open()
        listener = Listener(page)
        buttons = nodes(page, "button")
        check(set(TITLE_BUTTONS) <= set(buttons), f"the title's buttons are in the tree: {sorted(buttons)}")
        check(TITLE_WINDOW in nodes(page, "application"), f"the window is named with its screen: "
              f"{list(nodes(page, 'application'))}")

        # The settings: the first arrow focuses an entry, the next and Return choose the one after;
        # the choice is said at once, and the tree has it checked in its group and the first not.
        listener.walk(Keys.ARROW_DOWN, "Option")
        listener.key(Keys.RETURN, r"polite: Settings screen", "Option opens the settings")
        ActionChains(page.driver).send_keys(Keys.ARROW_DOWN).perform()
        first = listener.focused()
        ActionChains(page.driver).send_keys(Keys.ARROW_DOWN).perform()
        chosen = listener.focused()
        check(first != chosen, f"the arrows walk the entries: {first}, {chosen}")
        listener.key(Keys.RETURN, f"assertive: {re.escape(chosen)} chosen", f"Return on {chosen}")
        radios = nodes(page, "radio")
        check(radios.get(chosen, {}).get("checked") == "true" and radios.get(first, {}).get("checked") == "false",
              f"{chosen} is checked, {first} not: {radios}")
        groups = {parent for r, name, _, parent in page.accessible_tree() if r == "radio" and name == chosen}
        check(len(groups) == 1 and next(iter(groups))[0] == "radiogroup", f"{chosen} is in a radio group: {groups}")
        # Back to the settings as they were, so that the game below is the Easy one on a pink board.
        listener.walk(Keys.ARROW_UP, first)
        listener.key(Keys.RETURN, f"assertive: {re.escape(first)} chosen", f"Return on {first}")
        listener.key(Keys.ESCAPE, r"polite: Title screen", "Escape goes back to the title")

        # The game by keys, as the desktop's Orca test plays it.
        listener.walk(Keys.ARROW_UP, TITLE_BUTTONS[0])
        listener.key(Keys.RETURN, f"polite: {GAME_SCREEN}", "Start")
        check(GAME_WINDOW in nodes(page, "application"), f"the window takes the play screen's name: "
              f"{list(nodes(page, 'application'))}")
        check(listener.focused() == f"row 1, column 1, {FACE_DOWN}", f"the focus stands on the first piece: "
              f"{listener.focused()}")
        pieces = [name for role, name in walked(page) if role == "button" and PLACE.match(name)]
        check(pieces == [f"row {r}, column {c}, {FACE_DOWN}" for r in range(1, 5) for c in range(1, 5)],
              f"the tree holds the 16 pieces by their places, face down, row by row as a reader walks them: {pieces}")
        listener.key(Keys.ARROW_LEFT, f"assertive: row 1, column 1, {FACE_DOWN}",
                     "the first arrow on the board says the piece it stands on again")
        listener.key(Keys.ARROW_LEFT, f"assertive: {EDGE}", "an arrow against the board's edge")

        place = (1, 1)

        def go(target):
            nonlocal place
            while place != target:
                before = listener.focused()
                ActionChains(page.driver).send_keys(Keys.ARROW_RIGHT if target > place else Keys.ARROW_LEFT).perform()
                end = time.monotonic() + 5
                while listener.focused() == before and time.monotonic() < end:
                    time.sleep(0.02)
                m = PLACE.match(listener.focused() or "")
                if not m:
                    fail(f"moving to {target}: the focus stands on {listener.focused()!r}")
                place = (int(m.group(1)), int(m.group(2)))

        clock_read, ending, said = False, None, {}

        def turn(i, opens_pair):
            """Turns piece i over: its face, as said; the face and what the turn did are kept in
            `said` for after_pair."""
            nonlocal clock_read
            target = square(i)
            go(target)
            at = f"row {target[0]}, column {target[1]}, "
            words = listener.key(Keys.RETURN, f"assertive: {re.escape(at)}(?!turning).*", f"turning {target}")
            m = TURN.fullmatch(words[len(at):])
            face, outcome = said[i] = m.group("face"), m.group("outcome") or ""
            if not opens_pair:
                return face
            check(face and outcome == "", f"{target} says its face, {face!r}, and waits for its partner")
            check(nodes(page, "button").get(f"{at}{face}") is not None, f"the tree names {target} by its face")
            if not clock_read:
                # The clock runs from the first piece: its status holds its seconds, read when asked.
                end = time.monotonic() + 10
                while time.monotonic() < end:
                    statuses = nodes(page, "status")
                    clock = next((CLOCK.fullmatch(n) for n in statuses if CLOCK.fullmatch(n)), None)
                    if clock and int(clock.group(1)) >= 1:
                        break
                    time.sleep(0.1)
                check(clock and int(clock.group(1)) >= 1 and any(BEST_TIME.fullmatch(n) for n in statuses),
                      f"the tree's status holds the clock's seconds and the best time: {statuses}")
                check(all(p.get("live") in (None, "off") for p in statuses.values()),
                      f"the times are no live region, spoken each second: {statuses}")
                clock_read = True
            return face

        def after_pair(first, second, found, in_play):
            """What the pair's second turn was said to do: a pair found, the last with the new
            best; or no match, both pieces then said to turn back."""
            nonlocal place, ending
            face, outcome = said[second]
            first, second = square(first), square(second)
            if found and in_play:
                check(outcome == PAIR_FOUND, f"{second} says {face!r} and {outcome!r}")
                # The focus left with the pair: the next arrow finds a piece in play.
                before = listener.focused()
                ActionChains(page.driver).send_keys(Keys.ARROW_RIGHT).perform()
                end = time.monotonic() + 5
                while listener.focused() == before and time.monotonic() < end:
                    time.sleep(0.02)
                if not PLACE.match(listener.focused() or ""):
                    ActionChains(page.driver).send_keys(Keys.ARROW_LEFT).perform()
                    time.sleep(0.1)
                m = PLACE.match(listener.focused() or "")
                check(m is not None, f"the first move after a pair stands on a piece: {listener.focused()!r}")
                place = (int(m.group(1)), int(m.group(2)))
            elif found:
                ending = NEW_BEST.fullmatch(outcome[len(PAIR_FOUND) + 2:])
                check(outcome.startswith(PAIR_FOUND + ". ") and ending,
                      f"the last pair says the new best with its seconds: {outcome!r}")
            else:
                check(outcome == NO_MATCH, f"{second} says {face!r} and no match")
                back = listener.wait(f"assertive: {FACE_DOWN_AGAIN.pattern}", f"{first} and {second} turn back")
                check(all(f"row {r}, column {c}" in back for r, c in (first, second)),
                      f"{first} and {second} are said to be face down again: {back!r}")

        play_easy(turn, after_pair)
        alerts = nodes(page, "alert")
        check(set(NEW_BEST_MESSAGES) <= set(alerts), f"the new best's messages are alerts as they appear: {alerts}")
        seconds = int(ending.group(1))
        statuses = nodes(page, "status")
        check(f"Best Time: {seconds} second{'s' if seconds != 1 else ''}" in statuses,
              f"the best time's status takes the game's {seconds} seconds: {statuses}")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
