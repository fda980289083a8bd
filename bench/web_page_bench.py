"""The page's benchmark, in one headless Chromium driven as the page's tests drive it (tests/web/page.py),
each figure beside a reference measured in the same run:

- start: navigation start to the page's first whole frame (its "first-whole-frame" performance mark),
  the game's page and a bare page with one canvas of the window's size served by the same server,
  loaded in turns with the browser's cache off (so each load fetches every file, as a first visit does);
  medians and their ratio;
- start over a slow line: the same two pages loaded in turns over the DevTools protocol's emulated
  network of 1.5 Mbit/s down and 40 ms of latency, as a player far from the server or on a phone
  meets it; each load is cut off once its first whole frame shows (the game's faces are still on
  their way then);
- first visit: the bytes each file of the game's first visit took on the wire, and what gzip -9 makes
  of it (the page's server sends no compression), beside the desktop's Debian package;
- idle: what the renderer spends while the page sits on the title, beside the bare page, from the
  DevTools protocol (main-thread task and script time) and from /proc (CPU of the browser's renderer
  processes and of all its processes); and the callbacks of animation frames and timers run
  meanwhile, which must be none, since nothing changes.

Usage: web_page_bench.py PAGE_FOLDER [DEB] [--runs N] [--slow-runs N] [--idle SECONDS]
Exits 1 when the idle title runs any callback; it is a benchmark, not a test, in all else."""

import argparse
import gzip
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
from urllib.parse import urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page import Page  # noqa: E402

FIRST_FRAME = "first-whole-frame"
WIDTH, HEIGHT = 417, 299
IDLE_ROUNDS = 2
# The slow line, in the DevTools protocol's units (bytes a second, milliseconds).
SLOW_LINE = {"offline": False, "latency": 40, "downloadThroughput": 1_500_000 / 8, "uploadThroughput": 750_000 / 8}
# The browser still works for a page for a moment after its first frame (its own tasks, no
# script of the page's): the idle count starts once that is over.
SETTLE_SECONDS = 3

BARE_PAGE = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>One canvas</title>
<script src="bare.js" defer></script>
</head>
<body>
<canvas id="window" width="{WIDTH}" height="{HEIGHT}"></canvas>
</body>
</html>
"""
# The bare page puts one whole picture on its canvas, as the game's page does, and marks it the same way.
BARE_SCRIPT = f""""use strict";
const context = document.getElementById("window").getContext("2d");
context.putImageData(new ImageData(new Uint8ClampedArray({WIDTH} * {HEIGHT} * 4).fill(0xc0), {WIDTH}, {HEIGHT}), 0, 0);
performance.mark("{FIRST_FRAME}");
"""

# Run in each document before its own scripts: counts the callbacks of animation frames and timers
# the page has run, so that the idle title shows whether anything keeps waking it.
CALLBACK_COUNTER = """(() => {
  window.benchCallbacks = {animationFrame: 0, timer: 0};
  const counted = (kind, callback) => typeof callback !== "function" ? callback : function (...args) {
    ++window.benchCallbacks[kind];
    return callback.apply(this, args);
  };
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame(counted("animationFrame", callback));
  for (const name of ["setTimeout", "setInterval"]) {
    const original = window[name].bind(window);
    window[name] = (callback, ...rest) => original(counted("timer", callback), ...rest);
  }
})();"""


def bench_folder(page_folder):
    """A folder of the page's files (linked) and the bare page's beside them, so that one server
    serves both."""
    folder = tempfile.mkdtemp(prefix="hv-web-bench-")
    for name in os.listdir(page_folder):
        os.symlink(os.path.abspath(os.path.join(page_folder, name)), os.path.join(folder, name))
    for name, text in (("bare.html", BARE_PAGE), ("bare.js", BARE_SCRIPT)):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    return folder


def first_frame_times(page, address, seconds=20):
    """Loads a page and waits for its first whole frame: milliseconds from navigation start to the
    frame, and to the end of the last file that arrived before it."""
    page.driver.get(address)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        at = page.script("const m = performance.getEntriesByName(arguments[0], 'mark');"
                         "if (!m.length) return null;"
                         "const arrived = performance.getEntriesByType('resource').map(e => e.responseEnd)"
                         "  .filter(t => t <= m[0].startTime);"
                         "return [m[0].startTime, Math.max(performance.getEntriesByType('navigation')[0].responseEnd,"
                         "  ...arrived)];", FIRST_FRAME)
        if at is not None:
            return at
        time.sleep(0.01)
    sys.exit(f"{address} gives no first whole frame within {seconds} s; console: {page.console_errors()}")


def slow_first_frame(page, address, seconds=120):
    """Loads a page without waiting for its load event, from a blank one so that no mark of the last
    page's is taken for its own: milliseconds from navigation start to its first whole frame."""
    page.driver.get("about:blank")
    page.wait_for("location.href === 'about:blank'", "the blank page shows")
    page.driver.get(address)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        at = page.script("if (location.href !== arguments[1]) return null;"
                         "const m = performance.getEntriesByName(arguments[0], 'mark');"
                         "return m.length ? m[0].startTime : null;", FIRST_FRAME, address)
        if at is not None:
            return at
        time.sleep(0.05)
    sys.exit(f"{address} gives no first whole frame within {seconds} s over the slow line")


