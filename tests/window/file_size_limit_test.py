"""A file-size limit (`ulimit -f`) is a failed save, not the game's death: under a limit of 0
bytes, and of 30 bytes (less than bestn.dat, so its write is cut short in the middle), the game
starts and saves, reports the failure in one line, keeps the file as it was, and ends with exit
code 0 when told to. So with the zoom setting: a zoom that cannot be kept leaves halvora.conf as
it was, and says so in one line."""

import os
import resource
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, check, check_soon  # noqa: E402
from records import bestn_bytes, bestt_bytes, write_records  # noqa: E402

TIMES = [900, 800, 700, 600]
CONF = b"# the player's own line, longer than the limit\nzoom=1\n"
NAMES = ["Ann Long-Name", "Bea", "Cy", "Di"]


def run(program, limit):
    s = Session(program)
    try:
        # Names with bare LF line ends, which every save writes anew with CR LF.
        write_records(s.folder, TIMES, NAMES, colour=2, level=1)
        with open(os.path.join(s.folder, "bestn.dat"), "wb") as f:
            f.write(bestn_bytes(NAMES).replace(b"\r\n", b"\n"))
        before = {name: open(os.path.join(s.folder, name), "rb").read() for name in ("bestt.dat", "bestn.dat")}
        settings = os.path.join(s.config, "halvora")
        os.makedirs(settings, mode=0o700)
        with open(os.path.join(settings, "halvora.conf"), "wb") as f:
            f.write(CONF)

        def limited():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        # Standard error is a pipe: a log file would itself be cut off by the limit.
        game = subprocess.Popen([s.program], env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                preexec_fn=limited)
        s.procs.append(game)
        s.logs.append(os.devnull)
        win = s.wait_window("^Halvora$")
        wx, wy, _, _ = s.geometry(win)
        wall = (wx + 1, wy + 24, 414, 272)
        for x, y in ((100, 120), (100, 158), (100, 196), (260, 120)):  # the title menu's items
            s.move_and_see(wx + 1 + x, wy + 24 + y, wall)
        s.move_and_see(wx + 200, wy + 150, wall)
        s.xdotool("key", "ctrl+plus")
        check_soon(lambda: s.geometry(win)[2] == 2 * 417, f"limit {limit}: Ctrl+Plus zooms the window")
        check(game.poll() is None, f"limit {limit}: the game is still running after its saves")
        game.send_signal(signal.SIGTERM)
        code = game.wait(timeout=10)
        err = [line for line in game.stderr.read().decode(errors="replace").splitlines() if line.strip()]
        check(code == 0, f"limit {limit}: told to end, it ends with exit code 0 ({code})")
        zoom = [line for line in err if line.startswith("halvora: the zoom setting is not kept: ")]
        check(len(zoom) == 1 and "halvora.conf" in zoom[0] and "File too large" in zoom[0],
              f"limit {limit}: the zoom not kept is said once, naming the file and the cause ({zoom})")
        with open(os.path.join(settings, "halvora.conf"), "rb") as f:
            check(f.read() == CONF, f"limit {limit}: halvora.conf is as it was")
        check(os.listdir(settings) == ["halvora.conf"], f"limit {limit}: nothing else beside it")
        err = [line for line in err if line not in zoom]
        check(len(err) >= 1 and all(line.startswith("halvora: records not saved: ") for line in err),
              f"limit {limit}: the failed saves are reported, one line each ({err})")
        check(any("bestn.dat" in line and "File too large" in line for line in err),
              f"limit {limit}: naming the file and the cause ({err[:1]})")
        after = {name: open(os.path.join(s.folder, name), "rb").read() for name in before}
        check(after == before, f"limit {limit}: both record files are as they were")
        check(before["bestt.dat"] == bestt_bytes(TIMES, 2, 1), f"limit {limit}: (the times the test wrote)")
        leftovers = [n for n in os.listdir(s.folder) if n not in ("bestt.dat", "bestn.dat", "assets", "halvora")]
        check(not leftovers, f"limit {limit}: nothing of a save is left beside them ({leftovers})")
    finally:
        s.close()


def main(program):
    for limit in (0, 30):
        run(program, limit)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
