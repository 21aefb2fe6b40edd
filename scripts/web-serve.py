#!/usr/bin/env python3
"""Serves the browser game on 127.0.0.1 with the isolation headers (COOP/COEP) threads need.

Usage: web-serve.py DIR [PORT] [--no-isolation]
"""
import functools
import http.server
import sys


class GameHandler(http.server.SimpleHTTPRequestHandler):
    isolated = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main() -> int:
    args = [arg for arg in sys.argv[1:] if arg != "--no-isolation"]
    GameHandler.isolated = "--no-isolation" not in sys.argv
    port = int(args[1]) if len(args) > 1 else 8080
    handler = functools.partial(GameHandler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving {args[0]} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
