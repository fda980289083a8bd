"""Another user plants links in a program folder both can write: once sticky and writable by
all (as /tmp is), once writable by a group they share. The links lead to the player's own
.bashrc and to a file of the player's that does not exist yet. The player's game starts,
hovers over the title menu, plays an Easy game to a new best and stores a name; not one byte
of the player's files changes, no file appears outside the records folder, and the records
are the player's, in ~/.local/share/halvora. A folder writable by the player's own private
group, which no one else is in, still keeps them. With the settings folder in a shared sticky
folder, where the other user has made halvora/ writable by all with halvora.conf a link to the
player's .bashrc, a zoom and a close change nothing of the player's and say why in one line.
Then the data folder's base, XDG_DATA_HOME, is a shared folder in which the other user has made
`halvora` a link to a folder of the player's: the game neither reads nor writes there, and says
so. Needs root, to make the two users."""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, Sheet, check, check_soon, fail, run_apart  # noqa: E402
from player import EasyPlayer, ok_normal_look, wait_for  # noqa: E402
from records import read_bestn, read_bestt  # noqa: E402
import users  # noqa: E402

def run(*args):
    r = subprocess.run(args, capture_output=True, text=True)
    return r.returncode, (r.stdout + r.stderr).strip()


def tree(top, skip=None):
    """Every entry under top with what it holds: a file's bytes and mode, a link's target."""
    seen = {}
    for root, dirs, files in os.walk(top):
        if skip and os.path.abspath(root) == skip:
            dirs[:] = []
            continue
        for name in dirs + files:
            path = os.path.join(root, name)
            if skip and os.path.abspath(path) == skip:
                seen[path] = "the records folder"
                continue
            st = os.lstat(path)
            if os.path.islink(path):
                seen[path] = ("link", os.readlink(path), st.st_uid)
            elif os.path.isfile(path):
                with open(path, "rb") as f:
                    seen[path] = ("file", f.read(), st.st_mode, st.st_uid)
            else:
                seen[path] = ("folder", st.st_mode, st.st_uid)
    return seen


def play_to_a_new_best(s, player, name):
    """As the player: start, hover over the title menu, play Easy to a new best, store a name
    and close. Returns what the game printed."""
    game, wx, wy = s.open_game()
    with open(f"/proc/{game.pid}/status") as f:
        uid = re.search(r"^Uid:\s+(\d+)", f.read(), re.M).group(1)
    check(uid == str(player.uid), f"the game runs as {player.name}")

    def on_wall(x, y):
        return wx + 1 + x, wy + 24 + y

    menu = (*on_wall(68, 108), 97, 101)  # the title menu's left column
    for y in (120, 139, 158, 177, 196, 215):  # over each title item and between, which saves the records
        s.move_and_see(*on_wall(100, y), menu)
    s.click(*on_wall(100, 120))  # Start
    easy = EasyPlayer(s, wx, wy)
    check_soon(easy.all_face_down, "Start deals the Easy board face down")
    tries = easy.play()
    print(f"ok: all eight pairs found in {tries} tries", flush=True)
    bpic, okp = Sheet(s.folder, "bpic.png"), Sheet(s.folder, "OkP.png")
    ok_look = ok_normal_look(bpic, okp)

    def shows_ok():
        shot = s.shot()
        return all(shot.rgb(*on_wall(x, y)) == p for (x, y), p in ok_look.items())

    check(wait_for(shows_ok, 6.0), "record entry asks for a name")
    s.xdotool("type", "--delay", "60", name)
    s.click(*on_wall(194 + 13, 234 + 7))  # OK, which the close below follows in the same order
    s.click(wx + 398 + 8, wy + 4 + 8)  # close
    try:
        game.wait(timeout=5)
    except subprocess.TimeoutExpired:
        fail("the close button ends the program")
    return s.output(game)


