"""Breakpoints at statements, with conditions, hit counts and logs."""

import unittest

from bridge_client import BridgeTest

COUNTING = ["10 FOR I=1 TO 6:S=S+I:NEXT", "20 PRINT S"]


class Statements(BridgeTest):
    def test_lines_count_their_statements_as_listed(self):
        # (line, statements): strings, DATA, comments and ELSE hold no ":" of
        # their own; a number holding the byte of ":" or 0 does not end one.
        cases = [
            ('10 PRINT "A:B":PRINT', 2),
            ('20 DATA "X:Y",3:PRINT', 2),
            ("30 A=1:REM B=2:C=3", 2),
            ("40 A=1 ' B=2:C=3", 1),
            ("50 IF A THEN B=1:C=2 ELSE D=3:E=4", 3),
            ("60 GOSUB 58:A=256", 2),
            ("70 A=14906:B=1", 2),
            ("58 RETURN", 1),
        ]
        answer = self.load([text for text, _ in cases])
        counted = dict((line, count) for line, count in answer["lines"])
        for text, count in cases:
            with self.subTest(text):
                self.assertEqual(counted[int(text.split()[0])], count)

    def test_breakpoints_stop_at_statements_of_a_joined_line(self):
        self.load(["10 A=1:B=2:C=3", "20 END"])
        self.ok("set_breakpoints", breakpoints=[
            {"id": 1, "at": [[10, 1]]}, {"id": 2, "at": [[10, 2]]}])
        stop = self.run_until()
        self.assertEqual((stop["location"], stop["breakpoints"]), ([10, 1], [1]))
        self.assertEqual(self.ok("evaluate", expression="A*10+B")["value"], "10")
        stop = self.run_until()
        self.assertEqual((stop["location"], stop["breakpoints"]), ([10, 2], [2]))
        self.assertEqual(self.ok("evaluate", expression="A*10+B")["value"], "12")
        self.assertEqual(self.run_until("ended")["status"], "ended")

    def test_the_branches_of_an_if_stop_at_their_own_statements(self):
        self.load(["10 FOR K=0 TO 1", "20 IF K THEN A=1:B=2 ELSE C=3:D=4",
                   "30 NEXT"])
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[20, 0]]},
                                                {"id": 2, "at": [[20, 1]]}])
        # K=0: the IF, then the ELSE branch at [20, 1]; K=1: the IF, B=2.
        for expected in ([20, 0], [20, 1], [20, 0], [20, 1]):
            self.assertEqual(self.run_until()["location"], expected)
        self.assertEqual(self.ok("evaluate", expression="A+C")["value"], "4")

    def test_a_false_if_with_else_stops_once(self):
        self.load(["10 IF 0 THEN A=1 ELSE B=2", "20 END"])
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[10, 0]]}])
        self.assertEqual(self.run_until()["location"], [10, 0])
        self.assertEqual(self.run_until("ended")["status"], "ended")

    def test_a_breakpoint_at_several_places_counts_its_hits_together(self):
        self.load(["10 FOR I=1 TO 2", "20 A=A+1", "30 B=B+1", "40 NEXT"])
        self.ok("set_breakpoints", breakpoints=[
            {"id": 7, "at": [[20, 0], [30, 0]], "hit": "3"}])
        stop = self.run_until()
        self.assertEqual((stop["location"], stop["breakpoints"]), ([20, 0], [7]))
        self.assertEqual(self.ok("evaluate", expression="I")["value"], "2")

    def test_breakpoints_set_while_running_stop_the_program(self):
        self.load(["10 GOTO 20", "20 N=N+1:GOTO 10"])
        self.ok("run", mode="continue")
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[20, 1]]}])
        self.assertEqual(self.bridge.event("stopped")["location"], [20, 1])

    def test_breakpoints_follow_the_program_a_chain_brings_in(self):
        self.write("NEXT.BAS", ['10 PRINT "NEXT"', '20 PRINT "B2":PRINT "B3"'])
        self.load(['10 PRINT "FIRST":CHAIN "NEXT.BAS"'])
        answer = self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[20, 1]]}])
        self.assertFalse(answer["breakpoints"][0]["verified"])
        stop = self.run_until()
        self.assertEqual((stop["location"], stop["breakpoints"]), ([20, 1], [1]))
        self.assertEqual(self.bridge.event("program_changed")["lines"], [[10, 1], [20, 2]])
        self.assertEqual(self.bridge.output(), "FIRST\r\nNEXT\r\nB2\r\n")

    def test_unusable_breakpoints_are_not_verified(self):
        self.load(COUNTING)
        answer = self.ok("set_breakpoints", breakpoints=[
            {"id": 1, "at": [[15, 0]]}, {"id": 2, "at": [[10, 9]]},
            {"id": 3, "at": [[10, 1]], "condition": "RND(1)>.5"},
            {"id": 4, "at": [[10, 1]], "hit": ">x"},
            {"id": 5, "at": [[10, 1]], "log": "S is {S"},
            {"id": 6, "at": [[20, 0]]}])
        verified = {entry["id"]: entry["verified"] for entry in answer["breakpoints"]}
        self.assertEqual(verified, {1: False, 2: False, 3: False, 4: False, 5: False, 6: True})
        self.assertIn("RND", answer["breakpoints"][2]["message"])
        stop = self.run_until()
        self.assertEqual(stop["location"], [20, 0])


