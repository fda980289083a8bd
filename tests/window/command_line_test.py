"""The command line: --help and --version answer without a display, and say so in one line (exit 1)
when their answer cannot be written; a wrong argument is named in one line before the usage
(exit 2), and a display that cannot be opened is named in one line of the game's own (exit 1)
instead of the toolkit's abort, with the platform setting that named it; so is, within a few
seconds, a display that takes the connection and never answers."""

import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import check, fail  # noqa: E402


def free_display():
    """A display number no X server answers on here."""
    n = 900
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return f":{n}"


def silent_display():
    """A display number whose socket takes connections and never answers, and the socket."""
    n = int(free_display()[1:])
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(f"/tmp/.X11-unix/X{n}")
    listener.listen(16)
    return f":{n}", listener


def main(program):
    runtime = tempfile.mkdtemp(prefix="hv-cli-")
    os.chmod(runtime, 0o700)
    bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    bare["XDG_RUNTIME_DIR"] = runtime
    display = free_display()
    usage = "Usage: halvora [--help | --version]"
    cases = [
        # arguments, extra environment, exit status, stdout starts with, stderr lines (first ones)
        (["--help"], {}, 0, usage, []),
        (["-h"], {}, 0, usage, []),
        (["--version"], {}, 0, "halvora 1.10\n", []),
        (["--bogus"], {}, 2, "", ["halvora: unknown option '--bogus'", usage]),
        (["extra"], {}, 2, "", ["halvora: unexpected argument 'extra'", usage]),
        ([], {}, 1, "", ["halvora: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"]),
        ([], {"DISPLAY": display}, 1, "", [f'halvora: cannot open the display "{display}"']),
        ([], {"QT_QPA_PLATFORM": f"xcb:display={display}"}, 1, "",
         [f'halvora: cannot open the display "{display}" (QT_QPA_PLATFORM=xcb:display={display})']),
    ]
    for args, extra, status, out_start, err_start in cases:
        r = subprocess.run([program, *args], env=dict(bare, **extra), capture_output=True, text=True, timeout=30)
        name = " ".join(args) or f"no arguments, {extra or 'no display variable'}"
        err = [line for line in r.stderr.splitlines() if line.strip()]
        check(r.returncode == status, f"{name}: exit status {status} ({r.returncode})")
        check(r.stdout.startswith(out_start) and (out_start or not r.stdout),
              f"{name}: standard output {out_start!r}: {r.stdout[:80]!r}")
        check(err[:len(err_start)] == err_start, f"{name}: standard error starts {err_start}: {err[:3]}")
        if status == 1:
            check(len(err) == 1, f"{name}: that one line alone: {err}")
    for args in (["--help"], ["--version"]):
        for redirect, where in ((">/dev/full", "a full disk"), (">&-", "a closed output")):
            r = subprocess.run(["sh", "-c", f'exec "$0" "$@" {redirect}', program, *args], env=bare,
                               capture_output=True, text=True, timeout=30)
            err = [line for line in r.stderr.splitlines() if line.strip()]
            name = f"{' '.join(args)} to {where}"
            check(r.returncode == 1, f"{name}: exit status 1 ({r.returncode})")
            check(len(err) == 1 and err[0].startswith("halvora: cannot write to standard output: "),
                  f"{name}: one line says so: {err}")
    silent, listener = silent_display()
    try:
        started = time.monotonic()
        try:
            r = subprocess.run([program], env=dict(bare, DISPLAY=silent), capture_output=True, text=True, timeout=20)
        except subprocess.TimeoutExpired:
            fail("a display that never answers: the start does not end within 20 s")
        took = time.monotonic() - started
        err = [line for line in r.stderr.splitlines() if line.strip()]
        check(r.returncode == 1 and took < 10, f"a display that never answers: exit status 1 ({r.returncode}) "
              f"within a few seconds ({took:.1f} s)")
        check(len(err) == 1 and err[0].startswith(f'halvora: cannot open the display "{silent}": it did not answer'),
              f"a display that never answers: one line says so: {err}")
    finally:
        listener.close()
        os.remove(f"/tmp/.X11-unix/X{silent[1:]}")
    check(not os.listdir(runtime), "none of them made a lock or a socket")
    os.rmdir(runtime)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
