"""Touch on a phone's viewport (390 x 844 CSS pixels at three screen pixels each, as Chromium
emulates a phone): a tap is a click (the Help item opens the help page, "_" folds the window and
a tap on its caption unfolds it), a drag on the caption moves the window inside the page, and a
drag or a double tap over the window neither scrolls nor zooms the page. Writes what the phone
shows to screenshots/web-phone.png beside the page's folder.

Usage: touch_test.py PAGE_FOLDER"""

import os
import sys
import time

from page import Page, Pointer, check

HELP_ITEM = (278, 146)
MINIMISE = (384, 12)
CAPTION_TITLE = (200, 12)
BARE_WALL = (10, 290)


class Finger:
    def __init__(self, page):
        self.page, self.pointer = page, Pointer(page)

    def touch(self, kind, points):
        self.page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def tap(self, at):
        x, y = self.pointer.viewport(at)
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def drag(self, at, by, steps=5):
        x, y = self.pointer.viewport(at)
        self.touch("touchStart", [(x, y)])
        for i in range(1, steps + 1):
            self.touch("touchMove", [(x + by[0] * i / steps, y + by[1] * i / steps)])
        self.touch("touchEnd", [])


def frame_box(page):
    return page.script("const r = document.getElementById('frame').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];")


def view_state(page):
    return page.script("return [scrollX, scrollY, visualViewport.scale]")


def main(folder):
    with Page(folder, width=390, height=844, scale=3) as page:
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        page.open(reload=False)
        # What a player on a phone sees, beside the desktop's screenshots in the build folder.
        shots = os.path.join(os.path.dirname(os.path.abspath(folder)), "screenshots")
        os.makedirs(shots, exist_ok=True)
        with open(os.path.join(shots, "web-phone.png"), "wb") as f:
            f.write(page.driver.get_screenshot_as_png())
        finger = Finger(page)
        first = page.driver.current_window_handle

        finger.tap(HELP_ITEM)
        end = time.monotonic() + 10
        while len(page.driver.window_handles) < 2 and time.monotonic() < end:
            time.sleep(0.05)
        check(len(page.driver.window_handles) == 2, "a tap on the Help item opens a tab")
        page.driver.switch_to.window([h for h in page.driver.window_handles if h != first][0])
        page.wait_for("document.readyState === 'complete'", "the help page loads")
        check(page.driver.current_url.endswith("/readme.htm"), f"the tab shows the help page: {page.driver.current_url}")
        page.driver.close()
        page.driver.switch_to.window(first)

        whole = frame_box(page)
        finger.tap(MINIMISE)
        check(frame_box(page)[3] < whole[3] / 5, f"a tap on _ folds the window to its caption: {frame_box(page)}")
        finger.tap(CAPTION_TITLE)
        check(frame_box(page) == whole, f"a tap on the caption unfolds it: {frame_box(page)}")

        finger.drag(CAPTION_TITLE, (20, 120))
        moved = frame_box(page)
        check(abs(moved[0] - whole[0] - 20) < 1 and abs(moved[1] - whole[1] - 120) < 1,
              f"a drag on the caption moves the window by (20, 120): {whole[:2]} to {moved[:2]}")

        before = view_state(page)
        finger.drag(BARE_WALL, (0, -200))
        finger.tap(BARE_WALL)
        finger.tap(BARE_WALL)
        time.sleep(0.5)
        check(view_state(page) == before == [0, 0, 1], f"a drag and a double tap neither scroll nor zoom: {view_state(page)}")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
