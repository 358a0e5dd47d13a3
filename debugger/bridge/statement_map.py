"""Statement locations of a tokenized program: byte positions to [line, ordinal].

A statement is known by its key: the position in the program's bytes just
after what the interpreter reads before the statement itself (the line's
header, the ":", or the ELSE), which is where its statement parser starts.
"""

import bisect

# Bytes of the interpreter's tokenized form that this map reads.
LINE_END = 0x00
COLON = 0x3A
QUOTE = 0x22
REM = 0x8F
COMMENT_MARK = 0xD9  # follows REM when the line wrote ' for it
ELSE = 0xA1
IF = 0x8B
DATA = 0x84
# A line's header after its leading 0: pointer to the next line, number.
LINE_HEADER = 4
# Bytes that follow a lead byte inside a token: number constants and the
# two-byte keywords.
TRAILING_BYTES = {
    0x0F: 1, 0xFF: 1, 0xFE: 1, 0xFD: 1, 0x0B: 2, 0x0C: 2,
    0x0D: 2, 0x0E: 2, 0x1C: 2, 0x1D: 4, 0x1F: 8,
}


def scan_tokens(code, start, end):
    """Yields (position, token) for each token of code[start:end] outside
    strings, comments and DATA; a token is its lead byte."""
    position = start
    while position < end:
        byte = code[position]
        if byte == QUOTE:
            closing = code.find(b'"', position + 1, end)
            position = end if closing < 0 else closing + 1
            continue
        yield position, byte
        if byte == REM:
            return
        if byte == DATA:
            position = _end_of_data(code, position + 1, end)
            continue
        position += 1 + TRAILING_BYTES.get(byte, 0)


def _end_of_data(code, position, end):
    quoted = False
    while position < end:
        byte = code[position]
        if byte == QUOTE:
            quoted = not quoted
        elif byte == COLON and not quoted:
            return position
        position += 1
    return end


class StatementMap:
    """Where each statement of a program starts, by key and by location."""

    def __init__(self, code, line_offsets):
        """code: the program's bytes; line_offsets: line number -> offset of
        the 0 that starts the line, as the interpreter keeps them."""
        self._location_of_key = {}
        self._keys = []
        self._locations = []
        self._stop_keys = {}
        self.lines = []
        # The numbers in a line may hold 0 bytes: a line ends where the
        # next begins (65536 stands for the end of the program).
        numbers = sorted(line_offsets)
        for line, following in zip(numbers, numbers[1:]):
            self._map_line(code, line, line_offsets[line], line_offsets[following])

    def _map_line(self, code, line, offset, end):
        start = offset + 1 + LINE_HEADER
        ordinal = 0
        # The ordinal of each IF still open, for the ELSE that closes it.
        open_ifs = []
        self._add(start, (line, 0))
        for position, byte in scan_tokens(code, start, end):
            if byte == IF:
                open_ifs.append(ordinal)
                continue
            if byte != COLON:
                continue
            following = code[position + 1:position + 3]
            if following[:1] == bytes([ELSE]):
                # The interpreter's own ":" before ELSE is not listed. A
                # false IF goes on here: at the IF's own location, this is
                # still the IF.
                if_ordinal = open_ifs.pop() if open_ifs else None
                self._add(position + 2, (line, ordinal), is_stop=if_ordinal != ordinal)
            elif following == bytes([REM, COMMENT_MARK]):
                break
            else:
                ordinal += 1
                self._add(position + 1, (line, ordinal))
        self.lines.append([line, ordinal + 1])

    def _add(self, key, location, is_stop=True):
        self._location_of_key[key] = location
        self._keys.append(key)
        self._locations.append(location)
        if is_stop:
            self._stop_keys.setdefault(location, []).append(key)

    def location_at_key(self, key):
        """The location of the statement with this key, or None."""
        return self._location_of_key.get(key)

    def stop_keys(self, location):
        """The keys where a statement at a location starts."""
        return self._stop_keys.get(tuple(location), [])

    def is_stop_key(self, key):
        location = self._location_of_key.get(key)
        return location is not None and key in self._stop_keys[location]

    def key_containing(self, position):
        """The key of the statement that holds a byte position, or None."""
        index = bisect.bisect_right(self._keys, position) - 1
        return self._keys[index] if index >= 0 else None

    def location_containing(self, position):
        """The location of the statement that holds a byte position."""
        index = bisect.bisect_right(self._keys, position) - 1
        return list(self._locations[index]) if index >= 0 else None

    def location_after(self, position):
        """The location of the first statement that starts after a position
        (where a RETURN goes on), or None at the end of the program."""
        index = bisect.bisect_right(self._keys, position)
        return list(self._locations[index]) if index < len(self._keys) else None
