"""Where the browser refuses the page its storage, one line under the window says so and the game
goes on: the window shows, records loaded from files count for the visit and save again. Both
ways a browser refuses: site data blocked for every site (as a private mode or a policy does), and
storage full, which refuses only the write.

Usage: storage_refused_test.py PAGE_FOLDER"""

import os
import struct
import sys
import tempfile

from page import Page, check, golden

BLOCKED = {"profile.default_content_setting_values.cookies": 2}
LOADED_T = struct.pack("<6i", 52, 999, 999, 999, 2, 0)

# Fills the origin's storage until it takes no more, in halving pieces.
FILL_STORAGE = """
let piece = "x".repeat(1 << 20), key = 0;
while (piece.length > 0) {
  try { localStorage.setItem("filler-" + key++, piece); } catch (full) { piece = piece.slice(Math.ceil(piece.length / 2)); }
}
return key;
"""


def load_and_check(page, path, how):
    page.load_files([path])
    page.wait_for_window(golden("title-yellow"), f"{how}: loaded records still count (yellow)")
    check(page.download("downloadBestT", "bestt.dat") == LOADED_T, f"{how}: bestt.dat saves what was loaded")
    note = page.note()
    check(note and "\n" not in note, f"{how}: one line under the window says the records are not kept: {note!r}")
    lines = page.script("return document.getElementById('noteLine').getClientRects().length")
    check(lines == 1, f"{how}: the note is one line box, not {lines}")


def main(folder):
    scratch = tempfile.mkdtemp(prefix="hv-refused-")
    path = os.path.join(scratch, "bestt.dat")
    with open(path, "wb") as f:
        f.write(LOADED_T)

    with Page(folder, prefs=BLOCKED) as page:
        page.open()
        page.wait_for_window(golden("title"), "storage blocked: the title screen shows")
        check(page.note(), f"storage blocked: a line says so from the start: {page.note()!r}")
        load_and_check(page, path, "storage blocked")
        check(not page.console_errors(), f"storage blocked: the console holds no error: {page.console_errors()}")

    with Page(folder) as page:
        page.open()
        check(page.note() is None, f"storage full: no line before a write is refused: {page.note()!r}")
        filled = page.script(FILL_STORAGE)
        check(filled > 1, f"storage full: the storage took {filled} pieces and no more")
        load_and_check(page, path, "storage full")
        load_and_check(page, path, "storage full, a second refusal")
        check(not page.console_errors(), f"storage full: the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
