"""A whole Easy game by clicks in the page, to the new best: each face read as a screen reader
hears the piece it turned, the pairs found, the announcement shown as the desktop's golden
picture has it outside the texts and the pieces (whose faces follow the page's own deal), the best
time's seconds taking the game's. When the announcement is over the page goes on to record entry,
whose name box is a real text field at the box's place, size and font at each factor, holding
"Name" selected with the keys in it; a name typed there keeps to the name's rules as the
desktop's box does (a character names never hold is left out, an emoji counts once, what an input
method commits is cut to seven characters, a key into a full box does nothing), Return in the
box keeps nothing, Tab reaches OK and back, and OK keeps the name: the best-time screen shows it
beside the game's time, and still does after a reload.

Usage: new_best_test.py PAGE_FOLDER"""

import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from easy_game import place_of, play_easy, wait_for_face, wait_for_pair_settled
from page import Page, Pointer, check, golden

PLAY_ITEM = (123, 144)
BEST_TIMES_ITEM = (143, 181)
PLAY_TITLE = (367, 258)
OK = (208, 265)
# The desktop's box over the Easy row, in the window's pixels: the table's (192, 0, 105, 19) on
# the wall, where the table lies at (72, 72), the wall at (1, 24) of the window.
NAME_BOX = (1 + 72 + 192, 24 + 72, 105, 19)
NAME_BOX_PIXELS = 15
CLEARED_NAME = "- - - - - -"
# The middle of each piece on Easy in the window: the board's 4 x 4 grid from (40, 32), lying at
# (16, 40) of the window.
EASY_PIECES = [(16 + 40 + 64 * column + 16, 40 + y + 16) for y in (32, 80, 128, 176) for column in range(4)]

def name_box(page):
    """The name field as the page shows it: its place in the window's pixels, its font size and
    border in screen pixels, what it holds and where its selection is, whether it has the keys."""
    return page.script("""
        const box = document.getElementById('nameBox'), canvas = document.getElementById('window');
        const r = box.getBoundingClientRect(), c = canvas.getBoundingClientRect();
        const pixel = c.width / canvas.width, style = getComputedStyle(box);
        return {hidden: box.hidden || box.offsetWidth === 0, tag: box.tagName + '/' + box.type,
                place: [(r.left - c.left) / pixel, (r.top - c.top) / pixel, r.width / pixel, r.height / pixel],
                fontPixels: parseFloat(style.fontSize) * devicePixelRatio, family: style.fontFamily,
                border: parseFloat(style.borderTopWidth) * devicePixelRatio, colours: [style.color, style.backgroundColor],
                value: box.value, selection: [box.selectionStart, box.selectionEnd],
                focused: document.activeElement === box, focus: document.activeElement.id,
                factor: Number(canvas.dataset.factor), label: box.getAttribute('aria-label')};""")


def stored_names(page):
    """The holders' names as the page stored bestn.dat."""
    data = page.script("const n = localStorage.getItem('halvora/bestn.dat'); return n === null ? null : atob(n)")
    return [line[1:-1] for line in data.encode("latin-1").decode("utf-8").split("\r\n") if line] if data else None


def holder_and_time(page, level="easy"):
    """A row of the best-time table as a screen reader reads it: the holder's name and the time."""
    return tuple(page.script("const e = document.getElementById(arguments[0]); return e ? e.textContent : null",
                             f"control-{level}{part}") for part in ("Holder", "Time"))


def compose(page, text):
    """An input method composes `text` a character at a time, then commits it; returns what the
    field held just before the commit."""
    for end in range(1, len(text) + 1):
        page.driver.execute_cdp_cmd("Input.imeSetComposition",
                                    {"text": text[:end], "selectionStart": end, "selectionEnd": end})
    composing = name_box(page)["value"]
    page.driver.execute_cdp_cmd("Input.insertText", {"text": text})
    return composing


