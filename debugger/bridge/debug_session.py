"""The debug session: one program on pcbasic, driven by requests.

The session has no threads and owns no input: it is given a send(message)
callback and a poll(wait) callback that returns the next request line, or
None when none is there yet (only when not waiting), and raises EOFError
when no more will come. It runs the program inside the request that starts
it; while the program runs, the interpreter hooks call back here, and a
stop is a loop over poll(wait=True) until a request lets it go on.
"""

import json
import os
import tempfile
import traceback

import pcbasic
from pcbasic import config
from pcbasic.basic.base import error
from pcbasic.basic.codepage import CONTROL

from breakpoints import BreakpointTable
from program_state import ProgramState
from interpreter_hooks import InterpreterHooks
from output_events import OutputEvents
from request_error import RequestError
from statement_map import StatementMap

# Statements run between two looks at the requests.
POLL_EVERY = 1000
INPUT_RAN_OUT = "the program asked for more input than it was given"
RUNNING_ERROR = "the program is running"
BREAK_MESSAGE = "Break"

IDLE, LOADED, RUNNING, STOPPED, WAITING_FOR_INPUT, ENDED = (
    "idle", "loaded", "running", "stopped", "input", "ended")


class _Terminated(BaseException):
    """Unwinds the interpreter when the program is to end at once."""


class _InputRanOut(BaseException):
    """The program waits for more than its input file held."""


class _Step:
    def __init__(self, outside, max_depth, reason):
        self.outside = {tuple(location) for location in outside}
        self.max_depth = max_depth
        self.reason = reason

    def stops_at(self, location, depth):
        return location not in self.outside and (self.max_depth is None or
                                                 depth <= self.max_depth)


