"""The Debian package as a player's machine meets it. lintian finds no error and no warning in
it, and every override says why; the package's dependencies hold the platform plugins and the
fonts that the game loads; the package manager installs it and nothing else. A user made for
the purpose starts the installed game from its desktop entry under Xvfb and sees the title
screen drawn from the installed pictures, the records kept in that user's data folder. Purging
the package leaves none of its files, and the machine has the packages and users it had.

Needs root. Usage: package_test.py FOLDER, where `make deb` has put the package."""

import configparser
import glob
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tests", "window"))
sys.dont_write_bytecode = True  # run as root, it would leave root's files in the tree
from harness import Session, Sheet, check, fail  # noqa: E402
from player import wait_for  # noqa: E402
from settings_test import title_mismatches  # noqa: E402
import users  # noqa: E402

PROGRAM = "/usr/games/halvora"
DATA = "/usr/share/halvora"
ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive", LC_ALL="C.UTF-8")


def run(*args):
    r = subprocess.run(list(args), capture_output=True, text=True, env=ENV)
    return r.returncode, (r.stdout + r.stderr).strip()


def installed_packages():
    """Every package the machine knows, with its version and state."""
    _, out = run("dpkg-query", "-W", "-f=${binary:Package} ${Version} ${db:Status-Abbrev}\n")
    return set(out.splitlines())


def is_installed(name):
    rc, out = run("dpkg-query", "-W", "-f=${db:Status-Abbrev}", name)
    return rc == 0 and out.startswith("ii")


def is_known(name):
    """Whether dpkg keeps anything of the package: installed, half so, or its configuration."""
    rc, out = run("dpkg-query", "-W", "-f=${db:Status-Abbrev}", name)
    return rc == 0 and not out.startswith(("un", "pn"))


def package_paths(deb):
    """The paths the package holds, as absolute paths, folders included."""
    raw = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(raw)) as tar:
        return sorted({os.path.normpath("/" + m.name) for m in tar.getmembers()} - {"/"})


def lintian(changes):
    """lintian's tags on the package as (severity letter, tag, rest of the line)."""
    rc, out = run("lintian", "--display-info", "--show-overrides", "--fail-on", "none", changes)
    print(out, flush=True)
    if rc != 0:
        fail(f"lintian did not finish (exit code {rc})")
    # "E: halvora: tag [context]", or "W: halvora changes: tag" for the files beside the package
    return [(m[1], m[2], m[3]) for m in re.finditer(r"^([EWIPXO]): [^:]+: (\S+)(.*)$", out, re.M)]


def check_overrides_say_why(path):
    """Each override in the file comes right after a comment of its own."""
    with open(path) as f:
        lines = [line.rstrip("\n") for line in f]
    bare = [line for i, line in enumerate(lines) if line.strip() and not line.startswith("#")
            and (i == 0 or not lines[i - 1].startswith("#"))]
    check(not bare, f"every lintian override comes with a comment saying why ({bare or 'all do'})")


def depends_of(deb):
    _, out = run("dpkg-deb", "-f", deb, "Depends")
    return out, {re.split(r"[ (:]", d.strip())[0] for d in out.replace("|", ",").split(",")}


def owner(pattern):
    rc, out = run("dpkg-query", "-S", pattern)
    return out.split(":")[0] if rc == 0 else None


def licence_of_copyright(path):
    """The licence text of a machine-readable copyright file, as plain lines."""
    with open(path) as f:
        text = f.read()
    body = re.search(r"^License: Expat\n((?: .*\n)+)", text, re.M).group(1)
    return "\n".join("" if line == " ." else line[1:] for line in body.splitlines())