def zoom_with_planted_settings(s, player, intruder, records):
    """As the player, with XDG_CONFIG_HOME in a folder shared by all: Ctrl+Plus, then the close button."""
    shared = os.path.join(s.tmp, "shared-config")
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    planted = os.path.join(shared, "halvora")
    intruder.do("mkdir", planted)
    intruder.do("chmod", "777", planted)
    bashrc = os.path.join(player.home, ".bashrc")
    intruder.do("ln", "-s", bashrc, os.path.join(planted, "halvora.conf"))
    s.env["XDG_CONFIG_HOME"] = shared
    home_before, shared_before = tree(player.home, skip=records), tree(shared)
    game, wx, wy = s.open_game()
    s.xdotool("mousemove", wx + 200, wy + 150)  # without a window manager the keys go to the window under the pointer
    s.xdotool("key", "ctrl+plus")
    window = s.wait_window("^Halvora$")
    check_soon(lambda: s.geometry(window)[2] == 2 * 417, "Ctrl+Plus zooms the window to 2x")
    wx, wy, _, _ = s.geometry(s.wait_window("^Halvora$"))
    s.click(wx + 2 * (398 + 8), wy + 2 * (4 + 8))  # close, at 2x
    try:
        code = game.wait(timeout=5)
    except subprocess.TimeoutExpired:
        fail("the close button ends the program")
    check(code == 0, f"the game ends with exit code 0 ({code})")
    home_after = tree(player.home, skip=records)
    changed = sorted(p for p in set(home_before) | set(home_after) if home_before.get(p) != home_after.get(p))
    check(not changed, f"not one byte of the player's files changed ({changed})")
    check(tree(shared) == shared_before, "the planted folder and its link are as they were")
    said = [line for line in s.output(game).splitlines() if "zoom setting" in line]
    check(len(said) == 1 and "is not private" in said[0] and planted in said[0],
          f"one line says the settings folder is not the player's ({said})")


