"""rv860ze-tool as a script sees it: exit status, messages and files."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = None


def new_document():
    return {"cuelists": [[] for _ in range(30)]}


def step(fade=1000, duration=2000, level=128):
    return {"fade": fade, "duration": duration, "levels": [level] * 512}


class ToolTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def run_tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, text=True)

    def build(self, document, out="out.rvz"):
        with open(self.path("show.json"), "w") as f:
            json.dump(document, f)
        return self.run_tool("build", self.path("show.json"), "-o", self.path(out))

    def test_build_then_dump_gives_the_document_back(self):
        document = new_document()
        document["settings"] = {"mergeMode": 2, "groups": list(range(31, -1, -1))}
        document["cuelists"][4] = [step(1000, "STOP"), step("OFF", 3723000, 7)]
        document["mask16"] = [0] * 512
        document["mask16"][9], document["mask16"][10] = 1, -128
        result = self.build(document)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.path.getsize(self.path("out.rvz")), 65536)

        result = self.run_tool("dump", self.path("out.rvz"))
        self.assertEqual(result.returncode, 0, result.stderr)
        dumped = json.loads(result.stdout)
        self.assertEqual(list(dumped), ["settings", "preheat", "mask", "mask16", "cuelists"])
        self.assertEqual(dumped["settings"]["mergeMode"], 2)
        self.assertEqual(dumped["settings"]["groups"][0], 31)
        self.assertEqual(dumped["cuelists"][4], document["cuelists"][4])
        self.assertEqual(dumped["mask16"], document["mask16"])
        self.assertIsNone(dumped["preheat"])
        self.assertIsNone(dumped["mask"])
        # An empty cuelist comes back as its placeholder step.
        self.assertEqual(dumped["cuelists"][0], [step(0, "-", 0)])

    def test_bad_documents_name_the_key_and_write_nothing(self):
        cases = [
            ({"colour": 1}, "colour"),
            ({"settings": {"mergeMode": 256}}, "settings.mergeMode"),
            ({"settings": {"mergeMode": True}}, "settings.mergeMode"),
            ({"settings": {"startup": 1.0}}, "settings.startup"),
            ({"settings": {"maskPresent": 1}}, "settings.maskPresent"),
            ({"settings": {"switchModeBits": -1}}, "settings.switchModeBits"),
            ({"settings": {"groups": [0] * 31}}, "settings.groups"),
            ({"settings": {"switchTimes": [2**31] + [0] * 31}}, "settings.switchTimes[0]"),
            ({"preheat": [255] * 512}, "preheat"),
            ({"mask": [191] * 512}, "mask"),
            ({"mask16": [128] + [0] * 511}, "mask16[0]"),
            ({"cuelists": [[]] * 29}, "cuelists"),
            ({"cuelists": [[step()] * 101] + [[]] * 29}, "cuelists[0]"),
            ({"cuelists": [[step(fade="1s")]] + [[]] * 29}, "cuelists[0][0].fade"),
            ({"cuelists": [[step(duration=2**31)]] + [[]] * 29}, "cuelists[0][0].duration"),
            ({"cuelists": [[{"fade": 0, "duration": 0}]] + [[]] * 29}, "cuelists[0][0].levels"),
            ({"cuelists": [[dict(step(), x=1)]] + [[]] * 29}, "cuelists[0][0].x"),
        ]
        for document, key in cases:
            with self.subTest(key=key):
                result = self.build(document)
                self.assertEqual(result.returncode, 1)
                self.assertIn(key, result.stderr)
                self.assertEqual(len(result.stderr.strip().splitlines()), 1)
                self.assertFalse(os.path.exists(self.path("out.rvz")))

    def test_steps_behind_a_gap_are_dropped_with_a_warning_per_cuelist(self):
        free = {"fade": "-", "duration": "-", "levels": [255] * 512}
        document = new_document()
        document["cuelists"][1] = [step(level=1), free, step(level=3), step(level=4)]
        document["cuelists"][5] = [free, step(level=6)]
        result = self.build(document, "gaps.rvz")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr.splitlines(), [
            "rv860ze-tool: warning: cuelist 2: steps 3 and 4 not written (after a free step)",
            "rv860ze-tool: warning: cuelist 6: step 2 not written (after a free step)",
        ])
        document["cuelists"][1] = [step(level=1)]
        document["cuelists"][5] = []
        result = self.build(document, "plain.rvz")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        with open(self.path("gaps.rvz"), "rb") as gaps, open(self.path("plain.rvz"), "rb") as plain:
            self.assertEqual(gaps.read(), plain.read())

    def test_too_many_steps_is_refused_with_the_limit(self):
        document = new_document()
        document["preheat"] = [1] * 512
        document["cuelists"][0] = [step()] * 96  # 96 + 29 placeholders = 125 slots
        result = self.build(document)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Total Maximum number of steps is 125", result.stderr)
        self.assertFalse(os.path.exists(self.path("out.rvz")))

    def test_failed_build_keeps_an_existing_file(self):
        with open(self.path("out.rvz"), "wb") as f:
            f.write(b"old")
        result = self.build({"settings": {"nope": 0}})
        self.assertEqual(result.returncode, 1)
        with open(self.path("out.rvz"), "rb") as f:
            self.assertEqual(f.read(), b"old")

    def test_scenebank_of_a_cuelist(self):
        document = new_document()
        document["cuelists"][2] = [step(0, 0, 80)]
        self.assertEqual(self.build(document).returncode, 0)
        result = self.run_tool("scenebank", self.path("out.rvz"), "--cuelist", "3",
                               "-o", self.path("SHOW_03_.S03"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("SHOW_03_.S03"), "rb") as f:
            data = f.read()
        self.assertEqual(len(data), 420 + 8 + 512 + 8)
        self.assertEqual(data[420 + 8:420 + 8 + 512], bytes([80]) * 512)

    def test_unreadable_inputs_fail_with_one_line(self):
        with open(self.path("short.rvz"), "wb") as f:
            f.write(bytes(65535))
        with open(self.path("broken.json"), "w") as f:
            f.write("{")
        for args in (["dump", self.path("short.rvz")], ["info", self.path("missing.rvz")],
                     ["build", self.path("broken.json"), "-o", self.path("x.rvz")],
                     ["scenebank", self.path("short.rvz"), "--cuelist", "1", "-o",
                      self.path("x.S01")]):
            with self.subTest(args=args[0]):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.strip().splitlines()), 1)
        self.assertFalse(os.path.exists(self.path("x.rvz")))
        self.assertFalse(os.path.exists(self.path("x.S01")))

    def test_usage_errors_exit_2(self):
        for args in ([], ["frobnicate"], ["dump"], ["dump", "a", "b"], ["build", "x.json"],
                     ["scenebank", "a.rvz", "--cuelist", "31", "-o", "x"],
                     ["scenebank", "a.rvz", "--cuelist", "0", "-o", "x"],
                     ["scenebank", "a.rvz", "-o", "x"], ["dump", "--bogus", "a.rvz"]):
            with self.subTest(args=args):
                self.assertEqual(self.run_tool(*args).returncode, 2)

    def test_help(self):
        for args in (["--help"], ["dump", "--help"], ["scenebank", "--help"]):
            result = self.run_tool(*args)
            self.assertEqual(result.returncode, 0)
            self.assertIn("usage", result.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    unittest.main(argv=[sys.argv[0], *rest])
