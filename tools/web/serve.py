#!/usr/bin/python3
"""Serves the web build as a web host would: python3 -m http.server's files, sent gzip-compressed
where the build left a NAME.gz beside them (the code and the packs of text; pictures and tunes are
compressed already), with the packs' hashed names cached for good and the page itself never.

    tools/web/serve.py [DIR] [--port 8000] [--bind 127.0.0.1]

DIR defaults to build-web next to this script's repository. Open http://127.0.0.1:8000/ (add
?lang=Japanese, ?pictures=1 or ?safe-area=132,102,0,0 to try the page as another phone; docs/web.md).
"""

import argparse
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{10}\.(data|ogg)$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"})

    def send_head(self):
        self._cached = False  # one handler may answer several requests of a connection
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        gz = path + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz) and os.path.isfile(path):
            f = open(gz, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.cache_headers(path)
            self.end_headers()
            return f
        return super().send_head()

    def end_headers(self):
        if not getattr(self, "_cached", False):
            self.cache_headers(self.translate_path(self.path))
        super().end_headers()

    def cache_headers(self, path):
        self._cached = True
        if HASHED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("dir", nargs="?", default=os.path.join(here, "..", "..", "build-web"))
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    site = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve.py: no web build in {site} (cmake --preset web && cmake --build --preset web)")
    server = http.server.ThreadingHTTPServer((args.bind, args.port), functools.partial(Handler, directory=site))
    server.quiet = args.quiet
    print(f"Valdorra: http://{args.bind}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
