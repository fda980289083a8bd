"""The install steps of `make run` and `make test` ask for everything their build, their tests
and the game need. Each command runs against a stand-in dpkg-query that reports nothing
installed and a stand-in apt-get that records what it is asked; a stand-in cmake then stops it.
What each must ask for is derived, not copied: every program that the tests and the build start
(found in their sources and in the build's cache), every library the game links and the
plug-ins and fonts it loads, must belong to a package that the request brings, itself or
through the dependencies of what it names (dpkg -S and dpkg's own records on this machine).

Usage: install_steps_test.py SOURCE_DIR BUILD_DIR PROGRAM"""

import glob
import json
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from harness import check  # noqa: E402

# What a newcomer has before the first command: a minimal Debian (its required packages and
# apt) with make, git and sudo added, as the README assumes.
NEWCOMER_HAS = {"apt", "make", "git", "sudo"}
# Where such a system finds its programs (this machine may have more in /usr/local).
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"
SHELL_WORDS = {"if", "then", "else", "elif", "fi", "for", "do", "done", "while", "case", "esac", "in", "exit",
               "echo", "set", "cd", "export", "trap", "exec", "return", "local", "read", "shift", "test",
               "true", "false", "printf", "wait", "kill", "command", "eval", "cat", "pwd", "[", "{", "}", "!"}


def stand_ins(folder, record):
    scripts = {
        "dpkg-query": "exit 1\n",  # knows no package: every one is missing
        "apt-get": f'printf "%s\\n" "$*" >> "{record}"\n',
        "sudo": 'exec "$@"\n',
        "cmake": 'echo "stand-in cmake: the install step is over" >&2; exit 1\n',
        "ctest": "exit 1\n",
    }
    for name, body in scripts.items():
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, stat.S_IRWXU)


def requested(source, target):
    """The packages that `make TARGET` asks apt-get to install, and make's warnings."""
    tmp = tempfile.mkdtemp(prefix="hv-install-")
    try:
        record = os.path.join(tmp, "apt-get.calls")
        bin_folder = os.path.join(tmp, "bin")
        os.mkdir(bin_folder)
        stand_ins(bin_folder, record)
        env = dict(os.environ, PATH=bin_folder + os.pathsep + os.environ["PATH"])
        r = subprocess.run(["make", "-C", source, f"BUILD={tmp}/build", target], env=env, capture_output=True,
                           text=True)
        calls = open(record).read().splitlines() if os.path.exists(record) else []
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    packages = set()
    for call in calls:
        words = call.split()
        if "install" in words:
            packages.update(w for w in words[words.index("install") + 1:] if not w.startswith("-"))
    warnings = [line for line in r.stderr.splitlines() if "warning" in line.lower()]
    return packages, warnings, r.stdout + r.stderr


class Dpkg:
    """What dpkg knows of the packages on this machine: their dependencies and what they provide."""

    def __init__(self):
        fields = "${Package}\\t${Depends}, ${Pre-Depends}\\t${Provides}\\t${Priority}\\t${Essential}\\n"
        out = subprocess.run(["/usr/bin/dpkg-query", "-W", "-f", fields], capture_output=True, text=True).stdout
        self.depends, self.providers, self.base = {}, {}, set(NEWCOMER_HAS)
        for line in out.splitlines():
            name, depends, provides, priority, essential = (line.split("\t") + [""] * 5)[:5]
            self.depends[name] = [[self.name(a) for a in group.split("|")] for group in depends.split(",")
                                  if group.strip()]
            for p in provides.split(","):
                if p.strip():
                    self.providers.setdefault(self.name(p), set()).add(name)
            if priority == "required" or essential == "yes":
                self.base.add(name)

    @staticmethod
    def name(item):
        return re.split(r"[\s(:]", item.strip(), maxsplit=1)[0]

    def closure(self, names):
        """The packages that installing `names` brings on this machine."""
        seen, todo = set(), list(names) + list(self.base)
        while todo:
            name = todo.pop()
            for real in [name] if name in self.depends else self.providers.get(name, ()):
                if real not in seen:
                    seen.add(real)
                    for group in self.depends.get(real, ()):
                        todo.extend(group)
        return seen

    @staticmethod
    def owners(paths):
        """The packages that hold each file, by its path as installed (usr-merge aware)."""
        variants = {}
        for path in paths:
            for candidate in (path, os.path.realpath(path)):
                for variant in (candidate, re.sub(r"^/usr(/s?bin|/lib)", r"\1", candidate)):
                    variants.setdefault(variant, set()).add(path)
        out = subprocess.run(["dpkg", "-S", *sorted(variants)], capture_output=True, text=True).stdout
        owners = {path: set() for path in paths}
        for line in out.splitlines():
            packages, _, variant = line.rpartition(": ")
            for path in variants.get(variant, ()):
                owners[path].update(Dpkg.name(p) for p in packages.split(","))
        return owners


