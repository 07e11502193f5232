"""rv860ze-tool as a script sees it: exit status, messages and files."""

import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

TOOL = None

BAND_FILLS = {(58, 74, 104), (50, 64, 90)}
CURVE_COLOURS = [(255, 96, 96), (96, 224, 96), (96, 168, 255), (255, 224, 64),
                 (232, 112, 232), (80, 224, 224), (255, 152, 48), (240, 240, 240)]
STOP_COLOUR, OFF_COLOUR = (255, 200, 0), (232, 64, 64)


def new_document():
    return {"cuelists": [[] for _ in range(30)]}


def step(fade=1000, duration=2000, level=128):
    return {"fade": fade, "duration": duration, "levels": [level] * 512}


def svg_shapes(path):
    """(kind, colour, stroke width) of every drawn shape outside the font glyphs."""
    root = ElementTree.parse(path).getroot()
    shapes = []
    for element in root.iter():
        style = element.get("style", "")
        for kind in ("fill", "stroke"):
            found = re.search(kind + r":rgb\(([^)]*)\)", style)
            if found:
                colour = tuple(round(float(p.rstrip("%")) * 2.55) for p in found.group(1).split(","))
                width = re.search(r"stroke-width:([\d.]+)", style)
                shapes.append((kind, colour, float(width.group(1)) if width else 0))
    return root, shapes