def play(player, desktop_entry):
    """Starts the game as the desktop's menu would, as the player, and looks at it."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_entry)
    exec_line = entry["Desktop Entry"]["Exec"]
    check(exec_line == PROGRAM, f"the desktop entry starts {exec_line}")

    s = Session(exec_line, installed_folder=DATA)
    try:
        runtime = os.path.join(player.home, "runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, player.uid, player.gid)
        for key in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DBUS_SESSION_BUS_ADDRESS"):
            s.env.pop(key, None)
        s.env.update(HOME=player.home, USER=player.name, LOGNAME=player.name, XDG_RUNTIME_DIR=runtime)
        s.wrapper = player.command()

        game, wx, wy = s.open_game()
        with open(f"/proc/{game.pid}/status") as f:
            uid = re.search(r"^Uid:\s+(\d+)", f.read(), re.M).group(1)
        check(uid == str(player.uid), f"the game runs as {player.name} (uid {uid})")
        bpic, title = Sheet(DATA, "bpic.png"), Sheet(DATA, "Title.png")
        bad = title_mismatches(s.shot(), wx, wy, bpic, title, 0)
        check(bad == 0, f"the title screen, pixel for pixel the installed pictures ({bad} differ)")

        records = os.path.join(player.home, ".local", "share", "halvora")
        kept = sorted(os.listdir(records)) if os.path.isdir(records) else []
        check(kept == ["bestn.dat", "bestt.dat"] and os.stat(os.path.join(records, "bestt.dat")).st_uid == player.uid,
              f"the records are the player's, in ~/.local/share/halvora ({kept})")

        s.click(wx + 398 + 8, wy + 4 + 8)  # close
        check(wait_for(lambda: game.poll() is not None, 5.0) and game.returncode == 0,
              "the close button ends the game")
        said = s.output(game).strip()
        check(said == "", f"the game printed nothing ({said!r})")
    finally:
        s.close()


def main(folder):
    if os.geteuid() != 0:
        fail("the package test installs a package and makes a user: run it as root")
    debs = glob.glob(os.path.join(folder, "halvora_*.deb"))
    changes = glob.glob(os.path.join(folder, "halvora_*.changes"))
    if len(debs) != 1 or len(changes) != 1:
        fail(f"one package and its changes file in {folder}, as `make deb` leaves them ({debs}, {changes})")
    if is_known("halvora"):
        fail("halvora is installed already: the test would leave the machine without it")

    tags = lintian(changes[0])
    loud = [t for t in tags if t[0] in "EW"]
    check(not loud, f"lintian reports no error and no warning ({loud or 'none'})")
    unused = [t for t in tags if t[1] in ("unused-override", "mismatched-override")]
    check(not unused, f"every lintian override still matches a tag ({unused or 'all do'})")
    for path in glob.glob(os.path.join(SOURCE, "debian", "*lintian-overrides")):
        check_overrides_say_why(path)

    depends, names = depends_of(debs[0])
    print("Depends:", depends, flush=True)
    for what, pattern in (("the X11 platform plugin", "*/qt6/plugins/platforms/libqxcb.so"),
                          ("the Wayland platform plugin", "*/qt6/plugins/platforms/libqwayland-generic.so"),
                          ("the proportional Gothic font", "*/ipagp.ttf"), ("the fixed Gothic font", "*/ipag.ttf")):
        check(owner(pattern) in names, f"{what} comes with {owner(pattern)}, which the package depends on")

    paths = package_paths(debs[0])
    there_before = {p for p in paths if os.path.lexists(p)}
    packages_before = installed_packages()
    player = None

    def leftovers():
        return [p for p in paths if os.path.lexists(p) and p not in there_before]

    local = tempfile.mkdtemp(prefix="hv-package-")
    extra = set()
    try:
        # apt reads a local package as its own unprivileged user.
        os.chmod(local, 0o755)
        deb = shutil.copy(debs[0], local)
        rc, out = run("apt-get", "install", "-y", "-q", deb)
        if rc != 0:
            fail(f"apt-get install: {out}")
        added = installed_packages() - packages_before
        extra = {line.split()[0].split(":")[0] for line in added} - {"halvora"}
        check(is_installed("halvora") and not extra,
              f"the package manager installs halvora and nothing else ({sorted(extra) or 'nothing else'})")

        for path in (PROGRAM, *(os.path.join(DATA, "assets", n) for n in
                                ("cpic.png", "bpic.png", "MsgP.png", "OkP.png", "Title.png", "caption.png",
                                 "icon.png")),
                     os.path.join(DATA, "readme.htm"), "/usr/share/man/man6/halvora.6.gz",
                     "/usr/share/doc/halvora/copyright"):
            check(os.path.isfile(path), f"installed: {path}")
        check(os.access(PROGRAM, os.X_OK), "the program can be run")
        entries = glob.glob("/usr/share/applications/*.halvora.desktop")
        check(len(entries) == 1, f"the desktop entry ({entries})")
        app_id = os.path.basename(entries[0])[:-len(".desktop")]
        icons = sorted(glob.glob(f"/usr/share/icons/hicolor/*/apps/{app_id}.png"))
        check(len(icons) == 7, f"the icon in seven sizes ({len(icons)})")
        metainfo = ET.parse(f"/usr/share/metainfo/{app_id}.metainfo.xml").getroot()
        _, version = run("dpkg-query", "-W", "-f=${Version}", "halvora")
        release = metainfo.find("releases/release").get("version")
        check(version == release, f"the package's version is the program's ({version}, metainfo {release})")

        with gzip.open("/usr/share/man/man6/halvora.6.gz", "rt") as f:
            named = {p.rstrip(".") for p in re.findall(r"/usr/[\w/.-]+", f.read())}
        missing = sorted(p for p in named if not os.path.exists(p))
        check(named and not missing,
              f"every file the manual page names is installed ({sorted(named)}, missing {missing})")
        with open(os.path.join(SOURCE, "LICENSE")) as f:
            licence = f.read().split("\n\n", 2)[2].strip()
        check(licence_of_copyright("/usr/share/doc/halvora/copyright") == licence,
              "the copyright file carries the MIT licence of LICENSE, word for word")

        player = users.TestUser("player")
        player.make()
        play(player, entries[0])

        rc, out = run("apt-get", "purge", "-y", "-q", "halvora", *sorted(extra))
        if rc != 0:
            fail(f"apt-get purge: {out}")
        extra = set()
        left = leftovers()
        check(not left, f"purging leaves none of the package's files ({left or 'none left'})")
        gone = [p for p in there_before if not os.path.lexists(p)]
        check(not gone, f"and takes nothing that was there before it ({gone or 'nothing'})")
        check(not is_known("halvora") and not glob.glob("/var/lib/dpkg/info/halvora.*"),
              "dpkg has forgotten the package")
        check(installed_packages() == packages_before, "the machine has the packages it had")
        left = player.remove()
        player = None
        check(not left, f"the player is removed with their group and home ({left or 'nothing left'})")
    finally:
        # After a failure: undo what was done, whatever point it got to.
        if player:
            player.remove()
        if is_known("halvora") or extra:
            run("apt-get", "purge", "-y", "-q", "halvora", *sorted(extra))
        for path in reversed(leftovers()):  # what a faulty package left behind
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path, ignore_errors=True)
            elif os.path.lexists(path):
                os.remove(path)
        shutil.rmtree(local, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
