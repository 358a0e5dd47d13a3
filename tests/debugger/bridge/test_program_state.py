"""Stacks, variables and expressions of a stopped program."""

import unittest

from bridge_client import BridgeTest


class Stack(BridgeTest):
    def test_gosubs_and_for_loops_innermost_first(self):
        self.load([
            "10 FOR I=1 TO 2:GOSUB 100:NEXT",
            "20 END",
            "100 FOR J%=1 TO 1",
            "110 GOSUB 200",
            "120 NEXT:RETURN",
            "200 X=1:RETURN",
        ])
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[200, 0]]}])
        self.run_until()
        stack = self.ok("stack")
        self.assertEqual(stack["location"], [200, 0])
        self.assertEqual(stack["depth"], 2)
        # A GOSUB that ends its line returns to the line after.
        self.assertEqual(stack["gosubs"], [{"call": [110, 0], "return": [120, 0]},
                                           {"call": [10, 1], "return": [10, 2]}])
        self.assertEqual(stack["for"], [{"variable": "J%", "at": [100, 0]},
                                        {"variable": "I!", "at": [10, 0]}])

    def test_a_gosub_at_the_end_of_the_program_returns_nowhere(self):
        self.load(["10 GOTO 30", "20 X=1:RETURN", "30 GOSUB 20"])
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[20, 0]]}])
        self.run_until()
        self.assertEqual(self.ok("stack")["gosubs"], [{"call": [30, 0], "return": None}])


class Variables(BridgeTest):
    def stopped_after(self, lines):
        self.load(lines + ["9999 END"])
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[9999, 0]]}])
        self.run_until()

    def test_scalars_by_type_and_arrays_as_dimensions(self):
        self.stopped_after(['10 A%=-3:B=1.5:C#=1/3#:D$="SAY "+CHR$(34)+"HI":DIM E(4,2),F$(3)'])
        variables = self.ok("variables")
        self.assertEqual(variables["scalars"], [
            {"name": "A%", "type": "integer", "value": "-3"},
            {"name": "B!", "type": "single", "value": "1.5"},
            {"name": "C#", "type": "double", "value": ".3333333333333333"},
            {"name": "D$", "type": "string", "value": '"SAY "HI"'},
        ])
        self.assertEqual(variables["arrays"], [
            {"name": "E!(", "type": "single", "dims": [4, 2]},
            {"name": "F$(", "type": "string", "dims": [3]},
        ])

    def test_array_elements_in_pages_first_index_fastest(self):
        self.stopped_after(["10 OPTION BASE 1:DIM M%(2,3)",
                            "20 FOR I=1 TO 2:FOR J=1 TO 3:M%(I,J)=10*I+J:NEXT:NEXT"])
        page = self.ok("array", name="M%", start=2, count=3)
        self.assertEqual(page["total"], 6)
        self.assertEqual(page["elements"], [{"index": [1, 2], "value": "12"},
                                            {"index": [2, 2], "value": "22"},
                                            {"index": [1, 3], "value": "13"}])
        self.assertEqual(self.ok("array", name="M%", start=5, count=10)["elements"],
                         [{"index": [2, 3], "value": "23"}])
        self.assertIn("no array", self.refused("array", name="Q", start=0, count=1))

    def test_set_variable_assigns_as_let_would(self):
        self.stopped_after(["10 DIM B%(3):A=1:S$=\"X\""])
        self.assertEqual(self.ok("set_variable", name="A", index=None, value="A+8")["value"], "9")
        self.assertEqual(self.ok("set_variable", name="B%", index=[2], value="7.6")["value"], "8")
        self.assertEqual(self.ok("set_variable", name="S$", index=None,
                                 value='S$+"Y"')["value"], '"XY"')
        self.assertEqual(self.ok("evaluate", expression="A+B%(2)")["value"], "17")
        cases = [
            ({"name": "A", "value": '"TEXT"'}, "Type mismatch"),
            ({"name": "B%", "index": [4], "value": "1"}, "Subscript out of range"),
            ({"name": "C", "index": [1], "value": "1"}, "there is no array C!("),
            ({"name": "A", "value": "RND(1)"}, "RND is not evaluated"),
            ({"name": "1A", "value": "1"}, "no variable name"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments):
                self.assertIn(message, self.refused("set_variable", **dict({"index": None},
                                                                         **arguments)))


class Evaluate(BridgeTest):
    PROGRAM = ['10 A=2:PRINT "BEFORE"', '20 PRINT "AFTER";A*3', "30 X(2)=5:PRINT X(2)"]

    def test_a_failed_evaluation_leaves_the_program_as_it_was(self):
        self.load(self.PROGRAM)
        self.ok("set_breakpoints", breakpoints=[{"id": 1, "at": [[20, 0]]}])
        self.run_until()
        cases = [
            ("1+", "Missing operand"),
            ("A B", "Syntax error"),
            ('A+"X"', "Type mismatch"),
            ("1/0", "Division by zero"),
            ("X(1)", "X!( has no DIM yet"),
            ("RND", "RND is not evaluated"),
            ("INKEY$", "INKEY$ is not evaluated"),
            ("INPUT$(1)", "INPUT$ is not evaluated"),
            ("EOF(1)", "EOF is not evaluated"),
            ("FNF(2)", "FN is not evaluated"),
        ]
        for expression, message in cases:
            with self.subTest(expression):
                self.assertIn(message, self.refused("evaluate", expression=expression))
        answer = self.ok("evaluate", expression='A*2.5+LEN("AB")')
        self.assertEqual((answer["value"], answer["type"]), ("7", "single"))
        self.assertEqual(self.run_until("ended")["status"], "ended")
        # Nothing of the evaluations reached the output; X( was dimensioned
        # by the program itself.
        self.assertEqual(self.bridge.output(), "BEFORE\r\nAFTER 6 \r\n 5 \r\n")


if __name__ == "__main__":
    unittest.main()
