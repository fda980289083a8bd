"""Users that a test makes as root and removes again: each with a home and a group of their own,
under a name of the test's own, so that removing one can never take a user that was there."""

import os
import pwd
import re
import shutil
import subprocess

from harness import fail

USER_FILES = ("/etc/passwd", "/etc/shadow", "/etc/group", "/etc/gshadow", "/etc/subuid", "/etc/subgid")


def run(*args):
    r = subprocess.run(list(args), capture_output=True, text=True)
    return r.returncode, (r.stdout + r.stderr).strip()


def exists(name, home):
    return run("getent", "passwd", name)[0] == 0 or run("getent", "group", name)[0] == 0 or os.path.lexists(home)


def add_user(name, home, groups=()):
    """Makes the user; their uid and gid, or an error text."""
    extra = ["--groups", ",".join(groups)] if groups else []
    rc, out = run("useradd", "--create-home", "--home-dir", home, "--user-group", "--shell", "/bin/sh", *extra, name)
    if rc != 0:
        return None, f"useradd {name}: {out}"
    pw = pwd.getpwnam(name)
    return (pw.pw_uid, pw.pw_gid), ""


def remove_user(name, home):
    """Removes the user, their group and their home, however far making them got; what is left
    of them, if anything."""
    try:
        uid = pwd.getpwnam(name).pw_uid
    except KeyError:
        uid = None
    if uid is not None:
        for pid in filter(str.isdigit, os.listdir("/proc")):  # userdel refuses a user who runs something
            try:
                if os.stat(f"/proc/{pid}").st_uid == uid:
                    os.kill(int(pid), 9)
            except OSError:
                pass
        run("userdel", "--remove", name)
    if run("getent", "group", name)[0] == 0:
        run("groupdel", name)
    shutil.rmtree(home, ignore_errors=True)
    left = []
    for path in USER_FILES:
        if os.path.exists(path):
            with open(path) as f:
                if re.search(rf"^{re.escape(name)}:", f.read(), re.M):
                    left.append(path)
    return left + [p for p in (home, f"/var/mail/{name}") if os.path.lexists(p)]


class TestUser:
    """A user of the test's own, hv-ROLE-PID: made by make(), removed with their group and home."""

    def __init__(self, role):
        self.name = f"hv-{role}-{os.getpid()}"
        self.home = os.path.join("/home", self.name)
        if exists(self.name, self.home):
            fail(f"a user, group or home named {self.name} exists already")

    def make(self, groups=()):
        ids, error = add_user(self.name, self.home, groups)
        if not ids:
            fail(error)
        self.uid, self.gid = ids
        return self

    def command(self):
        """The prefix that runs a command as the user."""
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--init-groups", "--"]

    def do(self, *args):
        r = subprocess.run(self.command() + list(args), capture_output=True, text=True)
        if r.returncode != 0:
            fail(f"as {self.name}: {' '.join(args)}: {r.stderr.strip()}")

    def remove(self):
        """What is left of the user, if anything."""
        return remove_user(self.name, self.home)