def keys(page, *sent, held=None):
    """Types keys, with `held` (Ctrl, Shift) held down over them."""
    actions = ActionChains(page.driver)
    if held:
        actions.key_down(held)
    actions.send_keys(*sent)
    if held:
        actions.key_up(held)
    actions.perform()


def check_record_entry(page, pointer, seconds):
    """Record entry after the new best, as the module names the box's place and font."""
    page.wait_for("(() => { const b = document.getElementById('nameBox'); return b && !b.hidden; })()",
                  "after the announcement record entry shows the name box", seconds=15)

    def inside_box(difference):
        x, y = map(int, difference[1:difference.index(")")].split(", "))
        left, top, width, height = NAME_BOX
        return left < x < left + width - 1 and top < y < top + height - 1

    # The window as the desktop's golden record entry, outside the texts and inside the box's
    # border (the text, its selection and the caret are the browser's).
    end = time.monotonic() + 3
    differences = ["none read"]
    while differences and time.monotonic() < end:
        differences = [d for d in page.window_differences(golden("record-entry"), outside_texts=True)
                       if not inside_box(d)]
    check(not differences, f"record entry shows the desktop's picture, the box's border included: {differences[:5]}")
    box = name_box(page)
    check(box["tag"] == "INPUT/text" and box["label"] == "Name", f"the name box is a text field named Name: {box}")
    check(box["place"] == list(NAME_BOX) and box["fontPixels"] == NAME_BOX_PIXELS and box["border"] == 1,
          f"at factor 1 the box lies at {NAME_BOX} in a {NAME_BOX_PIXELS}-pixel font inside a one-pixel border: {box}")
    check(box["family"].startswith("HalvoraGothicP") and box["colours"] == ["rgb(0, 0, 0)", "rgb(255, 255, 255)"],
          f"in the desktop's Gothic face, black on white: {box}")
    check(box["value"] == "Name" and box["selection"] == [0, 4] and box["focused"],
          f"the box holds Name selected whole, with the keys: {box}")
    check(holder_and_time(page) == (CLEARED_NAME, str(seconds)), f"the new time has no holder yet: {holder_and_time(page)}")

    # The window at factor 2 takes the box with it, and Ctrl+Minus typed in the box zooms back.
    page.driver.set_window_size(1000, 800)
    page.wait_for("Number(document.getElementById('window').dataset.factor) === 2", "a larger viewport shows factor 2")
    box = name_box(page)
    check(box["place"] == list(NAME_BOX) and box["fontPixels"] == 2 * NAME_BOX_PIXELS and box["border"] == 2,
          f"at factor 2 the box lies at the same window pixels, its font and border twice as large: {box}")
    keys(page, "-", held=Keys.CONTROL)
    page.wait_for("Number(document.getElementById('window').dataset.factor) === 1", "Ctrl+Minus in the box zooms out")
    box = name_box(page)
    check(box["place"] == list(NAME_BOX) and box["fontPixels"] == NAME_BOX_PIXELS and box["value"] == "Name",
          f"back at factor 1 the box is where it was, the key typed nothing: {box}")

    # A name typed: the first key replaces the selected "Name"; a bidirectional override is
    # left out; an emoji counts once; what an input method commits is cut to seven characters,
    # from the end of what it put in; a key into the full box does nothing.
    keys(page, "Mi")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "\u202e"})
    check(name_box(page)["value"] == "Mi", f"an override never reaches the box: {name_box(page)}")
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "\U0001F600"})
    composing = compose(page, "はるぼらの")
    check(composing == "Mi\U0001F600はるぼらの", f"while it composes, the field shows it all, uncut: {composing}")
    name = "Mi\U0001F600はるぼら"
    box = name_box(page)
    units = len(name.encode("utf-16-le")) // 2  # the field counts UTF-16 units
    check(box["value"] == name and box["selection"] == [units, units],
          f"the committed text is cut to seven characters, the caret after it: {box}")
    keys(page, "x")
    check(name_box(page)["value"] == name, f"a key into the full box does nothing: {name_box(page)}")
    keys(page, Keys.RETURN)
    box = name_box(page)
    check(not box["hidden"] and box["value"] == name and stored_names(page)[0] == CLEARED_NAME,
          f"Return in the box keeps nothing: {box}, {stored_names(page)}")
    keys(page, Keys.TAB)
    check(name_box(page)["focus"] == "control-okButton", f"Tab moves the keys to OK: {name_box(page)}")
    differences = [d for d in page.window_differences(golden("record-entry-ok-hovered"), outside_texts=True)
                   if not inside_box(d)]
    check(not differences, f"OK shows its lit look with the keys on it: {differences[:5]}")
    keys(page, Keys.TAB, held=Keys.SHIFT)
    check(name_box(page)["focused"], f"Shift+Tab moves them back to the box: {name_box(page)}")
    check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")

    pointer.click(OK)
    page.wait_for("document.getElementById('nameBox').hidden", "OK goes back to the board, the box hidden")
    check(stored_names(page) == [name] + [CLEARED_NAME] * 3, f"the name is stored: {stored_names(page)}")
    check(name_box(page)["value"] == "", f"the box is emptied for the next entry: {name_box(page)}")
    return name


