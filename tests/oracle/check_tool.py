#!/usr/bin/python3
"""Compare rv860ze-tool with the reference model on random shows and images.

    check_tool.py --tool PATH [--count N] [--seed S] [--workdir DIR] [--jobs J]

Every case is made from (seed, case number), so a failing case can be run
again alone with --only. For each case the files the tool was given are
kept under the work directory when the case fails.

Random JSON shows: `build` must write exactly the model's image, or refuse
exactly where the model refuses. Random and hostile images: `dump` must print
the model's document, `scenebank` must write the model's recording byte for
byte, and `build` of the model's dump must give the model's image again.
"""

import argparse
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference as ref  # noqa: E402

# frames a scenebank comparison may play; long crossfades are slow in Python
FRAME_BUDGET = 1500
LONG_FRAME_BUDGET = 12000

INT32_MIN, INT32_MAX = -2**31, 2**31 - 1


# ---------------------------------------------------------------- reporting


def describe_image_offset(off):
    if off < 0xFC00:
        s, ch = divmod(off, 512)
        where = "levels of slot %d, channel %d" % (s, ch + 1)
        if s == 123:
            where += " (16-bit mask area)"
        elif s == 124:
            where += " (mask area)"
        elif s == 125:
            where += " (preheat area)"
        return where
    if off < 0xFDF8:
        s, r = divmod(off - 0xFC00, 4)
        return "%s word of slot %d" % ("crossfade" if r < 2 else "duration", s)
    if 0xFE00 <= off < 0xFE3C:
        c, r = divmod(off - 0xFE00, 2)
        return "%s of cuelist %d" % ("first slot" if r == 0 else "step count", c + 1)
    if 0xFE40 <= off < 0xFEC0:
        return "groups[%d]" % ((off - 0xFE40) // 4)
    if 0xFEC0 <= off < 0xFEE0:
        return "switchTimes[%d]" % (off - 0xFEC0)
    if 0xFEE0 <= off < 0xFEE4:
        return "switchModeBits"
    for name, at in ref.OPTION_FIELDS:
        if off == at:
            return name
    named = {0xFF08: "preheat flag", 0xFF0A: "mask flag", 0xFF11: "16-bit mask flag",
             0xFFFF: "version"}
    return named.get(off, "unused byte")


def image_diff(expected, actual):
    if len(actual) != len(expected):
        return "image is %d bytes, expected %d" % (len(actual), len(expected))
    if expected == actual:
        return None
    diffs = [i for i in range(len(expected)) if expected[i] != actual[i]]
    if not diffs:
        return None
    off = diffs[0]
    return ("%d differing bytes; first at 0x%04X (%s): expected 0x%02X, got 0x%02X"
            % (len(diffs), off, describe_image_offset(off), expected[off], actual[off]))


def records(data):
    """(offset, time, length, kind) of each record of a SceneBank file."""
    out = []
    at = ref.HEADER_SIZE
    while at + 8 <= len(data):
        t, length, kind = struct.unpack_from("<IHH", data, at)
        out.append((at, t, length, kind))
        if length == 0 and kind == 0:
            break
        at += 8 + length
    return out


def scenebank_diff(expected, actual):
    if expected == actual:
        return None
    n = min(len(expected), len(actual))
    off = next((i for i in range(n) if expected[i] != actual[i]), n)
    msg = "file is %d bytes, expected %d; first difference at %d" % (
        len(actual), len(expected), off)
    if off < 16:
        names = ["header size", "file size", "first record", "total time"]
        field = off // 4
        msg += " (%s: expected %d, got %s)" % (
            names[field], struct.unpack_from("<I", expected, field * 4)[0],
            struct.unpack_from("<I", actual, field * 4)[0] if len(actual) >= field * 4 + 4
            else "missing")
    elif off >= ref.HEADER_SIZE:
        recs = records(expected)
        for i, (at, t, length, kind) in enumerate(recs):
            if at <= off < at + 8 + length or i == len(recs) - 1:
                msg += " (record %d of %d at %d: time %d, length %d, kind 0x%04X"
                msg %= (i, len(recs), at, t, length, kind)
                got = actual[at:at + 8]
                if len(got) == 8:
                    msg += "; tool wrote time %d, length %d, kind 0x%04X" % struct.unpack("<IHH", got)
                msg += ")"
                break
    return msg


def json_diff(expected, actual, path="$"):
    if type(expected) is not type(actual):
        return "%s: expected %s, got %s" % (path, json.dumps(expected)[:80], json.dumps(actual)[:80])
    if isinstance(expected, dict):
        for key in expected:
            if key not in actual:
                return "%s: key %r missing" % (path, key)
        for key in actual:
            if key not in expected:
                return "%s: unexpected key %r" % (path, key)
        for key in expected:
            d = json_diff(expected[key], actual[key], "%s.%s" % (path, key))
            if d:
                return d
        return None
    if isinstance(expected, list):
        if len(expected) != len(actual):
            return "%s: expected %d entries, got %d" % (path, len(expected), len(actual))
        for i, (e, a) in enumerate(zip(expected, actual)):
            d = json_diff(e, a, "%s[%d]" % (path, i))
            if d:
                return d
        return None
    if expected != actual:
        return "%s: expected %r, got %r" % (path, expected, actual)
    return None


# ---------------------------------------------------------------- running the tool


class Runner:
    def __init__(self, tool, folder):
        self.tool = tool
        self.folder = folder
        self.failures = []

    def path(self, name):
        return os.path.join(self.folder, name)

    def run(self, *args):
        try:
            p = subprocess.run([self.tool, *args], capture_output=True, timeout=120)
        except subprocess.TimeoutExpired:
            self.fail("%s: timed out" % " ".join(args))
            return None
        if p.returncode < 0:
            self.fail("%s: killed by signal %d; stderr: %s"
                      % (" ".join(args), -p.returncode, p.stderr.decode(errors="replace")[-500:]))
            return None
        return p

    def fail(self, msg):
        self.failures.append(msg)

    def expect_status(self, p, status, what):
        if p is None:
            return False
        if p.returncode != status:
            self.fail("%s: exit status %d, expected %d; stderr: %s"
                      % (what, p.returncode, status, p.stderr.decode(errors="replace").strip()[:300]))
            return False
        return True

    def expect_refusal(self, p, what, out, before=None, stderr_has=None):
        """Exit 1, a reason on stderr, nothing on stdout, out untouched."""
        if not self.expect_status(p, 1, what):
            return
        err = p.stderr.decode(errors="replace")
        if not err.strip():
            self.fail("%s: no reason on stderr" % what)
        elif stderr_has and stderr_has not in err:
            self.fail("%s: stderr %r does not mention %r" % (what, err.strip()[:200], stderr_has))
        if p.stdout:
            self.fail("%s: wrote %d bytes to stdout" % (what, len(p.stdout)))
        if out is not None:
            self.expect_unchanged(out, before, what)
        self.expect_no_temp_files(what)

    def expect_unchanged(self, out, before, what):
        if before is None:
            if os.path.exists(out):
                self.fail("%s: %s was written" % (what, os.path.basename(out)))
        else:
            with open(out, "rb") as f:
                if f.read() != before:
                    self.fail("%s: %s was changed" % (what, os.path.basename(out)))

    def expect_no_temp_files(self, what):
        for name in os.listdir(self.folder):
            if ".tmp" in name:
                self.fail("%s: left %s behind" % (what, name))

    def write(self, name, data):
        p = self.path(name)
        with open(p, "wb" if isinstance(data, bytes) else "w") as f:
            f.write(data)
        return p

    def read(self, p):
        with open(p, "rb") as f:
            return f.read()

    # the three commands, each checked against the model

    def check_build(self, doc_text, expected, name="show"):
        """expected: image bytes, a StepLimit or a DocError."""
        src = self.write(name + ".json", doc_text)
        out = self.path(name + ".tool.rvz")
        p = self.run("build", src, "-o", out)
        what = "build %s.json" % name
        if isinstance(expected, ref.StepLimit):
            self.expect_refusal(p, what, out, stderr_has=str(expected))
            return None
        if isinstance(expected, ref.DocError):
            self.expect_refusal(p, what + " (%s)" % expected, out, stderr_has=expected.key)
            return None
        if not self.expect_status(p, 0, what):
            return None
        if not os.path.exists(out):
            self.fail("%s: exit 0 but no output file" % what)
            return None
        d = image_diff(expected, self.read(out))
        if d:
            self.write(name + ".expected.rvz", expected)
            self.fail("%s: %s" % (what, d))
        self.expect_no_temp_files(what)
        return out

    def check_dump(self, image_path, show):
        p = self.run("dump", image_path)
        what = "dump %s" % os.path.basename(image_path)
        if not self.expect_status(p, 0, what):
            return
        try:
            # floats come back as tagged strings, so 1.0 never passes for 1
            got = json.loads(p.stdout, parse_float=lambda s: "float " + s)
        except ValueError as e:
            self.fail("%s: stdout is not JSON (%s)" % (what, e))
            return
        expected = ref.dump(show)
        if expected == got and b"true" not in p.stdout and b"false" not in p.stdout:
            return  # the walk below is slow; it only has to find the difference
        d = json_diff(expected, got) or "true/false where an integer belongs"
        if d:
            self.fail("%s: %s" % (what, d))

    def check_scenebank(self, image_path, show, c):
        out = self.path("cue%02d.tool.sb" % (c + 1))
        p = self.run("scenebank", image_path, "--cuelist", str(c + 1), "-o", out)
        what = "scenebank %s --cuelist %d" % (os.path.basename(image_path), c + 1)
        if not self.expect_status(p, 0, what):
            return
        if not os.path.exists(out):
            self.fail("%s: exit 0 but no output file" % what)
            return
        expected = ref.scenebank(show, c)
        d = scenebank_diff(expected, self.read(out))
        if d:
            self.write("cue%02d.expected.sb" % (c + 1), expected)
            self.fail("%s: %s" % (what, d))


# ---------------------------------------------------------------- random shows


def rand_levels(rng, base=None):
    kind = rng.random()
    if kind < 0.35 or base is None:
        return [rng.randrange(256) for _ in range(512)]
    if kind < 0.5:
        v = rng.choice((0, 255, rng.randrange(256)))
        return [v] * 512
    if kind < 0.6:
        return list(base)
    # a few channels changed from the step before, in clusters and alone
    out = list(base)
    for _ in range(rng.randrange(1, 12)):
        start = rng.randrange(512)
        for ch in range(start, min(512, start + rng.choice((1, 1, 3, 7, 8, 9, 40)))):
            out[ch] = rng.randrange(256)
    return out


def rand_time(rng, allow_long=False):
    r = rng.random()
    if r < 0.55:
        return rng.choice((0, 0, 30, 100, 1050, 1999, 2000, rng.randrange(0, 3000)))
    if r < 0.72:
        return rng.choice(("STOP", "OFF", "-"))
    if r < 0.85:
        return rng.choice((6553299, 6553300, 6553399, 6553400, 6553401, 6553500,
                           INT32_MAX, rng.randrange(6553300, INT32_MAX)))
    if r < 0.95:
        return rng.choice((-4, -100, INT32_MIN, rng.randrange(INT32_MIN, -3)))
    if allow_long:
        return rng.randrange(3000, 60000)
    return rng.randrange(3000, 8000)


def rand_step(rng, prev, long_times=False):
    return {"fade": rand_time(rng, long_times), "duration": rand_time(rng, long_times),
            "levels": rand_levels(rng, prev)}


def plain_step(rng, prev):
    # short ordinary times, so a cuelist stays quick to play
    return {"fade": rng.choice((0, 0, 100, 300, 1000, rng.randrange(0, 1500))),
            "duration": rng.choice((0, 100, 500, 1000, rng.randrange(0, 2000))),
            "levels": rand_levels(rng, prev)}


def rand_doc(rng):
    doc = {}
    if rng.random() < 0.85:
        st = {}
        for name in ref.OPTION_NAMES:
            if rng.random() < 0.7:
                st[name] = rng.choice((0, 1, 2, 255, rng.randrange(256)))
        if rng.random() < 0.7:
            st["groups"] = [rng.choice((-1, 0, g, INT32_MIN, INT32_MAX,
                                        rng.randrange(INT32_MIN, INT32_MAX)))
                            for g in range(32)]
        if rng.random() < 0.7:
            st["switchTimes"] = [rng.choice((0, 5, 100, 101, 150, 255, 256, -1, INT32_MIN,
                                             INT32_MAX, rng.randrange(0, 120)))
                                 for _ in range(32)]
        if rng.random() < 0.7:
            st["switchModeBits"] = rng.choice((0, 2**32 - 1, 0x80000000,
                                               rng.randrange(2**32)))
        doc["settings"] = st

    r = rng.random()
    if r < 0.4:
        pass
    elif r < 0.5:
        doc["preheat"] = None
    elif r < 0.6:
        doc["preheat"] = [0] * 512
    elif r < 0.63:
        doc["preheat"] = [255] * 512  # refused
    elif r < 0.68:
        doc["preheat"] = [255] * 511 + [254]
    else:
        doc["preheat"] = rand_levels(rng)

    r = rng.random()
    if r < 0.4:
        pass
    elif r < 0.5:
        doc["mask"] = None
    elif r < 0.53:
        doc["mask"] = [rng.randrange(192) for _ in range(512)]  # refused
    elif r < 0.6:
        m = [rng.randrange(192) for _ in range(512)]
        m[rng.randrange(512)] = 192
        doc["mask"] = m
    else:
        doc["mask"] = [rng.randrange(256) for _ in range(512)]

    r = rng.random()
    if r < 0.4:
        pass
    elif r < 0.5:
        doc["mask16"] = None
    elif r < 0.6:
        doc["mask16"] = [0] * 512
    elif r < 0.7:
        m = [0] * 512
        m[9], m[10] = 1, -128
        doc["mask16"] = m
    else:
        doc["mask16"] = [rng.choice((0, 0, 0, 1, -1, -128, 127, rng.randrange(-128, 128)))
                         for _ in range(512)]

    if rng.random() < 0.05:
        return doc  # no cuelists at all

    cuelists = [[] for _ in range(30)]
    shape = rng.random()
    if shape < 0.45:
        # a few cuelists with a few steps of every kind of time
        for c in rng.sample(range(30), rng.randrange(1, 6)):
            prev = None
            for _ in range(rng.randrange(1, 9)):
                step = rand_step(rng, prev, long_times=rng.random() < 0.1)
                cuelists[c].append(step)
                prev = step["levels"]
    elif shape < 0.8:
        # about as many slots as the image holds, to find the edge of the limit
        limit = 126
        if doc.get("preheat") and any(doc["preheat"]) and any(v != 255 for v in doc["preheat"]):
            limit = 125
        if doc.get("mask") and any(v >= 192 for v in doc["mask"]):
            limit = 124
        if doc.get("mask16") and any(doc["mask16"]):
            limit = 123
        used = rng.sample(range(30), rng.randrange(1, 30))
        steps_total = limit - (30 - len(used)) - rng.choice((0, 1, 1, 2, 5))
        steps_total = max(len(used), steps_total)
        counts = [1] * len(used)
        for _ in range(steps_total - len(used)):
            i = rng.randrange(len(used))
            if counts[i] < 100:
                counts[i] += 1
        for c, n in zip(used, counts):
            prev = None
            for _ in range(n):
                step = plain_step(rng, prev)
                cuelists[c].append(step)
                prev = step["levels"]
    else:
        # gaps: free-looking steps and duration "-" in the middle of a cuelist
        for c in rng.sample(range(30), rng.randrange(1, 5)) + [29]:
            prev = None
            steps = []
            for _ in range(rng.randrange(1, 8)):
                step = plain_step(rng, prev)
                steps.append(step)
                prev = step["levels"]
            i = rng.randrange(len(steps))
            kind = rng.random()
            if kind < 0.4:
                steps[i]["fade"] = "-"
            elif kind < 0.8:
                steps[i]["duration"] = "-"
            else:
                steps[i] = {"fade": "-", "duration": "-", "levels": [255] * 512}
            cuelists[c] = steps
        if rng.random() < 0.3:
            c = rng.randrange(30)
            cuelists[c] = [plain_step(rng, None) for _ in range(100)]
            for s in cuelists[c]:
                s["fade"], s["duration"] = 0, 0
    doc["cuelists"] = cuelists
    return doc


# a valid document with one thing wrong, and the key the message must name
def bad_doc(rng):
    doc = {"settings": {"mergeMode": 1}, "cuelists": [[] for _ in range(30)]}
    step = {"fade": 100, "duration": 100, "levels": [1] * 512}
    doc["cuelists"][3] = [dict(step)]
    cases = [
        ("bogus", lambda d: d.__setitem__("bogus", 1)),
        ("bogus", lambda d: d["settings"].__setitem__("bogus", 1)),
        ("mergeMode", lambda d: d["settings"].__setitem__("mergeMode", 256)),
        ("mergeMode", lambda d: d["settings"].__setitem__("mergeMode", -1)),
        ("mergeMode", lambda d: d["settings"].__setitem__("mergeMode", True)),
        ("startup", lambda d: d["settings"].__setitem__("startup", 1.0)),
        ("offKey", lambda d: d["settings"].__setitem__("offKey", "1")),
        ("groups", lambda d: d["settings"].__setitem__("groups", list(range(31)))),
        ("groups", lambda d: d["settings"].__setitem__("groups", list(range(31)) + [2**31])),
        ("switchTimes", lambda d: d["settings"].__setitem__("switchTimes", [5] * 31 + [-2**31 - 1])),
        ("switchTimes", lambda d: d["settings"].__setitem__("switchTimes", [5] * 33)),
        ("switchModeBits", lambda d: d["settings"].__setitem__("switchModeBits", 2**32)),
        ("switchModeBits", lambda d: d["settings"].__setitem__("switchModeBits", -1)),
        ("preheat", lambda d: d.__setitem__("preheat", [255] * 512)),
        ("preheat", lambda d: d.__setitem__("preheat", [0] * 511)),
        ("preheat", lambda d: d.__setitem__("preheat", [0] * 511 + [256])),
        ("mask", lambda d: d.__setitem__("mask", [191] * 512)),
        ("mask", lambda d: d.__setitem__("mask", [200] * 511 + [-1])),
        ("mask16", lambda d: d.__setitem__("mask16", [0] * 511 + [128])),
        ("mask16", lambda d: d.__setitem__("mask16", [0] * 511 + [-129])),
        ("mask16", lambda d: d.__setitem__("mask16", [0] * 513)),
        ("cuelists", lambda d: d.__setitem__("cuelists", d["cuelists"][:29])),
        ("cuelists", lambda d: d["cuelists"].__setitem__(5, [dict(step)] * 101)),
        ("fade", lambda d: d["cuelists"][3][0].__setitem__("fade", "stop")),
        ("fade", lambda d: d["cuelists"][3][0].__setitem__("fade", 2**31)),
        ("fade", lambda d: d["cuelists"][3][0].__setitem__("fade", 1.5)),
        ("duration", lambda d: d["cuelists"][3][0].__setitem__("duration", -2**31 - 1)),
        ("duration", lambda d: d["cuelists"][3][0].__setitem__("duration", None)),
        ("levels", lambda d: d["cuelists"][3][0].__setitem__("levels", [1] * 511)),
        ("levels", lambda d: d["cuelists"][3][0].__setitem__("levels", [1] * 511 + [256])),
        ("levels", lambda d: d["cuelists"][3][0].__setitem__("levels", [1] * 511 + [False])),
    ]
    key, change = rng.choice(cases)
    change(doc)
    return doc, key


# ---------------------------------------------------------------- hostile images


def small_word(rng):
    r = rng.random()
    if r < 0.6:
        return rng.randrange(0, 30)
    if r < 0.75:
        return rng.choice((0xFFFD, 0xFFFE, 0xFFFF, 0xFFFC))
    return rng.randrange(0x10000)


def hostile_v2(rng):
    img = bytearray(rng.randbytes(ref.IMAGE_SIZE))
    img[ref.VERSION_AT] = 2
    for s in range(126):
        struct.pack_into("<HH", img, ref.TIME_TABLE + 4 * s, small_word(rng), small_word(rng))
    for c in range(30):
        img[0xFE00 + 2 * c] = rng.choice((0, c, rng.randrange(120, 131), rng.randrange(256),
                                          rng.randrange(126)))
        img[0xFE01 + 2 * c] = rng.choice((0, 1, 2, 5, 100, 101, 125, 126, 127, 255,
                                          rng.randrange(8), rng.randrange(256)))
    for flag in (ref.FLAG_PREHEAT, ref.FLAG_MASK, ref.FLAG_MASK16):
        img[flag] = rng.choice((0, 1, 1, 1, 2, 0xFF))
    r = rng.random()
    if r < 0.2:
        img[ref.AREA_PREHEAT:ref.AREA_PREHEAT + 512] = b"\xff" * 512
    elif r < 0.3:
        img[ref.AREA_PREHEAT:ref.AREA_PREHEAT + 512] = bytes(512)
    r = rng.random()
    if r < 0.3:
        img[ref.AREA_MASK:ref.AREA_MASK + 512] = bytes(rng.randrange(192) for _ in range(512))
    r = rng.random()
    if r < 0.3:
        img[ref.AREA_MASK16:ref.AREA_MASK16 + 512] = bytes(512)
    for g in range(32):
        if rng.random() < 0.3:
            struct.pack_into("<i", img, ref.GROUPS_AT + 4 * g, -1)
        if rng.random() < 0.5:
            img[ref.SWITCH_TIMES_AT + g] = rng.choice((0, 5, 100, 101, 150, 255))
    return bytes(img)


def hostile_v255(rng):
    img = bytearray(rng.randbytes(ref.IMAGE_SIZE))
    img[ref.VERSION_AT] = 255

    def old_time(dur):
        r = rng.random()
        if r < 0.55:
            return rng.choice((0, 1, 99, 100, 1050, rng.randrange(3000)))
        if r < 0.75:
            return rng.choice((-1, -2, -3)) if dur or rng.random() < 0.3 else -2
        if r < 0.85:
            return rng.choice((-4, INT32_MIN, rng.randrange(INT32_MIN, 0)))
        if r < 0.9:
            return rng.choice((6553400, 6553300, INT32_MAX))
        return rng.randrange(INT32_MIN, INT32_MAX)

    for c in range(12):
        for j in range(10):
            fade = -1 if rng.random() < 0.25 else old_time(False)
            struct.pack_into("<ii", img, 256 * c + 8 * j, fade, old_time(True))
    return bytes(img)


def other_version(rng):
    img = bytearray(rng.randbytes(ref.IMAGE_SIZE))
    img[ref.VERSION_AT] = rng.choice([v for v in range(256) if v not in (2, 255)])
    return bytes(img)


# ---------------------------------------------------------------- cases


def pick_cuelists(rng, show, count=2):
    """Cuelists whose recording is short enough to play in Python."""
    budget = LONG_FRAME_BUDGET if rng.random() < 0.05 else FRAME_BUDGET
    fit = [c for c in range(30) if ref.frame_count(show, c, budget) <= budget]
    busy = [c for c in fit if show.get_fade(c, 0) != ref.NO_TIME]
    picks = rng.sample(busy, min(count, len(busy)))
    if fit and rng.random() < 0.2:
        picks.append(rng.choice(fit))
    return sorted(set(picks))


def check_image(r, rng, img_bytes, name):
    """dump and scenebank of one image file's bytes; returns the model's show."""
    path = r.write(name + ".rvz", img_bytes)
    show = ref.parse_image(ref.read_file_image(img_bytes))
    r.check_dump(path, show)
    for c in pick_cuelists(rng, show):
        r.check_scenebank(path, show, c)
    return show


def case_json(r, rng):
    doc = rand_doc(rng)
    try:
        expected = ref.build_image(ref.show_from_json(doc))
    except (ref.StepLimit, ref.DocError) as e:
        expected = e
    r.check_build(json.dumps(doc), expected)
    if isinstance(expected, bytes):
        check_image(r, rng, expected, "model")


def case_bad_json(r, rng):
    doc, key = bad_doc(rng)
    try:
        ref.build_image(ref.show_from_json(doc))
        r.fail("model accepts a document meant to be wrong (%s)" % key)
        return
    except ref.DocError:
        pass
    r.check_build(json.dumps(doc), ref.DocError(key, "wrong"))


def case_image(r, rng, make):
    img = make(rng)
    show = check_image(r, rng, img, "hostile")
    # build of the model's dump gives the model's image again
    doc = ref.dump(show)
    try:
        expected = ref.build_image(ref.show_from_json(doc))
    except ref.StepLimit as e:
        expected = e
    r.check_build(json.dumps(doc), expected, "redump")


def case_long_file(r, rng):
    img = hostile_v2(rng)
    check_image(r, rng, img + rng.randbytes(70000 - ref.IMAGE_SIZE), "long")


def case_short_file(r, rng):
    data = rng.randbytes(rng.choice((0, 1, 65535, rng.randrange(65536))))
    path = r.write("short.rvz", data)
    r.expect_refusal(r.run("dump", path), "dump of a %d-byte file" % len(data), None)
    out = r.path("short.sb")
    r.expect_refusal(r.run("scenebank", path, "--cuelist", "1", "-o", out),
                     "scenebank of a %d-byte file" % len(data), out)


CASE_KINDS = [
    (40, "json", case_json),
    (6, "bad-json", case_bad_json),
    (25, "image-v2", lambda r, rng: case_image(r, rng, hostile_v2)),
    (12, "image-v255", lambda r, rng: case_image(r, rng, hostile_v255)),
    (4, "image-other", lambda r, rng: case_image(r, rng, other_version)),
    (3, "long-file", case_long_file),
    (2, "short-file", case_short_file),
]


def case_kind(seed, index):
    rng = random.Random("%s/kind/%d" % (seed, index))
    return rng.choices(CASE_KINDS, weights=[w for w, _, _ in CASE_KINDS])[0]


def run_case(job):
    tool, workdir, seed, index = job
    _, kind, fn = case_kind(seed, index)
    name = "case%04d-%s" % (index, kind)
    folder = os.path.join(workdir, name)
    os.makedirs(folder, exist_ok=True)
    r = Runner(tool, folder)
    rng = random.Random("%s/%d" % (seed, index))
    try:
        fn(r, rng)
    except Exception as e:  # a fault of the checker itself counts as a failure
        import traceback
        r.fail("checker error: %s\n%s" % (e, traceback.format_exc()))
    if not r.failures:
        shutil.rmtree(folder, ignore_errors=True)
    return name, folder, r.failures


# ---------------------------------------------------------------- fixed checks


def fixed_checks(tool, workdir):
    """Usage errors, unreadable inputs, refusals that must leave files alone."""
    folder = os.path.join(workdir, "fixed")
    os.makedirs(folder, exist_ok=True)
    r = Runner(tool, folder)
    good = r.write("good.rvz", ref.build_image(ref.new_show()))
    doc = r.write("good.json", json.dumps(ref.dump(ref.new_show())))
    out = r.path("out.any")

    usage = [
        [],
        ["frobnicate"],
        ["dump"],
        ["dump", good, good],
        ["dump", "--bogus", good],
        ["build", doc],
        ["build", doc, "-o"],
        ["build", "-o", out],
        ["build", doc, "-o", out, "--bogus"],
        ["scenebank", good, "-o", out],
        ["scenebank", good, "--cuelist", "1"],
        ["scenebank", good, "--cuelist", "0", "-o", out],
        ["scenebank", good, "--cuelist", "31", "-o", out],
        ["scenebank", good, "--cuelist", "abc", "-o", out],
        ["scenebank", good, "--cuelist", "-1", "-o", out],
        ["scenebank", good, "--cuelist", "1x", "-o", out],
        ["info"],
    ]
    for args in usage:
        p = r.run(*args)
        what = "usage error `%s`" % " ".join(os.path.basename(a) for a in args)
        if r.expect_status(p, 2, what):
            if not p.stderr.strip():
                r.fail("%s: nothing on stderr" % what)
            r.expect_unchanged(out, None, what)

    for args in (["--help"], ["dump", "--help"], ["build", "--help"],
                 ["scenebank", "--help"], ["info", "--help"], ["info", good]):
        p = r.run(*args)
        what = "`%s`" % " ".join(os.path.basename(a) for a in args)
        if r.expect_status(p, 0, what) and not p.stdout.strip():
            r.fail("%s: nothing on stdout" % what)

    missing = r.path("missing.rvz")
    r.expect_refusal(r.run("dump", missing), "dump of a missing file", None)
    r.expect_refusal(r.run("info", missing), "info of a missing file", None)
    r.expect_refusal(r.run("build", missing, "-o", out), "build of a missing file", out)
    notjson = r.write("broken.json", "{\"settings\": ")
    r.expect_refusal(r.run("build", notjson, "-o", out), "build of broken JSON", out)
    r.expect_refusal(r.run("build", doc, "-o", os.path.join(folder, "no-such-dir", "x.rvz")),
                     "build into a missing folder", None)
    r.expect_refusal(r.run("scenebank", good, "--cuelist", "1", "-o",
                           os.path.join(folder, "no-such-dir", "x.sb")),
                     "scenebank into a missing folder", None)

    # a refused build leaves an existing file as it was
    old = b"old content"
    r.write("kept.rvz", old)
    kept = r.path("kept.rvz")
    show = ref.new_show()
    for i in range(200):
        show.put_step(i // 100, i % 100, 0, 0, bytes(512))
    too_many = r.write("too_many.json", json.dumps(ref.dump(show)))
    r.expect_refusal(r.run("build", too_many, "-o", kept), "build of 200 steps over a file",
                     kept, old, "Total Maximum number of steps is 126")
    # ... and a successful build replaces it
    p = r.run("build", doc, "-o", kept)
    if r.expect_status(p, 0, "build over an existing file"):
        d = image_diff(ref.build_image(ref.new_show()), r.read(kept))
        if d:
            r.fail("build over an existing file: %s" % d)

    # the edge of the step limit for each combination of special sets: one
    # slot below the limit is written, the limit itself is refused
    sets = {"preheat": [1] * 512, "mask": [200] * 512, "mask16": [1] * 512}
    for present, limit in (((), 126), (("preheat",), 125), (("mask",), 124),
                           (("preheat", "mask"), 124), (("mask16",), 123),
                           (("preheat", "mask", "mask16"), 123)):
        for slots in (limit - 1, limit):
            doc = {key: sets[key] for key in present}
            steps = slots - 29  # 29 placeholders for the other cuelists
            step = {"fade": 0, "duration": 0, "levels": [9] * 512}
            doc["cuelists"] = [[step] * steps] + [[]] * 29
            try:
                expected = ref.build_image(ref.show_from_json(doc))
            except ref.StepLimit as e:
                expected = e
            if isinstance(expected, bytes) != (slots < limit):
                r.fail("model: %d slots with %s" % (slots, present))
            r.check_build(json.dumps(doc), expected, "limit-%s-%d" % ("-".join(present), slots))

    # the worked SceneBank examples
    show = ref.new_show()
    show.put_step(0, 0, 0, 0, bytes(range(256)) * 2)
    show.put_step(1, 0, 1000, 2000, b"\xc8" * 512)
    show.put_step(2, 0, 500, 1000, bytes(512))
    show.put_step(2, 1, 0, 90, bytes(range(1, 9)) + bytes(504))
    show.put_step(2, 2, 0, 300, bytes(99) + b"\x07" + bytes(412))
    path = r.write("examples.rvz", ref.build_image(show))
    for c in range(4):
        r.check_scenebank(path, ref.parse_image(r.read(path)), c)

    if not r.failures:
        shutil.rmtree(folder, ignore_errors=True)
    return "fixed", folder, r.failures


# ---------------------------------------------------------------- main


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--tool", required=True, help="path of rv860ze-tool")
    ap.add_argument("--count", type=int, default=300, help="random cases (default 300)")
    ap.add_argument("--seed", default=None, help="seed (default: from the clock)")
    ap.add_argument("--workdir", default=None, help="where cases are written; failing ones stay")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--only", type=int, action="append", default=None,
                    help="run only this case number (repeatable); skips the fixed checks")
    args = ap.parse_args()

    tool = os.path.abspath(args.tool)
    if not os.access(tool, os.X_OK):
        print("oracle: %s is not an executable file" % tool, file=sys.stderr)
        return 2
    seed = args.seed if args.seed is not None else str(int(time.time()))
    workdir = args.workdir or tempfile.mkdtemp(prefix="rv860ze-oracle-")
    os.makedirs(workdir, exist_ok=True)
    print("oracle: seed %s, %d cases, work folder %s" % (seed, args.count, workdir))

    start = time.monotonic()
    indices = args.only if args.only else range(args.count)
    jobs = [(tool, workdir, seed, i) for i in indices]
    results = [] if args.only else [fixed_checks(tool, workdir)]
    if args.jobs > 1:
        with ProcessPoolExecutor(args.jobs) as pool:
            results += list(pool.map(run_case, jobs, chunksize=4))
    else:
        results += [run_case(j) for j in jobs]

    failed = 0
    for name, folder, failures in results:
        if failures:
            failed += 1
            print("FAIL %s (files in %s)" % (name, folder))
            for msg in failures:
                print("    " + msg.replace("\n", "\n    "))
    passed = len(results) - failed
    print("oracle: %d passed, %d failed (seed %s, %.1f s)"
          % (passed, failed, seed, time.monotonic() - start))
    if not failed and not args.workdir:
        shutil.rmtree(workdir, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
