"""The page shows the window at the largest whole factor that fits beside the line of buttons,
centred, each picture pixel a square of screen pixels (the golden picture checked over every
square in Chromium's screenshot), following the browser window's size; Ctrl+Minus, Ctrl+Plus (and
Ctrl+=) and Ctrl+0 change the factor as on the desktop, and the browser's own zoom stays put.

Usage: zoom_test.py PAGE_FOLDER"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import Page, check, golden

TITLE = golden("title")


def room(page):
    """The room for the window: the page's width, and its height above the line of buttons."""
    return page.script("return [innerWidth, innerHeight - document.getElementById('recordsBar').offsetHeight]")


def check_shown(page, factor, what):
    (left, top, width, height), shown = page.canvas_place()
    check(shown == factor, f"{what}: factor {factor}, shown {shown}")
    room_width, room_height = room(page)
    check(abs(left - (room_width - width) // 2) <= 1 and abs(top - (room_height - height) // 2) <= 1,
          f"{what}: the window is centred in {room_width} x {room_height} at ({left}, {top})")
    differences = page.window_differences(TITLE)
    check(not differences, f"{what}: every pixel a {factor} x {factor} square of the golden one: {differences[:3]}")


def largest_fitting(page):
    room_width, room_height = room(page)
    return max(1, min(room_width // TITLE.width, room_height // TITLE.height))


def press(page, key):
    ActionChains(page.driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()


def main(folder):
    with Page(folder, width=1400, height=1100) as page:
        page.open()
        largest = largest_fitting(page)
        check(largest >= 3, f"the test's window leaves room for factor 3 at least: {room(page)}")
        check_shown(page, largest, "at start, the largest factor that fits")
        # Ctrl with each key, and what the factor is afterwards.
        steps = [("-", largest - 1, "Ctrl+Minus"), ("-", largest - 2, "Ctrl+Minus again"),
                 ("=", largest - 1, "Ctrl+="), ("0", largest, "Ctrl+0"), ("+", largest, "Ctrl+Plus at the largest")]
        for key, factor, what in steps:
            press(page, key)
            check_shown(page, factor, what)
        check(page.script("return devicePixelRatio") == 1, "the browser's own zoom did not change")
        page.driver.set_window_size(700, 600)
        page.wait_for("Number(document.getElementById('window').dataset.factor) === 1", "a smaller window shows factor 1")
        check_shown(page, largest_fitting(page), "after the browser window shrank")
        press(page, "+")
        check_shown(page, 1, "Ctrl+Plus where no larger factor fits")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")

    # A screen of 1.5 device pixels to the page's pixel: the factor counts screen pixels.
    with Page(folder, width=1000, height=800, scale=1.5) as page:
        page.open()
        room_width, room_height = page.script("return [innerWidth * devicePixelRatio, (innerHeight -"
                                              " document.getElementById('recordsBar').offsetHeight) * devicePixelRatio]")
        largest = max(1, min(int(room_width) // TITLE.width, int(room_height) // TITLE.height))
        (left, top, width, height), shown = page.canvas_place()
        check(shown == largest and largest > 1, f"at 1.5 screen pixels a page pixel, factor {largest}, shown {shown}")
        differences = page.window_differences(TITLE)
        check(not differences, f"at 1.5 screen pixels a page pixel, every pixel a square: {differences[:3]}")


if __name__ == "__main__":
    main(sys.argv[1])
