"""The page in a real Chromium: headless, driven by chromedriver through selenium, served by a
server of the test's own on a free port. Each test makes its own Page and ends what it started
(the server thread, the driver and the browser under it) and nothing else.

Screenshots come from Chromium itself; the console and the network are read from its own logs."""

import functools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from urllib.parse import urlsplit

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from harness import check, fail  # noqa: E402,F401
from web_serve import PageHandler, PageServer  # noqa: E402

GOLDEN = os.path.join(HERE, "..", "golden")
SKIPPED = 77

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
except ImportError:
    print("skipped: python3-selenium is not installed")
    sys.exit(SKIPPED)


def rgb_of_png(data):
    """A PNG's bytes as (width, height, 24-bit pixels), through imagemagick."""
    size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=data, capture_output=True, check=True)
    width, height = map(int, size.stdout.split())
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=data, capture_output=True,
                         check=True).stdout
    return width, height, raw


class Picture:
    def __init__(self, width, height, raw):
        self.width, self.height, self.raw = width, height, raw

    @classmethod
    def of_file(cls, path):
        with open(path, "rb") as f:
            return cls(*rgb_of_png(f.read()))

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.raw[i:i + 3])


def ink_box(picture, place, colour, near=90):
    """The box (left, top, right, bottom) of a text's ink: the pixels inside `place` near its
    colour; None where there are none."""
    left, top, width, height = place
    xs, ys = [], []
    for y in range(top, top + height):
        for x in range(left, left + width):
            if sum(abs(a - b) for a, b in zip(picture.rgb(x, y), colour)) < near:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def inside(place, x, y):
    left, top, width, height = place
    return left <= x < left + width and top <= y < top + height


def golden(name):
    return Picture.of_file(os.path.join(GOLDEN, name + ".png"))


class HoldingHandler(PageHandler):
    def do_GET(self):
        if urlsplit(self.path).path in self.server.held:
            self.server.let_go.wait()
        try:
            super().do_GET()
        except ConnectionError:
            pass  # the browser left the page, or ended, while the file was on its way


class HoldingServer(PageServer):
    """The page's server, answering a request for one of the `held` paths only once let_go is set,
    as a slow network delivers a large file long after the rest."""

    def __init__(self, folder, held, *args, **options):
        super().__init__(folder, *args, **options)
        self.held, self.let_go = set(held), threading.Event()
        self.RequestHandlerClass = functools.partial(HoldingHandler, directory=folder)