def png_size_and_rows(path):
    """Width, height and the decompressed image data of a PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return width, height, zlib.decompress(idat)


def png_pixels(width, height, rows):
    """The set of (r, g, b) colours of an 8-bit RGB PNG's unfiltered rows."""
    stride, previous, colours = 3 * width, bytearray(3 * width), set()
    for y in range(height):
        kind, line = rows[y * (stride + 1)], bytearray(rows[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up, corner = previous[i], previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                near = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        colours.update(zip(line[0::3], line[1::3], line[2::3]))
        previous = line
    return colours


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

    def test_info_summarises_the_show(self):
        document = new_document()
        document["settings"] = {"mergeMode": 2, "operatingMode": 1, "operationMode": 3,
                                "upDownPlayback": 1}
        document["cuelists"][4] = [step(1000, "STOP", 7)] * 3
        document["preheat"] = [40] * 512
        document["mask"] = [0] * 512
        document["mask"][3] = 200
        self.assertEqual(self.build(document).returncode, 0)
        result = self.run_tool("info", self.path("out.rvz"))
        self.assertEqual(result.returncode, 0, result.stderr)
        # A cuelist written empty holds its placeholder step, and says so.
        placeholders = "".join("  cuelist %d: empty\n" % (c + 1) for c in range(30) if c != 4)
        head, tail = placeholders.split("  cuelist 6:")
        self.assertEqual(result.stdout,
                         self.path("out.rvz") + ": show image, layout version 2\n" + head +
                         "  cuelist 5: 3 steps\n  cuelist 6:" + tail +
                         "  steps written on save: 32\n"
                         "  preheat: yes, mask: yes, 16-bit mask: no\n"
                         "  operating mode 1, operation mode 3, merge mode 2, up/down playback 1\n")

    def test_a_json_show_reads_as_the_settings_file_built_from_it(self):
        document = new_document()
        document["cuelists"][1] = [step(1000, 2000, 9), step("-", "-", 0), step(500, "STOP", 4)]
        document["cuelists"][6] = [step(0, "-", 0)]  # the placeholder, written out
        document["preheat"] = [3] * 512
        self.assertEqual(self.build(document).returncode, 0)
        rvz, js = self.path("out.rvz"), self.path("show.json")
        for command in (["info"], ["dump"]):
            with self.subTest(command=command[0]):
                from_json, from_rvz = self.run_tool(*command, js), self.run_tool(*command, rvz)
                self.assertEqual(from_json.returncode, 0, from_json.stderr)
                self.assertEqual(from_json.stdout.replace(js, rvz), from_rvz.stdout)
        for source, out in ((js, "json.S02"), (rvz, "rvz.S02")):
            self.assertEqual(self.run_tool("scenebank", source, "--cuelist", "2", "-o",
                                           self.path(out)).returncode, 0)
        with open(self.path("json.S02"), "rb") as a, open(self.path("rvz.S02"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        info = self.run_tool("info", js).stdout
        self.assertIn("  cuelist 2: 1 step\n", info)
        self.assertIn("  cuelist 7: empty\n", info)

    def test_hostile_files_are_refused_by_every_reading_command_with_one_line(self):
        levels = ", ".join(["0"] * 5 + ["1e400"] + ["0"] * 506)
        overflow = ('{"cuelists": [[' + ", ".join(
            ['{"fade": 0, "duration": 0, "levels": [%s]}' % ", ".join(["0"] * 512)] * 2 +
            ['{"fade": 0, "duration": 0, "levels": [%s]}' % levels]) + "]]}").encode()
        whole = json.dumps({"cuelists": [[step()] * 3] + [[]] * 29}).encode()
        os.mkdir(self.path("folder.rvz"))
        cases = [  # (name, bytes or None for the folder/missing, what stderr says)
            ("overflow.json", overflow, "cuelist 1, step 3, channel 6 (cuelists[0][2].levels[5])"),
            ("huge.json", b'{"settings": {"mergeMode": 123456789012345678901234567890}}',
             "settings.mergeMode"),
            ("huge-unsigned.json", json.dumps({"cuelists": [[dict(step(), fade=2**64 - 1)]] +
                                              [[]] * 29}).encode(),
             "cuelist 1, step 1, crossfade (cuelists[0][0].fade): out of range"),
            ("deep.json", b'{"cuelists": ' + b"[" * 100000 + b"]" * 100000 + b"}", "nested"),
            ("cut.json", whole[:len(whole) // 2], "not valid JSON"),
            ("nul.json", b'{"cuelists": [\x00]}', "not valid JSON"),
            ("utf16.json", json.dumps(new_document()).encode("utf-16"), "UTF-16"),
            ("empty.rvz", b"", "empty"),
            ("noise.rvz", bytes(range(1, 251)) * 400, "neither JSON text nor a 65536-byte show image"),
            ("short.rvz", bytes(65535), "not a show"),
            ("folder.rvz", None, "cannot read '%s': Is a directory" % self.path("folder.rvz")),
            ("missing.rvz", None,
             "cannot read '%s': No such file or directory" % self.path("missing.rvz")),
        ]
        for name, data, reason in cases:
            if data is not None:
                with open(self.path(name), "wb") as f:
                    f.write(data)
            show = self.path(name)
            for args in (["info", show], ["dump", show],
                         ["scenebank", show, "--cuelist", "1", "-o", self.path("x.S01")],
                         ["plot", show, "--cuelist", "1", "-o", self.path("x.svg")],
                         ["play", show, "--cuelist", "1"], ["device", "export", show]):
                with self.subTest(file=name, command=args[0]):
                    result = self.run_tool(*args)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stdout, "")
                    self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                    self.assertIn(reason, result.stderr)
            if name.endswith(".json"):
                with self.subTest(file=name, command="build"):
                    result = self.run_tool("build", show, "-o", self.path("x.rvz"))
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(reason, result.stderr)
        for written in ("x.S01", "x.svg", "x.rvz"):
            self.assertFalse(os.path.exists(self.path(written)))

    def test_a_long_json_show_named_rvz_is_still_read_as_json(self):
        document = new_document()
        document["cuelists"][0] = [step(level=7)] * 60
        with open(self.path("show.rvz"), "w") as f:
            json.dump(document, f)
        self.assertGreater(os.path.getsize(self.path("show.rvz")), 65536)
        result = self.run_tool("info", self.path("show.rvz"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("  cuelist 1: 60 steps\n", result.stdout)

    def plot_document(self):
        document = new_document()
        document["cuelists"][3] = [step(1000, 2000, 10), step(3000, 1000, 200), step(0, 0, 0),
                                   step(500, "STOP", 90), step(0, 1000, 50)]
        document["cuelists"][4] = [step(0, "OFF", 255)]
        with open(self.path("show.json"), "w") as f:
            json.dump(document, f)
        return document

    def test_plot_svg_draws_a_band_per_step_the_curves_and_the_stop(self):
        self.assertEqual(self.build(self.plot_document()).returncode, 0)
        result = self.run_tool("plot", self.path("show.json"), "--cuelist", "4",
                               "--channels", "3,1-2", "-o", self.path("plot.svg"))
        self.assertEqual(result.returncode, 0, result.stderr)
        root, shapes = svg_shapes(self.path("plot.svg"))
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(root.get("viewBox"), "0 0 1200 500")
        # The step behind the STOP is never played.
        self.assertEqual(len([s for s in shapes if s[0] == "fill" and s[1] in BAND_FILLS]), 4)
        curves = [s[1] for s in shapes if s[0] == "stroke" and s[2] == 2 and s[1] in CURVE_COLOURS]
        self.assertEqual(curves, CURVE_COLOURS[:3])
        self.assertIn(("stroke", STOP_COLOUR, 2), shapes)
        self.assertNotIn(("stroke", OFF_COLOUR, 2), shapes)

        # The settings file gives the same picture as the JSON it was built from.
        result = self.run_tool("plot", self.path("out.rvz"), "--cuelist", "4",
                               "--channels", "3,1-2", "-o", self.path("again.SVG"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path("plot.svg"), "rb") as a, open(self.path("again.SVG"), "rb") as b:
            self.assertEqual(a.read(), b.read())

        result = self.run_tool("plot", self.path("show.json"), "--cuelist", "5",
                               "-o", self.path("off.svg"))
        self.assertEqual(result.returncode, 0, result.stderr)
        _, shapes = svg_shapes(self.path("off.svg"))
        self.assertIn(("stroke", OFF_COLOUR, 2), shapes)
        self.assertFalse([s for s in shapes if s[0] == "stroke" and s[2] == 2 and s[1] in CURVE_COLOURS])

    def test_plot_png_decodes_at_the_requested_size(self):
        self.plot_document()
        for size, expected in ((None, (1200, 500)), ("640x360", (640, 360))):
            with self.subTest(size=size):
                args = ["--size", size] if size else []
                result = self.run_tool("plot", self.path("show.json"), "--cuelist", "4",
                                       "--channels", "1-8", *args, "-o", self.path("plot.png"))
                self.assertEqual(result.returncode, 0, result.stderr)
                width, height, rows = png_size_and_rows(self.path("plot.png"))
                self.assertEqual((width, height), expected)
                # One filter byte and three colour bytes a pixel, every row.
                self.assertEqual(len(rows), height * (1 + 3 * width))
                colours = png_pixels(width, height, rows)
                self.assertTrue(BAND_FILLS <= colours)
                self.assertTrue(set(CURVE_COLOURS) <= colours)

    def test_commands_other_than_plot_start_without_cairo_or_libusb(self):
        with open(self.path("empty.rvz"), "wb") as f:
            f.write(bytes(65536))
        for args in (["--help"], ["info", self.path("empty.rvz")]):
            with self.subTest(args=args):
                result = subprocess.run([TOOL, *args], capture_output=True, text=True,
                                        env={**os.environ, "LD_DEBUG": "files"})
                self.assertEqual(result.returncode, 0, result.stderr)
                loaded = re.findall(r"file=(\S+) \[0\];  needed by", result.stderr)
                self.assertTrue(loaded, "the dynamic loader said nothing")
                self.assertFalse([name for name in loaded if "cairo" in name or "usb" in name],
                                 loaded)

    def test_plot_errors_write_nothing(self):
        self.plot_document()
        with open(self.path("kept.svg"), "w") as f:
            f.write("old")
        plot = ["plot", self.path("show.json"), "--cuelist", "4"]
        usage = [[*plot, "--channels", bad, "-o", self.path("x.svg")]
                 for bad in ("", "0", "513", "8-1", "1,,2", "a", "1-", "1-9")]
        usage += [[*plot, "-o", self.path("x.pdf")], [*plot, "--size", "10x10", "-o", self.path("x.svg")],
                  ["plot", self.path("show.json"), "-o", self.path("x.svg")]]
        failed = [["plot", self.path("missing.json"), "--cuelist", "1", "-o", self.path("x.svg")],
                  ["plot", self.path("missing.rvz"), "--cuelist", "1", "-o", self.path("x.png")],
                  [*plot, "-o", self.path("no/such/dir/x.svg")]]
        for args, status in [(a, 2) for a in usage] + [(a, 1) for a in failed]:
            with self.subTest(args=args[1:]):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertTrue(result.stderr.startswith("rv860ze-tool: "))
        self.assertFalse(os.path.exists(self.path("x.svg")))
        self.assertFalse(os.path.exists(self.path("x.png")))
        with open(self.path("broken.json"), "w") as f:
            f.write("{")
        result = self.run_tool("plot", self.path("broken.json"), "--cuelist", "1",
                               "-o", self.path("kept.svg"))
        self.assertEqual(result.returncode, 1)
        with open(self.path("kept.svg")) as f:
            self.assertEqual(f.read(), "old")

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

    def test_each_command_helps_with_its_options_defaults_and_an_example(self):
        expected = {
            "info": [], "dump": [], "build": ["-o OUT.rvz"],
            "scenebank": ["--cuelist N", "-o OUT"],
            "plot": ["--cuelist N", "--channels LIST", "--size WxH", "default: 1200x500", "-o OUT"],
            "play": ["--cuelist N", "--from STEP", "default: 1", "--universe U", "--loop"],
            "device": ["-o OUT.rvz"],
            "recover": ["-o OUT"],
        }
        overview = self.run_tool("--help").stdout
        for command, options in expected.items():
            with self.subTest(command=command):
                result = self.run_tool(command, "--help")
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith("usage: rv860ze-tool " + command))
                self.assertIn("\n  rv860ze-tool " + command + " ", result.stdout)
                words = " ".join(result.stdout.split())
                for text in options + ["--help", "Example"]:
                    self.assertIn(text, words)
                # The overview holds every command's options too: the manual page is made from it.
                for text in options:
                    self.assertIn(text, " ".join(overview.split()))
        self.assertLessEqual(max(len(line) for line in overview.splitlines()), 79)

    def test_version(self):
        result = self.run_tool("--version")
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout.splitlines()[0], r"^rv860ze-tool \d+\.\d+")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    unittest.main(argv=[sys.argv[0], *rest])
