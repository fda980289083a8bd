"""The page loads in Chromium with nothing on its console, asks for its own files alone, and shows
the title screen exactly as the desktop's golden picture has it. (The title screen holds no text
drawn by a font: the caption's texts come from caption.png.)

Usage: page_load_test.py PAGE_FOLDER"""

import os
import sys
from urllib.parse import urlsplit

from page import Page, check, golden


def page_files(folder):
    files = set()
    for root, _, names in os.walk(folder):
        for name in names:
            files.add("/" + os.path.relpath(os.path.join(root, name), folder))
    return files


def main(folder):
    with Page(folder) as page:
        page.open()
        differences = page.window_differences(golden("title"))
        check(not differences, f"the window at factor 1 is the golden title picture: {differences[:5]}")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")
        own = page_files(folder) | {"/"}
        outside = [u for u in page.network
                   if urlsplit(u).netloc != urlsplit(page.address).netloc or urlsplit(u).path not in own]
        check(page.network and not outside, f"every request is for one of the page's own files: {outside}")
        served = [p for p in page.requests if urlsplit(p).path not in own]
        check(page.requests and not served, f"the server was asked for the page's files alone: {served}")


if __name__ == "__main__":
    main(sys.argv[1])
