"""What a Debian user's shell and man find of rv860ze-tool: the manual pages
render without a warning and say what --help says, and the bash completion
offers the commands, options, cuelist numbers and show files."""

import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = MAN_DIR = COMPLETION = None


class ManualPageTest(unittest.TestCase):
    def render(self, page):
        result = subprocess.run(["man", "--warnings", "-l", os.path.join(MAN_DIR, page + ".1.gz")],
                                capture_output=True, text=True,
                                env={**os.environ, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": "",
                                     "LC_ALL": "C.UTF-8"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        return re.sub(r".\x08", "", result.stdout)

    def test_pages_render_without_warnings_and_have_every_section(self):
        for page in ("rv860ze-tool", "rv860ze-editor"):
            with self.subTest(page=page):
                text = self.render(page)
                for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES",
                                "EXAMPLES", "SEE ALSO"):
                    self.assertRegex(text, r"(?m)^%s$" % section)

    def test_the_tool_page_names_every_command_and_option_of_the_help(self):
        words = " ".join(self.render("rv860ze-tool").split())
        help_text = subprocess.run([TOOL, "--help"], capture_output=True, text=True).stdout
        commands = re.findall(r"(?m)^  (\w+) ", help_text.split("Commands:")[1].split("Options:")[0])
        self.assertEqual(len(commands), 11, commands)
        for command in commands:
            command_help = subprocess.run([TOOL, command, "--help"], capture_output=True,
                                          text=True).stdout
            synopsis = command_help.splitlines()[0].replace("usage: ", "")
            self.assertIn(synopsis, words)
            for option in re.findall(r"(?m)^  (-[^ ]+(?: [A-Z][A-Za-z]*)?)  ", command_help):
                self.assertIn(option, words)
            example = command_help.split("Example")[1].splitlines()[1].strip()
            self.assertIn(example, words)

    def test_pages_are_compressed_as_debian_installs_them(self):
        for page in ("rv860ze-tool", "rv860ze-editor"):
            with open(os.path.join(MAN_DIR, page + ".1.gz"), "rb") as f:
                data = f.read()
            self.assertEqual(data[:2], b"\x1f\x8b")
            self.assertEqual(data[4:8], b"\0\0\0\0", "a timestamp in the gzip header")
            self.assertTrue(gzip.decompress(data).startswith(b".TH "))


class BashCompletionTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        for name in ("club.rvz", "club.json", "notes.txt", "cuelist.svg", "cuelist.png"):
            open(os.path.join(self.dir.name, name), "w").close()
        os.mkdir(os.path.join(self.dir.name, "shows"))

    def complete(self, line):
        """What the completion function offers for line, completed at its end."""
        script = ('source "$1"; read -ra COMP_WORDS <<< "$2"; '
                  '[[ "$2" == *" " ]] && COMP_WORDS+=(""); '
                  'COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )); COMP_LINE="$2"; COMP_POINT=${#2}; '
                  '_rv860ze_tool rv860ze-tool; printf "%s\\n" "${COMPREPLY[@]}"')
        result = subprocess.run(["bash", "--norc", "-c", script, "bash", COMPLETION, line],
                                capture_output=True, text=True, cwd=self.dir.name)
        self.assertEqual(result.returncode, 0, result.stderr)
        return sorted(filter(None, result.stdout.splitlines()))

    def test_cases(self):
        cases = [
            ("rv860ze-tool ", ["--help", "--version", "build", "capture", "device", "dump",
                               "fixture", "info", "play", "plot", "recover", "scenebank",
                               "sheet"]),
            ("rv860ze-tool sheet club.rvz --paper ", ["a4", "letter"]),
            ("rv860ze-tool capture club.json --f", ["--fade"]),
            ("rv860ze-tool sc", ["scenebank"]),
            ("rv860ze-tool info ", ["club.json", "club.rvz", "shows"]),
            ("rv860ze-tool build ", ["club.json", "shows"]),
            ("rv860ze-tool build club.json -o ", ["club.rvz", "shows"]),
            ("rv860ze-tool plot club.rvz -o ", ["cuelist.png", "cuelist.svg", "shows"]),
            ("rv860ze-tool play club.rvz --cuelist ", [str(n) for n in sorted(range(1, 31), key=str)]),
            ("rv860ze-tool scenebank club.rvz --cuelist 2", ["2", "20", "21", "22", "23", "24",
                                                             "25", "26", "27", "28", "29"]),
            ("rv860ze-tool play club.rvz --", ["--cuelist", "--from", "--help", "--loop",
                                               "--universe"]),
            ("rv860ze-tool device ", ["export", "import", "info"]),
            ("rv860ze-tool device export ", ["club.json", "club.rvz", "shows"]),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(self.complete(line), sorted(expected))

    def test_other_shells_read_their_completion(self):
        folder = os.path.dirname(COMPLETION)
        for shell, name in (("zsh", "_rv860ze-tool"), ("fish", "rv860ze-tool.fish")):
            if not shutil.which(shell):
                self.skipTest(shell + " is not installed")
            with self.subTest(shell=shell):
                result = subprocess.run([shell, "-n", os.path.join(folder, name)],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--man-dir", required=True)
    parser.add_argument("--completion", required=True)
    args, rest = parser.parse_known_args()
    TOOL, MAN_DIR, COMPLETION = map(os.path.abspath, (args.tool, args.man_dir, args.completion))
    unittest.main(argv=[sys.argv[0], *rest])
