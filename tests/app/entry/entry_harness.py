"""Runs par2omb on an X server of its own and drives it as a user would: finds its windows
by title, clicks, types, and asks a window to close as a window manager's close button does.
Every wait is bounded; whatever happens, the program and the server are killed at the end."""

import ctypes
import os
import select
import signal
import struct
import subprocess
import tempfile
import time
import zlib
from contextlib import ExitStack
from pathlib import Path

from Xlib import X, Xatom, display as xdisplay, error as xerror, protocol

WAIT_SECONDS = 15
MAIN_TITLE = "Parvek 2 Ombrel"
# The button "Izvrsi" sits at 128,8 with the size 75x25 in the window's client area.
BUTTON_CENTRE = (128 + 75 // 2, 8 + 25 // 2)
# A password the program must take from the environment without asking.
PASSWORD = "entry-Secret-7"


class Deadline:
    def __init__(self, seconds=WAIT_SECONDS):
        self.end = time.monotonic() + seconds

    def left(self):
        return max(0.0, self.end - time.monotonic())


def _die_with_parent():
    # A test killed from outside (its time-out) must not leave a server or a window behind.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _read_line(fd, deadline):
    data = b""
    while not data.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], deadline.left())
        if not ready:
            raise TimeoutError("Xvfb gave no display number in time")
        chunk = os.read(fd, 64)
        if not chunk:
            raise RuntimeError("Xvfb ended before it gave a display number")
        data += chunk
    return data.decode().strip()


def _stop(process):
    if process.poll() is None:
        process.kill()
    process.wait(WAIT_SECONDS)


