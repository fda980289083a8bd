"""`make web-run` serves the page's folder on 127.0.0.1 and prints its address: at a free port, or
at the one given as PORT; what it serves carries the page's Content-Security-Policy, the module
under WebAssembly's type, and nothing outside the folder.

Usage: web_run_test.py SOURCE_DIR BUILD_DIR"""

import os
import re
import select
import signal
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from harness import check, fail  # noqa: E402


def served_address(source, build, port=None):
    """Starts `make web-run` in a session of its own; returns it and the address it printed."""
    command = ["make", "-C", source, f"BUILD={build}", "web-run"] + ([f"PORT={port}"] if port else [])
    run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           start_new_session=True)
    output, end = "", time.monotonic() + 240
    while time.monotonic() < end and run.poll() is None:
        if select.select([run.stdout], [], [], 1)[0]:
            output += run.stdout.readline()
            found = re.search(r"http://127\.0\.0\.1:(\d+)/", output)
            if found:
                return run, found.group(0), int(found.group(1))
    stop(run)
    fail(f"make web-run prints the page's address: {output[-600:]}")


def stop(run):
    if run.poll() is None:
        os.killpg(run.pid, signal.SIGTERM)
        run.wait(10)


def get(url):
    try:
        with urllib.request.urlopen(url, timeout=10) as response:
            return response.status, response.headers, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main(source, build):
    run, address, _ = served_address(source, build)
    try:
        status, headers, body = get(address)
        check(status == 200 and b"<canvas" in body, f"the page is served at {address}: {status}")
        policy = headers.get("Content-Security-Policy", "")
        check("default-src 'none'" in policy and "'wasm-unsafe-eval'" in policy and "'unsafe-eval'" not in policy,
              f"it carries the page's Content-Security-Policy: {policy!r}")
        status, headers, _ = get(address + "halvora_core.wasm")
        check(status == 200 and headers.get("Content-Type") == "application/wasm",
              f"the module comes as WebAssembly: {status} {headers.get('Content-Type')}")
        for outside in ("assets/", "..%2fMakefile", "%2e%2e/Makefile"):
            status = get(address + outside)[0]
            check(status == 404, f"{outside} is not served: {status}")
    finally:
        stop(run)

    wanted = free_port()
    run, address, port = served_address(source, build, wanted)
    try:
        check(port == wanted, f"PORT={wanted} serves there: {address}")
        check(get(address)[0] == 200, f"the page is served at {address}")
    finally:
        stop(run)


if __name__ == "__main__":
    main(*sys.argv[1:3])
