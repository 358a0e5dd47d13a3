"""The program's screen output, sent on as output events."""

import io
from contextlib import contextmanager

# Output kept back for a line end at most this long.
OUTPUT_HELD = 4096


class OutputEvents(io.StringIO):
    """A text stream for pcbasic to echo its screen to (it wraps text
    streams as it wraps its own standard output); complete lines go out at
    once, the rest when flushed."""

    def __init__(self, send):
        super().__init__()
        self._send = send
        self._held = []
        self._held_size = 0
        self._captured = None

    def write(self, text):
        if self._captured is not None:
            self._captured.append(text)
            return len(text)
        self._held.append(text)
        self._held_size += len(text)
        if "\n" in text or self._held_size > OUTPUT_HELD:
            self.flush()
        return len(text)

    def flush(self):
        if self._held:
            self._send({"event": "output", "text": "".join(self._held), "category": "stdout"})
            self._held, self._held_size = [], 0

    def console(self, text):
        """A line of the debugger's own, after what the program wrote."""
        self.flush()
        self._send({"event": "output", "text": text + "\n", "category": "console"})

    @contextmanager
    def captured(self):
        """Keeps what is written meanwhile from the events, in the list yielded."""
        self._captured = []
        try:
            yield self._captured
        finally:
            self._captured = None
