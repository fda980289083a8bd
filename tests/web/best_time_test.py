"""The best-time screen as the window model runs it in the page: the table of each level's time
and holder, Clear and Title lit under the pointer and the bare wall taking the look back, Clear
clearing every row, Title leading back, each as the desktop's golden pictures have it outside
the texts and each text where the golden has it; the keys reach both buttons. A screen reader
finds the buttons and each row's texts.

Usage: best_time_test.py PAGE_FOLDER"""

import base64
import struct
import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import Page, Pointer, check, golden

BARE_WALL = (10, 290)
BEST_TIMES_ITEM = (143, 181)
CLEAR, TITLE = (139, 264), (311, 264)


def spoken(page):
    return page.script("return document.getElementById('spoken').textContent")


def main(folder):
    with Page(folder) as page:
        page.open()
        # The records the desktop's golden table shows: Easy won in 12 s by "Rin".
        page.script("localStorage.setItem('halvora/bestt.dat', arguments[0]);"
                    "localStorage.setItem('halvora/bestn.dat', arguments[1]);",
                    base64.b64encode(struct.pack("<6i", 12, 999, 999, 999, 0, 0)).decode(),
                    base64.b64encode(b'"Rin"\r\n' + b'"- - - - - -"\r\n' * 3).decode())
        page.open(reload=True)
        pointer = Pointer(page)
        pointer.click(BEST_TIMES_ITEM)
        page.wait_for_screen(golden("best-times"), "Best Time opens the table")
        check(spoken(page) == "Best times screen", f"a screen reader hears the screen named: {spoken(page)}")
        for picture, at in (("best-times-clear-hovered", CLEAR), ("best-times-title-hovered", TITLE),
                            ("best-times-hover-taken-back", BARE_WALL)):
            pointer.move(at)
            page.wait_for_screen(golden(picture), f"the window shows {picture}")
        names = {(role, name) for role, name, _, _ in page.accessible_tree()}
        check({("button", "Clear"), ("button", "Title"), ("StaticText", "Rin"), ("StaticText", "12")} <= names,
              f"a screen reader finds Clear and Title as buttons and the easy row's texts: {sorted(names)}")

        pointer.click(CLEAR)
        page.wait_for_screen(golden("best-times-cleared"), "Clear clears every row, lit under the pointer")
        check(page.script("return atob(localStorage.getItem('halvora/bestn.dat'))").count("- - - - - -") == 4,
              "the cleared names are stored")
        pointer.click(TITLE)
        page.wait_for_window(golden("title-after-best-times"), "Title leads back to the title screen")

        # The keys: the first arrow shows the focus on Title, Left moves it to Clear, Return on
        # Title goes back.
        pointer.click(BEST_TIMES_ITEM)
        pointer.move(BARE_WALL)
        page.wait_for("document.getElementById('spoken').textContent === 'Best times screen'",
                      "Best Time opens the table again")
        focus = []
        for key in (Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ARROW_RIGHT):
            ActionChains(page.driver).send_keys(key).perform()
            focus.append(page.script("return document.activeElement.getAttribute('aria-label')"))
        check(focus == ["Title", "Clear", "Title"], f"the arrows move the focus between Title and Clear: {focus}")
        ActionChains(page.driver).send_keys(Keys.RETURN).perform()
        page.wait_for("document.getElementById('spoken').textContent === 'Title screen'",
                      "Return on Title goes back to the title")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
