"""The page keeps bestt.dat and bestn.dat as their bytes in the origin's storage: files loaded
there are what a reload reads and what the page saves again, byte for byte, and what another tab
of the page takes at once; a stored file that is damaged or missing reads as the desktop reads
such a file, the rest at the defaults; the window model's save writes them back through the
format, as the desktop's save does. The records' colour shows on the title screen, so the golden
pictures of each colour tell what was read.

Usage: records_test.py PAGE_FOLDER"""

import os
import struct
import sys
import tempfile

from page import Page, Pointer, check, golden

BEST_T, BEST_N = "bestt.dat", "bestn.dat"


def best_t(times, colour, level, tail=b""):
    return struct.pack("<6i", *times, colour, level) + tail


def best_n(names):
    return b"".join(b'"' + n.replace(b'"', b'""') + b'"\r\n' for n in names)


DEFAULT_T = best_t([999] * 4, 0, 0)
DEFAULT_N = best_n([b"- - - - - -"] * 4)


def stored(page, name, text):
    """Puts a stored file's text (base64 of its bytes, or anything else) straight into storage."""
    page.script("if (arguments[1] === null) localStorage.removeItem(arguments[0]);"
                "else localStorage.setItem(arguments[0], arguments[1]);", "halvora/" + name, text)


def base64(data):
    import base64 as b64
    return b64.b64encode(data).decode()


def main(folder):
    scratch = tempfile.mkdtemp(prefix="hv-records-")
    with Page(folder) as page:
        page.open()
        check(page.download("downloadBestT", BEST_T) == DEFAULT_T, "with nothing stored, bestt.dat holds the defaults")
        check(page.download("downloadBestN", BEST_N) == DEFAULT_N, "with nothing stored, bestn.dat holds cleared names")

        # Files from a desktop: a longer bestt.dat keeps its tail, names keep quotes and any script.
        loaded_t = best_t([31, 77, 150, 999], 2, 3, tail=b"\x01\x02\x03")
        loaded_n = best_n(['Jürgen "J"'.encode(), "山田".encode(), b"- - - - - -", b"Ann"])
        paths = []
        for name, data in ((BEST_T, loaded_t), (BEST_N, loaded_n)):
            paths.append(os.path.join(scratch, name))
            with open(paths[-1], "wb") as f:
                f.write(data)
        page.load_files(paths)
        page.wait_for_window(golden("title-yellow"), "loaded records with the yellow colour show it")
        page.open(reload=True)
        page.wait_for_window(golden("title-yellow"), "after a reload the stored records still give yellow")
        check(page.download("downloadBestT", BEST_T) == loaded_t, "bestt.dat saves again as it was loaded")
        check(page.download("downloadBestN", BEST_N) == loaded_n, "bestn.dat saves again as it was loaded")

        # Each stored bestt.dat as the desktop reads such a file: what it holds whole counts,
        # a value outside its list and what is missing read as the defaults.
        cases = [
            ("text that is not base64", "%%% not base64 %%%", "title"),
            ("nothing stored", None, "title"),
            ("a colour outside the list", base64(best_t([40] * 4, 7, 0)), "title"),
            ("two times and no settings", base64(best_t([40] * 4, 3, 0)[:8]), "title"),
            ("the settings cut in half", base64(best_t([40] * 4, 3, 0)[:18]), "title"),
            ("a gray file with bytes after its settings", base64(best_t([40] * 4, 3, 1, b"\xff" * 9)), "title-gray"),
            ("a blue file", base64(best_t([40] * 4, 1, 1)), "title-blue"),
        ]
        for what, text, picture in cases:
            stored(page, BEST_T, text)
            stored(page, BEST_N, "@@ damaged @@")
            page.open(reload=True)
            page.wait_for_window(golden(picture), f"stored bestt.dat with {what} shows {picture}")
        # The model's save, as the title's hover onto another item asks for it: the records go
        # back through the format, a value outside its list as the default, the names the files
        # lack cleared, the bytes after bestt.dat's numbers kept.
        stored(page, BEST_T, base64(best_t([40, 41, 42, 43], 7, 9, tail=b"tail")))
        stored(page, BEST_N, base64(best_n([b"Ann", b"Bob"])))
        page.open(reload=True)
        pointer = Pointer(page)
        pointer.move((123, 144))
        pointer.move((143, 181))
        check(page.download("downloadBestT", BEST_T) == best_t([40, 41, 42, 43], 0, 0, tail=b"tail"),
              "the save writes bestt.dat through the format and keeps its tail")
        check(page.download("downloadBestN", BEST_N) == best_n([b"Ann", b"Bob", b"- - - - - -", b"- - - - - -"]),
              "the save writes bestn.dat through the format")

        # Two tabs of the page: what one loads, the other takes as it is stored.
        first = page.driver.current_window_handle
        page.driver.switch_to.new_window("tab")
        page.open()
        other_t = best_t([29, 999, 999, 999], 2, 0)  # yellow, after the blue file above
        with open(paths[0], "wb") as f:
            f.write(other_t)
        page.load_files([paths[0]])
        page.wait_for_window(golden("title-yellow"), "the second tab shows the yellow records it loaded")
        page.driver.switch_to.window(first)
        page.wait_for_window(golden("title-yellow"), "the first tab takes the records the second stored")
        check(page.download("downloadBestT", BEST_T) == other_t, "the first tab saves the second tab's bestt.dat")

        stored(page, BEST_T, None)
        stored(page, BEST_N, None)
        page.open(reload=True)
        check(page.download("downloadBestN", BEST_N) == DEFAULT_N, "with the files gone, bestn.dat holds cleared names")
        check(page.note() is None, f"no line under the window while storage works: {page.note()}")
        check(not page.console_errors(), f"the console holds no error: {page.console_errors()}")


if __name__ == "__main__":
    main(sys.argv[1])