class Players:
    """The player and the intruder, a group they share, and a session whose program runs as
    the player: each case has its own, made and removed by the case."""

    def __init__(self, program):
        self.program = program

    def __enter__(self):
        self.shared = f"hv-shared-{os.getpid()}"
        self.made = []
        self.s = None
        try:
            return self.make()
        except BaseException:
            self.__exit__()
            raise

    def make(self):
        rc, out = run("groupadd", self.shared)
        if rc != 0:
            fail(f"groupadd {self.shared}: {out}")
        self.player = player = users.TestUser("player").make([self.shared])
        self.made.append(player)
        self.intruder = users.TestUser("intruder").make([self.shared])
        self.made.append(self.intruder)
        self.s = s = Session(self.program)
        os.chmod(s.tmp, 0o755)  # the players reach the program's folder through it
        runtime = os.path.join(s.tmp, "player-runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, player.uid, player.gid)
        for key in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DBUS_SESSION_BUS_ADDRESS"):
            s.env.pop(key, None)
        # A session bus of the player's that is not running: without one named, the bus library
        # (with dbus-x11 installed) starts one and writes its address under the player's home.
        s.env.update(HOME=player.home, USER=player.name, LOGNAME=player.name, XDG_RUNTIME_DIR=runtime,
                     DBUS_SESSION_BUS_ADDRESS=f"unix:path={runtime}/bus")
        s.wrapper = player.command()
        player.do("mkdir", "-p", os.path.join(player.home, ".local", "share"))
        self.records = os.path.join(player.home, ".local", "share", "halvora")
        self.bashrc = os.path.join(player.home, ".bashrc")
        check(os.path.isfile(self.bashrc), "the player has a .bashrc")
        self.shared_gid = int(run("getent", "group", self.shared)[1].split(":")[2])
        return self

    def __exit__(self, *_):
        if self.s:
            self.s.close()
        left = [path for user in self.made for path in user.remove()]
        run("groupdel", self.shared)
        if left:
            print(f"FAILED: the test's users are not wholly removed: {left}", flush=True)
            sys.exit(1)

    def plant(self, owner, group, mode):
        """The program folder given to owner and group with mode, and the intruder's links in
        it in place of the two record files."""
        s, intruder = self.s, self.intruder
        os.chown(s.folder, owner, group)
        os.chmod(s.folder, mode)
        for f in ("bestt.dat", "bestn.dat"):
            if os.path.lexists(os.path.join(s.folder, f)):
                os.remove(os.path.join(s.folder, f))
        intruder.do("ln", "-s", self.bashrc, os.path.join(s.folder, "bestn.dat"))
        intruder.do("ln", "-s", os.path.join(self.player.home, "not-yet"), os.path.join(s.folder, "bestt.dat"))

    def folder_round(self, what, mode, name, shared_group):
        """A new best, with links planted in a program folder that another user can write."""
        s, player, records = self.s, self.player, self.records
        print(f"--- a program folder {what}", flush=True)
        if shared_group:
            self.plant(player.uid, self.shared_gid, mode)
        else:
            self.plant(0, 0, mode)
        shutil.rmtree(records, ignore_errors=True)
        home_before, folder_before = tree(player.home), tree(s.folder)

        said = play_to_a_new_best(s, player, name)

        home_after = tree(player.home, skip=records)
        changed = sorted(p for p in set(home_before) | set(home_after)
                         if p != records and home_before.get(p) != home_after.get(p))
        check(not changed, f"not one byte of the player's files changed, nothing new beside them ({changed})")
        check(not os.path.lexists(os.path.join(player.home, "not-yet")), "the file not there yet was not made")
        check(tree(s.folder) == folder_before, "nothing changed or appeared in the program's folder")
        t, n = read_bestt(records), read_bestn(records)
        check(t is not None and 0 < t[0] < 999, f"the new best is in the player's records ({t})")
        check(n is not None and n[0] == name, f"with the typed name ({n})")
        st = os.stat(records)
        check(st.st_uid == player.uid and st.st_mode & 0o077 == 0, "the records folder is the player's alone")
        check("records not saved" not in said, f"no save failed ({said.strip()!r})")

    def data_home_setup(self):
        """The player's ~/work with files named as the records, and the program folder sticky
        and writable by all, the links still in it."""
        s, player = self.s, self.player
        work = os.path.join(player.home, "work")
        player.do("mkdir", "-m", "700", work)
        for f, data in (("bestt.dat", bytes(range(40))), ("bestn.dat", b"my own notes\n")):
            with open(os.path.join(work, f), "wb") as out:
                out.write(data)
            os.chown(os.path.join(work, f), player.uid, player.gid)
        os.chmod(s.folder, 0o1777)
        os.chown(s.folder, 0, 0)
        return work

    def data_home_round(self, what, mode, shared_group):
        """The data folder's base is shared, and the other user's link stands where the data
        folder would be: it leads to a folder of the player's that holds files of those names."""
        s, player, intruder = self.s, self.player, self.intruder
        work = self.data_home_setup()
        group = self.shared_gid if shared_group else 0
        print(f"--- XDG_DATA_HOME {what}, its halvora another user's link to the player's ~/work", flush=True)
        base = os.path.join(s.tmp, "shared-data")
        shutil.rmtree(base, ignore_errors=True)
        os.mkdir(base)
        os.chown(base, 0, group)
        os.chmod(base, mode)
        intruder.do("ln", "-s", work, os.path.join(base, "halvora"))
        s.env["XDG_DATA_HOME"] = base
        home_before, base_before = tree(player.home), tree(base)
        said = play_to_a_new_best(s, player, "Cy")
        check(tree(player.home) == home_before, "not one byte of the player's files changed, nothing new beside them")
        check(tree(base) == base_before, "nothing changed or appeared in the shared folder")
        check(f"records not saved: the folder {base}/halvora is a link, not followed" in said,
              f"the game says why the records are not kept ({said.strip()!r})")
        s.env.pop("XDG_DATA_HOME")

    def own_group_and_settings(self):
        s, player = self.s, self.player
        # A folder its group can write stays the player's when that group is the player's own.
        print("--- a program folder writable by the player's own group", flush=True)
        for f in ("bestt.dat", "bestn.dat"):
            os.remove(os.path.join(s.folder, f))
        os.chown(s.folder, player.uid, player.gid)
        os.chmod(s.folder, 0o775)
        game, _, _ = s.open_game()
        check(wait_for(lambda: os.path.exists(os.path.join(s.folder, "bestt.dat")), 5.0),
              "the start saves the records in the program's folder")
        game.kill()
        game.wait()

        print("--- the settings in a shared sticky folder", flush=True)
        zoom_with_planted_settings(s, player, self.intruder, self.records)


def folder_round(program, what, mode, name, shared_group):
    with Players(program) as players:
        players.folder_round(what, mode, name, shared_group)


def data_home_round(program, what, mode, shared_group):
    """On a program folder left as the shared group's round leaves it."""
    with Players(program) as players:
        players.plant(players.player.uid, players.shared_gid, 0o2775)
        players.data_home_round(what, mode, shared_group)


def own_group_and_settings(program):
    """On a program folder left as the data folder's rounds leave it."""
    with Players(program) as players:
        players.plant(players.player.uid, players.shared_gid, 0o2775)
        players.data_home_setup()
        players.own_group_and_settings()


def main(program):
    if os.geteuid() != 0:
        print("skipped: the test makes two users and needs root", flush=True)
        return
    # Each part with users, a group and a session of its own, all at once.
    run_apart([("sticky folder", lambda: folder_round(program, "sticky and writable by all", 0o1777, "Ann", False)),
               ("shared group's folder",
                lambda: folder_round(program, "writable by a group both share", 0o2775, "Bo", True)),
               ("sticky data base", lambda: data_home_round(program, "sticky and writable by all", 0o1777, False)),
               ("shared group's data base",
                lambda: data_home_round(program, "writable by a shared group", 0o2775, True)),
               ("own group, settings", lambda: own_group_and_settings(program))])
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
