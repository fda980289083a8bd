"""Users that a test makes as root and removes again: each with a home and a group of their own,
under a name of the test's own, so that removing one can never take a user that was there."""

import os
import pwd
import re
import shutil
import subprocess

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
