"""rv860ze-tool with a show's labels: fixture definitions, the labels file
beside a settings file, and the cue sheet as a PDF read back as text."""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

TOOL = None
OFL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ofl")


def step(fade=1000, duration=2000, levels=None):
    return {"fade": fade, "duration": duration, "levels": levels or [0] * 512}


def labelled_document():
    document = {"cuelists": [[] for _ in range(30)]}
    levels = [0] * 512
    levels[0], levels[2], levels[103] = 255, 128, 51  # Red, Blue, the spot's dimmer
    document["cuelists"][2] = [step(1500, 4000, levels), step(0, "STOP")]
    document["cuelists"][6] = [step(500, 2500)]
    document["labels"] = {
        "fixtures": [{"name": "Par 1", "start": 1, "type": "RGBW"},
                     {"name": "Spot L", "start": 100, "type": "Moving head"}],
        "cuelists": [{"cuelist": 3, "name": "Walk-in",
                      "notes": [{"step": 1, "note": "GO on the actor's exit"}]}],
    }
    return document


class LabelsToolTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def run_tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True)

    def write_json(self, name, document):
        with open(self.path(name), "w") as f:
            json.dump(document, f)
        return self.path(name)

    def test_fixture_lists_modes_and_prints_one_as_json(self):
        result = self.run_tool("fixture", os.path.join(OFL, "moving-head.json"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "Test Spot 250: 3 modes\n  Standard: 4 channels\n"
                                        "  Extended: 12 channels\n  Fine at the end: 5 channels\n")
        result = self.run_tool("fixture", os.path.join(OFL, "moving-head.json"), "--mode", "Extended")
        self.assertEqual(result.returncode, 0, result.stderr)
        mode = json.loads(result.stdout)
        self.assertEqual(list(mode), ["fixture", "mode", "channels"])
        self.assertEqual((mode["fixture"], mode["mode"]), ("Test Spot 250", "Extended"))
        self.assertEqual(mode["channels"][:2], [
            {"slot": 1, "key": "Pan", "name": "Pan", "resolution": 16},
            {"slot": 2, "key": "Pan fine", "name": "Pan fine", "fineOf": 1, "byte": 2}])
        self.assertEqual(mode["channels"][8], {"slot": 9, "key": None})
        self.assertIn('{"slot": 1, "key": "Pan", "name": "Pan", "resolution": 16}', result.stdout)

        result = self.run_tool("fixture", os.path.join(OFL, "switching.json"), "--mode", "Trigger last")
        self.assertEqual(json.loads(result.stdout)["channels"][0],
                         {"slot": 1, "key": "Effect", "name": "Effect program", "resolution": 8,
                          "switchedBy": 2})

    def test_fixture_refuses_bad_definitions_naming_the_key(self):
        definition = {"name": "Bad", "availableChannels": {"Dim": {"capability": {"type": "Intensity"}}},
                      "modes": [{"name": "One", "channels": ["Dim", "Strobe"]}]}
        cases = [
            (["fixture", self.write_json("bad.json", definition)], 1, "'Strobe'"),
            (["fixture", self.write_json("bad.json", definition), "--mode", "One"], 1, "'Strobe'"),
            (["fixture", os.path.join(OFL, "dimmer.json"), "--mode", "Nope"], 1, "'Nope'"),
            (["fixture", self.path("missing.json")], 1, "missing.json"),
            (["fixture", self.write_json("list.json", [1, 2])], 1, "definition"),
            (["fixture"], 2, "one definition"),
            (["fixture", os.path.join(OFL, "dimmer.json"), "--mode"], 2, "--mode"),
        ]
        with open(self.path("broken.json"), "w") as f:
            f.write('{"name": ')
        cases.append((["fixture", self.path("broken.json")], 1, "not valid JSON"))
        # Nesting as deep as a file can hold ends in a refusal, not a crash.
        with open(self.path("deep.json"), "w") as f:
            f.write('{"name": "x", "modes": [], "availableChannels": {"A": {"capability": %s%s}}}'
                    % ("[" * 200000, "]" * 200000))
        cases.append((["fixture", self.path("deep.json")], 1, "nested deeper"))
        for args, status, named in cases:
            with self.subTest(args=args[1:]):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(named, result.stderr)
                self.assertEqual(result.stdout, "")

    def test_build_writes_the_labels_beside_and_dump_and_info_show_them(self):
        document = labelled_document()
        result = self.run_tool("build", self.write_json("show.json", document), "-o", self.path("show.rvz"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("show.labels.json")) as f:
            self.assertEqual(json.load(f), document["labels"])

        dumped = json.loads(self.run_tool("dump", self.path("show.rvz")).stdout)
        self.assertEqual(list(dumped)[-1], "labels")
        self.assertEqual(dumped["labels"], document["labels"])

        info = self.run_tool("info", self.path("show.rvz")).stdout.splitlines()
        self.assertIn("  cuelist 3: 2 steps", info)
        self.assertEqual(info[-4:], ["  labels: 2 fixtures, 1 cuelist named, 1 step note",
                                     "  fixture 1: Par 1 (RGBW) at channels 1-4",
                                     "  fixture 2: Spot L (Moving head) at channels 100-107",
                                     "  cuelist 3 name: Walk-in"])

        # The settings file is the same without the labels, and then has none beside it.
        del document["labels"]
        with open(self.path("show.rvz"), "rb") as f:
            labelled = f.read()
        result = self.run_tool("build", self.write_json("show.json", document), "-o", self.path("show.rvz"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("show.rvz"), "rb") as f:
            self.assertEqual(f.read(), labelled)
        self.assertFalse(os.path.exists(self.path("show.labels.json")))
        self.assertNotIn("labels", json.loads(self.run_tool("dump", self.path("show.rvz")).stdout))

    def test_a_broken_labels_file_fails_with_its_name(self):
        self.run_tool("build", self.write_json("show.json", labelled_document()), "-o", self.path("show.rvz"))
        with open(self.path("show.labels.json"), "w") as f:
            f.write('{"fixtures": [{"name": "A", "start": 600, "type": "RGB"}]}')
        for command in ("dump", "info"):
            result = self.run_tool(command, self.path("show.rvz"))
            self.assertEqual(result.returncode, 1)
            self.assertIn("show.labels.json", result.stderr)
            self.assertIn("labels.fixtures[0].start", result.stderr)

    def sheet_text(self, show, *args):
        result = self.run_tool("sheet", show, "-o", self.path("sheet.pdf"), *args)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = subprocess.run(["pdftotext", "-layout", self.path("sheet.pdf"), "-"],
                              capture_output=True, text=True, check=True).stdout
        size = subprocess.run(["pdfinfo", self.path("sheet.pdf")], capture_output=True, text=True,
                              check=True).stdout
        return text, [line for line in size.splitlines() if line.startswith("Page size:")][0]

    def test_sheet_prints_names_notes_times_and_levels(self):
        document = labelled_document()
        self.run_tool("build", self.write_json("show.json", document), "-o", self.path("show.rvz"))
        for show in (self.path("show.json"), self.path("show.rvz")):
            with self.subTest(show=os.path.basename(show)):
                text, size = self.sheet_text(show)
                self.assertIn("595.28 x 841.89", size)
                lines = [" ".join(line.split()) for line in text.splitlines()]
                self.assertIn("Cuelist 3 · Walk-in", lines)
                self.assertIn("1 1.5s 4.0s 0s GO on the actor's exit", lines)
                self.assertIn("Par 1: Red 100%, Blue 50%; Spot L: Dimmer 20%", lines)
                self.assertIn("2 0s STOP 4.0s", lines)
                self.assertIn("Running time 4.0s", lines)
                self.assertIn("Cuelist 7", lines)
                self.assertIn("1 0.5s 2.5s 0s", lines)
                # Empty cuelists have no section.
                self.assertNotIn("Cuelist 1", lines)
        _, size = self.sheet_text(self.path("show.json"), "--paper", "letter")
        self.assertIn("612 x 792", size)

    def legend_swatches(self, show):
        out = self.path("plot.svg")
        result = self.run_tool("plot", show, "--cuelist", "3", "--channels", "1,3,100,200", "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out) as f:
            return [float(x) for x in re.findall(r'd="M ([0-9.]+) 7 L', f.read())]

    # The SVG draws text as glyphs, so the names show in where the legend's
    # swatches stand: each named entry makes room for its text.
    def test_plot_legend_makes_room_for_the_patched_channels_names(self):
        document = labelled_document()
        self.run_tool("build", self.write_json("show.json", document), "-o", self.path("show.rvz"))
        for show in (self.path("show.json"), self.path("show.rvz")):
            with self.subTest(show=os.path.basename(show)):
                swatches = self.legend_swatches(show)
                self.assertEqual(len(swatches), 4)
                gaps = [b - a for a, b in zip(swatches, swatches[1:])]
                # "1 Par 1 Red", "3 Par 1 Blue", "100 Spot L Pan", then the unpatched 200.
                self.assertTrue(all(gap > 56 for gap in gaps), gaps)
        del document["labels"]
        swatches = self.legend_swatches(self.write_json("bare.json", document))
        self.assertEqual(swatches, [44, 100, 156, 212])

    def test_sheet_errors_write_nothing(self):
        show = self.write_json("show.json", labelled_document())
        cases = [(["sheet", show], 2), (["sheet", show, "-o", self.path("x.pdf"), "--paper", "a3"], 2),
                 (["sheet", show, "--bogus", "-o", self.path("x.pdf")], 2),
                 (["sheet", self.path("missing.rvz"), "-o", self.path("x.pdf")], 1),
                 (["sheet", show, "-o", self.path("no/dir/x.pdf")], 1)]
        for args, status in cases:
            with self.subTest(args=args[1:]):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertTrue(result.stderr.startswith("rv860ze-tool: "))
        self.assertFalse(os.path.exists(self.path("x.pdf")))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    unittest.main(argv=[sys.argv[0], *rest])