class Page:
    """One browser on the page's folder, with a profile of its own (its storage starts empty). The
    server holds back the files whose paths `held` names until let_go(). Without `wait_for_load`,
    the driver leaves a page it loads at once, without waiting for the document's load event."""

    def __init__(self, folder, width=640, height=640, prefs=None, scale=1, send_policy=True, held=(),
                 wait_for_load=True):
        for program in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
            if not os.path.exists(program):
                print(f"skipped: {program} is not installed")
                sys.exit(SKIPPED)
        if not os.path.exists(os.path.join(folder, "index.html")):
            fail(f"no page in {folder}: the build makes it (make web)")
        self.folder = folder
        self.requests = []
        self.server = HoldingServer(folder, held, 0, self.requests, quiet=True, send_policy=send_policy).start()
        self.profile = tempfile.mkdtemp(prefix="hv-web-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # As root (CI, containers) Chromium runs only without its sandbox.
        for argument in ("--headless=new", "--no-sandbox", f"--window-size={width},{height}",
                         f"--force-device-scale-factor={scale}", "--force-color-profile=srgb", "--no-first-run",
                         "--disable-background-networking", f"--user-data-dir={self.profile}/chromium"):
            options.add_argument(argument)
        if prefs:
            options.add_experimental_option("prefs", prefs)
        # A file held back holds the document's load event back too: the driver waits for no load.
        if held or not wait_for_load:
            options.page_load_strategy = "none"
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self.console = []
        self.network = []
        # What the browser's own start page asked for is not the page's.
        self.read_logs()
        self.console.clear()
        self.network.clear()

    @property
    def address(self):
        return self.server.address

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def let_go(self):
        """The server sends the files it held back."""
        self.server.let_go.set()

    def close(self):
        self.let_go()
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            self.server.server_close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, reload=False):
        """Loads the page (or loads it again) and waits until it has painted the window."""
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.address)
        self.wait_for("document.documentElement.dataset.started === 'yes'", "the page starts")

    def wait_for(self, condition, what, seconds=10):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.driver.execute_script(f"return {condition}"):
                return
            time.sleep(0.05)
        self.read_logs()
        fail(f"{what} within {seconds} s; console: {self.console}")

    def script(self, text, *args):
        return self.driver.execute_script(text, *args)

    def read_logs(self):
        """Takes what the browser logged since the last call: console entries and requests."""
        self.console += self.driver.get_log("browser")
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                self.network.append(message["params"]["request"]["url"])

    def console_errors(self):
        self.read_logs()
        return [e for e in self.console if e["level"] == "SEVERE"]

    def canvas_place(self, selector="#window"):
        """A canvas's place on the screen in screen pixels, and the window's factor."""
        box = self.script("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                          "return [r.left * devicePixelRatio, r.top * devicePixelRatio,"
                          " r.width * devicePixelRatio, r.height * devicePixelRatio,"
                          " Number(document.getElementById('window').dataset.factor)];", selector)
        return [round(v) for v in box[:4]], box[4]

    def screenshot(self):
        return Picture(*rgb_of_png(self.driver.get_screenshot_as_png()))

    def screenshot_of_window(self):
        """Chromium's screenshot with no tooltip in it: one that shows as the pointer rests (on a
        slow machine, before the picture is taken) lies over the window but is no part of it."""
        tooltip = "document.getElementById('tooltip')?.style.setProperty('visibility', arguments[0])"
        self.driver.execute_script(tooltip, "hidden")
        try:
            return self.screenshot()
        finally:
            self.driver.execute_script(tooltip, "")

    def window_picture(self, canvas="#window"):
        """The window (or the canvas `canvas`) as Chromium's screenshot shows it, a pixel of each
        square."""
        (left, top, width, height), factor = self.canvas_place(canvas)
        shot = self.screenshot_of_window()
        raw = bytearray()
        for y in range(height // factor):
            for x in range(width // factor):
                raw += bytes(shot.rgb(left + x * factor, top + y * factor))
        return Picture(width // factor, height // factor, bytes(raw))

    def texts(self, layer="#controls"):
        """The texts the page draws in a font over the window (or over the canvas whose controls
        `layer` holds): (object name, place, colour), the place in that canvas's pixels."""
        found = self.script("return [...document.querySelectorAll(arguments[0] + ' > [data-text-place]')]"
                            ".map(e => [e.id.replace(/^control-/, ''), e.dataset.textPlace, e.dataset.textColour])",
                            layer)
        return [(name, tuple(map(int, place.split())), tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5)))
                for name, place, colour in found]

    def window_differences(self, golden_picture, outside_texts=False, canvas="#window", layer="#controls",
                           smoothed=None):
        """Where Chromium's screenshot of the window (or of canvas `canvas`, whose controls `layer`
        holds) differs from a golden picture, each picture pixel checked over the whole square of
        screen pixels that shows it; with outside_texts, only outside the places where the page
        draws a text in a font. `smoothed` is (places, levels): inside those places, where a
        smoothed curve is drawn, each channel may be off by that many levels."""
        skipped = [place for _, place, _ in self.texts(layer)] if outside_texts else []
        (left, top, width, height), factor = self.canvas_place(canvas)
        if (width, height) != (golden_picture.width * factor, golden_picture.height * factor):
            return [f"the canvas measures {width} x {height} at factor {factor}"]
        shot = self.screenshot_of_window()
        differences = []
        for y in range(golden_picture.height):
            for x in range(golden_picture.width):
                if any(inside(place, x, y) for place in skipped):
                    continue
                want = golden_picture.rgb(x, y)
                for dy in range(factor):
                    for dx in range(factor):
                        got = shot.rgb(left + x * factor + dx, top + y * factor + dy)
                        if got != want and not (smoothed and any(inside(p, x, y) for p in smoothed[0]) and
                                                max(abs(a - b) for a, b in zip(got, want)) <= smoothed[1]):
                            differences.append(f"({x}, {y}) shows {got}, not {want}")
                            break
                    else:
                        continue
                    break
        return differences

    def wait_for_window(self, golden_picture, what, seconds=10, outside_texts=False, **where):
        """Waits until the window (or what `where` names) shows a golden picture; fails with what
        differs."""
        end = time.monotonic() + seconds
        while True:
            differences = self.window_differences(golden_picture, outside_texts, **where)
            if not differences or time.monotonic() > end:
                break
            time.sleep(0.1)
        check(not differences, f"{what}: {differences[:5]}")

    def ink_differences(self, golden_picture, tolerance=1, canvas="#window", layer="#controls"):
        """Where each text the page draws in a font reads otherwise than in a golden picture: the
        box of its ink (pixels near its colour inside its place) off the golden's by more than
        `tolerance` pixels on any side, or ink in one picture and none in the other."""
        shown = self.window_picture(canvas)
        differences = []
        for name, place, colour in self.texts(layer):
            boxes = [ink_box(picture, place, colour) for picture in (golden_picture, shown)]
            if boxes[0] is None or boxes[1] is None:
                if boxes[0] != boxes[1]:
                    differences.append(f"{name}: ink {boxes[1]} where the golden has {boxes[0]}")
            elif any(abs(a - b) > tolerance for a, b in zip(*boxes)):
                differences.append(f"{name}: ink at {boxes[1]} where the golden has it at {boxes[0]}")
        return differences

    def wait_for_screen(self, golden_picture, what, seconds=10, canvas="#window", layer="#controls", smoothed=None):
        """Waits until the window (or canvas `canvas`, whose controls `layer` holds) shows a golden
        picture outside its texts, then checks that each text reads where the golden has it."""
        self.wait_for_window(golden_picture, f"{what}, outside its texts", seconds, outside_texts=True,
                             canvas=canvas, layer=layer, smoothed=smoothed)
        differences = self.ink_differences(golden_picture, canvas=canvas, layer=layer)
        check(not differences, f"{what}: its texts lie where the golden's do: {differences[:5]}")

    def accessible_tree(self):
        """Chromium's accessibility tree: each node not ignored as (role, name, properties,
        parent's (role, name)), the parent being the nearest ancestor not ignored."""
        nodes = {n["nodeId"]: n for n in self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}
        value = lambda node, key: (node.get(key) or {}).get("value", "")  # noqa: E731
        parents = {child: node["nodeId"] for node in nodes.values() for child in node.get("childIds", [])}

        def shown_parent(node_id):
            node_id = parents.get(node_id)
            while node_id is not None and nodes[node_id].get("ignored"):
                node_id = parents.get(node_id)
            return node_id

        tree = []
        for node_id, node in nodes.items():
            if node.get("ignored"):
                continue
            parent = shown_parent(node_id)
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            tree.append((value(node, "role"), value(node, "name"), properties,
                         (value(nodes[parent], "role"), value(nodes[parent], "name")) if parent else None))
        return tree

    def note(self):
        """The page's line under the window: its text, or None while it is not shown."""
        return self.script("const n = document.getElementById('noteLine');"
                           "return n.hidden || n.offsetHeight === 0 ? null : n.textContent;")

    def download(self, button_id, file_name, seconds=10):
        """Clicks a download button and returns the bytes of the file it saves."""
        path = os.path.join(self.downloads, file_name)
        if os.path.exists(path):
            os.remove(path)
        self.driver.find_element("id", button_id).click()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
                with open(path, "rb") as f:
                    return f.read()
            time.sleep(0.05)
        fail(f"{button_id} saves {file_name} within {seconds} s")

    def load_files(self, paths):
        """Gives files to the page's file field as a player choosing them would."""
        self.driver.find_element("id", "loadRecords").send_keys("\n".join(paths))


class Pointer:
    """The mouse over the page's window, at the window's pixels. Each move takes `move_ms` of the
    wall's time (selenium's own length by default); 0 where the page's time stands still between
    the test's steps, for which the move's length would only be waited."""

    def __init__(self, page, canvas="#window", move_ms=250):
        self.page = page
        self.canvas = canvas
        self.move_ms = move_ms

    def viewport(self, at):
        (left, top, _, _), factor = self.page.canvas_place(self.canvas)
        ratio = self.page.script("return devicePixelRatio")
        return ((left + at[0] * factor + factor / 2) / ratio, (top + at[1] * factor + factor / 2) / ratio)

    def act(self, at, *steps):
        actions = ActionBuilder(self.page.driver, duration=self.move_ms)
        x, y = self.viewport(at)
        actions.pointer_action.move_to_location(int(x), int(y))
        for step in steps:
            getattr(actions.pointer_action, step)()
        actions.perform()

    def move(self, at):
        self.act(at)

    def press(self, at):
        self.act(at, "click_and_hold")

    def release(self, at):
        self.act(at, "release")

    def click(self, at):
        self.act(at, "click")
