"""The protocol itself: start, bad requests, requests out of turn."""

import signal
import unittest

from bridge_client import Bridge, BridgeTest


class Protocol(BridgeTest):
    def test_bad_requests_get_error_responses_and_the_bridge_goes_on(self):
        cases = [
            ("{not json", None, "not JSON"),
            ("[1, 2]", None, "numeric id"),
            ('{"command": "stack"}', None, "numeric id"),
            ('{"id": "7", "command": "stack"}', None, "numeric id"),
            ('{"id": 8, "command": "jump"}', 8, "unknown command 'jump'"),
            ('{"id": 9}', 9, "unknown command None"),
            ('{"id": 10, "command": "load", "program": 3}', 10, "program is text"),
            ('{"id": 11, "command": "run", "mode": "fly"}', 11, "mode is continue or step"),
            ('{"id": 12, "command": "stack"}', 12, "no program is loaded"),
            ('{"id": 13, "command": "pause"}', 13, "no program is running"),
        ]
        for line, number, message in cases:
            with self.subTest(line):
                self.bridge.send_line(line)
                answer = self.bridge.read()
                self.assertEqual((answer["id"], answer["ok"]), (number, False))
                self.assertIn(message, answer["error"])
        self.load(['10 PRINT "STILL HERE"'])
        self.assertEqual(self.run_until("ended")["status"], "ended")

    def test_a_running_program_is_not_looked_at(self):
        self.load(["10 GOTO 10"])
        self.ok("run", mode="continue")
        for command in ("stack", "variables", "evaluate", "load"):
            with self.subTest(command):
                self.assertEqual(self.refused(command, expression="1", program="/X.BAS"),
                                 "the program is running")
        self.ok("pause")
        self.assertEqual(self.bridge.event("stopped")["location"], [10, 0])


    def test_a_ctrl_c_is_left_to_the_adapter(self):
        self.load(["10 GOTO 10"])
        self.ok("run", mode="continue")
        self.bridge.process.send_signal(signal.SIGINT)
        self.ok("pause")
        self.assertEqual(self.bridge.event("stopped")["reason"], "pause")


class Launch(unittest.TestCase):
    def test_an_unknown_pcbasic_version_fails_the_launch(self):
        bridge = Bridge({"BRIDGE_PCBASIC_VERSION": "1.2.3"})
        self.addCleanup(bridge.close)
        self.assertEqual(bridge.read(), {
            "event": "unsupported",
            "message": "pcbasic 1.2.3 is not supported; the bridge supports pcbasic 2.0.5"})
        self.assertEqual(bridge.process.wait(timeout=10), 2)

    def test_a_python_without_pcbasic_fails_the_launch(self):
        # Without its site folders this Python cannot import pcbasic.
        bridge = Bridge(python_options=["-S"])
        self.addCleanup(bridge.close)
        message = bridge.read()
        self.assertEqual(message["event"], "unsupported")
        self.assertIn("pcbasic cannot be imported by", message["message"])
        self.assertIn("supports pcbasic 2.0.5", message["message"])
        self.assertEqual(bridge.process.wait(timeout=10), 2)

    def test_the_known_version_is_ready(self):
        bridge = Bridge()
        self.addCleanup(bridge.close)
        self.assertEqual(bridge.read(), {"event": "ready", "protocol": 1, "pcbasic": "2.0.5"})


if __name__ == "__main__":
    unittest.main()
