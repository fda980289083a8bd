"""A sheet that is missing, unreadable or of the wrong size, or a pipe or a device in its place,
stops the start at once with one clear line on stderr and a non-zero exit, before any window and
before the records are touched; the start never waits on a pipe, nor keeps the lock."""

import os
import resource
import shutil
import subprocess
import sys
import struct
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import check, fail  # noqa: E402


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def huge_header_png():
    """A PNG whose header claims 30000x30000 pixels, with one row of data behind it."""
    header = struct.pack(">IIBBBBB", 30000, 30000, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0" * 90001)) +
            chunk(b"IEND", b""))


def limit_address_space():
    # 2 GB: the program itself starts well within it, a decoded 30000x30000 picture does not.
    resource.setrlimit(resource.RLIMIT_AS, (2 << 30, 2 << 30))


def main(program):
    build = os.path.dirname(os.path.abspath(program))
    cases = [
        ("cpic.png", "missing", "600x48"),
        ("Title.png", "wrong size", "414x546"),
        ("icon.png", "unreadable", "32x32"),
        ("bpic.png", "empty", "64x16"),
        ("caption.png", "missing", "427x63"),
        ("cpic.png", "a header of 30000x30000", "600x48"),
        ("icon.png", "a pipe", "32x32"),
        ("Title.png", "a pipe", "414x546"),
        ("MsgP.png", "a link to a device", "201x39"),
    ]
    for sheet, damage, size in cases:
        tmp = tempfile.mkdtemp(prefix="hv-sheets-")
        try:
            shutil.copy2(program, tmp)
            assets = os.path.join(tmp, "assets")
            shutil.copytree(os.path.join(build, "assets"), assets)
            path = os.path.join(assets, sheet)
            if damage == "missing":
                os.remove(path)
            elif damage == "wrong size":
                shutil.copy2(os.path.join(assets, "cpic.png"), path)
            elif damage == "unreadable":
                with open(path, "wb") as f:
                    f.write(b"\x89PNG\r\n\x1a\nnot really a picture")
            elif damage == "empty":
                open(path, "wb").close()
            elif damage == "a pipe":
                os.remove(path)
                os.mkfifo(path)
            elif damage == "a link to a device":
                os.remove(path)
                os.symlink("/dev/zero", path)
            else:
                with open(path, "wb") as f:
                    f.write(huge_header_png())
            runtime = os.path.join(tmp, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
            try:
                r = subprocess.run([os.path.join(tmp, os.path.basename(program))], env=env, capture_output=True,
                                   text=True, timeout=20, preexec_fn=limit_address_space)
            except subprocess.TimeoutExpired:
                fail(f"{sheet} {damage}: the start does not end within 20 s")
            lines = [line for line in r.stderr.splitlines() if line.strip()]
            check(r.returncode != 0, f"{sheet} {damage}: the start stops with a non-zero exit ({r.returncode})")
            check(len(lines) == 1 and path in lines[0] and size in lines[0],
                  f"{sheet} {damage}: one line naming the file and its size: {lines}")
            check(r.returncode == 1, f"{sheet} {damage}: the program's own exit status 1, not a death ({r.returncode})")
            check(not os.path.exists(os.path.join(tmp, "bestt.dat")), f"{sheet} {damage}: no record written")
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
