"""The real executable: its start, its close, and a start that fails.

Usage: test_entry.py PATH-TO-PAR2OMB [unittest arguments, e.g. EntryTest.test_no_display]"""

import re
import sys
import unittest

from entry_harness import BUTTON_CENTRE, Session, folder_contents

PROGRAM = None

# What the start-up error box says when the encrypting engine is shadowed by a plain one.
NO_DATABASE_LAYER = re.compile(
    rb"Exception Exception in module par2omb at [0-9A-F]{8}\.\r\n"
    rb"Error creating object\.  Please verify that the Microsoft Data Access Components 2\.1 "
    rb"\(or later\) have been properly installed\.\r\n")


class EntryTest(unittest.TestCase):
    def session(self, **options):
        session = self.enterContext(Session(PROGRAM, **options))
        (session.files / "old.dtb").write_bytes(b"not touched\0" * 64)
        (session.files / "notes").mkdir()
        (session.files / "notes" / "readme.txt").write_text("left as it is\n")
        return session

    def assert_closes_with_0_writing_nothing(self, *arguments):
        session = self.session()
        before = folder_contents(session.files)
        program = session.start(*arguments)
        session.server.close_window(session.main_window(program))
        self.assertEqual(program.wait(), 0, program.output())
        self.assertEqual(folder_contents(session.files), before)

    def test_close_before_conversion(self):
        self.assert_closes_with_0_writing_nothing()

    def test_arguments_change_nothing(self):
        # The second set names a file that exists and one that does not, as paths would be.
        for arguments in (("--foo", "bar.dtb"), ("old.dtb", "new.dtb")):
            with self.subTest(arguments=arguments):
                self.assert_closes_with_0_writing_nothing(*arguments)

    def test_toolkit_options_change_nothing(self):
        session = self.session()
        places = []
        for arguments in ((), ("-qwindowtitle", "Foo", "-qwindowgeometry", "500x300+600+400",
                               "-reverse", "-style", "windows", "-platform", "nosuch")):
            program = session.start(*arguments)
            # Found by its own caption, and only by it.
            window = session.main_window(program)
            places.append(session.server.outer_rectangle(window))
            session.server.close_window(window)
            self.assertEqual(program.wait(), 0, program.output())
        self.assertEqual(places[1], places[0])

    def test_close_after_failed_conversion(self):
        session = self.session()
        server = session.server
        before = folder_contents(session.files)
        program = session.start()
        window = session.main_window(program)

        server.click(window, *BUTTON_CENTRE)
        server.type_line(server.wait_window("Stara baza", program),
                         str(session.files / "missing" / "old.dtb"))
        new_path = session.files / "new.dtb"
        server.type_line(server.wait_window("Nova baza", program), str(new_path))
        # The application title: the executable's name, its first character as it is.
        box = server.wait_window("par2omb", program)
        server.press_return(box)
        server.wait_gone(box, program)

        server.close_window(window)
        self.assertEqual(program.wait(), 0, program.output())
        self.assertFalse(new_path.exists(), "the failed run wrote the new file")
        self.assertEqual(folder_contents(session.files), before)

    def test_window_cannot_be_created(self):
        session = self.session()
        server = session.server
        # The plain engine's symbols come first: the database layer must refuse to start.
        program = session.start(LD_PRELOAD="libsqlite3.so.0")
        server.press_return(server.wait_window("Application Error", program))
        self.assertEqual(program.wait(), 1, program.output())
        self.assertIsNotNone(NO_DATABASE_LAYER.fullmatch(program.stderr()), program.output())
        server.pump(0)
        self.assertEqual(server.mapped, ["Application Error"])

    def test_no_display(self):
        session = self.session(with_display=False)
        program = session.start()
        self.assertEqual(program.wait(), 1, program.output())
        self.assertIn(b"no display", program.stderr().lower(), program.output())


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
