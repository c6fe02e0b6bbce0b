#!/usr/bin/env python3
"""Serve the browser bundle (build-web/web by default) on 127.0.0.1.

The engine's worker shares memory with the page (SharedArrayBuffer), which a browser allows only
in a cross-origin isolated page: every response carries the two headers that make it so. The
first line printed is the page's URL; with --port 0 the system picks a free port. Ctrl-C stops.
"""

import argparse
import functools
import http.server
import os
import sys

ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    "Cache-Control": "no-cache",
}

MIME_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
    ".md": "text/plain; charset=utf-8",
    ".map": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **MIME_TYPES}

    def end_headers(self):
        for name, value in ISOLATION_HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, format, *args):  # one short line a request, on standard error
        sys.stderr.write("%s %s\n" % (self.command, format % args))


def main():
    default_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web", "web")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000, help="port on 127.0.0.1 (0: any free one)")
    parser.add_argument("dir", nargs="?", default=default_dir, help="folder to serve")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        parser.error("no index.html in %s: build the page first (see the README)" % args.dir)
    if not 0 <= args.port <= 65535:
        parser.error("port %d is out of range" % args.port)

    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        sys.exit("serve_web.py: cannot listen on 127.0.0.1:%d: %s" % (args.port, error.strerror))
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
