#!/usr/bin/python3
"""Reference model of the RV860ze show core, written apart from the C++ code.

It holds a show the way the editor does (30 cuelists of 100 slots, the
special level sets and the device settings), reads and writes the
65,536-byte show image, turns a show into the JSON document that
`rv860ze-tool dump` prints and back (as `rv860ze-tool build` reads it),
and renders one cuelist as a SceneBank recording.

Running this file directly runs a short self-check on worked examples.
"""

import struct

IMAGE_SIZE = 65536
LEVELS = 512
CUELISTS = 30
SLOTS = 100
IMAGE_SLOTS = 126

# time codes
NO_TIME, STOP, OFF = -1, -2, -3
CODE_TEXT = {NO_TIME: "-", STOP: "STOP", OFF: "OFF"}
TEXT_CODE = {v: k for k, v in CODE_TEXT.items()}

# the reader turns an older-layout stop duration into this time, and the
# writer turns exactly this time back into the stop code
OLD_STOP_MS = 6553400

# option bytes in declared order, with their image offsets
OPTION_FIELDS = [
    ("mergeMode", 0xFF00),
    ("storeDisable", 0xFF01),
    ("startup", 0xFF02),
    ("operationMode", 0xFF04),
    ("fadeTable", 0xFF03),
    ("operatingMode", 0xFF05),
    ("reserved6", 0xFF06),
    ("intensityMasterMode", 0xFF07),
    ("upDownPlayback", 0xFF09),
    ("masterEnable", 0xFF0B),
    ("offKey", 0xFF0C),
    ("upKey", 0xFF0E),
    ("downKey", 0xFF0F),
    ("storeKey", 0xFF10),
    ("flashButtonsEnabled", 0xFF0D),
]
OPTION_NAMES = [name for name, _ in OPTION_FIELDS]
SETTINGS_KEYS = OPTION_NAMES + ["groups", "switchTimes", "switchModeBits"]

# older layout: the five option bytes it carries
OLD_OPTION_FIELDS = [
    ("mergeMode", 0xFF10),
    ("storeDisable", 0xFF11),
    ("startup", 0xFF12),
    ("operationMode", 0xFF13),
    ("fadeTable", 0xFF14),
]

FLAG_PREHEAT, FLAG_MASK, FLAG_MASK16 = 0xFF08, 0xFF0A, 0xFF11
AREA_MASK16, AREA_MASK, AREA_PREHEAT = 0xF600, 0xF800, 0xFA00
TIME_TABLE = 0xFC00
CUE_TABLE = 0xFE00
GROUPS_AT = 0xFE40
SWITCH_TIMES_AT = 0xFEC0
SWITCH_MODE_AT = 0xFEE0
VERSION_AT = 0xFFFF

FREE_LEVELS = b"\xff" * LEVELS
ZERO_LEVELS = bytes(LEVELS)
FREE_SLOT = (NO_TIME, NO_TIME, FREE_LEVELS)

U32 = 0xFFFFFFFF


def s32(v):
    v &= U32
    return v - (1 << 32) if v & 0x80000000 else v


def u32(v):
    return v & U32


class StepLimit(Exception):
    """The steps do not fit the image; carries the limit."""

    def __init__(self, limit):
        super().__init__("Total Maximum number of steps is %d" % limit)
        self.limit = limit


class DocError(Exception):
    """A JSON document the build refuses; carries the offending key or set."""

    def __init__(self, key, why):
        super().__init__("%s: %s" % (key, why))
        self.key = key


# ---------------------------------------------------------------- show state


