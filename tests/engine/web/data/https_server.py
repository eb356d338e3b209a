#!/usr/bin/env python3
"""An https test server on 127.0.0.1 that answers every GET with one file.

Usage: https_server.py CERT KEY BODY -- prints the port it listens on, then serves until
it is ended. A client that refuses the certificate is no error worth printing."""
import http.server
import ssl
import sys

cert, key, body_path = sys.argv[1:4]
with open(body_path, "rb") as f:
    body = f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(http.server.HTTPServer):
    def handle_error(self, request, client_address):
        pass


server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
