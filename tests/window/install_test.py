"""The game as a packager and a new player meet it. Installed into a prefix of its own, its
desktop entry, metainfo and manual page pass their validators, and every icon size is its
drawn picture scaled by a whole factor. The desktop's menu finds the entry and starts it under
Xvfb; with the installed folder read-only, as a copy installed for all users is, "?" opens
the installed help page, the records there give the starting values, a game to a new best
time keeps its time and name over a restart in the user's data folder, and nothing is
printed."""

import configparser
import glob
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, check_soon, fail, install, read_only  # noqa: E402
from player import EasyPlayer, ok_normal_look, wait_for  # noqa: E402

CREAM = (0xFF, 0xFF, 0xDB)
HOLDER_TEXT = (0xC0, 0xFF, 0xFF)
TABLE = (72, 72)
NAME_CELL = (192, 0, 105, 16)


def run(*args):
    r = subprocess.run(list(args), capture_output=True, text=True)
    return r.returncode, (r.stdout + r.stderr).strip()


def rgba(path):
    """A PNG as (width, height, bytes of 32-bit pixels), through imagemagick."""
    ident = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    w, h = map(int, ident.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return w, h, raw


def check_validators(entry, metainfo, manual):
    rc, out = run("desktop-file-validate", entry)
    check(rc == 0 and out == "", f"desktop-file-validate accepts the desktop entry ({out or 'no remarks'})")
    rc, out = run("appstreamcli", "validate", "--no-net", metainfo)
    check(rc == 0, f"appstreamcli validate --no-net accepts the metainfo: {out}")
    rc, out = run("mandoc", "-Tlint", "-Wstyle", manual)
    check(rc == 0 and out == "", f"mandoc -Tlint finds nothing in the manual page ({out or 'no remarks'})")
    r = subprocess.run(["man", "--warnings", "-l", manual], capture_output=True, text=True,
                       env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING="", LC_ALL="C.UTF-8"))
    check(r.returncode == 0 and r.stderr.strip() == "" and "halvora" in r.stdout,
          f"man --warnings renders it without a warning ({r.stderr.strip() or 'none'})")