def programs_in_sources(source):
    """Every program that a test, a test tool or a build script starts."""
    found = set()
    # A call's first word, or the first word of any list of words (a command kept for later).
    call = re.compile(r'(?:(?:run|Popen|call|check_output|check_call|which)\(\s*|\[\s*)"([A-Za-z][\w.+-]*)"')
    for path in glob.glob(os.path.join(source, "tests", "**", "*.py"), recursive=True):
        found.update(call.findall(open(path).read()))
    command = re.compile(r'(?:^|[|;(]|&&|\|\||\$\(|\bif |\bthen |! )\s*([A-Za-z][\w.+-]*)(?=\s|$)', re.M)
    # The fresh-machine script runs on the host, for `make fresh-test`, and brings what it needs.
    scripts = glob.glob(os.path.join(source, "tests", "**", "*.sh"), recursive=True) + \
        [p for p in glob.glob(os.path.join(source, "tools", "*.sh")) if not p.endswith("fresh_machine_test.sh")]
    for path in scripts:
        text = re.sub(r"#.*", "", open(path).read())
        found.update(w for w in command.findall(text) if w not in SHELL_WORDS and "=" not in w)
    # A word that names no program here is a function or a word of a message, not a command.
    return {p for p in found if p not in SHELL_WORDS and shutil.which(p)}


def build_cache(build):
    """The programs and the packages' CMake folders that the build's configuration found (the
    libraries it links are read off the program; optional finds are left out)."""
    game, tests = set(), set()
    test_only = re.compile(r"^(GTest|GMock|benchmark|HV_PYTHON3|HV_CLANG_FORMAT|Qt6Test)")
    for line in open(os.path.join(build, "CMakeCache.txt")):
        m = re.match(r"^([\w-]+):(FILEPATH|PATH)=(/usr/.+)$", line.strip())
        path = m and m.group(3)
        wanted = m and (m.group(1).endswith("_DIR") and "/cmake/" in path or
                        os.path.isfile(path) and os.access(path, os.X_OK))
        if wanted and not m.group(1).startswith("CMAKE_INSTALL"):
            (tests if test_only.match(m.group(1)) else game).add(m.group(3))
    return game, tests


def sanitizer_compiler(source):
    presets = json.load(open(os.path.join(source, "CMakePresets.json")))
    return {p["cacheVariables"]["CMAKE_CXX_COMPILER"] for p in presets["configurePresets"]}


def linked_and_loaded(program):
    """The libraries the game links, and the platform plug-ins and fonts it loads."""
    files = set()
    for line in subprocess.run(["ldd", program], capture_output=True, text=True).stdout.splitlines():
        m = re.search(r"=> (/\S+)", line)
        if m:
            files.add(m.group(1))
    plugins = glob.glob("/usr/lib/*/qt6/plugins/platforms/libq*.so")
    files.update(p for p in plugins if re.search(r"libq(xcb|wayland-generic)\.so$", p))
    fonts = subprocess.run(["fc-match", "-f", "%{file}", "IPAPGothic"], capture_output=True, text=True).stdout
    files.add(fonts)
    return files


def system_program(name):
    return shutil.which(name, path=SYSTEM_PATH) or name


def main(source, build, program):
    make_run, run_warnings, run_output = requested(source, "run")
    make_test, test_warnings, test_output = requested(source, "test")
    check(not run_warnings and not test_warnings, f"make prints no warning: {run_warnings + test_warnings}")
    check(make_run, f"make run's install step asks apt-get for the missing packages: {run_output[-300:]}")
    check(make_test, f"make test's install step asks apt-get for the missing packages: {test_output[-300:]}")
    check(make_run <= make_test, f"make test brings all that make run does: {sorted(make_run - make_test)}")

    dpkg = Dpkg()
    game_cache, test_cache = build_cache(build)
    # The game: built, linked, loaded and opening the help page with the desktop's handler.
    game_needs = {system_program(p) for p in ("cmake", "make", "c++", "pkg-config", "xdg-open")}
    game_needs |= game_cache | linked_and_loaded(program)
    test_needs = {system_program(p) for p in programs_in_sources(source) | sanitizer_compiler(source)}
    test_needs |= test_cache
    for command, request, needs in (("make run", make_run, game_needs),
                                    ("make test", make_test, game_needs | test_needs)):
        brought = dpkg.closure(request)
        missing = {}
        owners = dpkg.owners(sorted(needs))
        for path in sorted(needs):
            if not owners[path] & brought:
                missing[path] = sorted(owners[path]) or "no package holds it on this machine"
        check(not missing, f"{command} installs a package for each of {len(needs)} programs and files: "
                           f"missing {missing}")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(*sys.argv[1:4])
