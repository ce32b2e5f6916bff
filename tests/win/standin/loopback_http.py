#!/usr/bin/env python3
"""A tiny web server on 127.0.0.1 for the internet tests: /ok answers 200 with a known body,
/moved a 302 to /ok, everything else 404, /quit stops it. It writes its ephemeral port to the
file named by the first argument and stops by itself after the seconds of the second (120)."""
import http.server, sys, threading

BODY = b"Zelt loopback page\r\n\x00\x01\x02\xff binary tail"

class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/ok":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(BODY)))
            self.end_headers()
            self.wfile.write(BODY)
        elif self.path == "/moved":
            self.send_response(302)
            self.send_header("Location", "/ok")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_response(404)
            self.send_header("Content-Length", "9")
            self.end_headers()
            self.wfile.write(b"not found")
        if self.path == "/quit":
            threading.Thread(target=self.server.shutdown, daemon=True).start()

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Timer(float(sys.argv[2]) if len(sys.argv) > 2 else 120.0, server.shutdown).start()
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.replace(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
os._exit(0)
