#!/usr/bin/env python3
"""A small HTTP server for the download tests, bound to 127.0.0.1 only.

Prints "PORT <n>" on its first line, then serves until killed. Routes:
  /files/NAME      the file ROOT/NAME, with byte ranges (206, 416)
  /norange/NAME    the same file, always whole (200), ignoring any Range header
  /drop/NAME       announces the whole length, sends the first half, then closes
  /flaky/NAME      like /drop the first time a NAME is asked for, like /files afterwards
  /status/CODE[/..] answers CODE with a short body
  /slow[/..]       answers after 10 seconds
  /stats           JSON: every request seen so far (path, method, range) and body bytes sent
HEAD works on every route. With --cert and --key it speaks https.
"""
import argparse
import http.server
import json
import os
import re
import ssl
import sys
import threading
import time

lock = threading.Lock()
requests_seen = []
bytes_sent = [0]
flaky_seen = set()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.handle_any(head=True)

    def do_GET(self):
        self.handle_any(head=False)

    def send_body(self, code, body, content_type="application/octet-stream", extra=None, head=False, cut=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        if cut is not None:
            self.send_header("Connection", "close")
        self.end_headers()
        if head:
            return
        data = body if cut is None else body[:cut]
        self.wfile.write(data)
        self.wfile.flush()
        with lock:
            bytes_sent[0] += len(data)
        if cut is not None:
            self.close_connection = True

    def handle_any(self, head):
        path = self.path.split("?", 1)[0]
        rng = self.headers.get("Range")
        with lock:
            requests_seen.append({"path": path, "method": self.command, "range": rng})
        m = re.fullmatch(r"/(files|norange|drop|flaky)/([A-Za-z0-9._-]+)", path)
        if m:
            kind, name = m.groups()
            full = os.path.join(self.server.root, name)
            if not os.path.isfile(full):
                return self.send_body(404, b"not found", "text/plain", head=head)
            with open(full, "rb") as f:
                data = f.read()
            if kind == "flaky":
                with lock:
                    first = name not in flaky_seen
                    flaky_seen.add(name)
                kind = "drop" if first and not head else "files"
            if kind == "drop":
                return self.send_body(200, data, head=head, cut=len(data) // 2)
            if kind == "files" and rng:
                r = re.fullmatch(r"bytes=(\d+)-(\d*)", rng.strip())
                if r:
                    start = int(r.group(1))
                    end = int(r.group(2)) if r.group(2) else len(data) - 1
                    if start >= len(data):
                        return self.send_body(416, b"", "text/plain", {"Content-Range": "bytes */%d" % len(data)}, head=head)
                    end = min(end, len(data) - 1)
                    return self.send_body(206, data[start:end + 1],
                                          extra={"Content-Range": "bytes %d-%d/%d" % (start, end, len(data))}, head=head)
            return self.send_body(200, data, head=head)
        m = re.fullmatch(r"/status/(\d{3})(/.*)?", path)
        if m:
            return self.send_body(int(m.group(1)), b"status page", "text/plain", head=head)
        if path == "/slow" or path.startswith("/slow/"):
            time.sleep(10)
            return self.send_body(200, b"late", "text/plain", head=head)
        if path == "/stats":
            with lock:
                body = json.dumps({"requests": requests_seen, "bytes_sent": bytes_sent[0]}).encode()
            return self.send_body(200, body, "application/json", head=head)
        return self.send_body(404, b"no route", "text/plain", head=head)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    args = ap.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        # The handshake happens in the handler's thread, so one refused client blocks nobody.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    # Refused handshakes and dropped connections are what some tests are about: keep stderr quiet.
    server.handle_error = lambda request, client_address: None
    server.daemon_threads = True
    server.root = args.root
    parent = os.getppid()

    def watch_parent():
        # A crashed test must not leave its server behind.
        while os.getppid() == parent:
            time.sleep(0.5)
        os._exit(0)

    threading.Thread(target=watch_parent, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
