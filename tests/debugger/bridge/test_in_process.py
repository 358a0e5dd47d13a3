"""The debug session driven in-process by callbacks, as a browser would."""

import json
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "debugger", "bridge"))
from debug_session import DebugSession  # noqa: E402


class InProcess(unittest.TestCase):
    def test_a_session_runs_on_callbacks_without_threads(self):
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "P.BAS")
            with open(program, "w", newline="\r\n") as file:
                file.write('10 GOSUB 100:PRINT "BACK"\n20 END\n100 PRINT "SUB":RETURN\n')
            requests = [
                {"command": "load", "program": program},
                {"command": "set_breakpoints", "breakpoints": [{"id": 1, "at": [[100, 1]]}]},
                {"command": "run", "mode": "continue"},
                {"command": "stack"},
                {"command": "run", "mode": "continue"},
            ]
            sent, threads = [], set()

            def poll(wait):
                threads.add(threading.active_count())
                if not requests:
                    raise EOFError()
                # Requests come only when the session waits for one.
                if not wait:
                    return None
                return json.dumps(dict(requests.pop(0), id=len(sent)))

            DebugSession(sent.append, poll).serve()
        self.assertEqual(threads, {threading.active_count()})
        stack = next(message for message in sent if "gosubs" in message)
        self.assertEqual(stack["gosubs"], [{"call": [10, 0], "return": [10, 1]}])
        self.assertEqual([message["text"] for message in sent if message.get("event") == "output"],
                         ["SUB\r\n", "BACK\r\n"])
        self.assertEqual(sent[-1], {"event": "ended", "status": "ended"})


if __name__ == "__main__":
    unittest.main()
