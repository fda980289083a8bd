"""Once loaded, the page works with the network cut: the server stopped and the browser offline,
records still load from files, show, and save again, and the zoom keys still work; nothing is
asked for and nothing lands on the console.

Usage: offline_test.py PAGE_FOLDER"""

import os
import struct
import sys
import tempfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page import Page, check, golden

LOADED_T = struct.pack("<6i", 45, 999, 999, 999, 3, 2)


def main(folder):
    scratch = tempfile.mkdtemp(prefix="hv-offline-")
    path = os.path.join(scratch, "bestt.dat")
    with open(path, "wb") as f:
        f.write(LOADED_T)
    with Page(folder, width=1000, height=800) as page:
        page.open()
        page.read_logs()
        asked_before = len(page.network)
        page.server.shutdown()
        page.driver.execute_cdp_cmd("Network.enable", {})
        page.driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                    {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        factor = page.canvas_place()[1]
        ActionChains(page.driver).key_down(Keys.CONTROL).send_keys("-").key_up(Keys.CONTROL).perform()
        check(page.canvas_place()[1] == factor - 1, f"offline, Ctrl+Minus shows factor {factor - 1}")
        page.load_files([path])
        page.wait_for_window(golden("title-gray"), "offline, loaded records show their colour (gray)")
        check(page.download("downloadBestT", "bestt.dat") == LOADED_T, "offline, bestt.dat saves what was loaded")
        page.read_logs()
        check(len(page.network) == asked_before, f"offline, nothing more was asked for: {page.network[asked_before:]}")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