class Show:
    def __init__(self):
        # a freshly created show: all slots free, level sets zero
        self.settings = {name: 0 for name in OPTION_NAMES}
        self.settings["groups"] = [0] * 32
        self.settings["switchTimes"] = [0] * 32
        self.settings["switchModeBits"] = 0
        self.mask_present = 0
        self.preheat = ZERO_LEVELS
        self.mask = ZERO_LEVELS
        self.mask16 = ZERO_LEVELS  # raw bytes, read as signed
        self.cuelists = [[FREE_SLOT] * SLOTS for _ in range(CUELISTS)]
        self.reset()

    def reset(self):
        """The New reset; the mask levels stay, only their flag drops."""
        for name in OPTION_NAMES:
            self.settings[name] = 0
        self.mask_present = 0
        self.settings["flashButtonsEnabled"] = 1
        self.settings["switchModeBits"] = 0
        self.cuelists = [[FREE_SLOT] * SLOTS for _ in range(CUELISTS)]
        self.settings["groups"] = list(range(32))
        self.settings["switchTimes"] = [5] * 32
        self.preheat = ZERO_LEVELS
        self.mask16 = ZERO_LEVELS

    # slot store of one cuelist
    def put_step(self, c, slot, fade, dur, levels):
        if 0 <= slot < SLOTS:
            self.cuelists[c][slot] = (fade, dur, bytes(levels))

    def get_fade(self, c, slot):
        if not 0 <= slot < SLOTS:
            return NO_TIME
        return self.cuelists[c][slot][0]

    def get_duration(self, c, slot):
        if not 0 <= slot < SLOTS or self.cuelists[c][slot][0] == NO_TIME:
            return NO_TIME
        return self.cuelists[c][slot][1]

    def get_levels(self, c, slot):
        if not 0 <= slot < SLOTS or self.cuelists[c][slot][0] == NO_TIME:
            return None
        return self.cuelists[c][slot][2]

    # special level sets
    def load_preheat(self, levels):
        if any(v != 255 for v in levels):
            self.preheat = bytes(levels)
            return True
        return False

    def get_preheat(self):
        return self.preheat if any(self.preheat) else None

    def load_mask(self, levels):
        if levels is not None and any(v >= 192 for v in levels):
            self.mask = bytes(levels)
            self.mask_present = 1
            return True
        self.mask = ZERO_LEVELS
        self.mask_present = 0
        return False

    def load_mask16(self, table):
        if table is not None and any(table):
            self.mask16 = bytes(table)
        else:
            self.mask16 = ZERO_LEVELS

    def get_mask16(self):
        return self.mask16 if any(self.mask16) else None


def new_show():
    return Show()


# ---------------------------------------------------------------- time words


def time_word(t):
    """Stored form of a step time, in 100 ms units with three codes on top."""
    if t == NO_TIME:
        return 0xFFFF
    if t == STOP:
        return 0xFFFE
    if t == OFF:
        return 0xFFFD
    u = u32(t)
    if u < 6553300:
        return u // 100
    if u == OLD_STOP_MS:
        return 0xFFFE
    return 0xFFFC


def word_time(w):
    if w == 0xFFFF:
        return NO_TIME
    if w == 0xFFFE:
        return STOP
    if w == 0xFFFD:
        return OFF
    return w * 100


# ---------------------------------------------------------------- image writer


def build_image(show):
    """The 65,536-byte image of a show; raises StepLimit when it does not fit."""
    img = bytearray(b"\xff" * IMAGE_SIZE)
    limit = IMAGE_SLOTS
    preheat = show.get_preheat()
    if preheat is not None:
        img[FLAG_PREHEAT] = 1
        limit = 125
        img[AREA_PREHEAT:AREA_PREHEAT + LEVELS] = preheat
    if show.mask_present:
        img[FLAG_MASK] = 1
        limit = 124
        img[AREA_MASK:AREA_MASK + LEVELS] = show.mask
    mask16 = show.get_mask16()
    if mask16 is not None:
        img[FLAG_MASK16] = 1
        limit = 123
        img[AREA_MASK16:AREA_MASK16 + LEVELS] = mask16

    def put_word(at, w):
        struct.pack_into("<H", img, at, w)

    s = 0
    for c in range(CUELISTS):
        img[CUE_TABLE + 2 * c] = s & 0xFF
        k = 0
        while s < IMAGE_SLOTS:
            fade = show.get_fade(c, k)
            if fade == NO_TIME:
                break
            # the crossfade word goes in before the duration is looked at
            put_word(TIME_TABLE + 4 * s, time_word(fade))
            dur = show.get_duration(c, k)
            if dur == NO_TIME:
                break
            put_word(TIME_TABLE + 4 * s + 2, time_word(dur))
            img[512 * s:512 * s + LEVELS] = show.get_levels(c, k)
            s += 1
            k += 1
        if k == 0:
            # an empty cuelist still takes one slot: a placeholder step
            if s < IMAGE_SLOTS:
                put_word(TIME_TABLE + 4 * s, 0)
                put_word(TIME_TABLE + 4 * s + 2, 0xFFFF)
                img[512 * s:512 * s + LEVELS] = ZERO_LEVELS
            s += 1
            k = 1
        img[CUE_TABLE + 2 * c + 1] = k & 0xFF
    if s >= limit:
        raise StepLimit(limit)

    st = show.settings
    for g in range(32):
        struct.pack_into("<i", img, GROUPS_AT + 4 * g, s32(st["groups"][g]))
        v = u32(st["switchTimes"][g])
        img[SWITCH_TIMES_AT + g] = 100 if v > 100 else v
    struct.pack_into("<I", img, SWITCH_MODE_AT, u32(st["switchModeBits"]))
    for name, at in OPTION_FIELDS:
        img[at] = st[name] & 0xFF
    img[VERSION_AT] = 2
    return bytes(img)