class Conditions(BridgeTest):
    def stops_of(self, breakpoint):
        """The values of I at each stop of the breakpoint at S=S+I."""
        self.load(COUNTING)
        self.ok("set_breakpoints", breakpoints=[dict(breakpoint, id=1, at=[[10, 1]])])
        values = []
        while True:
            self.ok("run", mode="continue")
            if self.stop_or_end()["event"] == "ended":
                return values
            values.append(int(self.ok("evaluate", expression="I")["value"]))

    def test_conditions_and_hit_counts(self):
        cases = [
            ({"condition": "I>3"}, [4, 5, 6]),
            ({"condition": "I MOD 2=0"}, [2, 4, 6]),
            ({"hit": "2"}, [2]),
            ({"hit": "=3"}, [3]),
            ({"hit": ">4"}, [5, 6]),
            ({"hit": ">=5"}, [5, 6]),
            ({"hit": "<3"}, [1, 2]),
            ({"hit": "<=1"}, [1]),
            ({"hit": "%2"}, [2, 4, 6]),
            # A hit counts only where the condition holds: I=4, 5, 6.
            ({"condition": "I>3", "hit": "2"}, [5]),
        ]
        for breakpoint, expected in cases:
            with self.subTest(breakpoint):
                self.setUp()
                self.assertEqual(self.stops_of(breakpoint), expected)

    def test_a_condition_that_fails_stops_and_says_why(self):
        self.load(COUNTING)
        self.ok("set_breakpoints", breakpoints=[
            {"id": 1, "at": [[10, 1]], "condition": "A$>0"}])
        self.assertEqual(self.run_until()["location"], [10, 1])
        console = [event["text"] for event in self.bridge.events
                   if event["event"] == "output" and event["category"] == "console"]
        self.assertEqual(console, ["breakpoint 1: the condition A$>0 fails: Type mismatch\n"])

    def test_a_logpoint_writes_and_never_stops(self):
        self.load(COUNTING)
        self.ok("set_breakpoints", breakpoints=[
            {"id": 1, "at": [[10, 1]], "log": "I={I}, S+I={S+I}", "condition": "I>4"}])
        self.assertEqual(self.run_until("ended")["status"], "ended")
        console = [event["text"] for event in self.bridge.events
                   if event["event"] == "output" and event["category"] == "console"]
        self.assertEqual(console, ["I=5, S+I=15\n", "I=6, S+I=21\n"])
        self.assertEqual(self.bridge.output(), " 21 \r\n")


if __name__ == "__main__":
    unittest.main()