class XServer:
    """Xvfb on a free display number. Records the title of every top-level window mapped."""

    def __init__(self, log_dir, dpi):
        read_end, write_end = os.pipe()
        log_path = log_dir / "xvfb.log"
        with open(log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                 "-dpi", str(dpi), "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=_die_with_parent)
        os.close(write_end)
        try:
            try:
                self.name = ":" + _read_line(read_end, Deadline())
            finally:
                os.close(read_end)
            self.x = xdisplay.Display(self.name)
        except Exception as error:
            self._stop_server()
            raise RuntimeError(f"Xvfb did not start: {error}; its log: "
                               f"{log_path.read_text(errors='replace')}") from error
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.mapped = []  # titles of the top-level windows mapped, in order; None if gone

    def close(self):
        self.x.close()
        self._stop_server()

    def _stop_server(self):
        self.process.terminate()
        try:
            self.process.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            _stop(self.process)

    def title_of(self, window):
        try:
            for name, kind in (("_NET_WM_NAME", "UTF8_STRING"), ("WM_NAME", None)):
                kind_atom = self.x.intern_atom(kind) if kind else X.AnyPropertyType
                value = window.get_full_property(self.x.intern_atom(name), kind_atom)
                if value is not None:
                    text = value.value
                    return text.decode("utf-8", "replace") if isinstance(text, bytes) else text
        except (xerror.BadWindow, xerror.BadMatch):
            pass
        return None

    def pump(self, seconds):
        """Takes the server's events for up to `seconds`, noting each window mapped."""
        select.select([self.x.fileno()], [], [], seconds)
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.MapNotify:
                self.mapped.append(self.title_of(event.window))

    @staticmethod
    def framed(window):
        """Viewable, and a window a window manager would frame (popups are override-redirect)."""
        try:
            attributes = window.get_attributes()
        except xerror.BadWindow:
            return False
        return attributes.map_state == X.IsViewable and not attributes.override_redirect

    def framed_windows(self, title):
        return [window for window in self.root.query_tree().children
                if self.framed(window) and self.title_of(window) == title]

    def wait_window(self, title, program, seconds=WAIT_SECONDS):
        """The one framed window with this title, once it is there."""
        deadline = Deadline(seconds)
        while True:
            self.pump(0.05)
            windows = self.framed_windows(title)
            if len(windows) == 1:
                # Its MapNotify came before the reply that showed it: note its title while
                # the window is still there to be asked.
                self.pump(0)
                return windows[0]
            if len(windows) > 1:
                raise AssertionError(f"{len(windows)} windows titled {title!r}")
            if program.process.poll() is not None:
                raise AssertionError(f"the program ended ({program.process.returncode}) before a "
                                     f"window {title!r} was shown; {program.output()}")
            if deadline.left() == 0:
                raise AssertionError(f"no window {title!r} within {seconds} s; "
                                     f"mapped so far: {self.mapped}; {program.output()}")

    def wait_gone(self, window, program, seconds=WAIT_SECONDS):
        deadline = Deadline(seconds)
        while self.framed(window):
            self.pump(0.05)
            if deadline.left() == 0:
                raise AssertionError(f"the window stayed for {seconds} s; {program.output()}")

    def close_window(self, window):
        """What a window manager's close button sends: WM_DELETE_WINDOW, if the window takes it."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        taken = window.get_full_property(protocols, Xatom.ATOM)
        if taken is None or delete not in taken.value:
            raise AssertionError("the window does not take WM_DELETE_WINDOW; a window manager "
                                 "would kill the program instead")
        message = protocol.event.ClientMessage(
            window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.x.flush()

    def focus(self, window):
        # Without a window manager nobody gives a new window the keyboard; do what one would.
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.x.sync()

    def xdotool(self, *arguments):
        done = subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": self.name},
                              timeout=WAIT_SECONDS, capture_output=True)
        if done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(arguments)}: {done.stderr!r}")

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", str(window.id), str(x), str(y), "click", "1")

    def press_return(self, window):
        self.focus(window)
        self.xdotool("key", "Return")

    def type_line(self, window, text):
        """Types text where the window has its keyboard focus, then Return."""
        self.focus(window)
        self.xdotool("type", "--delay", "5", text)
        self.press_return(window)

    def outer_rectangle(self, window):
        geometry = window.get_geometry()
        place = window.translate_coords(self.root, 0, 0)
        return -place.x, -place.y, geometry.width, geometry.height

    def save_png(self, path, x, y, width, height):
        """The screen's pixels in that rectangle as an RGB PNG file."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        stride = len(image.data) // height
        rows = bytearray()
        for row in range(height):
            line = image.data[row * stride:row * stride + width * 4]  # B, G, R, pad
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows += b"\0" + rgb

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        Path(path).write_bytes(
            b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


class Program:
    """One start of the executable, its standard output and error kept in files."""

    def __init__(self, command, environment, folder, log_dir):
        self.out_path = log_dir / "stdout"
        self.err_path = log_dir / "stderr"
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.process = subprocess.Popen(command, env=environment, cwd=folder,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                            preexec_fn=_die_with_parent)

    def stderr(self):
        return self.err_path.read_bytes()

    def output(self):
        return (f"stdout: {self.out_path.read_bytes()!r}; stderr: {self.stderr()!r}")

    def wait(self, seconds=WAIT_SECONDS):
        """The exit code, once the program has ended."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {seconds} s; {self.output()}")

    def kill(self):
        _stop(self.process)


class Session:
    """A temporary home, a folder of test files, an X server unless with_display is false,
    and the program started there with the password in its environment."""

    def __init__(self, executable, with_display=True, dpi=96):
        self.executable = executable
        self.with_display = with_display
        self.dpi = dpi
        self.server = None

    def __enter__(self):
        self.stack = ExitStack()
        try:
            self.root = Path(self.stack.enter_context(
                tempfile.TemporaryDirectory(prefix="par2omb-entry-")))
            for name in ("home", "config", "runtime", "files"):
                (self.root / name).mkdir(mode=0o700)
            self.files = self.root / "files"
            if self.with_display:
                self.server = XServer(self.root, self.dpi)
                self.stack.callback(self.server.close)
        except BaseException:
            self.stack.close()
            raise
        return self

    def __exit__(self, *failure):
        self.stack.close()

    def environment(self, changes):
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD")}
        environment.update(HOME=str(self.root / "home"), XDG_CONFIG_HOME=str(self.root / "config"),
                           XDG_RUNTIME_DIR=str(self.root / "runtime"), QT_QPA_PLATFORM="xcb",
                           PAR2OMB_DB_PASSWORD=PASSWORD)
        if self.server:
            environment["DISPLAY"] = self.server.name
        environment.update(changes)
        return environment

    def start(self, *arguments, **environment):
        """Starts the program in the folder of test files; killed when the session ends."""
        log_dir = Path(tempfile.mkdtemp(prefix="run-", dir=self.root))
        program = Program([self.executable, *arguments], self.environment(environment),
                          self.files, log_dir)
        self.stack.callback(program.kill)
        return program

    def main_window(self, program):
        return self.server.wait_window(MAIN_TITLE, program)


def folder_contents(folder):
    """Every file below the folder, by relative path, with its bytes."""
    return {str(path.relative_to(folder)): path.read_bytes() if path.is_file() else None
            for path in sorted(Path(folder).rglob("*"))}
