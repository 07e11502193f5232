"""The editor driven by keyboard alone, as a user at a desktop drives it: the
real program under a window manager (openbox), keys pressed through the X
server (xdotool, XTest), and only what a user would see read back: the
windows that open, the pixels of the window, and the saved show as
`rv860ze-tool dump` prints it. Keys sent as toolkit events never pass through
GTK's menus, mnemonics and focus, which is where keyboard faults live. The
test runs on an X server of its own, so that its window manager reaches no
other test's windows."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import (OPEN_MENU, SCREEN, TITLE, WINDOW_MANAGER, active_window, key, run, run_on_own_display, shown_windows,
                     type_text, wait_for)

EDITOR = None
TOOL = None
EMULATOR = None







class Screen:
    """The root window's pixels, read through the X server."""

    def __init__(self):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             capture_output=True, timeout=30, check=True).stdout
        self.pixels = raw
        self.width = SCREEN[0]

    def region(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            rows.append(self.pixels[start:start + width * 3])
        return b"".join(rows)

    def pixel(self, x, y):
        start = (y * self.width + x) * 3
        return tuple(self.pixels[start:start + 3])


class KeyboardTest(unittest.TestCase):
    def setUp(self):
        # The file dialogs complete a typed path against each folder on it as
        # it is typed; in a crowded /tmp that takes long enough on a busy
        # machine for keys to be lost, so the test's files live in a folder of
        # their own beside the test.
        base = os.path.join(os.getcwd(), "keyboard-files")
        os.makedirs(base, exist_ok=True)
        self.dir = tempfile.TemporaryDirectory(dir=base)
        self.addCleanup(self.dir.cleanup)
        self.environment = dict(os.environ, HOME=self.dir.name,
                                XDG_CONFIG_HOME=os.path.join(self.dir.name, "config"),
                                GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
        self.environment.update(self.controller())
        self.manager = subprocess.Popen(WINDOW_MANAGER, env=self.environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.manager)
        self.assertTrue(wait_for(lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout), "openbox did not start")
        self.editor = subprocess.Popen([EDITOR], env=self.environment, cwd=self.dir.name,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, self.editor)
        found = run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE)
        self.window = found.stdout.split()[0]
        # The window manager gives the new window the focus, as a desktop does.
        self.assertTrue(wait_for(lambda: run("xdotool", "getactivewindow").stdout.strip()
                                 == self.window), "the editor never got the focus")
        time.sleep(0.5)

    def controller(self):
        """Variables that put a controller on the editor's USB bus; none here."""
        return {}

    @staticmethod
    def stop(process):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)

    # What a user sees.
    def expect_window(self, name, seconds=10.0):
        self.assertTrue(wait_for(lambda: name in shown_windows(), seconds),
                        "no %r window; shown: %s" % (name, sorted(shown_windows())))
        # A dialog takes keys once the manager has made it the active window,
        # which on a busy machine comes a while after it is shown; an open
        # menu grabs the keyboard without becoming one.
        if name != OPEN_MENU:
            self.assertTrue(wait_for(lambda: active_window() == name, seconds),
                            "%r is shown but not active (%r is)" % (name, active_window()))

    def expect_no_window(self, name, seconds=5.0):
        self.assertTrue(wait_for(lambda: name not in shown_windows(), seconds),
                        "%r is still shown" % name)

    def expect_only_the_editor(self):
        time.sleep(0.3)
        self.assertEqual(shown_windows() - {"Openbox"}, {TITLE})

    def origin(self):
        """Where the editor's window (inside the manager's frame) starts."""
        info = run("xwininfo", "-id", self.window).stdout
        field = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        return (int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"]),
                int(field["Width"]), int(field["Height"]))

    def window_pixels(self):
        x, y, width, height = self.origin()
        return Screen().region(x, y, width, height)

    def settle(self):
        """Waits until two looks at the window agree."""
        def same():
            first = self.window_pixels()
            time.sleep(0.3)
            return first == self.window_pixels()
        wait_for(same, 5)

    # The show as saved.
    def save_as(self, path):
        """File > Save by keyboard: an untitled show asks for its name."""
        key("ctrl+s")
        self.expect_window("Save file")
        time.sleep(0.5)
        key("ctrl+a")
        type_text(path)
        key("Return")
        self.expect_no_window("Save file")
        self.assertTrue(wait_for(lambda: os.path.exists(path)), "nothing was saved")
        time.sleep(0.3)

    def dump(self, path):
        return json.loads(run(TOOL, "dump", path, check=True).stdout)

    def steps(self, path, cuelist=0):
        """The cuelist's steps; a cuelist saved empty holds one placeholder."""
        steps = self.dump(path)["cuelists"][cuelist]
        placeholder = {"fade": 0, "duration": "-", "levels": [0] * 512}
        return [] if steps == [placeholder] else steps

    def record(self):
        """r, then Enter in Store Step: the Editor pane's levels become a step."""
        key("r")
        self.expect_window("Store Step")
        time.sleep(0.3)
        key("Return")
        self.expect_no_window("Store Step")

    # Alt and a menu's letter open it; the next letter is the menu's, not a
    # one-key command: Alt+F, S saves, and the typed channels stay as they were.
    def test_alt_f_then_s_saves_and_leaves_the_typed_channels_alone(self):
        key("1", "t", "3")
        key("alt+f")
        key("s")
        self.expect_window("Save file")
        self.assertNotIn("Settings", shown_windows())
        key("Escape")
        self.expect_no_window("Save file")
        self.record()
        show = os.path.join(self.dir.name, "levels.rvz")
        self.save_as(show)
        steps = self.steps(show)
        self.assertEqual(len(steps), 1)
        self.assertEqual(steps[0]["levels"][:4], [0, 0, 0, 0])

    # Each menu of the bar opens by Alt and its letter, and one of its items
    # is chosen by its underlined letter.
    def test_every_menu_opens_by_its_letter_and_chooses_an_item_by_its_letter(self):
        dialogs = [
            ("alt+f", "o", "Load file"),
            ("alt+d", "s", "Settings"),
            ("alt+e", "b", "Fine Channel Assignment"),
            ("alt+p", "u", "OLA Universe"),
        ]
        for menu, item, title in dialogs:
            with self.subTest(menu=menu, item=item):
                key(menu)
                self.expect_window(OPEN_MENU)
                key(item)
                self.expect_window(title)
                key("Escape")
                self.expect_no_window(title)
                self.expect_only_the_editor()
        # About comes up as the toolkit's own about box.
        key("alt+h")
        self.expect_window(OPEN_MENU)
        key("a")
        self.assertTrue(wait_for(lambda: any(name.startswith("About")
                                             for name in shown_windows())), shown_windows())
        key("Escape")
        self.expect_only_the_editor()
        # View Mode and View change the window itself.
        for menu, item in (("alt+v", "f"), ("alt+w", "t")):
            with self.subTest(menu=menu, item=item):
                self.settle()
                before = self.window_pixels()
                key(menu)
                self.expect_window(OPEN_MENU)
                key(item)
                self.expect_no_window(OPEN_MENU)
                self.settle()
                self.assertNotEqual(self.window_pixels(), before, "nothing changed")

    # F10 opens the File menu with no item selected: its letters still choose
    # its items, and Escape closes it, with no one-key command run.
    def test_an_open_menu_keeps_its_letters_and_escape(self):
        key("F10")
        self.expect_window(OPEN_MENU)
        key("a")  # Save As, not Add Step
        self.expect_window("Save file")
        self.assertNotIn("Store Step", shown_windows())
        key("Escape")
        self.expect_no_window("Save file")
        # A menu opened by a click, closed by Escape before any arrow key.
        x, y, _, _ = self.origin()
        run("xdotool", "mousemove", str(x + 18), str(y + 12), check=True)
        time.sleep(0.2)
        run("xdotool", "click", "1", check=True)
        self.expect_window(OPEN_MENU)
        key("Escape")
        self.expect_no_window(OPEN_MENU)
        # Edit's Cut is t, and t does not type "thru" while the menu is open.
        run("xdotool", "mousemove", str(x + 400), str(y + 500), check=True)
        key("1")
        key("alt+e")
        self.expect_window(OPEN_MENU)
        key("t")
        self.expect_no_window(OPEN_MENU)
        key("f")  # channel 1 full, as typed after the menu
        self.record()
        show = os.path.join(self.dir.name, "cut.rvz")
        self.save_as(show)
        self.assertEqual(self.steps(show)[0]["levels"][:3], [255, 0, 0])

    # With no menu open the one-key commands and the keypad language work.
    def test_one_key_commands_and_the_keypad_language(self):
        for command, title in (("r", "Store Step"), ("a", "Store Step"), ("s", "Settings")):
            with self.subTest(key=command):
                key(command)
                self.expect_window(title)
                key("Escape")
                self.expect_no_window(title)
        # 1 t 3 f: channels 1 to 3 full; 5 @ 5 Enter: channel 5 at 50 %;
        # 7 + 9 ' 1 0 0 Enter: channels 7 and 9 full; BackSpace takes a key back.
        key("1", "t", "3", "f")
        key("5", "at", "5", "Return")
        key("7", "plus", "9", "apostrophe", "1", "0", "0", "Return")
        key("8", "BackSpace")
        self.record()
        show = os.path.join(self.dir.name, "keypad.rvz")
        self.save_as(show)
        levels = self.steps(show)[0]["levels"]
        self.assertEqual(levels[:10], [255, 255, 255, 0, 127, 0, 255, 0, 255, 0])

    # Ctrl+Page Down and Ctrl+Tab turn the cuelist pages; the page's cuelist
    # is the one a step is recorded into.
    def test_page_keys_choose_the_cuelist_a_step_goes_into(self):
        key("1", "f")
        key("ctrl+Next")
        self.record()  # Button 2
        key("ctrl+Tab")
        key("ctrl+Tab")
        self.record()  # Button 4
        key("ctrl+shift+Tab")
        key("ctrl+Prior")
        key("ctrl+Prior")
        self.record()  # Button 1, after Button 3 and Button 2
        show = os.path.join(self.dir.name, "pages.rvz")
        self.save_as(show)
        counts = [len(self.steps(show, i)) for i in range(5)]
        self.assertEqual(counts, [1, 1, 0, 1, 0])

    # A view mode with new pages makes their lists while the window waits
    # for keys: page keys pressed at once, faster than a user types, still
    # each turn one page, and the page reached takes the step recorded.
    def test_quick_page_keys_over_the_pages_a_view_mode_brought(self):
        key("1", "f")
        key("alt+v")
        self.expect_window(OPEN_MENU)
        run("xdotool", "key", "--delay", "5", "g", *["ctrl+Next"] * 4, "ctrl+Prior",
            *["ctrl+Next"] * 6, check=True)
        self.expect_no_window(OPEN_MENU)
        for _ in range(3):
            key("ctrl+Next")
            time.sleep(0.1)
            key("ctrl+Prior")
        self.record()  # Memory 10
        show = os.path.join(self.dir.name, "quick.rvz")
        self.save_as(show)
        counts = [len(self.steps(show, i)) for i in range(12)]
        self.assertEqual(counts, [0] * 9 + [1, 0, 0])

    # The Timeline with the keyboard focus: Ctrl+plus and Ctrl+minus zoom,
    # Ctrl+0 fits the whole cuelist again, the arrows pan, and Alt+Right
    # chooses the next step, which loads its levels into the Editor pane.
    def test_timeline_keys(self):
        key("1", "f")
        self.record()  # step 1: channel 1 full
        key("c", "2", "f")
        key("a")
        self.expect_window("Store Step")
        key("Return")  # step 2: channel 2 full
        self.expect_no_window("Store Step")
        key("alt+w", "t")
        self.settle()
        self.click_into_the_timeline()
        fitted = self.timeline_pixels()
        key("ctrl+plus")
        self.assertNotEqual(self.timeline_pixels(), fitted, "Ctrl+plus did not zoom")
        key("Right")
        panned = self.timeline_pixels()
        key("Left")
        self.assertNotEqual(self.timeline_pixels(), panned, "Left did not pan")
        key("ctrl+0")
        self.assertEqual(self.timeline_pixels(), fitted, "Ctrl+0 did not fit the cuelist")
        key("ctrl+minus")
        self.assertNotEqual(self.timeline_pixels(), fitted, "Ctrl+minus did not zoom")
        key("ctrl+0")
        # From step 1 to step 2: its levels go into the Editor pane, which a
        # new step then stores.
        key("alt+Left", "alt+Left", "alt+Right")
        key("a")
        self.expect_window("Store Step")
        key("Return")
        self.expect_no_window("Store Step")
        show = os.path.join(self.dir.name, "timeline.rvz")
        self.save_as(show)
        steps = self.steps(show)
        self.assertEqual(len(steps), 3)
        self.assertEqual(steps[2]["levels"][:3], [0, 255, 0])

    def timeline_pixels(self):
        time.sleep(0.3)
        x, y, width, height = self.timeline
        return Screen().region(x, y, width, height)

    def click_into_the_timeline(self):
        """The Timeline's plot is the largest area of its own colour."""
        x, y, width, height = self.origin()
        screen = Screen()
        plot = (32, 32, 32)
        rows = [row for row in range(y, y + height, 4)
                if sum(screen.pixel(col, row) == plot
                       for col in range(x, x + width, 8)) > width // 32]
        self.assertTrue(rows, "the Timeline pane is not shown")
        top, bottom = rows[0], rows[-1]
        middle = (top + bottom) // 2
        cols = [col for col in range(x, x + width, 2) if screen.pixel(col, middle) == plot]
        left, right = cols[0], cols[-1]
        self.timeline = (left, top, right - left, bottom - top)
        # On the axis above the bands, where a click chooses no step.
        run("xdotool", "mousemove", str((left + right) // 2), str(top + 2), check=True)
        run("xdotool", "click", "1", check=True)
        time.sleep(0.3)


def preload_for(program):
    """umockdev's preload library, after the sanitizer's runtime when the
    program was built with one (the sanitizer insists on coming first)."""
    libraries = run("ldd", program).stdout.split()
    asan = [word for word in libraries if "/libasan.so" in word]
    return ":".join(asan + ["libumockdev-preload.so.0"])


class ControllerKeyboardTest(KeyboardTest):
    """The same, with an emulated controller on the editor's USB bus."""

    def controller(self):
        self.emulator = subprocess.Popen([EMULATOR], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, text=True)
        # Clients go before the emulator does: cleanups run last first.
        self.addCleanup(self.stop_emulator)
        first = self.emulator.stdout.readline().strip()
        self.assertTrue(first.startswith("UMOCKDEV_DIR="), first)
        return {"UMOCKDEV_DIR": first.split("=", 1)[1], "LD_PRELOAD": preload_for(EDITOR)}

    def stop_emulator(self):
        self.emulator.stdin.close()
        self.stop(self.emulator)

    def emulator_command(self, line):
        self.emulator.stdin.write(line + "\n")
        self.emulator.stdin.flush()
        return self.emulator.stdout.readline().strip()

    def answer(self, title):
        """A message box that came up, answered with Enter."""
        self.expect_window(title, 20)
        found = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % title)
        run("xdotool", "windowactivate", "--sync", found.stdout.split()[0])
        key("Return")
        self.expect_no_window(title)

    # File > Open, Device > Export, Device > Import, File > Save As, and
    # File > Export to SceneBank, each by its letters.
    def test_open_export_import_save_as_and_scenebank_by_keyboard(self):
        source = os.path.join(self.dir.name, "source.json")
        with open(source, "w") as out:
            first = [{"fade": 1000, "duration": 3000, "levels": [255] * 4 + [0] * 508}]
            json.dump({"cuelists": [first] + [[]] * 29}, out)
        show = os.path.join(self.dir.name, "source.rvz")
        run(TOOL, "build", source, "-o", show, check=True)
        # The editor connects and exchanges DMX with the controller.
        self.assertTrue(wait_for(lambda: int(self.emulator_command("count 0x300").split()[-1]) > 0,
                                 15), "the editor never connected")

        key("alt+f", "o")
        self.expect_window("Load file")
        time.sleep(0.5)
        key("ctrl+l")
        type_text(show)
        key("Return")
        self.expect_no_window("Load file")
        self.assertTrue(wait_for(lambda: "source" in run("xdotool", "getwindowname",
                                                          self.window).stdout))

        key("alt+d", "e")  # Export
        self.answer("Export OK")
        memory = os.path.join(self.dir.name, "memory.rvz")
        self.assertEqual(self.emulator_command("save " + memory), "ok")
        with open(memory, "rb") as written, open(show, "rb") as original:
            self.assertEqual(written.read(), original.read())

        key("alt+d", "i")  # Import
        self.answer("Import OK")

        copy = os.path.join(self.dir.name, "copy.rvz")
        key("alt+f", "a")  # Save As
        self.expect_window("Save file")
        time.sleep(0.5)
        key("ctrl+a")
        type_text(copy)
        key("Return")
        self.assertTrue(wait_for(lambda: os.path.exists(copy)), "Save As wrote nothing")
        time.sleep(0.3)
        self.assertEqual(self.dump(copy), self.dump(show))

        recording = os.path.join(self.dir.name, "SHOW_01_.S01")
        key("alt+f", "e")  # Export to SceneBank
        self.expect_window("Export file")
        time.sleep(0.5)
        key("ctrl+a")
        type_text(recording)
        key("Return")
        self.assertTrue(wait_for(lambda: os.path.exists(recording)
                                 and os.path.getsize(recording) > 420, 20),
                        "no SceneBank recording")

    # The flows without a controller ran in the class above.
    test_alt_f_then_s_saves_and_leaves_the_typed_channels_alone = None
    test_every_menu_opens_by_its_letter_and_chooses_an_item_by_its_letter = None
    test_an_open_menu_keeps_its_letters_and_escape = None
    test_one_key_commands_and_the_keypad_language = None
    test_page_keys_choose_the_cuelist_a_step_goes_into = None
    test_timeline_keys = None


def main():
    global EDITOR, TOOL, EMULATOR
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--emulator", required=True)
    args, rest = parser.parse_known_args()
    EDITOR, TOOL, EMULATOR = args.editor, args.tool, args.emulator
    run_on_own_display(__file__, sys.argv[1:])
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
