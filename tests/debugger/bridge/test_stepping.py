"""Stepping and pausing, statement by statement."""

import time
import unittest

from bridge_client import BridgeTest

SUBROUTINES = [
    "10 A=1:GOSUB 100:A=2",
    "20 GOSUB 200",
    "30 END",
    "100 B=1:GOSUB 200:B=2",
    "110 RETURN",
    "200 C=1:RETURN",
]


class Stepping(BridgeTest):
    def test_a_step_before_the_program_runs_stops_at_entry(self):
        self.load(SUBROUTINES)
        stop = self.step()
        self.assertEqual((stop["reason"], stop["location"]), ("entry", [10, 0]))
        stop = self.step(outside=[[10, 0]])
        self.assertEqual((stop["reason"], stop["location"]), ("step", [10, 1]))

    def test_step_over_out_of_and_into_a_subroutine(self):
        self.load(SUBROUTINES)
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[100, 1]]}])
        stop = self.run_until()
        self.assertEqual(stop["location"], [100, 1])
        # Over: the GOSUB's RETURN lands mid-line, on B=2.
        stop = self.step(outside=[[100, 1]], max_depth=1)
        self.assertEqual(stop["location"], [100, 2])
        # Out: from depth 1 back to the caller, mid-line after GOSUB 100.
        stop = self.step(outside=[[100, 2]], max_depth=0)
        self.assertEqual(stop["location"], [10, 2])
        # Into: a GOSUB at the end of a line goes on at the line after.
        stop = self.step(outside=[[10, 2]])
        self.assertEqual(stop["location"], [20, 0])
        stop = self.step(outside=[[20, 0]])
        self.assertEqual(stop["location"], [200, 0])
        stop = self.step(outside=[[200, 0], [200, 1]], max_depth=0)
        self.assertEqual(stop["location"], [30, 0])

    def test_a_breakpoint_stops_a_step_over(self):
        self.load(SUBROUTINES)
        self.ok("set_breakpoints", breakpoints=[{"id": 4, "at": [[200, 0]]}])
        self.step()
        stop = self.step(outside=[[10, 0], [10, 1]], max_depth=0)
        self.assertEqual((stop["reason"], stop["location"], stop["breakpoints"]),
                         ("breakpoint", [200, 0], [4]))

    def test_each_test_of_a_while_condition_stops_at_the_while(self):
        self.load(["10 I=0", "20 WHILE I<2:I=I+1", "30 WEND", "40 END"])
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[20, 0]]}])
        for expected in ("0", "1", "2"):
            self.assertEqual(self.run_until()["location"], [20, 0])
            self.assertEqual(self.ok("evaluate", expression="I")["value"], expected)
        # The last test is false: the loop is left at once.
        self.assertEqual(self.step(outside=[[20, 0]])["location"], [40, 0])

    def test_pause_stops_a_loop_that_never_starts_a_line(self):
        self.load(["10 FOR I=1 TO 1E9:NEXT", "20 PRINT \"DONE\""])
        self.ok("run", mode="continue")
        self.ok("pause")
        stop = self.bridge.event("stopped")
        self.assertEqual(stop["reason"], "pause")
        self.assertEqual(stop["location"], [10, 1])
        counter = self.ok("evaluate", expression="I")
        self.assertGreater(float(counter["value"]), 1)
        # Going on runs the loop again, until the next pause.
        self.ok("run", mode="continue")
        self.ok("pause")
        self.assertEqual(self.bridge.event("stopped")["reason"], "pause")

    def test_pause_stops_a_loop_that_waits_for_a_key(self):
        # Each INKEY$ waits a moment: a thousand of them take seconds.
        self.load(['10 IF INKEY$="" THEN 10'])
        self.ok("run", mode="continue")
        started = time.monotonic()
        self.ok("pause")
        self.assertEqual(self.bridge.event("stopped")["location"], [10, 0])
        self.assertLess(time.monotonic() - started, 2)


if __name__ == "__main__":
    unittest.main()
