#!/usr/bin/env python3
"""Drives the IDE program zrk through juiDriver under wine64: the start-up
of a first user (the examples' installer missing), the IDE-state event
script in the Messages window, the frame's title and picture, View
Messages and File Exit, and a component library of an old version.

zrkDriven.py SESSION_SCRIPT PREFIX BIN ZRK DRIVER OLD_LIBRARY OUTPUT_FOLDER

BIN is the build's folder of programs and DLLs; zrk runs from a copy of it
(hard links) in OUTPUT_FOLDER/install/bin, whose ideState.tix the script
host runs. OLD_LIBRARY is a zrkRes.dll of product version 0.6, which a
second copy holds in place of the build's. Every check is made; the failed
ones are listed and the exit code is 1."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "platform", "jui", "driver"))
from driverClient import Driver, word  # noqa: E402

session, prefix, bin_folder, zrk, driver, old_library, out = sys.argv[1:8]
failures = []
# The settings of these runs: a store of their own in the registry.
store = "zrkDriven"
settings_key = ("HKCU\\Software\\Tolvern Systems\\Zarnik stores\\%s\\Software\\Tolvern Systems\\Zarnik6\\settings"
                % store)
os.environ["ZRK_SETTINGS_FILE"] = store


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def wine(*command, cwd=None):
    return subprocess.run([session, "run", prefix, *command], cwd=cwd, capture_output=True, text=True,
                          errors="replace", timeout=120)


def start(program, *arguments, cwd):
    return subprocess.Popen([session, "run", prefix, program, *arguments], cwd=cwd)


def stop(process, timeout=60):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


def box_text(drive, box):
    """The text of a message box: its second static control (the first
    holds the icon)."""
    static = drive("child %s Static 1" % box)
    return drive("text " + word(static))[3:] if static.startswith("ok ") else ""


# The installation: the build's programs and libraries, and the event script.
install_bin = os.path.join(out, "install", "bin")
shutil.rmtree(os.path.join(out, "install"), ignore_errors=True)
os.makedirs(install_bin)
for name in os.listdir(bin_folder):
    if name.lower().endswith(".dll") or name == os.path.basename(zrk):
        os.link(os.path.join(bin_folder, name), os.path.join(install_bin, name))
with open(os.path.join(install_bin, "ideState.tix"), "w", encoding="utf-8") as f:
    f.write('write("up: ", Switch), ide::invoke("id_window_message_window")\n')
program = os.path.join(install_bin, os.path.basename(zrk))
wine("reg", "delete", "HKCU\\Software\\Tolvern Systems\\Zarnik stores\\" + store, "/f")

drive = Driver(session, prefix, driver)

# --- A first start without arguments: the examples' set-up is offered once.
process = start(program, cwd=install_bin)
box = drive("find #32770 \"File not found\" 60000")
check(box.startswith("ok "), "a first start without arguments shows \"File not found\"")
if box.startswith("ok "):
    text = box_text(drive, word(box))
    check(text.startswith("IDE cannot find file") and "sampleSetup.msi" in text,
          "the box names sampleSetup.msi (%r)" % text)
    drive("close " + word(box))
query = wine("reg", "query", settings_key, "/v", "DemoInstall")
check("0x1" in query.stdout, "DemoInstall is 1 (%r)" % query.stdout.strip())
frame = drive("find KWBFrame32 - 30000")
if frame.startswith("ok "):
    drive("menu %s 10861" % word(frame))
check(stop(process) == 0, "File Exit ends the first start with 0")

process = start(program, cwd=install_bin)
frame = drive("find KWBFrame32 - 60000")
check(frame.startswith("ok "), "the next start opens its frame")
check(drive("find #32770 \"File not found\" 2000").startswith("error"), "and shows no box")
if frame.startswith("ok "):
    drive("menu %s 10861" % word(frame))
check(stop(process) == 0, "and ends with 0")

# --- With /nodde: the title, the event script, the Messages window.
title = "Zarnik IDE 7.5 (Build 7500)"
process = start(program, "/nodde", cwd=install_bin)
frame = drive("find KWBFrame32 \"%s\" 60000" % title)
check(frame.startswith("ok "), "the frame is titled \"%s\"" % title)
task = word(frame)
client = word(drive("child %s MDIClient" % task))
area = drive("rect " + client).split()[1:]
check(len(area) == 4 and int(area[2]) > int(area[0]) and int(area[3]) > int(area[1]),
      "the documents' client area fills the frame (%s)" % area)


def messages_window(limit):
    end = time.time() + limit
    while time.time() < end:
        found = drive("child %s KWBMDI32" % client)
        if found.startswith("ok ") and drive("text " + word(found)) == "ok Messages":
            return word(found)
        time.sleep(0.2)
    return None


def messages_text(window, expected, limit):
    end = time.time() + limit
    text = ""
    while time.time() < end:
        control = drive("child %s Scintilla" % window)
        text = drive("text " + word(control))[3:] if control.startswith("ok ") else ""
        if expected in text:
            break
        time.sleep(0.5)
    return text


messages = messages_window(30)
check(messages is not None, "the Messages window is open")
if messages:
    text = messages_text(messages, "up: ON", 30)
    check("up: ON" in text, "it shows \"up: ON\" from ideState.tix (%r)" % text)
    bmp = os.path.join(out, "zrkFrame.bmp")
    png = os.path.join(out, "zrkFrame.png")
    captured = drive("capture %s Z:%s" % (task, os.path.abspath(bmp).replace("/", "\\")))
    check(captured.startswith("ok "), "the driver captures the frame")
    if captured.startswith("ok "):
        subprocess.run(["convert", "bmp:" + bmp, "png:" + png], check=False)
        colours = subprocess.run(["identify", "-format", "%k", png], capture_output=True, text=True).stdout.strip()
        check(colours.isdigit() and int(colours) > 8,
              "the picture %s shows more than a blank frame (%s colours)" % (png, colours))
    drive("close " + messages)
    check(drive("gone %s 10000" % messages) == "ok", "the Messages window closes")
    drive("menu %s 10914" % task)
    check(messages_window(20) is not None, "View Messages brings it back")
drive("menu %s 10861" % task)
check(drive("gone %s 30000" % task) == "ok", "File Exit closes the frame")
check(stop(process) == 0, "and the process ends with 0")

# --- A zrkRes.dll of version 0.6 in the installation: the box, no window.
old = os.path.join(out, "old", "bin")
shutil.rmtree(os.path.join(out, "old"), ignore_errors=True)
os.makedirs(old)
for name in os.listdir(install_bin):
    if name.lower() != "zrkres.dll" and name != "ideState.tix":
        os.link(os.path.join(install_bin, name), os.path.join(old, name))
shutil.copy(old_library, os.path.join(old, "zrkRes.dll"))
program = os.path.join(old, os.path.basename(zrk))
process = start(program, "/nodde", cwd=old)
box = drive("find #32770 Error 60000")
check(box.startswith("ok "), "an old zrkRes.dll shows an error box")
if box.startswith("ok "):
    text = box_text(drive, word(box))
    check(text == "Mismatch <zrkRes.dll> version: 6", "it says \"Mismatch <zrkRes.dll> version: 6\" (%r)" % text)
    check(drive("find KWBFrame32 - 0").startswith("error"), "no frame is open")
    drive("close " + word(box))
code = stop(process)
check(code == 0, "the program ends with 0 (%r)" % code)
left = drive("find KWBFrame32 - 2000")
check(left.startswith("error"), "without opening a window")
if left.startswith("ok "):
    drive("menu %s 10861" % word(left))  # a frame left open would stay in the session

drive.end()
wine("reg", "delete", "HKCU\\Software\\Tolvern Systems\\Zarnik stores\\" + store, "/f")
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
