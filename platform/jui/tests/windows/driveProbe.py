#!/usr/bin/env python3
"""Drives juiProbe through juiDriver under wine64 and checks what the
probe's handler received (its log), what the driver sees of its windows,
and keeps a PNG of the frame.

driveProbe.py SESSION_SCRIPT PREFIX PROBE DRIVER OUTPUT_FOLDER

Both programs run in the build's wine session (SESSION_SCRIPT run PREFIX).
Every check is made; the failed ones are listed and the exit code is 1."""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "driver"))
from driverClient import Driver, word  # noqa: E402

session, prefix, probe, driver, out = sys.argv[1:6]
os.makedirs(out, exist_ok=True)
failures = []


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class Log:
    """The probe's log, read from a cursor that only moves forward."""

    def __init__(self, path):
        self.path = path
        self.cursor = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def expect(self, pattern, timeout=10.0):
        """The first line after the cursor matching pattern; moves past it."""
        end = time.time() + timeout
        while True:
            lines = self.lines()
            for i in range(self.cursor, len(lines)):
                if re.fullmatch(pattern, lines[i]):
                    self.cursor = i + 1
                    return lines[i]
            if time.time() > end:
                return None
            time.sleep(0.1)


def start_probe(name, *extra):
    log = Log(os.path.join(out, name + ".log"))
    if os.path.exists(log.path):
        os.remove(log.path)
    process = subprocess.Popen([session, "run", prefix, probe, windows_path(log.path), *extra])
    return process, log


def stop(process):
    try:
        return process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


drive = Driver(session, prefix, driver)

# --- MDI mode: the IDE's frame.
process, log = start_probe("probe")
found = drive("find KWBFrame32 \"Zarnik probe\" 30000")
check(found.startswith("ok 0x"), "the driver finds a KWBFrame32 window with the title")
task = word(found)
check(drive("text " + task) == "ok Zarnik probe", "the frame's text is its title")
log.expect("user 9402")

# A menu item chosen with the keyboard: Alt+F opens File, P chooses Post.
drive("key %s f alt" % task)
drive("key %s p" % task)
check(log.expect("initmenu") is not None, "choosing from the menu gives e_InitMenu")
check(log.expect("menu 101 0") is not None, "then e_Menu(101, 0)")
check(log.expect("posted") is not None and log.expect("user 1") is not None,
      "a posted e_User arrives after the posting handler returned")

drive("menu %s 102" % task)
check(log.expect("send begin") is not None and log.expect("user 2") is not None
      and log.expect("send end") is not None, "a send inside a handler nests")

for key, expected in [("up", "keydown 0x12D 0"), ("f1", "keydown 0x10070 0")]:
    drive("key %s %s" % (task, key))
    check(log.expect(expected) is not None, "%s gives %s" % (key, expected))
drive("key %s a ctrl+shift" % task)
check(log.expect("keydown 0x41 3") is not None, "Ctrl+Shift+A gives e_KeyDown 0x41 with modifiers 3")

drive("click %s 30 40" % task)
check(log.expect("mousedown 30 40 0 0") is not None and log.expect("mouseup 30 40 0 0") is not None,
      "a left click gives e_MouseDown and e_MouseUp, button 0, at the client point")
drive("wheel %s 50 50 -120" % task)
check(log.expect("wheel -120") is not None, "the wheel gives e_MouseWheel")

drive("menu %s 103" % task)
check(log.expect("state 10,13,14") is not None, "win_SetState 14 reads back maximized")
check(log.expect("state 10,13,16") is not None, "win_SetState 16 reads back normal")

drive("menu %s 104" % task)
client = log.expect("client .*")
docs = [log.expect("doc .*") for _ in range(3)]
if client and all(docs):
    c = [int(v) for v in client.split()[1:]]
    rects = [[int(v) for v in d.split()[1:]] for d in docs]
    area = sum((r[2] - r[0]) * (r[3] - r[1]) for r in rects)
    overlaps = any(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
                   for i, a in enumerate(rects) for b in rects[i + 1:])
    inside = all(r[0] >= c[0] and r[1] >= c[1] and r[2] <= c[2] and r[3] <= c[3] for r in rects)
    check(inside and not overlaps and area == (c[2] - c[0]) * (c[3] - c[1]),
          "three KWBMDI32 windows tiled cover the client area without overlap %s %s" % (c, rects))
else:
    check(False, "the tiled documents are logged")

drive("menu %s 105" % task)
check(log.expect("error %s raised by the probe" % task) is not None,
      "a raising handler reaches the error handler with its window")
drive("menu %s 102" % task)
check(log.expect("send end") is not None, "the next event is handled")

drive("menu %s 106" % task)
keeper = log.expect("keeper .*")
closer = log.expect("closer .*")
if keeper and closer:
    keeper, closer = word(keeper), word(closer)
    drive("close " + keeper)
    log.expect("doc closerequest " + keeper)
    check(drive("exists " + keeper) == "ok 1", "a handled e_CloseRequest keeps the window")
    drive("close " + closer)
    check(drive("gone %s 5000" % closer) == "ok", "a declined e_CloseRequest closes the window")
else:
    check(False, "the documents are logged")

check(drive("dde zrk7 System") == "ok connected", "a DDE client's \"zrk7\"/\"System\" is accepted")
check(drive("dde zrk7 Other") == "ok refused", "another topic is refused")
check(drive("dde zrk7 System \"open('c:\\a b.zrkprj')\"") == "ok executed", "an execute is handled")
check(log.expect(re.escape("execute open('c:\\a b.zrkprj')")) is not None, "the execute delivers its text")

bmp = os.path.join(out, "probeFrame.bmp")
png = os.path.join(out, "probeFrame.png")
captured = drive("capture %s %s" % (task, windows_path(bmp)))
check(captured.startswith("ok "), "the driver captures the frame")
if captured.startswith("ok "):
    subprocess.run(["convert", "bmp:" + bmp, "png:" + png], check=False)
    colours = subprocess.run(["identify", "-format", "%k", png], capture_output=True, text=True).stdout.strip()
    check(colours.isdigit() and int(colours) > 8, "the PNG shows more than a blank frame (%s colours)" % colours)

drive("close " + task)
check(log.expect("closerequest") is not None, "closing gives e_CloseRequest")
check(drive("gone %s 10000" % task) == "ok", "declined, it closes the frame")
check(log.expect("init returned") is not None, "jui::init returns")
check(stop(process) == 0, "the probe exits 0")

# --- SDI mode: the frame's own client area, filled by its e_Update.
process, log = start_probe("probeSdi", "sdi")
found = drive("find KWBFrame32 \"Zarnik probe\" 30000")
task = word(found)
workspace = log.expect("workspace .*")
log.expect("user 9402")
time.sleep(0.5)
colour = drive("pixel %s 100 100" % task)
check(workspace is not None and colour == "ok " + word(workspace),
      "a client pixel has attribute 106's colour, filled by e_Update (%s, %s)" % (workspace, colour))
drive("close " + task)
check(stop(process) == 0, "the second probe exits 0")

drive.end()
if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
