"""rv860ze-tool in the user's language: help and messages follow LANGUAGE,
while what scripts read (dump, info, the version) stays byte for byte the
same in every language."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = None


def new_document():
    return {"cuelists": [[{"fade": 1000, "duration": 2000, "levels": [128] * 512}]]
            + [[] for _ in range(29)]}


class ToolLanguageTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        return self.path(name)

    def run_tool(self, language, *args):
        # gettext ignores LANGUAGE in the C locale, as every program does.
        env = {key: value for key, value in os.environ.items()
               if key not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
        env["LANG"] = "C.UTF-8"
        if language:
            env["LANGUAGE"] = language
        return subprocess.run([TOOL, *args], capture_output=True, env=env)

    def test_help_follows_the_language_and_keeps_the_command_lines(self):
        english = self.run_tool(None, "--help").stdout.decode()
        cases = [
            ("de", ["Aufruf: rv860ze-tool COMMAND", "Befehle:", "Rückgabewert:", "Cueliste"]),
            ("fr", ["usage : rv860ze-tool COMMAND", "Commandes :", "Code de sortie :",
                    "liste de cues"]),
            # A language without a catalogue is English; LANGUAGE is a list, tried in turn.
            ("it", english.splitlines()[:1]),
            ("en_GB:de", ["Aufruf: rv860ze-tool COMMAND", "Befehle:"]),
        ]
        for language, words in cases:
            with self.subTest(language=language):
                result = self.run_tool(language, "--help")
                self.assertEqual(result.returncode, 0)
                text = result.stdout.decode()
                for word in words:
                    self.assertIn(word, text)
                # Synopses and examples are what the user types: never translated.
                typed = [line for line in english.splitlines()
                         if line.startswith("  ") and line[2:3].isalpha()]
                self.assertGreater(len(typed), 20)
                for line in typed:
                    self.assertIn(line, text.splitlines())
                self.assertLessEqual(max(len(line) for line in text.splitlines()), 79)

        result = self.run_tool("de", "plot", "--help")
        self.assertIn("Optionen:", result.stdout.decode())
        self.assertIn("Beispiel:", result.stdout.decode())

    def test_messages_follow_the_language(self):
        empty = self.write("empty.rvz", b"")
        utf16 = self.write("utf16.json", "{}".encode("utf-16"))
        overflow = self.write("overflow.json",
                              '{"cuelists": [[{"fade": 1e400, "duration": 0, "levels": []}]]}')
        short = self.write("short.json", json.dumps(
            {"cuelists": [[{"fade": 1000, "duration": 2000, "levels": [1, 2]}]]
             + [[] for _ in range(29)]}))
        image = self.write("show.rvz", bytes(65536))
        cases = [
            (["scenebank", image, "--cuelist", "31", "-o", self.path("out")], 2,
             "rv860ze-tool: --cuelist erwartet eine Zahl von 1 bis 30\n"
             "Weitere Informationen mit 'rv860ze-tool --help'.\n"),
            (["frobnicate"], 2, "rv860ze-tool: unbekannter Befehl 'frobnicate'\n"
                                "Weitere Informationen mit 'rv860ze-tool --help'.\n"),
            (["info", empty], 1, "rv860ze-tool: '%s' ist leer: keine Show\n" % empty),
            (["dump", utf16], 1,
             "rv860ze-tool: '%s' ist UTF-16-Text: eine JSON-Show ist UTF-8\n" % utf16),
            (["build", image, "-o", self.path("out.rvz")], 1,
             "rv860ze-tool: '%s' ist eine Einstellungsdatei, keine Show in JSON\n" % image),
            # The core's place words are translated; the JSON library's reason is not.
            (["dump", overflow], 1,
             "rv860ze-tool: '%s' ist kein gültiges JSON: Cueliste 1, Schritt 1, Überblendung "
             "(cuelists[0][0].fade), Zeile 1, Spalte 29: number overflow parsing '1e400'\n"
             % overflow),
            (["dump", short], 1,
             "rv860ze-tool: '%s' ist keine Show: Cueliste 1, Schritt 1 (cuelists[0][0].levels): "
             "512 Einträge erwartet, 2 erhalten\n" % short),
        ]
        for args, status, message in cases:
            with self.subTest(args=args[0]):
                result = self.run_tool("de", *args)
                self.assertEqual(result.returncode, status)
                self.assertEqual(result.stderr.decode(), message)
                self.assertEqual(result.stdout, b"")

        # A key made to look like many nested messages is printed as it came, at once.
        hostile = self.write("hostile.json", json.dumps({"a: (b): " * 20000: 1}))
        result = self.run_tool("de", "dump", hostile)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode().count("\n"), 1)
        self.assertIn("unknown key", result.stderr.decode())
        colon = self.write("colon.json", json.dumps({"x: ": 1}))
        self.assertEqual(self.run_tool("de", "dump", colon).stderr.decode(),
                         "rv860ze-tool: '%s' ist keine Show: x: : unbekannter Schlüssel\n" % colon)

        # The system's reason comes from the C library, in its language if it has one.
        result = self.run_tool("fr", "info", self.path("missing.rvz"))
        self.assertEqual(result.returncode, 1)
        self.assertRegex(result.stderr.decode(),
                         r"^rv860ze-tool: impossible de lire '.*missing\.rvz' : .+\n$")

    def test_what_scripts_read_is_the_same_in_every_language(self):
        document = self.write("show.json", json.dumps(new_document()))
        image = self.path("show.rvz")
        self.assertEqual(self.run_tool(None, "build", document, "-o", image).returncode, 0)
        for args in (["dump", image], ["dump", document], ["info", image], ["info", document]):
            with self.subTest(args=args[0]):
                english = self.run_tool(None, *args)
                self.assertEqual(english.returncode, 0)
                for language in ("de", "fr"):
                    self.assertEqual(self.run_tool(language, *args).stdout, english.stdout)
        self.assertIn(b"  cuelist 1: 1 step\n", self.run_tool("de", "info", image).stdout)
        # The version's number; the licence below it is a sentence, and translated.
        version = self.run_tool("de", "--version").stdout.decode().splitlines()
        self.assertEqual(version[0], self.run_tool(None, "--version").stdout.decode().splitlines()[0])
        self.assertEqual(version[2], "Lizenziert unter der Apache License, Version 2.0.")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    unittest.main(argv=[sys.argv[0], *rest])
