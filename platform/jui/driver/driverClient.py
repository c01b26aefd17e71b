"""The test driver's client side: juiDriver runs in the wine session and
answers one line per command (juiDriver.cpp lists them)."""
import subprocess


class Driver:
    """juiDriver started with SESSION_SCRIPT run PREFIX; calling it sends a
    command line and gives the answer line."""

    def __init__(self, session, prefix, driver):
        self.process = subprocess.Popen([session, "run", prefix, driver], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def __call__(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        reply = self.process.stdout.readline().strip()
        print("  > " + line + "\n  < " + reply, flush=True)
        return reply

    def end(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
            self.process.wait(timeout=20)
        except Exception:
            self.process.kill()


def word(reply, i=1):
    """The i-th blank-separated word of an answer ("" when there is none)."""
    parts = reply.split(" ")
    return parts[i] if len(parts) > i else ""
