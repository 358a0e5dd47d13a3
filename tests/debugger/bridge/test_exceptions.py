"""Stops at errors: uncaught, caught by ON ERROR, and soft ones."""

import unittest

from bridge_client import BridgeTest

UNCAUGHT = ['10 PRINT "START":DIM B(3)', "20 I=5:B(I)=1", '30 PRINT "NEVER"']
CAUGHT = ["10 ON ERROR GOTO 100", '20 A=1:ERROR 53:PRINT "ON"', "30 END",
          '100 PRINT "HANDLED";ERR;ERL:RESUME NEXT']
SOFT = ['10 A=1/0:PRINT "GOES ON";A', '20 B=2^200:PRINT "STILL"']


class Exceptions(BridgeTest):
    def exceptions_of(self, lines, **filters):
        """The (location, filter, message, code) of each stop, then the end."""
        self.load(lines)
        self.ok("set_exception_filters", **filters)
        stops = []
        while True:
            self.ok("run", mode="continue")
            message = self.stop_or_end()
            if message["event"] == "ended":
                return stops, message
            fault = message["exception"]
            self.assertEqual(message["reason"], "exception")
            stops.append((message["location"], fault["filter"], fault["message"], fault["code"]))

    def test_an_uncaught_error_stops_before_its_message(self):
        self.load(UNCAUGHT)
        stop = self.run_until()
        self.assertEqual(stop["location"], [20, 1])
        self.assertEqual(stop["exception"], {"filter": "uncaught", "code": 9,
                                             "message": "Subscript out of range"})
        self.assertEqual(self.bridge.output(), "START\r\n")
        self.assertEqual(self.ok("evaluate", expression="I")["value"], "5")
        ended = self.run_until("ended")
        self.assertEqual(ended, {"event": "ended", "status": "error",
                                 "message": "Subscript out of range", "line": 20})
        self.assertEqual(self.bridge.output(), "START\r\nSubscript out of range in 20\xa0\r\n")

    def test_stop_stops_as_an_uncaught_error_does(self):
        self.load(['10 PRINT "A":STOP:PRINT "B"'])
        stop = self.run_until()
        self.assertEqual((stop["location"], stop["exception"]),
                         ([10, 1], {"filter": "uncaught", "message": "Break", "code": None}))
        self.assertEqual(self.run_until("ended"), {"event": "ended", "status": "error",
                                                   "message": "Break", "line": 10})
        self.assertEqual(self.bridge.output(), "A\r\nBreak in 10\xa0\r\n")

    def test_filters_choose_the_errors_that_stop(self):
        cases = [
            (UNCAUGHT, {"uncaught": False}, []),
            (CAUGHT, {}, []),
            (CAUGHT, {"caught": True}, [([20, 1], "caught", "File not found", 53)]),
            (SOFT, {}, []),
            (SOFT, {"soft": True}, [([10, 0], "soft", "Division by zero", 11),
                                    ([20, 0], "soft", "Overflow", 6)]),
        ]
        for lines, filters, expected in cases:
            with self.subTest(program=lines[0], filters=filters):
                self.setUp()
                stops, ended = self.exceptions_of(lines, **filters)
                self.assertEqual(stops, expected)
                self.assertEqual(ended["status"], "error" if lines is UNCAUGHT else "ended")

    def test_a_caught_error_stops_before_its_handler_runs(self):
        self.load(CAUGHT)
        self.ok("set_exception_filters", caught=True)
        self.run_until()
        self.assertEqual(self.bridge.output(), "")
        self.run_until("ended")
        self.assertEqual(self.bridge.output(), "HANDLED 53  20 \r\nON\r\n")

    def test_a_soft_error_is_output_with_or_without_its_stop(self):
        self.load(SOFT)
        self.ok("set_exception_filters", soft=True)
        self.run_until()
        self.assertEqual(self.bridge.output(), "Division by zero\r\n")
        self.run_until()
        self.run_until("ended")
        self.assertEqual(self.bridge.output(),
                         "Division by zero\r\nGOES ON 1.701412E+38 \r\nOverflow\r\nSTILL\r\n")


if __name__ == "__main__":
    unittest.main()
