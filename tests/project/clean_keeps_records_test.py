"""`make clean` removes the build folders but keeps the records that a game started from the
build folder (`make run`) keeps beside the program: bestt.dat and bestn.dat stay, byte for byte,
in the same folder, and one line says so. It runs on build folders of its own (BUILD= and
SANITIZE_BUILD=), never on the tree's.

Usage: clean_keeps_records_test.py SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from harness import check  # noqa: E402

RECORDS = {"bestt.dat": bytes(range(24)), "bestn.dat": b'"- - - - - -"\r\n' * 4}


def everything_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, dirs, files in os.walk(folder) for name in dirs + files)


def run(source, label, records):
    tmp = tempfile.mkdtemp(prefix="hv-clean-")
    try:
        build, asan = os.path.join(tmp, "build"), os.path.join(tmp, "build-asan")
        # What a build folder holds after `make run` and a game: the build's own files and the records.
        for folder in (build, asan):
            os.makedirs(os.path.join(folder, "CMakeFiles", "halvora.dir"))
            with open(os.path.join(folder, "CMakeCache.txt"), "w") as f:
                f.write("CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n")
        with open(os.path.join(build, "halvora"), "wb") as f:
            f.write(b"\x7fELF")
        os.chmod(build, 0o700)
        for name in records:
            with open(os.path.join(build, name), "wb") as f:
                f.write(RECORDS[name])
        mode = os.stat(build).st_mode

        r = subprocess.run(["make", "-s", "-C", source, f"BUILD={build}", f"SANITIZE_BUILD={asan}", "clean"],
                           capture_output=True, text=True)
        check(r.returncode == 0, f"{label}: make clean succeeds ({r.stderr.strip()})")
        check(not os.path.exists(asan), f"{label}: the sanitizer build is gone")
        said = [line for line in r.stdout.splitlines() if "record" in line]
        if not records:
            check(not os.path.exists(build), f"{label}: the build folder is gone")
            check(said == [], f"{label}: and nothing is said of records ({said})")
            return
        check(everything_under(build) == sorted(records), f"{label}: the records alone stay ({everything_under(build)})")
        for name in records:
            with open(os.path.join(build, name), "rb") as f:
                check(f.read() == RECORDS[name], f"{label}: {name} byte for byte")
        check(os.stat(build).st_mode == mode, f"{label}: in the same folder, which the game still trusts")
        check(len(said) == 1 and all(name in said[0] for name in records) and build in said[0],
              f"{label}: one line says so ({said})")
        check(everything_under(tmp) == ["build"] + ["build/" + name for name in sorted(records)],
              f"{label}: nothing left beside the folders")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main(source):
    cases = (("both records", ["bestt.dat", "bestn.dat"]), ("the times alone", ["bestt.dat"]),
             ("the names alone", ["bestn.dat"]), ("no records", []))
    for label, records in cases:
        run(source, label, records)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