# ---------------------------------------------------------------- image reader


def parse_image(img):
    """The show a 65,536-byte image holds (None: the reset show alone)."""
    show = Show()
    if img is None:
        return show
    assert len(img) == IMAGE_SIZE
    version = img[VERSION_AT]
    st = show.settings
    if version == 2:
        for name, at in OPTION_FIELDS:
            st[name] = img[at]
        st["switchModeBits"] = struct.unpack_from("<I", img, SWITCH_MODE_AT)[0]
        for c in range(CUELISTS):
            first = img[CUE_TABLE + 2 * c]
            count = img[CUE_TABLE + 2 * c + 1]
            if count >= IMAGE_SLOTS:
                continue
            for j in range(count):
                s = first + j
                if s >= IMAGE_SLOTS:
                    break  # never past the last level slot
                fw, dw = struct.unpack_from("<HH", img, TIME_TABLE + 4 * s)
                show.put_step(c, j, word_time(fw), word_time(dw),
                              img[512 * s:512 * s + LEVELS])
        for g in range(32):
            v = struct.unpack_from("<i", img, GROUPS_AT + 4 * g)[0]
            st["groups"][g] = g if v == -1 else v
            b = img[SWITCH_TIMES_AT + g]
            st["switchTimes"][g] = 5 if b > 100 else b
        if img[FLAG_MASK] == 1:
            show.load_mask(img[AREA_MASK:AREA_MASK + LEVELS])
        if img[FLAG_PREHEAT] == 1:
            show.load_preheat(img[AREA_PREHEAT:AREA_PREHEAT + LEVELS])
        if img[FLAG_MASK16] == 1:
            show.load_mask16(img[AREA_MASK16:AREA_MASK16 + LEVELS])
    elif version == 255:
        for name, at in OLD_OPTION_FIELDS:
            st[name] = img[at]
        for c in range(12):
            for j in range(10):
                fade, dur = struct.unpack_from("<ii", img, 256 * c + 8 * j)
                if fade == NO_TIME:
                    continue
                if dur == STOP:
                    dur = OLD_STOP_MS
                at = 3072 + 5120 * c + 512 * j
                show.put_step(c, j, fade, dur, img[at:at + LEVELS])
    return show


def read_file_image(data):
    """What Open does with a file's bytes: None when it is too short."""
    if len(data) < IMAGE_SIZE:
        return None
    return data[:IMAGE_SIZE]


# ---------------------------------------------------------------- JSON document


def time_to_json(t):
    return CODE_TEXT.get(t, t)


def dump(show):
    st = show.settings
    settings = {name: st[name] for name in OPTION_NAMES}
    settings["groups"] = list(st["groups"])
    settings["switchTimes"] = list(st["switchTimes"])
    settings["switchModeBits"] = st["switchModeBits"]
    preheat = show.get_preheat()
    mask16 = show.get_mask16()
    cuelists = []
    for c in range(CUELISTS):
        slots = show.cuelists[c]
        last = -1
        for k in range(SLOTS):
            if slots[k] != FREE_SLOT:
                last = k
        cuelists.append([
            {"fade": time_to_json(f), "duration": time_to_json(d),
             "levels": list(lv)}
            for f, d, lv in slots[:last + 1]])
    return {
        "settings": settings,
        "preheat": list(preheat) if preheat is not None else None,
        "mask": list(show.mask) if show.mask_present else None,
        "mask16": ([v - 256 if v > 127 else v for v in mask16]
                   if mask16 is not None else None),
        "cuelists": cuelists,
    }


def _int(v, lo, hi, key):
    if type(v) is not int:
        raise DocError(key, "not an integer")
    if not lo <= v <= hi:
        raise DocError(key, "out of range")
    return v


def _array(v, n, lo, hi, key):
    if type(v) is not list:
        raise DocError(key, "not an array")
    if len(v) != n:
        raise DocError(key, "wrong length")
    if set(map(type, v)) == {int} and lo <= min(v) and max(v) <= hi:
        return v
    return [_int(x, lo, hi, key) for x in v]


def _time(v, key):
    if type(v) is str:
        if v not in TEXT_CODE:
            raise DocError(key, "unknown time code")
        return TEXT_CODE[v]
    return _int(v, -2**31, 2**31 - 1, key)