def check_icons(share, name, drawn32):
    sizes = {}
    for path in glob.glob(os.path.join(share, "icons", "hicolor", "*", "apps", name + ".png")):
        folder = path.split(os.sep)[-3]
        n = int(folder.split("x")[0])
        w, h, raw = rgba(path)
        check((w, h) == (n, n), f"the {folder} icon is {n}x{n}")
        sizes[n] = raw
    check(sorted(sizes) == [16, 24, 32, 48, 64, 128, 256], f"the icon in every theme size ({sorted(sizes)})")
    check(sizes[32] == drawn32, "the 32 pixel icon is the program's own picture")
    for n, raw in sorted(sizes.items()):
        base = 32 if n % 32 == 0 else 24 if n % 24 == 0 else 16
        f, src = n // base, sizes[base]
        wrong = sum(raw[(y * n + x) * 4:(y * n + x) * 4 + 4] != src[((y // f) * base + x // f) * 4:
                                                                  ((y // f) * base + x // f) * 4 + 4]
                    for y in range(n) for x in range(n))
        check(wrong == 0, f"{n} pixels: the {base} pixel picture scaled {f} times, pixel for pixel ({wrong} differ)")
    alphas = {a for raw in sizes.values() for a in raw[3::4]}
    check(alphas <= {0, 255}, f"no icon has a blended edge (alpha values {sorted(alphas)})")


def menu_entries(data_dirs):
    """The games a desktop menu lists: every desktop entry under XDG_DATA_DIRS with Game in its
    categories, by desktop id, the first of a name winning."""
    found = {}
    for d in data_dirs.split(":"):
        for path in sorted(glob.glob(os.path.join(d, "applications", "*.desktop"))):
            p = configparser.ConfigParser(interpolation=None)
            p.optionxform = str
            p.read(path)
            e = p["Desktop Entry"]
            if "Game" in e.get("Categories", "").split(";") and e.get("NoDisplay") != "true":
                found.setdefault(os.path.basename(path)[:-8], (path, e))
    return found


def records(folder):
    t = os.path.join(folder, "bestt.dat")
    n = os.path.join(folder, "bestn.dat")
    if not os.path.exists(t) or not os.path.exists(n):
        return None, None
    with open(t, "rb") as f:
        times = struct.unpack("<6i", f.read(24))
    with open(n, "rb") as f:
        names = f.read().split(b"\r\n")[:4]
    return times, names


def main(program):
    build = os.path.dirname(os.path.abspath(program))
    s = Session(program)
    try:
        prefix = os.path.join(s.tmp, "prefix")
        install(build, prefix)
        share = os.path.join(prefix, "share")
        entries = glob.glob(os.path.join(share, "applications", "*.desktop"))
        check(len(entries) == 1, f"one desktop entry is installed ({entries})")
        entry = entries[0]
        app_id = os.path.basename(entry)[:-8]
        metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
        manual = os.path.join(share, "man", "man6", "halvora.6")
        licence = os.path.join(share, "doc", "halvora", "LICENSE")
        data = os.path.join(share, "halvora")
        for path in (metainfo, manual, licence, os.path.join(data, "readme.htm"), os.path.join(prefix, "bin", "halvora")):
            check(os.path.isfile(path), f"installed: {os.path.relpath(path, prefix)}")
        check(set(os.listdir(os.path.join(data, "assets"))) ==
              {"cpic.png", "bpic.png", "MsgP.png", "OkP.png", "Title.png", "caption.png", "icon.png"},
              "the seven pictures")
        check_validators(entry, metainfo, manual)

        # What the metainfo says matches the entry, the licence and the build.
        root = ET.parse(metainfo).getroot()
        check(root.findtext("id") == app_id and root.findtext("launchable") == app_id + ".desktop",
              "the metainfo's id and launchable are the desktop entry's")
        with open(licence) as f:
            check(f.readline().strip() == "MIT License" and root.findtext("project_license") == "MIT",
                  "the licence file is MIT, and so is the metainfo's project licence")
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            version = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", f.read(), re.M).group(1)
        check(root.find("releases/release").get("version") == version, f"its release is this version ({version})")
        shots = [i.text for i in root.iter("image")]
        check(len(shots) == 2 and all(t.endswith(("/title.png", "/game.png")) for t in shots),
              f"two screenshots: the title screen and a game ({shots})")
        check(root.find("content_rating").get("type") == "oars-1.1", "a content rating")

        check_icons(share, app_id, rgba(os.path.join(data, "assets", "icon.png"))[2])

        # The menu finds the game among the games, with its icon, and starts what it names.
        s.env["XDG_DATA_DIRS"] = share + ":/usr/share"
        s.env["XDG_DATA_HOME"] = os.path.join(s.tmp, "user-data")
        listed = menu_entries(s.env["XDG_DATA_DIRS"])
        check(app_id in listed, f"the desktop's menu lists {app_id} among the games")
        e = listed[app_id][1]
        check(e["Categories"] == "Game;BoardGame;" and e["Icon"] == app_id and e["Name"] == "Halvora",
              "under Game and BoardGame, with its name and its icon")
        exec_line = e["Exec"]
        check(exec_line == e["TryExec"] == os.path.join(prefix, "bin", "halvora"), f"it runs {exec_line}")

        # The same build installed into four prefixes at once: each one's entry and manual page
        # name its own paths, and no install fails over another's files.
        others = [os.path.join(s.tmp, f"prefix-{i}") for i in range(4)]
        installs = [subprocess.Popen(["cmake", "--install", build, "--prefix", p], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True) for p in others]
        failures = [r.communicate()[1] for r in installs]
        for p, r, failure in zip(others, installs, failures):
            with open(os.path.join(p, "share", "applications", app_id + ".desktop")) as f:
                own_entry = f"Exec={p}/bin/halvora\n" in f.read()
            with open(os.path.join(p, "share", "man", "man6", "halvora.6")) as f:
                own_manual = f"{p}/share/halvora/readme.htm" in f.read()
            check(r.returncode == 0 and own_entry and own_manual,
                  f"installed at once with three others, {os.path.basename(p)} names its own paths {failure.strip()}")

        # Records a former copy left in the folder, then the folder read-only for good.
        with open(os.path.join(data, "bestt.dat"), "wb") as f:
            f.write(struct.pack("<6i", 999, 100, 999, 999, 0, 0))
        with open(os.path.join(data, "bestn.dat"), "wb") as f:
            f.write(b'"- - - - - -"\r\n"Old"\r\n"- - - - - -"\r\n"- - - - - -"\r\n')
        seed = {n: open(os.path.join(data, n), "rb").read() for n in ("bestt.dat", "bestn.dat")}
        read_only(s, prefix)
        s.folder = data
        s.program = exec_line
        home = os.path.join(s.env["XDG_DATA_HOME"], "halvora")

        # A stand-in for the desktop's default handler that writes down what it is given.
        opened = os.path.join(s.tmp, "opened.txt")
        bin_dir = os.path.join(s.tmp, "bin")
        os.mkdir(bin_dir)
        with open(os.path.join(bin_dir, "xdg-open"), "w") as f:
            f.write(f'#!/bin/sh\necho "$@" >> "{opened}"\n')
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o700)
        s.env["PATH"] = bin_dir + os.pathsep + s.env["PATH"]
        for key in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"):
            s.env.pop(key, None)

        game, wx, wy = s.open_game()
        win = s.windows("^Halvora$")[0]
        s.click(wx + 354 + 8, wy + 4 + 8)  # "?"
        check_soon(lambda: os.path.exists(opened), "\"?\" hands a page to the desktop's handler")
        with open(opened) as f:
            pages = f.read().split()
        check(pages == ["file://" + os.path.join(data, "readme.htm")], f"\"?\" opens the installed help page ({pages})")
        wm_class = subprocess.run(["xprop", "-id", win, "WM_CLASS"], env=s.env, capture_output=True, text=True).stdout
        check(wm_class.strip().endswith(f'"{e["StartupWMClass"]}"'),
              f"the window's class is the entry's StartupWMClass ({wm_class.strip()})")
        times, names = records(home)
        check(times == (999, 100, 999, 999, 0, 0) and names[1] == b'"Old"',
              f"the records start from the ones in the program's folder ({times}, {names})")

        def on_wall(x, y):
            return wx + 1 + x, wy + 24 + y

        def wall_px(shot, x, y):
            return shot.rgb(*on_wall(x, y))

        def easy_holder(shot):
            x0, y0, w, h = NAME_CELL
            return tuple(wall_px(shot, TABLE[0] + x0 + x, TABLE[1] + y0 + y) for y in range(h) for x in range(w))

        ok_look = ok_normal_look(Sheet(data, "bpic.png"), Sheet(data, "OkP.png"))

        def shows_ok():
            shot = s.shot()
            return all(wall_px(shot, x, y) == p for (x, y), p in ok_look.items())

        s.click(*on_wall(100, 120))  # Start
        player = EasyPlayer(s, wx, wy)
        check_soon(player.all_face_down, "Start deals the Easy board face down")
        player.play()
        check(wait_for(shows_ok, 6.0), "a new best time leads to record entry")
        times, _ = records(home)
        check(0 <= times[0] < 999, f"the new time is stored in the user's data folder ({times[0]} s)")
        s.xdotool("type", "--delay", "60", "Ro")
        s.click(*on_wall(194 + 13, 234 + 7))  # OK
        check_soon(lambda: records(home)[1][0] == b'"Ro"', "the typed name is stored")
        times, names = records(home)
        check(names[0] == b'"Ro"' and names[1] == b'"Old"', f"and the typed name beside the old holder ({names})")
        s.click(*on_wall(366, 234))  # Title
        check_soon(lambda: any(wall_px(s.shot(), x, y) == CREAM for y in range(0, 60, 2) for x in range(0, 414, 2)),
                   "the in-game Title leads to the title screen")
        s.click(*on_wall(100, 158))  # Best Time
        check_soon(lambda: easy_holder(s.shot()).count(HOLDER_TEXT) > 10, "the best-time table shows the new holder")
        shown = easy_holder(s.shot())
        s.click(wx + 398 + 8, wy + 4 + 8)  # close
        if not wait_for(lambda: game.poll() is not None, 5.0):
            fail("the close button ends the program")

        _, wx, wy = s.open_game()
        s.click(*on_wall(100, 158))  # Best Time
        check_soon(lambda: easy_holder(s.shot()) == shown, "after a restart the table shows the same name")
        s.shot().save(s.env, os.path.join(os.environ.get("HV_SHOTS", s.tmp), "installed-table.png"))

        after = {n: open(os.path.join(data, n), "rb").read() for n in ("bestt.dat", "bestn.dat")}
        check(after == seed and sorted(os.listdir(data)) == ["assets", "bestn.dat", "bestt.dat", "readme.htm"],
              "the program's folder is as it was")
        said = "".join(s.output(p) for p in s.procs).strip()
        check(said == "", f"the game printed nothing ({said!r})")
    finally:
        s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