def slow_starts(folder, runs):
    """Each page's start over the slow line, `runs` loads of each in turn, cache off; in a browser of
    its own that leaves each page without waiting for its load."""
    with Page(folder, wait_for_load=False) as page:
        for command, parameters in (("Network.enable", {}), ("Network.setCacheDisabled", {"cacheDisabled": True}),
                                    ("Network.emulateNetworkConditions", SLOW_LINE)):
            page.driver.execute_cdp_cmd(command, parameters)
        bare = page.address + "bare.html"
        starts = {"game": [], "bare": []}
        for _ in range(runs):
            starts["game"].append(slow_first_frame(page, page.address))
            starts["bare"].append(slow_first_frame(page, bare))
        page.driver.get("about:blank")
    print(f"start to first whole frame over a slow line ({SLOW_LINE['downloadThroughput'] * 8 / 1e6:g} Mbit/s down,"
          f" {SLOW_LINE['latency']} ms latency), {runs} loads of each in turn, cache off (ms):")
    for name in ("game", "bare"):
        print(f"  {name:<5} median {statistics.median(starts[name]):7.1f}   min {min(starts[name]):7.1f}"
              f"   max {max(starts[name]):7.1f}")
    print(f"  ratio game / bare page: {ratio(statistics.median(starts['game']), statistics.median(starts['bare']))}")


def network_events(page):
    """The DevTools protocol's network events logged since the last call."""
    return [json.loads(e["message"])["message"] for e in page.driver.get_log("performance")]


def first_visit(page, folder):
    """Each file the game's first visit asked for: (path, bytes on the wire with the headers, bytes
    of the body, bytes of the body through gzip -9); a body the browser had already (an answer
    "not modified") is none."""
    network_events(page)
    first_frame_times(page, page.address)
    time.sleep(1)  # anything the page asks for after its first frame belongs to the visit too
    paths, wire, status = {}, {}, {}
    for event in network_events(page):
        params = event.get("params", {})
        if event["method"] == "Network.requestWillBeSent":
            paths[params["requestId"]] = urlsplit(params["request"]["url"]).path
        elif event["method"] == "Network.responseReceivedExtraInfo":
            status[params["requestId"]] = params["statusCode"]  # as sent: 304 where the cache answers
        elif event["method"] == "Network.loadingFinished":
            wire[params["requestId"]] = params["encodedDataLength"]
    files = []
    for request, path in sorted(paths.items(), key=lambda item: item[1]):
        data = b""
        if status.get(request) == 200:
            with open(os.path.join(folder, path.lstrip("/") or "index.html"), "rb") as f:
                data = f.read()
        files.append((path, wire.get(request, 0), len(data), len(gzip.compress(data, 9, mtime=0)) if data else 0))
    return files


