"""The page's first whole frame does not wait for its faces: with the server holding both font
files back, the title shows as its golden picture has it while the page is not yet started. A
screen with texts shows meanwhile without them, never in another face, and once the faces come
each text shows where the golden has it, measured where the pointer finds it: the settings screen,
and the about window opened over it. A tooltip, drawn in the same faces, shows none before them.

Usage: faces_test.py PAGE_FOLDER"""

import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import Page, Pointer, check, golden, inside, ink_box

FACES = ("/fonts/ipagp.ttf", "/fonts/DejaVuSans.ttf")
# In the window's pixels, as the desktop's golden tests point.
START, SETTINGS_ITEM, BARE_WALL, CAPTION_ABOUT = (123, 144), (129, 221), (10, 290), (340, 12)
PINK = (115, 142)
# In the about window's pixels; its OK button's round corners are drawn smoothed.
LINK = (40, 134)
OK_CORNERS = [(224, 160, 7, 7), (258, 160, 7, 7), (224, 178, 7, 7), (258, 178, 7, 7)]
ABOUT = {"canvas": "#about canvas", "layer": "#about .controls"}
TOOLTIP_SHOWN = "(() => { const box = document.getElementById('tooltip'); return !!box && !box.hidden; })()"


def started(page):
    return page.script("return document.documentElement.dataset.started === 'yes'")


def check_waited(page, held, what, layer="#controls", canvas="#window"):
    """A picture taken while the faces were held back against the one the page shows now that they
    came: the same outside the texts' places, and none of the texts' ink inside them."""
    shown = page.window_picture(canvas)
    texts = page.texts(layer)
    check(texts, f"{what}: the screen draws texts in a font")
    differences = [(x, y) for y in range(shown.height) for x in range(shown.width)
                   if not any(inside(place, x, y) for _, place, _ in texts) and held.rgb(x, y) != shown.rgb(x, y)]
    check(not differences, f"{what}: without the faces, the screen showed as it does now outside its texts:"
                           f" {differences[:5]}")
    # Inside a pixel of each edge, where a label's border (in the text's colour) lies.
    within = lambda place: (place[0] + 1, place[1] + 1, place[2] - 2, place[3] - 2)  # noqa: E731
    early = [name for name, place, colour in texts
             if ink_box(shown, within(place), colour) and ink_box(held, within(place), colour)]
    check(not early, f"{what}: no text showed before its face came: {early}")


def main(folder):
    with Page(folder, held=FACES) as page:
        pointer = Pointer(page)
        page.driver.get(page.address)
        page.wait_for("performance.getEntriesByName('first-whole-frame').length > 0",
                      "the first whole frame comes while the faces are held back")
        check(not started(page), "the page is not started while its faces are held back")
        differences = page.window_differences(golden("title"))
        check(not differences, f"the title shows whole, as its golden picture, before the faces: {differences[:5]}")

        pointer.move(START)
        time.sleep(1.2)
        check(not page.script("return " + TOOLTIP_SHOWN), "resting on Start shows no tooltip while its faces are held back")

        pointer.click(SETTINGS_ITEM)
        page.wait_for("document.getElementById('spoken').textContent === 'Settings screen'",
                      "Option opens the settings screen while the faces are held back")
        held_settings = page.window_picture()
        pointer.click(CAPTION_ABOUT)
        page.wait_for("document.getElementById('about') !== null", "the caption's ! opens the about window")
        held_about = page.window_picture(ABOUT["canvas"])
        check(not started(page), "the page is still not started")

        page.let_go()
        page.wait_for("document.documentElement.dataset.started === 'yes'", "the page starts once the faces come")
        page.wait_for_screen(golden("about"), "once the faces come, the about window", smoothed=(OK_CORNERS, 48),
                             **ABOUT)
        check_waited(page, held_about, "the about window", **ABOUT)
        Pointer(page, ABOUT["canvas"]).move(LINK)
        page.wait_for_screen(golden("about-link-hovered"), "the pointer finds the homepage line where it is measured",
                             smoothed=(OK_CORNERS, 48), **ABOUT)

        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        page.wait_for_screen(golden("settings"), "once the faces come, the settings screen")
        check_waited(page, held_settings, "the settings screen")
        pointer.move(PINK)
        page.wait_for_screen(golden("settings-pink-hovered"), "the pointer finds Pink where it is measured")

        # Back on the title, the same rest on Start shows its tooltip now.
        ActionChains(page.driver).send_keys(Keys.ESCAPE).perform()
        page.wait_for("document.getElementById('spoken').textContent === 'Title screen'", "Escape leads back to the title")
        pointer.move(BARE_WALL)
        time.sleep(0.5)  # the last screen's tooltip, if any, gone
        pointer.move(START)
        page.wait_for(TOOLTIP_SHOWN, "resting on Start shows its tooltip once the faces came")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
