"""Runs a numbered program on pcbasic inside the page's run worker.

The worker hands over a host object with these methods:
  output(text)          what the program printed, as pcbasic -o=STDOUT: writes it
  screen(rows, row, col)  the 80x25 text screen: per row its text and its
                        attributes; the cursor's row and column
  keys(wait_ms)         the keys typed since the last call, waiting at most
                        wait_ms for one ('' when none came)
  stop_requested()      whether the user pressed Stop
The program's files live in the current folder, the worker's in-memory drive.
"""

import io
import os
import sys
import time
import types
import warnings


def _install_stand_ins():
    """pcbasic reads its data through pkg_resources and imports the chunk
    module, which this Python has neither of; its data files are plain files
    beside its modules."""
    if 'pkg_resources' not in sys.modules:
        import importlib

        def _folder(package):
            module = importlib.import_module(package)
            return os.path.dirname(module.__file__)

        def resource_string(package, name):
            with open(os.path.join(_folder(package), name), 'rb') as data:
                return data.read()

        def resource_listdir(package, name):
            return os.listdir(os.path.join(_folder(package), name))

        stand_in = types.ModuleType('pkg_resources')
        stand_in.resource_string = resource_string
        stand_in.resource_listdir = resource_listdir
        sys.modules['pkg_resources'] = stand_in
    if 'chunk' not in sys.modules:
        try:
            import chunk  # noqa: F401
        except ImportError:
            stand_in = types.ModuleType('chunk')
            # Only the cassette device's WAV reader uses it.
            stand_in.Chunk = None
            sys.modules['chunk'] = stand_in


_install_stand_ins()
# pcbasic's sources hold escapes that this newer Python warns of as it
# compiles them; the warnings say nothing to the page's user.
warnings.filterwarnings('ignore', category=SyntaxWarning)

from pcbasic import Session  # noqa: E402
from pcbasic.basic.base import error  # noqa: E402

# How often a running program's screen is shown again, in seconds.
SCREEN_INTERVAL = 0.05
# How long a program waiting for a key sleeps between looks, in milliseconds.
KEY_WAIT_MS = 20


class _Output(io.StringIO):
    """pcbasic's output stream: what -o=STDOUT: would print. A text stream,
    so that pcbasic hands it text rather than its code page's bytes."""

    def __init__(self, host):
        io.StringIO.__init__(self)
        self._host = host

    def write(self, text):
        self._host.output(text)

    def flush(self):
        pass


class ProgramRun(object):
    """One run of one program: the session, the screen it shows, the keys
    it reads and the error that stopped it."""

    def __init__(self, host):
        self._host = host
        self._last_screen = None
        self._last_shown = 0.0
        self.error = None
        self.stopped = False
        # INPUT reads through the keyboard; without a stream of its own
        # pcbasic starts no input thread, which this Python cannot run.
        self._session = Session(
            input_streams=None, output_streams=_Output(host),
            devices={b'Z': os.getcwd()}, current_device=b'Z',
        )

    def run(self, program_name):
        session = self._session
        session.start()
        self._hook_events(session._impl)
        try:
            session.execute(b'LOAD "%s"' % program_name.encode('ascii'))
            session.execute(b'RUN')
        except error.Exit:
            pass
        finally:
            self._show_screen(force=True)
            session.close()

    def _hook_events(self, impl):
        queues = impl.queues
        check_events = queues.check_events
        handle_error = impl._handle_error

        def checked():
            self._take_keys(0)
            self._show_screen()
            check_events()

        def waited():
            # A program waiting for a key sleeps in the host until one comes,
            # rather than spinning in time.sleep.
            self._show_screen(force=True)
            self._take_keys(KEY_WAIT_MS)
            check_events()

        def reported(exception):
            line = impl.program.get_line_number(exception.pos)
            self.error = {'message': exception.message.decode('ascii', 'replace'), 'line': line}
            if isinstance(exception, error.Break):
                self.stopped = True
            handle_error(exception)

        queues.check_events = checked
        queues.wait = waited
        impl._handle_error = reported
        self._impl = impl

    def _take_keys(self, wait_ms):
        if self._host.stop_requested():
            raise error.Break()
        keys = self._host.keys(wait_ms)
        if keys:
            self._session.press_keys(keys)

    def _show_screen(self, force=False):
        now = time.monotonic()
        if not force and now - self._last_shown < SCREEN_INTERVAL:
            return
        self._last_shown = now
        screen = self._impl.text_screen
        page = screen._pages[screen._vpagenum]
        chars = page.get_chars(as_type=type(u''))
        rows = [[u''.join(text), list(row.attrs)] for text, row in zip(chars, page._rows)]
        cursor = (screen.current_row, screen.current_col)
        snapshot = (rows, cursor)
        if snapshot == self._last_screen:
            return
        self._last_screen = snapshot
        self._host.screen(rows, cursor[0], cursor[1])


def run_program(host, program_name):
    """Runs PROGRAM_NAME of the current folder; returns the error that
    stopped it as {'message', 'line', 'stopped'}, or None."""
    run = ProgramRun(host)
    run.run(program_name)
    if run.error is None:
        return None
    return dict(run.error, stopped=run.stopped)
