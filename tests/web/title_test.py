"""The title screen as the window model runs it in the page: the pointer lights each menu item and
caption button and the bare wall takes the look back, a press greys a caption button, each as the
desktop's golden pictures have it; the first arrow key shows the focus; "?", F1 and the Help item
open the help page in a new tab; "_" folds the window to its caption until it is clicked; the
caption drags the window inside the page; "×" and Exit end the game with a way to start again;
Start opens the play screen and its Title leads back.
A screen reader finds the model's controls as buttons with their names and descriptions, hears
the screen's name from a live region, and its press acts as a click.

Usage: title_test.py PAGE_FOLDER"""

import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from page import Page, Pointer, check, golden

# Where a player points, in the window's pixels: the middle of what it names (as the desktop's
# golden test points).
BARE_WALL = (10, 290)
TITLE_ITEMS = {"start": (123, 144), "best-times": (143, 181), "settings": (129, 221), "help": (278, 146),
               "about": (305, 181), "exit": (276, 219)}
CAPTION_BUTTONS = {"about": (340, 12), "help": (362, 12), "minimise": (384, 12), "close": (406, 12)}
CAPTION_TITLE = (200, 12)
PLAY_TITLE = (367, 258)


def frame_box(page):
    return page.script("const r = document.getElementById('frame').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height, !document.getElementById('frame').hidden];")


def accessible_nodes(page):
    """(role, name, description) of each node Chromium's accessibility tree holds."""
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    nodes = []
    for node in tree["nodes"]:
        if node.get("ignored"):
            continue
        value = lambda key: (node.get(key) or {}).get("value", "")  # noqa: E731
        nodes.append((value("role"), value("name"), value("description")))
    return nodes


def wait_for_tabs(page, count, what):
    end = time.monotonic() + 10
    while len(page.driver.window_handles) < count and time.monotonic() < end:
        time.sleep(0.05)
    check(len(page.driver.window_handles) == count, f"{what}: {len(page.driver.window_handles)} tabs")


def check_help_tab(page, first, what):
    handles = [h for h in page.driver.window_handles if h != first]
    page.driver.switch_to.window(handles[-1])
    page.wait_for("document.readyState === 'complete'", f"{what}: the help page loads")
    url = page.driver.current_url
    page.driver.close()
    page.driver.switch_to.window(first)
    check(url == page.address + "readme.htm", f"{what}: the new tab shows the help page: {url}")


def main(folder):
    with Page(folder) as page:
        page.open()
        pointer = Pointer(page)
        check(page.script("return document.getElementById('spoken').textContent") == "Title screen",
              "a screen reader hears the title screen named from the live region")

        # The pointer's looks, each against the desktop's golden picture.
        steps = [("title-" + name + "-hovered", pointer.move, at) for name, at in TITLE_ITEMS.items()]
        steps.append(("title-hover-taken-back", pointer.move, BARE_WALL))
        steps += [("caption-" + name + "-hovered", pointer.move, at) for name, at in CAPTION_BUTTONS.items()]
        steps += [("caption-hover-taken-back", pointer.move, CAPTION_TITLE),
                  ("caption-about-pressed", pointer.press, CAPTION_BUTTONS["about"])]
        for picture, act, at in steps:
            act(at)
            page.wait_for_window(golden(picture), f"the window shows {picture}")
        pointer.release(CAPTION_BUTTONS["about"])
        # The release opens the about window (its own test follows it further); Escape closes it.
        check(page.script("return document.getElementById('about') !== null"), "the release opens the about window")
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()

        nodes = accessible_nodes(page)
        wanted = [("button", "Start", "Start a game"), ("button", "Best Time", "Show the best times"),
                  ("button", "Option", "Change the settings"), ("button", "Help", "Show the help"),
                  ("button", "About HLV", "Show the version information"), ("button", "Exit", "Quit the game"),
                  ("button", "Minimise", "Minimise the window"), ("button", "Help", "Show the help"),
                  ("button", "Close", "Quit the game"),
                  ("button", "Version information", "Show the version information")]
        missing = [w for w in wanted if w not in nodes]
        check(not missing, f"the accessibility tree holds each control as a named button: missing {missing}")

        # Help, four ways: "?", the Help item, F1, and a screen reader's press on the item.
        first = page.driver.current_window_handle
        for what, act in (("the ? button", lambda: pointer.click(CAPTION_BUTTONS["help"])),
                          ("the Help item", lambda: pointer.click(TITLE_ITEMS["help"])),
                          ("F1", lambda: ActionChains(page.driver).send_keys(Keys.F1).perform()),
                          ("a screen reader's press", lambda: page.script(
                              "document.getElementById('control-helpItem').click()"))):
            act()
            wait_for_tabs(page, 2, f"{what} opens a tab")
            check_help_tab(page, first, what)

        # Minimise folds the window to its caption; a click on it unfolds it.
        whole = frame_box(page)
        pointer.click(CAPTION_BUTTONS["minimise"])
        folded = frame_box(page)
        check(folded[3] == 25 and folded[2] == whole[2], f"minimised, the window shows its caption alone: {folded}")
        pointer.click(CAPTION_TITLE)
        check(frame_box(page) == whole, f"a click on the caption unfolds it: {frame_box(page)}")

        # The caption drags the window inside the page.
        before = page.window_picture()
        x, y = pointer.viewport(CAPTION_TITLE)
        actions = ActionBuilder(page.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.click_and_hold()
        actions.pointer_action.move_to_location(int(x) - 40, int(y) + 30)
        actions.pointer_action.release()
        actions.perform()
        moved = frame_box(page)
        check((moved[0] - whole[0], moved[1] - whole[1]) == (-40, 30),
              f"the caption's drag moved the window by (-40, 30): {whole[:2]} to {moved[:2]}")
        differences = page.window_differences(before)
        check(not differences, f"the window moved shows the same picture: {differences[:3]}")

        # The first arrow key shows the focus where a screen reader is told it stands.
        page.open(reload=True)
        page.driver.find_element("id", "downloadBestT").send_keys(Keys.ARROW_RIGHT)
        page.wait_for_window(golden("title"), "an arrow key on the page's own button leaves the window be")
        page.script("document.activeElement.blur()")
        ActionChains(page.driver).send_keys(Keys.ARROW_RIGHT).perform()
        page.wait_for_window(golden("title-key-focus"), "the first arrow key shows the focus")
        focused = page.script("return document.activeElement.getAttribute('aria-label')")
        check(focused in ("Start", "Help"), f"the focused element is the item the focus shows: {focused}")

        pointer.click(TITLE_ITEMS["start"])
        page.wait_for_screen(golden("play-easy"), "Start opens the play screen")
        pointer.click(PLAY_TITLE)
        page.wait_for_window(golden("title-after-play"), "Title on the play screen shows the title screen again")

        # The close button and the Exit item end the game, with a way to start again.
        for what, at in (("the close button", CAPTION_BUTTONS["close"]), ("the Exit item", TITLE_ITEMS["exit"])):
            pointer.click(at)
            check(not frame_box(page)[4] and page.script("return !document.getElementById('ended').hidden"),
                  f"{what} ends the game and says so")
            page.driver.find_element("id", "playAgain").click()
            page.wait_for("document.documentElement.dataset.started === 'yes' && !document.getElementById('frame')"
                          ".hidden", f"after {what}, Play again starts the game anew")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
