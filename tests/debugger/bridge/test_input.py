"""INPUT from the launch input file, or from input requests."""

import os
import subprocess
import unittest

from bridge_client import BridgeTest

ASKING = ['10 INPUT "NAME";N$:LINE INPUT L$', '20 PRINT "HELLO ";N$;"/";L$', "30 END"]


class Input(BridgeTest):
    def test_input_from_the_file_reads_as_under_mkbas_run(self):
        self.load(ASKING, input_lines=["ANN", "A, B"])
        self.assertEqual(self.run_until("ended")["status"], "ended")
        program = os.path.join(self.folder.name, "PROGRAM.BAS")
        with open(os.path.join(self.folder.name, "INPUT.TXT"), "rb") as typed:
            # pcbasic reads a lone LF as Enter from a terminal only: mkbas
            # --run hands it CRs.
            direct = subprocess.run(["pcbasic", "--run=" + program, "-q", "-n", "-o=STDOUT:"],
                                    input=typed.read().replace(b"\r\n", b"\r"),
                                    stdout=subprocess.PIPE, cwd=self.folder.name, check=True)
        self.assertEqual(self.bridge.output(), direct.stdout.decode())
        self.assertIn("HELLO ANN/A, B", self.bridge.output())

    def test_input_that_runs_out_ends_the_program(self):
        self.load(ASKING, input_lines=["ANN"])
        self.assertEqual(self.run_until("ended"), {
            "event": "ended", "status": "error", "line": 10,
            "message": "the program asked for more input than it was given"})

    def test_without_a_file_the_program_waits_for_input_requests(self):
        self.load(ASKING)
        self.run_until("input_wanted")
        self.assertEqual(self.bridge.output(), "NAME? ")
        self.ok("input", text="BOB")
        self.bridge.event("input_wanted")
        self.ok("input", text="X:Y")
        self.assertEqual(self.bridge.event("ended")["status"], "ended")
        self.assertEqual(self.bridge.output(), "NAME? BOB\r\nX:Y\r\nHELLO BOB/X:Y\r\n")

    def test_lines_typed_ahead_are_read_when_asked_for(self):
        self.load(ASKING)
        self.ok("input", text="EVE")
        self.ok("input", text="Z")
        self.assertEqual(self.run_until("ended")["status"], "ended")
        self.assertNotIn("input_wanted", [event["event"] for event in self.bridge.events])

    def test_a_program_waiting_for_input_can_be_paused_and_looked_at(self):
        self.load(["10 A=7:INPUT B", "20 PRINT A+B"])
        self.run_until("input_wanted")
        self.assertIn("running", self.refused("run", mode="continue"))
        self.assertEqual(self.ok("evaluate", expression="A")["value"], "7")
        self.ok("pause")
        stop = self.bridge.event("stopped")
        self.assertEqual((stop["reason"], stop["location"]), ("pause", [10, 1]))
        self.ok("run", mode="continue")
        self.bridge.event("input_wanted")
        self.ok("input", text="5")
        self.bridge.event("ended")
        self.assertEqual(self.bridge.output(), "? 5\r\n 12 \r\n")


if __name__ == "__main__":
    unittest.main()
