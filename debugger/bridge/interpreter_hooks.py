"""Where the bridge reaches into pcbasic's interpreter.

pcbasic's own step hook runs only at the start of a line, so the statement
parser is wrapped instead: every statement of the program passes through
it, mid-line ones and those a RETURN lands on included. The check it makes
when nothing is asked of it is a counter and, with breakpoints set, one set
lookup: running under the bridge must stay close to running plain.
"""

from pcbasic.basic.base import error

SOFT_ERROR_CODES = {ZeroDivisionError: error.DIVISION_BY_ZERO, OverflowError: error.OVERFLOW}


class InterpreterHooks:
    """Wraps the interpreter's statement parser, error trap, soft math
    errors, Break and key wait, and reports to a listener:

    listener.at_statement(key)          a statement of the program starts
    listener.at_loop_test(position)     WEND tests its WHILE's condition again
    listener.before_error(fault, caught) before the error trap works
    listener.after_soft_error(code)     after a soft error's message
    listener.on_break()                 a Break or STOP ends the program
    listener.wait_for_keys()            the program waits for a key
    listener.while_idle()               the interpreter waits a moment
    listener.program_changed()          CHAIN, MERGE or RUN put in new lines
    """

    def __init__(self, implementation, listener):
        self._impl = implementation
        self._listener = listener
        # Statements left before the listener is called anyway (to read
        # requests); 0 calls it at every statement.
        self.countdown = 0
        # The keys of statements the listener must see.
        self.watched = frozenset()
        self._wrap_statement_parser()
        self._wrap_loop_test()
        self._wrap_error_trap()
        self._wrap_soft_errors()
        self._wrap_break()
        self._wrap_key_wait()
        self._wrap_idle_wait()
        self._wrap_program_changes()

    def _wrap_statement_parser(self):
        parser = self._impl.parser
        parse_statement = parser.parse_statement
        program_code = self._impl.program.bytecode
        hooks = self
        listener = self._listener

        def statement_hook(ins):
            if ins is program_code:
                hooks.countdown -= 1
                if hooks.countdown <= 0 or (hooks.watched and ins.tell() in hooks.watched):
                    listener.at_statement(ins.tell())
            parse_statement(ins)

        parser.parse_statement = statement_hook

    def _wrap_loop_test(self):
        # WEND tests the condition without running the WHILE again; a WHILE
        # that starts the loop is at the code position it is given.
        interpreter = self._impl.interpreter
        check = interpreter._check_while_condition
        listener = self._listener

        def loop_test_hook(ins, while_position):
            if ins.tell() != while_position:
                listener.at_loop_test(while_position)
            check(ins, while_position)

        interpreter._check_while_condition = loop_test_hook

    def _wrap_error_trap(self):
        interpreter = self._impl.interpreter
        trap_error = interpreter.trap_error
        listener = self._listener

        def error_hook(fault):
            if interpreter.run_mode:
                caught = (interpreter.on_error not in (None, 0) and
                          not interpreter.error_handle_mode)
                listener.before_error(fault, caught)
            trap_error(fault)

        interpreter.trap_error = error_hook

    def _wrap_soft_errors(self):
        handler = self._impl.values.error_handler
        handle = handler.handle
        listener = self._listener

        def soft_error_hook(fault):
            # Raises unless the error is soft: then its message is out.
            result = handle(fault)
            listener.after_soft_error(SOFT_ERROR_CODES.get(type(fault), error.OVERFLOW))
            return result

        handler.handle = soft_error_hook

    def _wrap_break(self):
        _run_first(self._impl.interpreter, "_handle_break",
                   lambda fault: self._listener.on_break())

    def _wrap_key_wait(self):
        keyboard = self._impl.keyboard
        wait_char = keyboard.wait_char
        listener = self._listener

        def key_wait_hook(keyboard_only=False):
            while not (keyboard._expansion_vessel or not keyboard.buf.empty or
                       keyboard._stream_buffer):
                listener.wait_for_keys()
            wait_char(keyboard_only)

        keyboard.wait_char = key_wait_hook

    def _wrap_idle_wait(self):
        # INKEY$ and SLEEP wait here: a loop over them runs few statements.
        _run_first(self._impl.queues, "wait", self._listener.while_idle)

    def _wrap_program_changes(self):
        program = self._impl.program
        listener = self._listener
        # A load erases first: the listener hears of the whole change once.
        changing = []
        for name in ("load", "merge", "delete", "erase"):
            change = getattr(program, name)

            def change_hook(*arguments, change=change):
                changing.append(change)
                try:
                    change(*arguments)
                finally:
                    changing.pop()
                if not changing:
                    listener.program_changed()

            setattr(program, name, change_hook)

    def type_keys(self, text):
        """Keys for the program's keyboard, as a redirected input gives them."""
        self._impl.keyboard._stream_chars(text)


def _run_first(owner, name, first):
    """Makes owner.name call first(...) with its arguments before itself."""
    method = getattr(owner, name)

    def hook(*arguments):
        first(*arguments)
        return method(*arguments)

    setattr(owner, name, hook)
