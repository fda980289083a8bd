"""Serves the page's folder (build/web) on 127.0.0.1, as `make web-run` does and the page's
tests do: the page's own files alone, with the Content-Security-Policy the page carries as a
header as well (the help page gets one for a document with no script), and WebAssembly under its
own type so that the browser compiles it as it loads.

Usage: web_serve.py FOLDER [PORT]   (no port, or 0: a free one; the address is printed)"""

import functools
import http.server
import sys
import threading

CONTENT_SECURITY_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; "
                           "img-src 'self' blob:; style-src 'self'; font-src 'self'; base-uri 'none'; "
                           "form-action 'none'; frame-ancestors 'none'")
# The help page is a document of the desktop's, styled inline and without any script.
HELP_PAGE_POLICY = "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; base-uri 'none'; form-action 'none'"


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".htm": "text/html", ".dat": "application/octet-stream"}

    def end_headers(self):
        help_page = self.path.split("?")[0].endswith(".htm")
        if self.server.send_policy:
            self.send_header("Content-Security-Policy", HELP_PAGE_POLICY if help_page else CONTENT_SECURITY_POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404)  # the files are the page's; no folder is listed

    def log_message(self, format, *args):
        if self.server.requests is not None:
            self.server.requests.append(self.path)
        if self.server.quiet:
            return
        super().log_message(format, *args)


class PageServer(http.server.ThreadingHTTPServer):
    """The folder served on 127.0.0.1 at `port` (0: a free one); `requests` collects the paths
    asked for, where a list is given. Without `send_policy`, as a server that knows nothing of the
    page, the page's own policy is all there is."""

    daemon_threads = True

    def __init__(self, folder, port=0, requests=None, quiet=False, send_policy=True):
        super().__init__(("127.0.0.1", port), functools.partial(PageHandler, directory=folder))
        self.requests, self.quiet, self.send_policy = requests, quiet, send_policy

    @property
    def address(self):
        return f"http://127.0.0.1:{self.server_address[1]}/"

    def start(self):
        """Serves on a thread of its own until shutdown()."""
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self


def main(folder, port="0"):
    with PageServer(folder, int(port)) as server:
        print(f"Halvora's page: {server.address} (Ctrl+C ends)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(*sys.argv[1:])
