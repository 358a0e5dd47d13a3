"""The bridge between mkbas --debug and pcbasic, over standard input and output.

One JSON object per line each way; see PROTOCOL.md. This file is the thin
main around the debug session: it checks the interpreter, keeps the
protocol's streams away from anything pcbasic might print, and reads
requests without blocking while the program runs.
"""

import json
import os
import select
import signal
import sys

SUPPORTED_PCBASIC_VERSIONS = ("2.0.5",)
PROTOCOL_VERSION = 1
# Makes the bridge take pcbasic for this version: for the tests of the
# refusal, since only one version is installed.
VERSION_OVERRIDE = "BRIDGE_PCBASIC_VERSION"
UNSUPPORTED_STATUS = 2
READ_SIZE = 65536


class LineChannel:
    """Requests from a file descriptor, responses and events to another."""

    def __init__(self, requests_fd, answers_fd):
        self._requests_fd = requests_fd
        self._answers = os.fdopen(answers_fd, "w", encoding="utf-8", newline="\n")
        self._pending = b""
        self._closed = False

    def send(self, message):
        self._answers.write(json.dumps(message, ensure_ascii=False) + "\n")
        self._answers.flush()

    def poll(self, wait):
        """The next request line; None when there is none yet and wait is
        false; EOFError when the requests have ended."""
        while True:
            line_end = self._pending.find(b"\n")
            if line_end >= 0:
                line, self._pending = self._pending[:line_end], self._pending[line_end + 1:]
                return line.decode("utf-8", "replace")
            if self._closed:
                if self._pending:
                    line, self._pending = self._pending, b""
                    return line.decode("utf-8", "replace")
                raise EOFError()
            if not wait and not select.select([self._requests_fd], [], [], 0)[0]:
                return None
            data = os.read(self._requests_fd, READ_SIZE)
            if data:
                self._pending += data
            else:
                self._closed = True


def pcbasic_version():
    """pcbasic's version, or None when this Python cannot import it."""
    try:
        from pcbasic.basic import VERSION
    except ImportError:
        return None
    return os.environ.get(VERSION_OVERRIDE) or VERSION


def unsupported_message(version):
    supported = ", ".join(SUPPORTED_PCBASIC_VERSIONS)
    if version is None:
        return "pcbasic cannot be imported by %s; the bridge supports pcbasic %s" % (
            sys.executable, supported)
    return "pcbasic %s is not supported; the bridge supports pcbasic %s" % (version, supported)


def protocol_streams():
    """The protocol's own descriptors; standard input and output are left
    to pcbasic as /dev/null and standard error, so that nothing it does
    reads a request or writes among the answers."""
    requests_fd, answers_fd = os.dup(0), os.dup(1)
    null = os.open(os.devnull, os.O_RDONLY)
    os.dup2(null, 0)
    os.close(null)
    os.dup2(2, 1)
    return LineChannel(requests_fd, answers_fd)


def main():
    # The adapter ends the bridge (terminate, or closing its input); a
    # Ctrl-C typed at the adapter's terminal is the adapter's to handle.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    channel = protocol_streams()
    version = pcbasic_version()
    if version not in SUPPORTED_PCBASIC_VERSIONS:
        channel.send({"event": "unsupported", "message": unsupported_message(version)})
        return UNSUPPORTED_STATUS
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from debug_session import DebugSession

    channel.send({"event": "ready", "protocol": PROTOCOL_VERSION, "pcbasic": version})
    DebugSession(channel.send, channel.poll).serve()
    return 0


if __name__ == "__main__":
    sys.exit(main())
