"""The page loads in Chromium with nothing on its console, asks for its own files alone, and shows
the title screen exactly as the desktop's golden picture has it; its Content-Security-Policy,
from its own HTML alone as well as from the server's header, refuses inline script, strings run
as script and requests to other origins. (The title screen holds no text
drawn by a font: the caption's texts come from caption.png.)

Usage: page_load_test.py PAGE_FOLDER"""

import os
import sys
import time
from urllib.parse import urlsplit

from page import Page, check, golden


def page_files(folder):
    files = set()
    for root, _, names in os.walk(folder):
        for name in names:
            files.add("/" + os.path.relpath(os.path.join(root, name), folder))
    return files


# What the page's policy refuses, each tried from the page: an inline script, a string run as
# script, and a request to another origin. The page itself ran its module, so WebAssembly is
# allowed.
REFUSED = [
    ("an inline script", "const s = document.createElement('script'); s.textContent = 'window.refusedRan = 1';"
                         " document.head.append(s);"),
    ("a string run as script", "setTimeout('window.refusedRan = 1', 0);"),
    ("a request to another origin", "fetch('http://127.0.0.2:9/').then(() => { window.refusedRan = 1; },"
                                    " () => {});"),
]


def check_policy(page, where):
    for what, attempt in REFUSED:
        page.script("window.refusedRan = 0; " + attempt)
        time.sleep(0.2)
        violations = [e for e in page.console_errors() if "Content Security Policy" in e["message"]]
        check(not page.script("return window.refusedRan") and violations,
              f"{where}: the page's policy refuses {what}")
        page.console.clear()


def main(folder):
    # A server that knows nothing of the page: the policy in the page's own HTML is all there is.
    with Page(folder, send_policy=False) as page:
        page.open()
        check_policy(page, "served without a policy of its own")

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
        check_policy(page, "served with the policy as a header too")


if __name__ == "__main__":
    main(sys.argv[1])
