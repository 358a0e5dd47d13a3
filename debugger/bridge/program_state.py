"""Looks at a stopped program: its stacks, variables and expressions.

Nothing here may change what the program does next: an expression is
evaluated with soft errors raised instead of printed, with no array
dimensioned by it, and refused outright when it calls a function that
reads or changes something.
"""

from contextlib import contextmanager

from pcbasic.basic.base import error

from request_error import RequestError
from statement_map import scan_tokens

TYPE_NAMES = {b"%": "integer", b"!": "single", b"#": "double", b"$": "string"}

# Functions whose call reads a device or a file, takes a key, draws a random
# number, moves strings about (FRE) or runs code of the program (FN).
SIDE_EFFECT_TOKENS = {
    b"\xff\x88": "RND", b"\xde": "INKEY$", b"\x85": "INPUT$", b"\xff\xa3": "EOF",
    b"\xff\xa4": "LOC", b"\xff\xa5": "LOF", b"\xff\x8f": "FRE", b"\xff\x90": "INP",
    b"\xd0": "USR", b"\xfe\x96": "IOCTL$", b"\xff\xa0": "PEN", b"\xff\xa2": "STRIG",
    b"\xd1": "FN",
}
# What the tokenizer puts before an expression typed as ?expression.
PRINT_PREFIX = 2


class ProgramState:
    def __init__(self, implementation):
        self._impl = implementation

    # --- expressions ---------------------------------------------------------

    def check_expression(self, text):
        """Raises RequestError for an expression that may not be evaluated."""
        self._tokenized(text)

    def evaluate(self, text):
        """The value of an expression: (value as PRINT writes it, type)."""
        value = self._value_of(text)
        return self.shown(value), TYPE_NAMES[value.sigil]

    def is_true(self, text):
        value = self._value_of(text)
        if value.sigil == b"$":
            raise RequestError(error.BASICError(error.TYPE_MISMATCH).message.decode())
        return not value.is_zero()

    def _tokenized(self, text):
        if not isinstance(text, str) or not text.strip():
            raise RequestError("no expression")
        tokens = self._impl.tokeniser.tokenise_line(b"?" + self._impl.codepage.unicode_to_bytes(text))
        code = tokens.getvalue()
        for position, _ in scan_tokens(code, PRINT_PREFIX, len(code)):
            for token, name in SIDE_EFFECT_TOKENS.items():
                if code.startswith(token, position):
                    raise RequestError(
                        "%s is not evaluated while debugging: it reads or changes "
                        "what the program would see" % name)
        tokens.seek(PRINT_PREFIX)
        return tokens

    def _value_of(self, text):
        tokens = self._tokenized(text)
        with self._untouched_state():
            try:
                value = self._impl.parser.parse_expression(tokens)
                tokens.require_end()
            except error.BASICError as fault:
                raise RequestError(fault.message.decode("latin-1"))
        return value

    @contextmanager
    def _untouched_state(self):
        parser = self._impl.parser
        redo_on_break = parser.redo_on_break
        handler = self._impl.values.error_handler
        raises = handler._do_raise
        arrays = self._impl.arrays

        def refuse_to_dimension(name, dimensions):
            raise RequestError("%s( has no DIM yet: evaluating it would dimension it"
                               % name.decode("latin-1"))

        handler.suspend(True)
        arrays.allocate = refuse_to_dimension
        try:
            yield
        finally:
            del arrays.allocate
            handler.suspend(raises)
            parser.redo_on_break = redo_on_break

    def shown(self, value):
        """A value as PRINT writes it, without the blanks around a number;
        a string in quotes, as WRITE writes it."""
        if value.sigil == b"$":
            return '"%s"' % self._impl.codepage.bytes_to_unicode(value.to_value())
        return value.to_str(False, False).decode("latin-1")

    # --- variables -----------------------------------------------------------

    def variables(self):
        scalars = self._impl.scalars
        arrays = self._impl.arrays
        return {
            "scalars": [{"name": _text(name), "type": TYPE_NAMES[name[-1:]],
                         "value": self.shown(scalars.view(name))}
                        for name in sorted(scalars)],
            "arrays": [{"name": _text(name) + "(", "type": TYPE_NAMES[name[-1:]],
                        "dims": list(arrays.dimensions(name))}
                       for name in sorted(arrays)],
        }

    def array(self, name, start, count):
        arrays = self._impl.arrays
        full_name = self._existing_array(name)
        dimensions = arrays.dimensions(full_name)
        base = arrays._base or 0
        extents = [top + 1 - base for top in dimensions]
        total = arrays.array_len(dimensions)
        elements = []
        for flat in range(max(start, 0), min(total, max(start, 0) + max(count, 0))):
            index = _index_of(flat, extents, base)
            elements.append({"index": index,
                             "value": self.shown(arrays.get(full_name, index))})
        return {"elements": elements, "total": total}

    def set_variable(self, name, index, text):
        memory = self._impl.memory
        full_name = memory.complete_name(_name_bytes(name))
        indices = [] if index is None else _indices(index)
        if indices:
            self._existing_array(name)
        value = self._value_of(text)
        if value.sigil == b"$":
            # A copy, as LET makes one: the variable must not share the string.
            value = value.new().from_str(value.dereference())
        try:
            memory.set_variable(full_name, indices, value)
            shown = memory.view_or_create_variable(full_name, indices)
        except error.BASICError as fault:
            raise RequestError(fault.message.decode("latin-1"))
        return self.shown(shown)

    def _existing_array(self, name):
        full_name = self._impl.memory.complete_name(_name_bytes(name))
        if full_name not in self._impl.arrays:
            raise RequestError("there is no array %s(" % _text(full_name))
        return full_name

    # --- stacks --------------------------------------------------------------

    def stack(self, statements, location):
        interpreter = self._impl.interpreter
        gosubs = [entry for entry in interpreter.gosub_stack if entry[1]]
        return {
            "location": location,
            "depth": len(gosubs),
            "gosubs": [{"call": statements.location_containing(position),
                        "return": statements.location_after(position)}
                       for position, _, _ in reversed(gosubs)],
            "for": [{"variable": _text(entry[0]),
                     "at": statements.location_containing(entry[4])}
                    for entry in reversed(interpreter.for_stack)],
        }


def _text(name):
    return name.decode("latin-1")


def _name_bytes(name):
    if not isinstance(name, str):
        raise RequestError("a variable name is text")
    stem = name.strip().upper().rstrip("(")
    body = stem[:-1] if stem[-1:] and stem[-1] in "%!#$" else stem
    if not body or not body[0].isalpha() or not all(c.isalnum() or c == "." for c in body):
        raise RequestError("%r is no variable name" % name)
    return stem.encode("ascii")


def _indices(index):
    if not isinstance(index, list) or not all(isinstance(part, int) for part in index):
        raise RequestError("an index is a list of numbers")
    return index


def _index_of(flat, extents, base):
    index = []
    for extent in extents:
        index.append(flat % extent + base)
        flat //= extent
    return index
