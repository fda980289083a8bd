"""The sheets and the help page in the build tree follow their sources: a changed sheet reaches
the folder beside the program at the next build, without the program being linked again.
Builds the program's own files target in a scratch copy of the source tree.

Usage: program_files_test.py SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from harness import check  # noqa: E402


def source_files(source):
    # The files git knows and the new ones it does not ignore: the tree as it is now.
    out = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         capture_output=True, check=True).stdout
    return [f for f in out.decode().split("\0") if f]


def build(tree, folder):
    r = subprocess.run(["cmake", "--build", folder, "--target", "halvora_files"], capture_output=True, text=True)
    check(r.returncode == 0, f"the program's files build: {r.stdout[-400:]}{r.stderr[-400:]}")


def main(source):
    tmp = tempfile.mkdtemp(prefix="hv-files-")
    try:
        tree = os.path.join(tmp, "src")
        for name in source_files(source):
            if not os.path.exists(os.path.join(source, name)):
                continue  # deleted, not yet committed
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(tree, name))
        folder = os.path.join(tmp, "build")
        r = subprocess.run(["cmake", "-S", tree, "-B", folder, "-DHV_DEVELOPER=OFF", "--log-level=WARNING"],
                           capture_output=True, text=True)
        check(r.returncode == 0, f"a game-only build configures: {r.stderr[-400:]}")
        build(tree, folder)
        for name in ("assets/cpic.png", "assets/Title.png", "readme.htm"):
            with open(os.path.join(tree, name), "rb") as f:
                original = f.read()
            with open(os.path.join(folder, name), "rb") as f:
                check(f.read() == original, f"{name} is copied beside the program")
            # A new version of the file, as `make sheets` or an edit of the page writes it.
            changed = original + b"\0changed"
            with open(os.path.join(tree, name), "wb") as f:
                f.write(changed)
            build(tree, folder)
            with open(os.path.join(folder, name), "rb") as f:
                check(f.read() == changed, f"a changed {name} reaches the build tree at the next build")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
