"""Drives the bridge as the adapter does: a child process, JSON lines."""

import json
import os
import select
import subprocess
import sys
import tempfile
import time
import unittest

BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                      "debugger", "bridge", "pcbasic_bridge.py")
TIMEOUT = 20


class Bridge:
    def __init__(self, environment=None, python_options=()):
        self.process = subprocess.Popen(
            [sys.executable, *python_options, BRIDGE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, env=dict(os.environ, **(environment or {})))
        self._next_id = 1
        self._pending = b""
        # Events read while waiting for something else, oldest first.
        self.events = []

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        for stream in (self.process.stdin, self.process.stdout, self.process.stderr):
            stream.close()

    def send_line(self, text):
        self.process.stdin.write(text.encode() + b"\n")
        self.process.stdin.flush()

    def request(self, command, **arguments):
        """Sends a request and returns its response; events on the way are kept."""
        number = self._next_id
        self._next_id += 1
        self.send_line(json.dumps(dict(arguments, id=number, command=command)))
        return self.response(number)

    def response(self, number):
        while True:
            message = self.read()
            if "event" in message:
                self.events.append(message)
            elif message.get("id") == number:
                return message
            else:
                raise AssertionError("answer to another request: %r" % message)

    def event(self, name):
        """The next event of this name; the events before it stay kept."""
        for index, message in enumerate(self.events):
            if message["event"] == name:
                return self.events.pop(index)
        while True:
            message = self.read()
            if message.get("event") == name:
                return message
            self.events.append(message)

    def output(self):
        """The program's output in the events read so far."""
        return "".join(message["text"] for message in self.events
                       if message["event"] == "output" and message["category"] == "stdout")

    def read(self):
        deadline = time.monotonic() + TIMEOUT
        while b"\n" not in self._pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise AssertionError("the bridge said nothing for %d s" % TIMEOUT)
            data = os.read(self.process.stdout.fileno(), 65536)
            if not data:
                raise EOFError("the bridge ended: %s" % self.process.stderr.read().decode())
            self._pending += data
        line, self._pending = self._pending.split(b"\n", 1)
        return json.loads(line)


class BridgeTest(unittest.TestCase):
    """A test with a bridge started and BASIC programs written to a folder."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="bridge-test-")
        self.addCleanup(self.folder.cleanup)
        self.bridge = Bridge()
        self.addCleanup(self.bridge.close)
        self.assertEqual(self.bridge.read()["event"], "ready")

    def write(self, name, lines):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", newline="\r\n") as file:
            file.write("\n".join(lines) + "\n")
        return path

    def load(self, lines, input_lines=None, **arguments):
        program = self.write("PROGRAM.BAS", lines)
        if input_lines is not None:
            arguments["input"] = self.write("INPUT.TXT", input_lines)
        answer = self.bridge.request("load", program=program, cwd=self.folder.name,
                                     **arguments)
        self.assertTrue(answer["ok"], answer)
        return answer

    def ok(self, command, **arguments):
        answer = self.bridge.request(command, **arguments)
        self.assertTrue(answer["ok"], answer)
        return answer

    def refused(self, command, **arguments):
        answer = self.bridge.request(command, **arguments)
        self.assertFalse(answer["ok"], answer)
        return answer["error"]

    def run_until(self, event="stopped", **arguments):
        self.ok("run", **(arguments or {"mode": "continue"}))
        return self.bridge.event(event)

    def stop_or_end(self):
        """The next stopped or ended event; the other events stay kept."""
        while True:
            message = self.bridge.read()
            if message.get("event") in ("stopped", "ended"):
                return message
            self.bridge.events.append(message)

    def step(self, outside=(), max_depth=None):
        return self.run_until(mode="step", outside=[list(at) for at in outside],
                              max_depth=max_depth)
