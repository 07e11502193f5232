"""rv860ze-tool capture against a real olad: the universe's next frame
becomes one step of the show file, in the file's own form, and nothing else
in the show changes; without a frame nothing is written."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from olad import Olad, Sender, isolate_network

TOOL = None
UNIVERSE = 6


def step(fade, duration, level):
    return {"fade": fade, "duration": duration, "levels": [level] * 512}


def ramp(start):
    return [(start + 5 * i) % 256 for i in range(512)]


FREE = step("-", "-", 255)
PLACEHOLDER = step(0, "-", 0)


def without_placeholders(document):
    """A settings file's show as the JSON form holds it: the empty cuelists
    the file keeps as a placeholder step are empty."""
    document["cuelists"] = [[] if steps == [PLACEHOLDER] else steps
                            for steps in document["cuelists"]]
    return document


class ToolCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        document = {"cuelists": [[] for _ in range(30)]}
        document["cuelists"][1] = [step(100, 200, 11), step(300, "STOP", 22), step(0, "OFF", 33)]
        document["cuelists"][4] = [step(700, 800, 44)]
        self.rvz = self.path("show.rvz")
        self.json = self.path("show.json")
        self.write_json(self.json, document)
        self.assertEqual(self.tool("build", self.json, "-o", self.rvz).returncode, 0)
        # The JSON form of the same show in full, as the editor writes it.
        self.write_json(self.json, without_placeholders(self.document(self.rvz)))

    def write_json(self, path, document):
        with open(path, "w") as f:
            json.dump(document, f)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)

    def capture(self, show, *args):
        return self.tool("capture", show, "--universe", str(UNIVERSE), *args)

    def document(self, show):
        """The show as a document: dump's for a settings file, the file's own
        for the JSON form."""
        if show.endswith(".json"):
            with open(show) as f:
                return json.load(f)
        dumped = self.tool("dump", show)
        self.assertEqual(dumped.returncode, 0, dumped.stderr)
        return json.loads(dumped.stdout)

    def new_show_document(self):
        empty = self.path("empty.json")
        with open(empty, "w") as f:
            f.write("{}")
        built = self.path("empty.rvz")
        self.assertEqual(self.tool("build", empty, "-o", built).returncode, 0)
        document = without_placeholders(self.document(built))
        os.remove(empty)
        os.remove(built)
        return document

    def contents(self):
        """Every file in the folder, with its bytes."""
        result = {}
        for name in sorted(os.listdir(self.dir.name)):
            with open(self.path(name), "rb") as f:
                result[name] = f.read()
        return result


class CaptureTest(ToolCase):
    @classmethod
    def setUpClass(cls):
        cls.olad = Olad()
        cls.olad.start()

    @classmethod
    def tearDownClass(cls):
        cls.olad.remove()

    def send(self, levels):
        sender = Sender(UNIVERSE, levels)
        self.addCleanup(sender.stop)

    def test_the_frame_replaces_one_step_and_every_other_step_stays(self):
        self.send(ramp(3))
        # Times given, or the step's own, or Record Step's for a free slot.
        cases = [
            (2, ["--fade", "1500", "--duration", "STOP"], 1500, "STOP"),
            (3, [], 0, "OFF"),
            (3, ["--duration", "0"], 0, 0),
            (4, [], 2000, 2000),
            (4, ["--fade", "OFF", "--duration", "6553200"], "OFF", 6553200),
        ]
        for show in (self.rvz, self.json):
            for number, times, fade, duration in cases:
                with self.subTest(show=os.path.basename(show), step=number, times=times):
                    expected = self.document(show)
                    steps = expected["cuelists"][1]
                    if number > len(steps):
                        steps.append(None)
                    steps[number - 1] = {"fade": fade, "duration": duration, "levels": ramp(3)}
                    captured = self.capture(show, "--cuelist", "2", "--step", str(number),
                                            *times)
                    self.assertEqual((captured.returncode, captured.stderr), (0, ""))
                    self.assertEqual(self.document(show), expected)

    def test_a_missing_show_is_made_from_the_new_defaults(self):
        self.send(ramp(9))
        captured = {"fade": 2000, "duration": 2000, "levels": ramp(9)}
        # The JSON form lists the free slot before the step.
        cases = [("new.rvz", 1, [captured]), ("new.json", 2, [FREE, captured])]
        for name, number, steps in cases:
            with self.subTest(show=name):
                result = self.capture(self.path(name), "--cuelist", "7", "--step", str(number))
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                expected = self.new_show_document()
                expected["cuelists"][6] = steps
                self.assertEqual(without_placeholders(self.document(self.path(name))), expected)

    def test_a_time_past_what_a_settings_file_holds_is_written_shortened_with_a_warning(self):
        self.send(ramp(4))
        result = self.capture(self.rvz, "--cuelist", "5", "--step", "1", "--fade", "2147483647")
        self.assertEqual(result.returncode, 0)
        self.assertIn("warning: a show file holds times up to 6553200 ms; cuelist 5 step 1",
                      result.stderr)
        self.assertEqual(self.document(self.rvz)["cuelists"][4],
                         [{"fade": 6553200, "duration": 800, "levels": ramp(4)}])

    def test_without_a_frame_it_fails_after_its_wait_and_writes_nothing(self):
        before = self.contents()
        for show in (self.rvz, self.path("missing.json")):
            with self.subTest(show=os.path.basename(show)):
                started = time.monotonic()
                result = self.capture(show, "--cuelist", "2", "--step", "1", "--wait", "1.5")
                took = time.monotonic() - started
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, "rv860ze-tool: no DMX came on OLA universe %d "
                                 "within 1.5 s\n" % UNIVERSE)
                self.assertGreaterEqual(took, 1.5)
                self.assertLess(took, 4.5)
                self.assertEqual(self.contents(), before)

    def test_what_a_settings_file_cannot_keep_is_refused_before_the_wait(self):
        before = self.contents()
        started = time.monotonic()
        # Step 4 would be the cuelist's first free slot, so step 5 would not be written.
        result = self.capture(self.rvz, "--cuelist", "2", "--step", "5", "--wait", "20")
        self.assertLess(time.monotonic() - started, 10)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cuelist 2: step 5 would not be written", result.stderr)
        self.assertIn("step 4", result.stderr)
        self.assertEqual(self.contents(), before)


class UsageTest(ToolCase):
    def test_wrong_command_lines_are_usage_errors_and_write_nothing(self):
        before = self.contents()
        show = self.rvz
        base = ["--universe", "1", "--cuelist", "2"]
        cases = [
            ([show, "--cuelist", "2", "--step", "1"], "--universe N"),
            ([show, *base], "--step S"),
            ([show, *base, "--step", "0"], "--step takes"),
            ([show, *base, "--step", "101"], "--step takes"),
            ([show, "--universe", "1", "--cuelist", "31", "--step", "1"], "--cuelist takes"),
            ([show, "--universe", "-1", "--cuelist", "2", "--step", "1"], "--universe takes"),
            ([show, *base, "--step", "1", "--fade", "-"], "--fade takes"),
            ([show, *base, "--step", "1", "--fade", "1.5"], "--fade takes"),
            ([show, *base, "--step", "1", "--duration", "stop"], "--duration takes"),
            ([show, *base, "--step", "1", "--fade", "2147483648"], "--fade takes"),
            ([show, *base, "--step", "1", "--wait", "0"], "--wait takes"),
            ([show, *base, "--step", "1", "--wait", "1.2345"], "--wait takes"),
            ([show, *base, "--step", "1", "--wait", "x"], "--wait takes"),
            ([show, *base, "--step", "1", "--loop", "1"], "unknown option --loop"),
            ([show, *base, "--step", "1", "--step", "2"], "given twice"),
            ([show, self.json, *base, "--step", "1"], "one show file"),
        ]
        for args, message in cases:
            with self.subTest(args=args[1:]):
                result = self.tool("capture", *args)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)
        self.assertEqual(self.contents(), before)

    def test_olad_not_running_is_a_failure_without_starting_one(self):
        missing = self.path("new.json")
        result = self.capture(missing, "--cuelist", "1", "--step", "1")
        self.assertEqual((result.returncode, result.stderr),
                         (1, "rv860ze-tool: OLA is not running\n"))
        self.assertFalse(os.path.exists(missing))
        self.assertNotEqual(subprocess.run(["ola_uni_info"], capture_output=True).returncode, 0)


if __name__ == "__main__":
    isolate_network()
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    known, rest = parser.parse_known_args()
    TOOL = known.tool
    unittest.main(argv=[sys.argv[0]] + rest)
