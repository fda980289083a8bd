"""The version-information window inside the page, as the desktop opens it from the caption's
"!" and the title's About item: its picture as the desktop's golden pictures have it outside the
texts and each text where the golden has it (the OK button's four smoothed round corners, whose
curve the page draws near but not exactly as the desktop's painter, within 48 levels a channel); the homepage line and OK lit under the pointer, OK pressed, its release closing
the window; Escape closing it too; while open it takes the pointer and the keys alone. A screen
reader finds it as a dialog named "Version information" with its focus on OK.

Usage: about_test.py PAGE_FOLDER"""

import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import Page, Pointer, check, golden

CAPTION_ABOUT = (340, 12)
TITLE_ABOUT = (305, 181)
TITLE_START = (123, 144)
# In the about window's pixels, as the desktop's golden test points.
LINK, OK, BARE = (40, 134), (244, 172), (140, 185)
# The OK button's round corners, drawn smoothed.
OK_CORNERS = [(224, 160, 7, 7), (258, 160, 7, 7), (224, 178, 7, 7), (258, 178, 7, 7)]
ABOUT = {"canvas": "#about canvas", "layer": "#about .controls", "smoothed": (OK_CORNERS, 48)}


def about_open(page):
    return page.script("return document.getElementById('about') !== null")


def main(folder):
    with Page(folder) as page:
        page.open()
        window = Pointer(page)
        window.press(CAPTION_ABOUT)
        page.wait_for_window(golden("caption-about-pressed"), "a press greys the caption's ! button")
        window.release(CAPTION_ABOUT)
        check(about_open(page), "the release opens the about window")
        about = Pointer(page, "#about canvas")
        page.wait_for_screen(golden("about"), "the about window shows", **ABOUT)
        dialog = [(role, name) for role, name, _, _ in page.accessible_tree() if role == "dialog"]
        check(dialog == [("dialog", "Version information")], f"a screen reader finds the dialog named: {dialog}")
        focused = page.script("return [document.activeElement.getAttribute('role'),"
                              " document.activeElement.getAttribute('aria-label')]")
        check(focused == ["button", "OK"], f"the focus stands on OK: {focused}")

        for picture, at in (("about-link-hovered", LINK), ("about-ok-hovered", OK), ("about-hover-taken-back", BARE)):
            about.move(at)
            page.wait_for_screen(golden(picture), f"the about window shows {picture}", **ABOUT)

        # While it is open the window below takes neither the pointer nor the keys.
        window.click(TITLE_START)
        ActionChains(page.driver).send_keys("n").perform()
        check(about_open(page) and page.script("return document.getElementById('frame').getAttribute('aria-label')")
              == "Halvora, Title", "a click on Start and the N key below the about window do nothing")

        about.press(OK)
        page.wait_for_screen(golden("about-ok-pressed"), "a press on OK shows it pressed", **ABOUT)
        about.release(OK)
        check(not about_open(page), "OK's release closes the about window")
        page.wait_for_window(golden("title-after-about"), "the title shows again as the desktop's does")

        # The title's About item opens it too; Escape closes it.
        window.click(TITLE_ABOUT)
        check(about_open(page), "the About item opens the about window")
        page.wait_for_screen(golden("about"), "the about window shows again", **ABOUT)
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        check(not about_open(page), "Escape closes the about window")

        # The homepage line opens its page in a new tab.
        window.click(CAPTION_ABOUT)
        tabs = len(page.driver.window_handles)
        about.click(LINK)
        end = time.monotonic() + 10
        while len(page.driver.window_handles) == tabs and time.monotonic() < end:
            time.sleep(0.05)
        check(len(page.driver.window_handles) == tabs + 1, "a click on the homepage line opens a tab")
        check(about_open(page), "the about window stays open after the homepage line")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
