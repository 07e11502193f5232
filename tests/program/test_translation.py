"""The editor in the language the desktop asks for: started with LANGUAGE set,
as a German or French user's session starts it, its menus are reached by the
translated menus' own letters and its dialogs carry translated titles. The
letters are pressed through the X server under a real window manager
(openbox), so that GTK's own mnemonics decide what opens. The test runs on an
X server of its own, so that its window manager reaches no other test's
windows."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import (OPEN_MENU, TITLE, WINDOW_MANAGER, key, run, run_on_own_display, shown_windows,
                     wait_for)

EDITOR = None

# The language, the window's title in it, the keys of Device > Settings and
# the dialog's title.
LANGUAGES = [
    ("de", "RV860ze-Editor von Tarvo lighting", ("alt+g", "e"), "Einstellungen"),
    ("fr", "Éditeur RV860ze par Tarvo lighting", ("alt+p", "p"), "Paramètres"),
]






class TranslationTest(unittest.TestCase):
    def start_editor(self, language, title):
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith("LC_")}
        # C.UTF-8 is the one UTF-8 locale every Debian system has; the
        # language comes from LANGUAGE alone, as a desktop session sets it.
        environment.update(HOME=home.name, XDG_CONFIG_HOME=os.path.join(home.name, "config"),
                           GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1",
                           LANG="C.UTF-8", LANGUAGE=language)
        manager = subprocess.Popen(WINDOW_MANAGER, env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, manager)
        self.assertTrue(wait_for(lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout), "openbox did not start")
        editor = subprocess.Popen([EDITOR], env=environment, cwd=home.name,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, editor)
        window = run("xdotool", "search", "--sync", "--onlyvisible", "--name", title).stdout.split()[0]
        self.assertTrue(wait_for(lambda: run("xdotool", "getactivewindow").stdout.strip() == window),
                        "the editor never got the focus")
        time.sleep(0.5)

    @staticmethod
    def stop(process):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(10)

    def expect_window(self, name):
        self.assertTrue(wait_for(lambda: name in shown_windows()),
                        "no window %r among %r" % (name, shown_windows()))

    # The menu opens by the translated menu's letter and the item by the
    # translated item's; the dialog it opens has the translated title.
    def test_settings_open_by_the_translated_letters_under_a_translated_title(self):
        for language, window, keys, title in LANGUAGES:
            with self.subTest(language=language):
                self.start_editor(language, window)
                self.assertNotIn(TITLE, shown_windows())
                key(keys[0])
                self.expect_window(OPEN_MENU)
                key(keys[1])
                self.expect_window(title)
                self.assertNotIn("Settings", shown_windows())
                key("Escape")
                self.doCleanups()


def main():
    global EDITOR
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True)
    args, rest = parser.parse_known_args()
    EDITOR = args.editor
    run_on_own_display(__file__, sys.argv[1:])
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
