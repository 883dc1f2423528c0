"""Pictures of the program for the team, taken on a 96 dpi X server of its own.

Usage: screenshot.py PATH-TO-PAR2OMB [FOLDER]
Writes FOLDER/par2omb-window.png (the main window) and FOLDER/par2omb-dialog.png (with the
dialog "Stara baza" open); FOLDER is /tmp unless given."""

import sys
from pathlib import Path

from Xlib import X

from entry_harness import BUTTON_CENTRE, Deadline, Session

MARGIN = 16


def around(server, *windows):
    """The rectangle holding the windows with a margin, kept on the screen."""
    rectangles = [server.outer_rectangle(window) for window in windows]
    left = max(0, min(x for x, _, _, _ in rectangles) - MARGIN)
    top = max(0, min(y for _, y, _, _ in rectangles) - MARGIN)
    screen = server.x.screen()
    right = min(screen.width_in_pixels, max(x + w for x, _, w, _ in rectangles) + MARGIN)
    bottom = min(screen.height_in_pixels, max(y + h for _, y, _, h in rectangles) + MARGIN)
    return left, top, right - left, bottom - top


def wait_painted(server, window):
    # A window not yet painted is one plain colour.
    x, y, width, height = server.outer_rectangle(window)
    deadline = Deadline()
    while len(set(server.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data)) <= 4:
        server.pump(0.05)
        if deadline.left() == 0:
            raise TimeoutError("the window was not painted in time")


def main(executable, folder):
    with Session(executable, dpi=96) as session:
        server = session.server
        program = session.start()
        window = session.main_window(program)
        wait_painted(server, window)
        server.save_png(folder / "par2omb-window.png", *around(server, window))

        server.click(window, *BUTTON_CENTRE)
        dialog = server.wait_window("Stara baza", program)
        wait_painted(server, dialog)
        server.save_png(folder / "par2omb-dialog.png", *around(server, window, dialog))

        server.focus(dialog)
        server.xdotool("key", "Escape")
        server.wait_gone(dialog, program)
        server.close_window(window)
        return program.wait()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], Path(sys.argv[2] if len(sys.argv) > 2 else "/tmp")))