def check_best_times_show(page, pointer, name, seconds, what):
    pointer.click(BEST_TIMES_ITEM)
    page.wait_for_window(golden("best-times"), f"{what}: the best-time screen opens", outside_texts=True)
    check(holder_and_time(page) == (name, str(seconds)),
          f"{what}: the Easy row shows the name and the game's time: {holder_and_time(page)}")


def main(folder):
    with Page(folder) as page:
        page.open()
        pointer = Pointer(page)
        pointer.click(PLAY_ITEM)
        page.wait_for_screen(golden("play-easy"), "Play deals the Easy board face down")

        def turn(piece, _opens_pair):
            pointer.click(EASY_PIECES[piece])
            return wait_for_face(page, piece, f"a click turns {place_of(piece)}to its face")

        def after_pair(first, second, found, in_play):
            if in_play:
                wait_for_pair_settled(page, first, second, found,
                                      "a pair found goes out of play" if found else "a wrong pair turns back")

        play_easy(turn, after_pair)

        # The faces stay on the board out of play, and the page's deal is not the desktop's: the
        # window is compared outside the pieces' squares.
        def on_a_piece(difference):
            x, y = map(int, difference[1:difference.index(")")].split(", "))
            return any(at[0] - 16 <= x < at[0] + 16 and at[1] - 16 <= y < at[1] + 16 for at in EASY_PIECES)

        end = time.monotonic() + 1.5
        differences = ["none read"]
        while differences and time.monotonic() < end:
            differences = [d for d in page.window_differences(golden("new-best-message"), outside_texts=True)
                           if not on_a_piece(d)]
        check(not differences, f"the last pair announces the new best, outside its texts and the pieces: {differences[:5]}")
        texts = {name for name, _, _ in page.texts()}
        check({"newBestMessage", "congratulationsMessage"} <= texts,
              f"the page draws the two messages in its font: {sorted(texts)}")
        clock = page.script("return document.getElementById('control-clockLabel').getAttribute('aria-label')")
        best = page.script("return document.getElementById('control-bestTimeLabel').getAttribute('aria-label')")
        check(clock.split(": ")[1] == best.split(": ")[1] and "999" not in best,
              f"the best time takes the game's seconds: {clock} / {best}")
        seconds = int(best.split(": ")[1].split()[0])
        name = check_record_entry(page, pointer, seconds)
        pointer.click(PLAY_TITLE)
        check_best_times_show(page, pointer, name, seconds, "after OK")
        page.open(reload=True)
        check_best_times_show(page, pointer, name, seconds, "after a reload")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
