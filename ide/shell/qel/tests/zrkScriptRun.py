#!/usr/bin/env python3
"""Runs the IDE program with automation scripts and checks their output
files and the exit code.

zrkScriptRun.py OUTPUT_FOLDER LOOP_COUNT ZRK [RUNNER...]

LOOP_COUNT is the count of the long loop (a million under wine64, fewer
in the Linux builds, where every written line is a system call of a
loaded machine). RUNNER (the wine session's run command in the win64 build) starts ZRK;
then file names are passed in Windows form (Z:...). Every check is made;
the failed ones are listed and the exit code is 1."""
import os
import subprocess
import sys

out, count, zrk, runner = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
os.makedirs(out, exist_ok=True)
os.environ["ZRK_SETTINGS_FILE"] = os.path.join(out, "settings")
failures = []


def name(path):
    path = os.path.abspath(path)
    return "Z:" + path.replace("/", "\\") if runner else path


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def run_script(text, *options):
    script = os.path.join(out, "t")
    with open(script, "w", encoding="utf-8") as f:
        f.write(text)
    for old in ("t.Win32", "t.x64"):
        if os.path.exists(os.path.join(out, old)):
            os.remove(os.path.join(out, old))
    done = subprocess.run(runner + [zrk, "/nodde", "/script:" + name(script), *options], timeout=300,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return done.returncode


def output(platform="Win32"):
    path = os.path.join(out, "t." + platform)
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    if data[:2] != b"\xff\xfe":
        return "<no byte-order mark>"
    return data[2:].decode("utf-16-le")


code = run_script('script([write("hello"), loop(2, [write("x")]), terminate()]).')
check(code == 0, "the script's run exits with 0 (%r)" % code)
check(output() == "hello\nx\nx\n", "t.Win32 holds hello, x, x (%r)" % output())

run_script('script([write("64"), terminate()]).', "/platform:x64")
check(output("x64") == "64\n", "/platform:x64 writes t.x64 (%r)" % output("x64"))
check(output() is None, "and no t.Win32")

code = run_script('script([debugStepOver(), write("after")]).')
check(code == 0, "a session statement outside a session ends the IDE with 0 (%r)" % code)
check(output() == "ERROR: 'debugStepOver()' is called out of debug session", "its error is written (%r)" % output())

code = run_script('script([loop(%d, [write("x")]), terminate()]).' % count)
lines = (output() or "").count("\n")
check(code == 0 and lines == count, "loop(%d,[write(\"x\")]) ends (%d lines)" % (count, lines))

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
