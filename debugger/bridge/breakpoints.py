"""Breakpoints: where they stand, when they stop, what logpoints write."""

from request_error import RequestError

# DAP hit conditions, tried longest sign first.
HIT_TESTS = (
    (">=", lambda hits, n: hits >= n),
    ("<=", lambda hits, n: hits <= n),
    (">", lambda hits, n: hits > n),
    ("<", lambda hits, n: hits < n),
    ("=", lambda hits, n: hits == n),
    ("%", lambda hits, n: hits % n == 0),
    ("", lambda hits, n: hits == n),
)


def hit_test(text):
    """The test of a hit condition ("N", "=N", ">N", ">=N", "<N", "<=N",
    "%N") on the number of hits so far, or None for no condition."""
    if text is None or text.strip() == "":
        return None
    text = text.strip()
    for sign, test in HIT_TESTS:
        if text.startswith(sign):
            number = text[len(sign):].strip()
            if not number.isdigit() or (sign == "%" and int(number) == 0):
                break
            count = int(number)
            return lambda hits: test(hits, count)
    raise RequestError("the hit condition %r is not N, =N, >N, >=N, <N, <=N or %%N" % text)


def log_parts(text):
    """Splits a logpoint's text into literal text and {expressions}: a list
    of (is_expression, text)."""
    parts = []
    rest = text
    while rest:
        opening = rest.find("{")
        if opening < 0:
            parts.append((False, rest))
            break
        closing = rest.find("}", opening)
        if closing < 0:
            raise RequestError("the log message has a { without its }")
        if opening:
            parts.append((False, rest[:opening]))
        parts.append((True, rest[opening + 1:closing]))
        rest = rest[closing + 1:]
    return parts


class Breakpoint:
    def __init__(self, number, condition, hit, log):
        self.number = number
        self.condition = condition
        self.hit_test = hit_test(hit)
        self.log = log_parts(log) if log is not None else None
        self.hits = 0


class BreakpointTable:
    """The breakpoints of the program, by the statement keys they stand at."""

    def __init__(self):
        self._at_key = {}

    def replace(self, requested, statements, check_expression):
        """Sets the breakpoints of a set_breakpoints request; returns what
        to answer for each. check_expression(text) raises RequestError for an
        expression that may not be evaluated."""
        self._at_key = {}
        answers = []
        for entry in requested:
            answers.append(self._place(entry, statements, check_expression))
        return answers

    def _place(self, entry, statements, check_expression):
        if not isinstance(entry, dict) or not isinstance(entry.get("id"), int):
            raise RequestError("each breakpoint needs a numeric id")
        number = entry["id"]
        try:
            breakpoint = Breakpoint(number, entry.get("condition"), entry.get("hit"),
                                    entry.get("log"))
            for text in [breakpoint.condition] + [
                    part for is_expression, part in breakpoint.log or [] if is_expression]:
                if text is not None:
                    check_expression(text)
        except RequestError as error:
            return {"id": number, "verified": False, "message": str(error)}
        keys = []
        for location in entry.get("at") or []:
            if _is_location(location):
                keys.extend(statements.stop_keys(location))
        if not keys:
            return {"id": number, "verified": False,
                    "message": "no statement of the program is there"}
        for key in keys:
            self._at_key.setdefault(key, []).append(breakpoint)
        return {"id": number, "verified": True}

    def keys(self):
        return set(self._at_key)

    def at_key(self, key):
        return self._at_key.get(key, [])


def _is_location(value):
    return (isinstance(value, list) and len(value) == 2 and
            all(isinstance(part, int) for part in value))
