#!/usr/bin/env python3
"""The service against one hostile host, as an outsider would try it: prints what each case got.

    bench/load/hostile.py build/release/brindle-server sqlite:///tmp/h.db [server options...]

Cases: 1,000 idle connections from 127.0.0.2 while 127.0.0.3 asks 94 times; 200 KB of chunk
extensions; 40 registrations from one address; 200 clients that pipeline 50 weekly-board
requests each and never read, while a probe asks for 10 s (the log's fate of their answers).
The board's players and its clients come from several addresses, within the default limits.
"""
import json
import os
import re
import socket
import subprocess
import sys
import threading
import time

program, database, extra = sys.argv[1], sys.argv[2], sys.argv[3:]
server = subprocess.Popen([program, "--port", "0", "--db", database, "--threads", "64"] + extra, stderr=subprocess.PIPE, text=True)
port = None
while port is None:
    match = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", server.stderr.readline())
    if match:
        port = int(match.group(1))
log = []
threading.Thread(target=lambda: [log.append(line) for line in server.stderr], daemon=True).start()


def connect(source="127.0.0.1", receive_buffer=0):
    s = socket.socket()
    if receive_buffer:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def until_closed(s, timeout=15):
    s.settimeout(timeout)
    out = b""
    try:
        while True:
            got = s.recv(65536)
            if not got:
                break
            out += got
    except OSError:
        pass
    s.close()
    return out


def request(text, source="127.0.0.1"):
    s = connect(source)
    s.sendall(text.encode())
    return until_closed(s)


def call(method, path, body="", headers="", source="127.0.0.1"):
    return request("%s %s HTTP/1.1\r\nHost: x\r\n%sContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s"
                   % (method, path, headers, len(body), body), source)


def cpu_seconds():
    fields = open("/proc/%d/stat" % server.pid).read().split(")")[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def counted(statuses):
    return ", ".join("%s: %d" % (s, statuses.count(s)) for s in sorted(set(statuses)))


GET = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"

held = [connect("127.0.0.2") for _ in range(1000)]
time.sleep(0.5)
print("1,000 idle from 127.0.0.2, 94 requests from 127.0.0.3:", counted([request(GET, "127.0.0.3")[9:12].decode() for _ in range(94)]))
for s in held:
    s.close()
time.sleep(0.5)

padding = b"".join(b"1;pad=" + b"e" * 1000 + b"\r\nx\r\n" for _ in range(200))
cpu, start = cpu_seconds(), time.time()
s = connect()
s.sendall(b"POST /usercreate HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n")
try:
    for at in range(0, len(padding), 1000):
        s.sendall(padding[at:at + 1000])
except OSError:
    pass
answer = until_closed(s)
print("200 KB of chunk extensions: %s after %.2f s, %.2f s of server CPU" % (answer[9:12].decode(), time.time() - start, cpu_seconds() - cpu))

guest = json.dumps({"username": "Guest", "appid": "1"})
print("40 registrations from 127.0.0.4:", counted([call("POST", "/usercreate", guest, source="127.0.0.4")[9:12].decode() for _ in range(40)]))

players = []
for i in range(100):
    answer = call("POST", "/usercreate", json.dumps({"username": "Player%02d" % i}), source="127.0.1.%d" % (i // 25 + 1))
    payload = json.loads(answer.split(b"\r\n\r\n", 1)[1])["payload"]
    players.append((payload["id"], payload["secret"]))
for n, (account, secret) in enumerate(players):
    session = {"username": "Player%02d with a long name" % n, "balance": str(1000 + n), "level": "2", "userid": "0"}
    call("PATCH", "/usersession/%d" % account, json.dumps(session), "Authorization: Bearer %s\r\n" % secret)
board = "GET /userleaderboard/1/%d HTTP/1.1\r\nHost: x\r\n\r\n" % players[0][0]
stuck = []
for i in range(200):
    stuck.append(connect("127.0.2.%d" % (i // 50 + 1), receive_buffer=1024))
    stuck[-1].sendall((board * 50).encode())
times, end = [], time.time() + 10
while time.time() < end:
    start = time.time()
    request(GET)
    times.append(time.time() - start)
times.sort()
print("probes beside 200 non-reading board clients: %d in 10 s, p50 %.3f s, p99 %.3f s, max %.3f s"
      % (len(times), times[len(times) // 2], times[len(times) * 99 // 100], times[-1]))
time.sleep(7)
fates = {}
for line in log:
    if "/userleaderboard/" in line:
        fate = "cut" if " cut " in line else "lost" if " lost " in line else "written" if line.rstrip().endswith(" written") else "logged 200, fate unknown"
        fates[fate] = fates.get(fate, 0) + 1
print("their board answers in the log:", ", ".join("%s %d" % item for item in sorted(fates.items())))
for s in stuck:
    s.close()
server.terminate()
server.wait()