class DebugSession:
    def __init__(self, send, poll):
        self._send = send
        self._poll = poll
        self.finished = False
        self._state = IDLE
        self._session = None
        self._temporary = None
        self._requested_breakpoints = []
        self._breakpoints = BreakpointTable()
        self._filters = {"uncaught": True, "caught": False, "soft": False}
        self._output = OutputEvents(send)
        self._handlers = {
            "load": self._load, "set_breakpoints": self._set_breakpoints,
            "set_exception_filters": self._set_exception_filters, "run": self._run,
            "pause": self._pause, "stack": self._stack, "variables": self._variables,
            "array": self._array, "evaluate": self._evaluate,
            "set_variable": self._set_variable, "input": self._input,
            "terminate": self._terminate,
        }

    # --- requests ------------------------------------------------------------

    def serve(self):
        """Answers requests until the input ends or the program is ended."""
        while not self.finished:
            try:
                line = self._poll(True)
            except EOFError:
                break
            if line is not None:
                self.handle_line(line)
        self._close()

    def handle_line(self, line):
        try:
            request = json.loads(line)
        except ValueError as fault:
            self._send({"id": None, "ok": False, "error": "not JSON: %s" % fault})
            return
        number = request.get("id") if isinstance(request, dict) else None
        if not isinstance(request, dict) or not isinstance(number, int) or isinstance(number, bool):
            self._send({"id": None, "ok": False, "error": "a request is an object with a numeric id"})
            return
        handler = self._handlers.get(request.get("command"))
        if handler is None:
            self._send({"id": number, "ok": False,
                        "error": "unknown command %r" % (request.get("command"),)})
            return
        try:
            answer, then = handler(request)
        except RequestError as fault:
            self._send({"id": number, "ok": False, "error": str(fault)})
            return
        except Exception as fault:
            # A fault of ours or of the interpreter's ends the request, not
            # the session; the trace is for the adapter's console.
            traceback.print_exc()
            self._send({"id": number, "ok": False, "error": "the bridge failed: %s" % fault})
            return
        response = {"id": number, "ok": True}
        response.update(answer)
        self._send(response)
        if then is not None:
            then()

    def _load(self, request):
        if self._state in (RUNNING, STOPPED, WAITING_FOR_INPUT):
            raise RequestError(RUNNING_ERROR)
        program = os.path.abspath(_text_argument(request, "program"))
        folder = request.get("cwd") or os.path.dirname(program)
        arguments = request.get("args") or []
        if not isinstance(folder, str) or not isinstance(arguments, list) or not all(
                isinstance(argument, str) for argument in arguments):
            raise RequestError("cwd is a folder and args a list of texts")
        input_text = self._read_input(request.get("input"))
        if not os.path.isfile(program):
            raise RequestError("cannot open %s" % program)
        try:
            os.chdir(folder)
        except OSError as fault:
            raise RequestError("cannot enter %s: %s" % (folder, fault.strerror))
        self._close()
        self._start_interpreter(arguments)
        with self._output.captured() as said, self._session.bind_file(program) as name:
            self._session.execute(b'LOAD "%s"' % (name,))
        complaint = "".join(said).strip()
        if complaint:
            self._close()
            raise RequestError(complaint)
        self._program_state = ProgramState(self._impl)
        self._map_statements()
        self._hooks = InterpreterHooks(self._impl, self)
        self._input_from_file = input_text is not None
        self._step, self._pause_requested, self._location, self._stops = None, False, None, 0
        if input_text is not None:
            self._hooks.type_keys(self._as_typed(input_text))
        self._state = LOADED
        return {"lines": self._statements.lines}, None

    def _start_interpreter(self, arguments):
        self._temporary = tempfile.TemporaryDirectory(prefix="bridge-")
        # Headless, as mkbas --run starts it; the streams are ours.
        settings = config.Settings(self._temporary.name, ["-n"] + arguments)
        parameters = dict(settings.session_params)
        parameters["output_streams"] = [self._output]
        parameters["input_streams"] = []
        self._session = pcbasic.Session(**parameters)
        self._session.start()
        self._impl = self._session._impl

    @staticmethod
    def _read_input(name):
        if name is None:
            return None
        if not isinstance(name, str):
            raise RequestError("input names a file")
        try:
            with open(name, "rb") as source:
                return source.read()
        except OSError as fault:
            raise RequestError("cannot read the input %s: %s" % (name, fault.strerror))

    def _as_typed(self, data):
        # As mkbas --run hands a file over (a lone LF is Enter) and pcbasic
        # reads redirected bytes.
        data = data.replace(b"\r\n", b"\r").replace(b"\n", b"\r")
        return self._impl.codepage.bytes_to_unicode(data, preserve=CONTROL)

    def _set_breakpoints(self, request):
        requested = request.get("breakpoints")
        if not isinstance(requested, list):
            raise RequestError("breakpoints is a list")
        self._requested_breakpoints = requested
        if self._state == IDLE:
            self._breakpoints.replace([], None, None)
            answers = [{"id": entry.get("id") if isinstance(entry, dict) else None,
                        "verified": False, "message": "no program is loaded"}
                       for entry in requested]
        else:
            answers = self._breakpoints.replace(requested, self._statements,
                                                self._program_state.check_expression)
            self._arm()
        return {"breakpoints": answers}, None

    def _set_exception_filters(self, request):
        for name in self._filters:
            if name in request:
                self._filters[name] = bool(request[name])
        return {}, None

    def _run(self, request):
        mode = request.get("mode")
        if mode == "continue":
            step = None
        elif mode == "step":
            outside = request.get("outside") or []
            max_depth = request.get("max_depth")
            if not isinstance(outside, list) or not (max_depth is None or isinstance(max_depth, int)):
                raise RequestError("outside is a list of locations, max_depth a number")
            step = _Step(outside, max_depth, "entry" if self._state == LOADED else "step")
        else:
            raise RequestError("mode is continue or step")
        if self._state == LOADED:
            self._step = step
            self._pause_requested = False
            return {}, self._run_program
        if self._state == STOPPED:
            self._step = step
            self._resumed = True
            return {}, None
        if self._state == ENDED:
            raise RequestError("the program has ended: load it to run it again")
        raise RequestError(RUNNING_ERROR if self._state in (RUNNING, WAITING_FOR_INPUT)
                           else "no program is loaded")

    def _pause(self, request):
        if self._state == RUNNING:
            self._pause_requested = True
            self._arm()
            return {}, None
        if self._state == WAITING_FOR_INPUT:
            return {}, lambda: self._stop("pause", self._current_location())
        if self._state == STOPPED:
            return {}, None
        raise RequestError("no program is running")

    def _inspected(self):
        if self._state == RUNNING:
            raise RequestError(RUNNING_ERROR)
        if self._state == IDLE:
            raise RequestError("no program is loaded")
        return self._program_state

    def _stack(self, request):
        state = self._inspected()
        location = self._location if self._state in (STOPPED, WAITING_FOR_INPUT) else None
        return state.stack(self._statements, location), None

    def _variables(self, request):
        return self._inspected().variables(), None

    def _array(self, request):
        state = self._inspected()
        start, count = request.get("start", 0), request.get("count", 100)
        if not isinstance(start, int) or not isinstance(count, int):
            raise RequestError("start and count are numbers")
        return state.array(_text_argument(request, "name"), start, count), None

    def _evaluate(self, request):
        value, kind = self._inspected().evaluate(_text_argument(request, "expression"))
        return {"value": value, "type": kind}, None

    def _set_variable(self, request):
        state = self._inspected()
        value = state.set_variable(_text_argument(request, "name"), request.get("index"),
                                       _text_argument(request, "value"))
        return {"value": value}, None

    def _input(self, request):
        if self._state == IDLE:
            raise RequestError("no program is loaded")
        self._hooks.type_keys(_text_argument(request, "text") + "\r")
        return {}, None

    def _terminate(self, request):
        def end():
            if self._state in (RUNNING, STOPPED, WAITING_FOR_INPUT):
                raise _Terminated()
            self._send({"event": "ended", "status": "terminated"})
            self.finished = True

        return {}, end

    # --- running -------------------------------------------------------------

    def _run_program(self):
        self._state = RUNNING
        self._end_fault = None
        self._arm()
        ended = {"event": "ended", "status": "ended"}
        try:
            self._impl.execute(b"RUN")
        except error.Exit:
            pass
        except _Terminated:
            ended = {"event": "ended", "status": "terminated"}
            self.finished = True
        except _InputRanOut:
            self._end_fault = (INPUT_RAN_OUT, self._current_location()[0])
        except Exception as fault:
            # The adapter must hear of the end, whatever broke.
            traceback.print_exc()
            self._end_fault = ("the bridge failed: %s" % fault, None)
        self._output.flush()
        if self._end_fault is not None and ended["status"] == "ended":
            message, line = self._end_fault
            ended = {"event": "ended", "status": "error", "message": message}
            if line is not None:
                ended["line"] = line
        self._state = ENDED
        self._send(ended)

    def _arm(self):
        """Tells the hooks what to look out for."""
        if self._state not in (RUNNING, STOPPED, WAITING_FOR_INPUT):
            return
        every_statement = self._step is not None or self._pause_requested
        self._hooks.countdown = 0 if every_statement else POLL_EVERY
        self._hooks.watched = frozenset(self._breakpoints.keys())

    def _read_requests(self):
        self._output.flush()
        while True:
            try:
                line = self._poll(False)
            except EOFError:
                raise _Terminated()
            if line is None:
                return
            self.handle_line(line)

    def _stop(self, reason, location, **details):
        self._output.flush()
        event = {"event": "stopped", "reason": reason, "location": location}
        event.update(details)
        self._send(event)
        state, held_location = self._state, self._location
        self._state, self._location, self._resumed = STOPPED, location, False
        self._stops += 1
        while not self._resumed:
            self.handle_line(self._wait_for_request())
        self._state, self._location = state, held_location
        self._arm()

    def _wait_for_request(self):
        try:
            return self._poll(True)
        except EOFError:
            raise _Terminated()

    def _current_location(self):
        return self._statements.location_containing(self._impl.program.bytecode.tell())

    # --- what the hooks report -----------------------------------------------

    def at_statement(self, key):
        if self._hooks.countdown <= 0:
            self._read_requests()
            self._arm()
        location = self._statements.location_at_key(key)
        if location is None or not self._statements.is_stop_key(key):
            return
        if self._pause_requested:
            self._pause_requested = False
            self._stop("pause", list(location))
            return
        hits = self._breakpoint_hits(key)
        if hits:
            self._stop("breakpoint", list(location), breakpoints=hits)
            return
        step = self._step
        if step is not None and step.stops_at(location, self._gosub_depth()):
            self._step = None
            self._stop(step.reason, list(location))

    def at_loop_test(self, while_position):
        # Each test of the condition is a new start of the WHILE statement.
        key = self._statements.key_containing(while_position - 1)
        if key is not None:
            self.at_statement(key)

    def _gosub_depth(self):
        return sum(1 for entry in self._impl.interpreter.gosub_stack if entry[1])

    def _breakpoint_hits(self, key):
        stopping = []
        for breakpoint in self._breakpoints.at_key(key):
            if breakpoint.condition is not None and not self._condition_holds(breakpoint):
                continue
            breakpoint.hits += 1
            if breakpoint.hit_test is not None and not breakpoint.hit_test(breakpoint.hits):
                continue
            if breakpoint.log is not None:
                self._output.console(self._log_text(breakpoint.log))
            elif breakpoint.number not in stopping:
                stopping.append(breakpoint.number)
        return stopping

    def _condition_holds(self, breakpoint):
        try:
            return self._program_state.is_true(breakpoint.condition)
        except RequestError as fault:
            self._output.console("breakpoint %d: the condition %s fails: %s" %
                          (breakpoint.number, breakpoint.condition, fault))
            return True

    def _log_text(self, parts):
        pieces = []
        for is_expression, text in parts:
            if not is_expression:
                pieces.append(text)
                continue
            try:
                pieces.append(self._program_state.evaluate(text)[0])
            except RequestError as fault:
                pieces.append("<%s>" % fault)
        return "".join(pieces)

    def before_error(self, fault, caught):
        code = self._impl.program.bytecode
        position = fault.pos if fault.pos is not None else code.tell() - 1
        location = self._statements.location_containing(position)
        message = fault.message.decode("latin-1")
        if not caught:
            self._end_fault = (message, location[0] if location else None)
        kind = "caught" if caught else "uncaught"
        if self._filters[kind] and location is not None:
            self._stop("exception", location,
                       exception={"filter": kind, "message": message, "code": fault.err})

    def after_soft_error(self, code):
        if self._filters["soft"]:
            message = error.BASICError(code).message.decode("latin-1")
            self._stop("exception", self._current_location(),
                       exception={"filter": "soft", "message": message, "code": code})

    def on_break(self):
        # STOP ends the program as an error would: the same stop before it.
        location = self._current_location()
        self._end_fault = (BREAK_MESSAGE, location[0] if location else None)
        if self._filters["uncaught"] and location is not None:
            self._stop("exception", location,
                       exception={"filter": "uncaught", "message": BREAK_MESSAGE, "code": None})

    def while_idle(self):
        if self._state == RUNNING:
            self._read_requests()
            self._arm()

    def program_changed(self):
        if self._state not in (RUNNING, STOPPED, WAITING_FOR_INPUT):
            return
        self._map_statements()
        self._send({"event": "program_changed", "lines": self._statements.lines})
        self._arm()

    def _map_statements(self):
        program = self._impl.program
        self._statements = StatementMap(program.bytecode.getvalue(), program.line_numbers)
        self._breakpoints.replace(self._requested_breakpoints, self._statements,
                                  self._program_state.check_expression)

    def wait_for_keys(self):
        if self._input_from_file:
            raise _InputRanOut()
        self._output.flush()
        self._send({"event": "input_wanted"})
        stops = self._stops
        state = self._state
        self._state, self._location = WAITING_FOR_INPUT, self._current_location()
        keyboard = self._impl.keyboard
        try:
            # After a stop while waiting the adapter hears of the wait again.
            while not keyboard._stream_buffer and self._stops == stops:
                self.handle_line(self._wait_for_request())
        finally:
            self._state = state

    # --- output --------------------------------------------------------------

    def _close(self):
        if self._session is not None:
            self._session.close()
            self._session = None
        if self._temporary is not None:
            self._temporary.cleanup()
            self._temporary = None
        self._state = IDLE


def _text_argument(request, name):
    value = request.get(name)
    if not isinstance(value, str):
        raise RequestError("%s is text" % name)
    return value