def show_from_json(doc):
    """The show `build` makes of a JSON document: New defaults plus the document."""
    show = Show()
    if type(doc) is not dict:
        raise DocError("document", "not an object")
    for key in doc:
        if key not in ("settings", "preheat", "mask", "mask16", "cuelists"):
            raise DocError(key, "unknown key")
    st = doc.get("settings")
    if st is not None or "settings" in doc:
        if type(st) is not dict:
            raise DocError("settings", "not an object")
        for key, v in st.items():
            if key in OPTION_NAMES:
                show.settings[key] = _int(v, 0, 255, key)
            elif key in ("groups", "switchTimes"):
                show.settings[key] = _array(v, 32, -2**31, 2**31 - 1, key)
            elif key == "switchModeBits":
                show.settings[key] = _int(v, 0, 2**32 - 1, key)
            else:
                raise DocError(key, "unknown key")
    levels = {}
    for key, lo, hi in (("preheat", 0, 255), ("mask", 0, 255), ("mask16", -128, 127)):
        v = doc.get(key)
        if v is not None:
            levels[key] = _array(v, LEVELS, lo, hi, key)
    if "cuelists" in doc:
        cls = doc["cuelists"]
        if type(cls) is not list:
            raise DocError("cuelists", "not an array")
        if len(cls) != CUELISTS:
            raise DocError("cuelists", "wrong length")
        for c, steps in enumerate(cls):
            if type(steps) is not list:
                raise DocError("cuelists", "not an array")
            if len(steps) > SLOTS:
                raise DocError("cuelists", "more than 100 steps")
            for k, step in enumerate(steps):
                if type(step) is not dict:
                    raise DocError("cuelists", "step not an object")
                for key in step:
                    if key not in ("fade", "duration", "levels"):
                        raise DocError(key, "unknown key")
                for key in ("fade", "duration", "levels"):
                    if key not in step:
                        raise DocError(key, "missing")
                show.put_step(c, k, _time(step["fade"], "fade"),
                              _time(step["duration"], "duration"),
                              _array(step["levels"], LEVELS, 0, 255, "levels"))
    if "preheat" in levels and not show.load_preheat(levels["preheat"]):
        raise DocError("preheat", "refused (all levels 255)")
    if "mask" in levels and not show.load_mask(levels["mask"]):
        raise DocError("mask", "refused (no level of 192 or more)")
    if "mask16" in levels:
        show.load_mask16(bytes(v & 0xFF for v in levels["mask16"]))
    return show


# ---------------------------------------------------------------- SceneBank

FRAME_MS = 30
HEADER_SIZE = 420


