"""Running a program: its output, its end, and ending it."""

import os
import subprocess
import unittest

from bridge_client import Bridge, BridgeTest

SCREEN = ['10 CLS:PRINT "A";TAB(5);"B":LOCATE 3,4:PRINT 1/3', "20 COLOR 2:PRINT -2.5E+20;",
          '30 PRINT CHR$(7);"X":OPEN "OUT.TXT" FOR OUTPUT AS 1:PRINT#1,"FILE":CLOSE',
          "40 ERROR 5"]


class Running(BridgeTest):
    def test_output_and_files_are_as_under_mkbas_run(self):
        self.load(SCREEN)
        self.assertEqual(self.run_until()["reason"], "exception")
        self.assertEqual(self.run_until("ended"), {"event": "ended", "status": "error",
                                                   "message": "Illegal function call",
                                                   "line": 40})
        program = os.path.join(self.folder.name, "PROGRAM.BAS")
        direct = subprocess.run(["pcbasic", "--run=" + program, "-q", "-n", "-o=STDOUT:"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                cwd=self.folder.name, check=True)
        self.assertEqual(self.bridge.output(), direct.stdout.decode())
        # The program's OPEN resolves from the folder it was loaded with.
        with open(os.path.join(self.folder.name, "OUT.TXT"), "rb") as written:
            self.assertEqual(written.read(), b"FILE\r\n\x1a")

    def test_a_program_that_cannot_be_loaded_is_refused(self):
        self.assertIn("cannot open", self.refused("load", program="/nonexistent/X.BAS"))
        program = self.write("BAD.BAS", ["10 PRINT 1", "PRINT 2"])
        self.assertEqual(self.refused("load", program=program), "Direct statement in file")
        self.assertIn("no program", self.refused("run", mode="continue"))

    def test_terminate_ends_the_program_and_the_bridge_in_every_state(self):
        states = {
            "running": (["10 GOTO 10"], lambda: self.ok("run", mode="continue")),
            "stopped": (["10 GOTO 10"], lambda: self.step()),
            "waiting for input": (["10 INPUT A"], lambda: self.run_until("input_wanted")),
            "loaded": (["10 GOTO 10"], lambda: None),
        }
        for state, (lines, reach) in states.items():
            with self.subTest(state):
                self.setUp()
                self.load(lines)
                reach()
                self.ok("terminate")
                self.assertEqual(self.bridge.event("ended"),
                                 {"event": "ended", "status": "terminated"})
                self.assertEqual(self.bridge.process.wait(timeout=10), 0)

    def test_the_bridge_ends_when_its_input_closes(self):
        for running in (False, True):
            with self.subTest(running=running):
                bridge = Bridge()
                self.addCleanup(bridge.close)
                bridge.read()
                if running:
                    program = self.write("LOOP.BAS", ["10 GOTO 10"])
                    bridge.request("load", program=program)
                    bridge.request("run", mode="continue")
                bridge.process.stdin.close()
                self.assertEqual(bridge.process.wait(timeout=10), 0)

    def test_a_program_runs_again_once_loaded_again(self):
        for _ in range(2):
            self.load(['10 PRINT "ONCE"'])
            self.assertEqual(self.run_until("ended")["status"], "ended")
            self.assertIn("load it to run it again", self.refused("run", mode="continue"))
        self.assertEqual(self.bridge.output(), "ONCE\r\nONCE\r\n")


if __name__ == "__main__":
    unittest.main()
