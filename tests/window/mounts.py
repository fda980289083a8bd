"""Mounts of a test's own: the test runs again in a private mount namespace, so that what it
mounts is seen by it and the programs it starts alone, and goes away with it whatever happens."""

import os
import subprocess
import sys

from harness import fail

_MARK = "HV_PRIVATE_MOUNTS"
_mounted = []


def private_mounts():
    """Runs the calling test again inside a mount namespace of its own, unless it already is;
    a user who is not root gets a user namespace in which it may mount."""
    if os.environ.get(_MARK):
        return
    userns = [] if os.geteuid() == 0 else ["--user", "--map-root-user"]
    cmd = ["unshare", *userns, "--mount", "--propagation", "private", sys.executable, *sys.argv]
    try:
        rc = subprocess.run(cmd, env=dict(os.environ, **{_MARK: "1"})).returncode
    except FileNotFoundError:
        fail("unshare (util-linux) is missing")
    sys.exit(rc)


def mount(*args):
    r = subprocess.run(["mount", *args], capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"mount {' '.join(args)}: {r.stderr.strip()}")
    _mounted.append(args[-1])


def unmount_all():
    """Takes away this test's mounts, newest first, even while a program still uses them, so
    that what lies beneath can be removed with the rest of the test's files."""
    while _mounted:
        subprocess.run(["umount", "--lazy", _mounted.pop()], capture_output=True)


def tmpfs(folder, size):
    """A small file system of its own over the folder, `size` as mount takes it (say 16m)."""
    mount("-t", "tmpfs", "-o", f"size={size},mode=0755", "tmpfs", folder)


def read_only(folder):
    """The folder, as it is, seen read-only: even root cannot write to it."""
    mount("--bind", folder, folder)
    mount("-o", "remount,bind,ro", folder)
