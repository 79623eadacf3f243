# A one-shot https server on 127.0.0.1 for the transport tests: prints its
# port, answers the first request that completes a TLS handshake with a fixed
# body, then exits. Handshakes that fail are skipped; the whole run is
# bounded to fifteen seconds.
import socket
import ssl
import sys
import time

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
listener.settimeout(0.2)
print(listener.getsockname()[1], flush=True)

body = b"<nemResult success=\"true\"/>"
deadline = time.monotonic() + 15
while time.monotonic() < deadline:
    try:
        connection, _ = listener.accept()
    except socket.timeout:
        continue
    connection.settimeout(2)
    try:
        with context.wrap_socket(connection, server_side=True) as tls:
            request = b""
            while b"\r\n\r\n" not in request and len(request) < 16384:
                chunk = tls.recv(1024)
                if not chunk:
                    break
                request += chunk
            tls.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: %d\r\n"
                        b"Connection: close\r\n\r\n%s" % (len(body), body))
        break
    except (ssl.SSLError, OSError):
        connection.close()