def browser_cpu_seconds(page):
    """CPU seconds used so far by the browser's processes (those under its driver, the driver
    left out), by process id, each with whether it is a renderer."""
    processes, commands = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                commands[int(pid)] = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        processes[int(pid)] = (int(fields[1]), (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"))
    driver = page.driver.service.process.pid
    ours, grew = {driver}, True
    while grew:
        more = {pid for pid, (parent, _) in processes.items() if parent in ours} - ours
        ours |= more
        grew = bool(more)
    ours.discard(driver)
    return {pid: (b"--type=renderer" in commands[pid], processes[pid][1]) for pid in ours if pid in processes}


def cpu_between(before, after):
    """CPU seconds of the renderers and of all processes between two readings; a process that
    started between them counts from nothing."""
    spent = {True: 0.0, False: 0.0}
    for pid, (renderer, seconds) in after.items():
        used = seconds - before.get(pid, (renderer, 0.0))[1]
        spent[renderer] += used
    return spent[True], spent[True] + spent[False]


def metrics(page):
    return {m["name"]: m["value"] for m in page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}


def idle(page, address, seconds):
    """Loads a page, lets it settle, and measures it sitting still for `seconds`: milliseconds of CPU
    per second (main-thread tasks, script, renderer processes, all processes), the callbacks it ran,
    and the style recalculations and layouts it made."""
    first_frame_times(page, address)
    time.sleep(SETTLE_SECONDS)
    start_metrics, start_cpu = metrics(page), browser_cpu_seconds(page)
    start_callbacks = page.script("return window.benchCallbacks")
    time.sleep(seconds)
    end_metrics, end_cpu = metrics(page), browser_cpu_seconds(page)
    end_callbacks = page.script("return window.benchCallbacks")
    per_second = lambda value: 1000 * value / seconds  # noqa: E731
    delta = lambda name: end_metrics[name] - start_metrics[name]  # noqa: E731
    renderers, everything = cpu_between(start_cpu, end_cpu)
    return {"task": per_second(delta("TaskDuration")), "script": per_second(delta("ScriptDuration")),
            "renderer": per_second(renderers), "browser": per_second(everything),
            "callbacks": {k: end_callbacks[k] - start_callbacks[k] for k in end_callbacks},
            "layouts": delta("LayoutCount") + delta("RecalcStyleCount")}


def mean_of(rounds):
    """The figures of idle rounds: the mean of each rate, the sum of each count."""
    figures = {key: statistics.mean(r[key] for r in rounds) for key in ("task", "script", "renderer", "browser")}
    figures["callbacks"] = {kind: sum(r["callbacks"][kind] for r in rounds) for kind in rounds[0]["callbacks"]}
    figures["layouts"] = sum(r["layouts"] for r in rounds)
    return figures


def ratio(value, reference):
    return f"{value / reference:.2f}" if reference > 0 else "-"


def measure(folder, options):
    with Page(folder) as page:
        bare = page.address + "bare.html"
        files = first_visit(page, folder)
        page.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        first_frame_times(page, bare)  # the bare page's first load, left out as the game's was

        starts = {"game": [], "bare": []}
        for _ in range(options.runs):
            starts["game"].append(first_frame_times(page, page.address))
            starts["bare"].append(first_frame_times(page, bare))
        game_start, bare_start = (statistics.median(s[0] for s in starts[k]) for k in ("game", "bare"))
        print(f"start to first whole frame, {options.runs} loads of each in turn, cache off (ms):")
        for name in ("game", "bare"):
            frames = [s[0] for s in starts[name]]
            print(f"  {name:<5} median {statistics.median(frames):7.1f}   min {min(frames):7.1f}   max {max(frames):7.1f}"
                  f"   (its last file in: median {statistics.median(s[1] for s in starts[name]):7.1f})")
        print(f"  ratio game / bare page: {ratio(game_start, bare_start)}")
        slow_starts(folder, options.slow_runs)

        print("first visit, each request of the game's page (bytes; the server sends no compression):")
        print(f"  {'file':<24} {'on the wire':>12} {'body':>10} {'body gzip -9':>13}")
        for path, wire, body, packed in files:
            print(f"  {path:<24} {wire:>12} {body:>10} {packed:>13}")
        wire, body, packed = (sum(f[i] for f in files) for i in (1, 2, 3))
        print(f"  {'all ' + str(len(files)) + ' requests':<24} {wire:>12} {body:>10} {packed:>13}")
        compressed = wire - body + packed
        print(f"  sent as it is now: {wire}; with each body through gzip -9, as a compressing server would send it:"
              f" {compressed}")
        if options.deb:
            deb = os.path.getsize(options.deb)
            print(f"  the desktop's package {os.path.basename(options.deb)}: {deb};"
                  f" ratio to it: with gzip -9 {ratio(compressed, deb)}, as sent now {ratio(wire, deb)}")

        page.driver.execute_cdp_cmd("Performance.enable", {})
        page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CALLBACK_COUNTER})
        # Two rounds in turn, so that neither page always idles first after the loads above.
        rounds = {"game": [], "bare": []}
        for _ in range(IDLE_ROUNDS):
            rounds["game"].append(idle(page, page.address, options.idle))
            rounds["bare"].append(idle(page, bare, options.idle))
        still = {name: mean_of(rounds[name]) for name in rounds}
        print(f"idle, {IDLE_ROUNDS} rounds in turn of {options.idle:g} s on the title beside the bare page"
              f" (ms of CPU per second; callbacks and passes in all):")
        for name in ("game", "bare"):
            figures = still[name]
            print(f"  {name:<5} main-thread tasks {figures['task']:6.2f}   script {figures['script']:6.2f}"
                  f"   renderer processes {figures['renderer']:6.2f}   all the browser's {figures['browser']:6.2f}"
                  f"   callbacks {figures['callbacks']}   style and layout passes {figures['layouts']:g}")
        print(f"  ratio game / bare page: main-thread tasks {ratio(still['game']['task'], still['bare']['task'])},"
              f" renderer processes {ratio(still['game']['renderer'], still['bare']['renderer'])}")
        woken = sum(still["game"]["callbacks"].values())
        if woken:
            print(f"the idle title ran {woken} callbacks: something keeps waking the page while nothing changes")
            return 1
        print("the idle title ran no animation frame and no timer")
        return 0


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("page_folder")
    arguments.add_argument("deb", nargs="?", help="the desktop's Debian package, to set the first visit beside")
    arguments.add_argument("--runs", type=int, default=15, help="loads of each page for the start")
    arguments.add_argument("--slow-runs", type=int, default=3, help="loads of each page for the start over a slow line")
    arguments.add_argument("--idle", type=float, default=10, help="seconds each page sits still")
    options = arguments.parse_args()

    folder = bench_folder(options.page_folder)
    try:
        return measure(folder, options)
    finally:
        shutil.rmtree(folder)  # the links and the bare page; what they link to stays


if __name__ == "__main__":
    sys.exit(main())
