"""The settings screen as the window model runs it in the page: each entry and the way back lit
under the pointer and the bare wall taking the look back, a level and each colour chosen by a
click and shown on the title, each as the desktop's golden pictures have it outside the texts,
and each text in the layout's Gothic face where the golden has it. A screen reader finds the two
lists as radio groups holding their entries, the stored one checked; the arrow keys and Return
choose an entry; Escape goes back to the title.

Usage: settings_test.py PAGE_FOLDER"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import Page, Pointer, check, golden

# Where a player points, in the window's pixels (as the desktop's golden test points).
BARE_WALL = (10, 290)
SETTINGS_ITEM = (129, 221)
COLOURS = {"pink": (115, 142), "blue": (115, 166), "yellow": (115, 190), "gray": (115, 214)}
LEVELS = {"easy": (299, 142), "normal": (299, 166), "hard": (299, 190), "shuffle-level": (299, 214)}
BACK = (208, 264)
COLOUR_NAMES = {"pink": "Pink", "blue": "Blue", "yellow": "Yellow", "gray": "Gray"}
LEVEL_NAMES = ["Easy", "Normal", "Hard", "Special"]


def radios(page):
    """Each radio button of the accessibility tree: name -> (checked, the group holding it)."""
    return {name: (properties.get("checked"), parent)
            for role, name, properties, parent in page.accessible_tree() if role == "radio"}


def main(folder):
    with Page(folder) as page:
        page.open()
        pointer = Pointer(page)
        pointer.click(SETTINGS_ITEM)
        page.wait_for_screen(golden("settings"), "Option opens the settings screen")
        check(page.script("return document.getElementById('spoken').textContent") == "Settings screen",
              "a screen reader hears the settings screen named")

        found = radios(page)
        wanted = {name: ("true" if name in ("Pink", "Easy") else "false", ("radiogroup", group))
                  for group, names in (("Background Color", COLOUR_NAMES.values()), ("Game Level", LEVEL_NAMES))
                  for name in names}
        check(found == wanted, f"the two lists are radio groups holding their entries, the stored one checked: {found}")

        steps = [("settings-" + name + "-hovered", at) for name, at in COLOURS.items()]
        steps += [("settings-" + name + "-hovered", at) for name, at in LEVELS.items()]
        steps += [("settings-back-hovered", BACK), ("settings-hover-taken-back", BARE_WALL)]
        for picture, at in steps:
            pointer.move(at)
            page.wait_for_screen(golden(picture), f"the window shows {picture}")

        pointer.click(LEVELS["hard"])
        page.wait_for_screen(golden("settings-hard-chosen"), "a click on Hard chooses it")
        check(radios(page)["Hard"][0] == "true" and radios(page)["Easy"][0] == "false",
              "a screen reader finds Hard checked and Easy not")

        # Each colour chosen shows on the settings screen and, back there, on the title.
        for number, colour in enumerate(["blue", "yellow", "gray", "pink"]):
            if number:
                pointer.click(SETTINGS_ITEM)
            pointer.click(COLOURS[colour])
            page.wait_for_screen(golden("settings-" + colour), f"a click on {colour} chooses it")
            pointer.click(BACK)
            page.wait_for_window(golden("title-" + colour), f"the title shows {colour} after the way back")

        # The keys: the first arrow shows the focus, Return chooses the entry it stands on.
        pointer.click(SETTINGS_ITEM)
        page.wait_for_screen(golden("settings-pink"), "the settings screen opens again")
        keys = ActionChains(page.driver)
        keys.send_keys(Keys.ARROW_DOWN).perform()
        first = page.script("return document.activeElement.getAttribute('aria-label')")
        keys = ActionChains(page.driver)
        keys.send_keys(Keys.ARROW_DOWN).send_keys(Keys.RETURN).perform()
        chosen = page.script("return [document.activeElement.getAttribute('aria-label'),"
                             " document.activeElement.getAttribute('aria-checked')]")
        check(first in COLOUR_NAMES.values() or first in LEVEL_NAMES, f"the first arrow focuses an entry: {first}")
        check(chosen[0] != first and chosen[1] == "true", f"the next arrow and Return choose the next entry: {chosen}")
        check(radios(page)[chosen[0]][0] == "true", f"a screen reader finds {chosen[0]} checked")

        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        page.wait_for("document.getElementById('spoken').textContent === 'Title screen'",
                      "Escape goes back to the title")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