def encode_delta(new, ref):
    """Difference of a frame to the reference; brings ref (a bytearray) up to date."""
    out = bytearray()
    skip = 0
    run_at = -1  # position of the open run's control byte
    run = 0
    for j in range(LEVELS):
        v = new[j]
        if v == ref[j]:
            if run_at >= 0:
                out[run_at] |= run << 5
                run_at = -1
                skip = 0
            skip += 1
            continue
        ref[j] = v
        if run_at < 0:
            while skip > 31:
                if skip >= 512:
                    out.append(0x10)
                    skip -= 512
                else:
                    out.append(skip // 32)
                    skip %= 32
            run_at = len(out)
            out.append(skip)
            out.append(v)
            run = 1
            skip = 0
        elif run < 6:
            out.append(v)
            run += 1
        else:
            out.append(v)
            out[run_at] |= 7 << 5
            run_at = -1
    if run_at >= 0:
        out[run_at] |= run << 5
    out.append(0)
    return bytes(out)


def player_frames(show, c):
    """Levels of every 30 ms frame the cuelist plays, in order.

    A step whose duration is negative is held for its crossfade (0 when the
    crossfade is negative) plus one frame, and the recording ends with it.
    """
    cur = ZERO_LEVELS
    prev = ZERO_LEVELS
    slot = 0
    fade = hold = elapsed = 0
    last_step = False
    while True:
        elapsed = u32(elapsed + FRAME_MS)
        if elapsed >= hold:
            if last_step:
                return
            f = show.get_fade(c, slot)
            if f == NO_TIME:
                return
            d = show.get_duration(c, slot)
            fade = u32(f)
            if d < 0:
                hold = (f if f > 0 else 0) + FRAME_MS
                last_step = True
            else:
                hold = d
            prev = cur
            cur = show.get_levels(c, slot)
            slot += 1
            elapsed = 0
        if elapsed < fade and fade != 0:
            w = ((U32 // fade) * elapsed & U32) >> 24
            if w == 0:
                yield prev
            else:
                iw = 256 - w
                yield bytes([(a * w + b * iw) >> 8 for a, b in zip(cur, prev)])
        else:
            yield cur


def frame_count(show, c, cap=None):
    """How many frames player_frames gives, without playing it (stops past cap)."""
    n = 0
    for slot in range(SLOTS):
        f = show.get_fade(c, slot)
        if f == NO_TIME:
            break
        d = show.get_duration(c, slot)
        hold = (max(f, 0) + FRAME_MS) if d < 0 else d
        n += max(1, -(-hold // FRAME_MS))
        if d < 0 or (cap is not None and n > cap):
            break
    return n


def scenebank(show, c):
    """The SceneBank file of cuelist c (0-based)."""
    out = bytearray(HEADER_SIZE)
    ref = None
    total = 0
    head_delta = struct.pack("<IHH", FRAME_MS, 4, 0x1100) + b"\x00\x00\x00\x00"
    for frame in player_frames(show, c):
        if ref is None:
            out += struct.pack("<IHH", FRAME_MS, LEVELS, 0x1200)
            out += frame
            ref = bytearray(frame)
        elif frame == ref:
            out += head_delta
        else:
            enc = encode_delta(frame, ref)
            length = (len(enc) + 3) & ~3
            out += struct.pack("<IHH", FRAME_MS, length, 0x1100)
            out += enc + bytes(length - len(enc))
        total = u32(total + FRAME_MS)
    out += bytes(8)
    struct.pack_into("<IIII", out, 0, HEADER_SIZE, len(out), HEADER_SIZE, total)
    return bytes(out)


# ---------------------------------------------------------------- self-check


def _selfcheck():
    # an empty show: 30 placeholder steps, everything else 0xFF
    img = build_image(new_show())
    for c in range(30):
        assert img[CUE_TABLE + 2 * c:CUE_TABLE + 2 * c + 2] == bytes([c, 1])
        assert img[TIME_TABLE + 4 * c:TIME_TABLE + 4 * c + 4] == b"\x00\x00\xff\xff"
        assert img[512 * c:512 * c + 512] == ZERO_LEVELS
    assert img[512 * 30:TIME_TABLE] == b"\xff" * (TIME_TABLE - 512 * 30)
    assert img[TIME_TABLE + 120:CUE_TABLE] == b"\xff" * (CUE_TABLE - TIME_TABLE - 120)
    back = parse_image(img)
    assert back.cuelists[0][0] == (0, NO_TIME, ZERO_LEVELS)
    assert build_image(back) == img

    # time words
    for t, w in ((1050, 10), (STOP, 0xFFFE), (OFF, 0xFFFD), (6553299, 65532),
                 (6553300, 0xFFFC), (6553400, 0xFFFE), (6553401, 0xFFFC),
                 (-4, 0xFFFC), (-2**31, 0xFFFC)):
        assert time_word(t) == w, (t, w)

    # step limits: 125 fit with no set, 124 with the preheat, 122 with mask16
    def show_with(n, preheat=False, mask16=False):
        s = new_show()
        for i in range(n):
            s.put_step(i // 100, i % 100, 0, 0, ZERO_LEVELS)
        if preheat:
            s.load_preheat(b"\x01" * 512)
        if mask16:
            s.load_mask16(b"\x80" * 512)
        return s
    # slots needed = steps in cuelist 1..2 plus 28 or 29 placeholders
    for steps, kw, ok in ((96, {}, True), (97, {}, False),
                          (95, {"preheat": True}, True), (96, {"preheat": True}, False),
                          (93, {"mask16": True}, True), (94, {"mask16": True}, False)):
        try:
            build_image(show_with(steps, **kw))
            assert ok, (steps, kw)
        except StepLimit:
            assert not ok, (steps, kw)

    # SceneBank: one step fading 1 s, held 2 s
    s = new_show()
    s.put_step(0, 0, 1000, 2000, b"\xc8" * 512)
    sb = scenebank(s, 0)
    frames = list(player_frames(s, 0))
    assert len(frames) == 67 and frames[0] == ZERO_LEVELS
    assert struct.unpack_from("<IIII", sb) == (420, len(sb), 420, 2010)
    # one step with codes: the placeholder plays as one frame
    sb = scenebank(parse_image(img), 0)
    assert struct.unpack_from("<I", sb, 12)[0] == 30
    # the encoder's worked examples
    ref = bytearray(512)
    assert encode_delta(bytes(range(1, 9)) + bytes(504), ref) == \
        b"\xe0\x01\x02\x03\x04\x05\x06\x07\x20\x08\x00"
    new = bytearray(ref)
    new[99] = 7
    assert encode_delta(new, ref) == b"\x03\x23\x07\x00"
    print("reference: self-check passed")


if __name__ == "__main__":
    _selfcheck()
