#!/usr/bin/env python3
"""Compiles a tune (assets/Music/NAME.tune, described in docs/audio.md) to a standard MIDI file.

    score.py SOURCE.tune OUT.mid [--tail SECONDS]   write the MIDI file
    score.py SOURCE.tune --info                     print length, tempo, key and instruments as JSON

The MIDI file holds exactly the tune's length; with --tail it carries on silently for that many
seconds more, so that the synthesiser renders the reverb and the last notes' release past the loop
point (the renderer folds that tail back into the start).
"""

import json
import random
import re
import sys
import zlib
from fractions import Fraction as Fr

sys.path.insert(0, __import__("os").path.dirname(__file__))
import gm  # noqa: E402

PPQ = 480


class ScoreError(Exception):
    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


# ---------------------------------------------------------------------------------------- values

NOTE_RE = re.compile(r"([a-g])(##|#|bb|b)?(-?\d)")
DUR_RE = re.compile(r"([whqest])(\.{0,2})(3)?")
SUFFIX_RE = re.compile(r"[~'>]*")
DUR_VALUE = {"w": Fr(4), "h": Fr(2), "q": Fr(1), "e": Fr(1, 2), "s": Fr(1, 4), "t": Fr(1, 8)}
PITCH_CLASS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
ACCIDENTAL = {None: 0, "#": 1, "##": 2, "b": -1, "bb": -2}
DYNAMICS = {"ppp": 28, "pp": 40, "p": 55, "mp": 70, "mf": 85, "f": 100, "ff": 112, "fff": 124}

CHORD_QUALITIES = {
    "": [0, 4, 7], "m": [0, 3, 7], "dim": [0, 3, 6], "aug": [0, 4, 8], "+": [0, 4, 8],
    "sus2": [0, 2, 7], "sus4": [0, 5, 7], "sus": [0, 5, 7], "5": [0, 7], "6": [0, 4, 7, 9],
    "m6": [0, 3, 7, 9], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11], "M7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10], "mM7": [0, 3, 7, 11], "dim7": [0, 3, 6, 9], "m7b5": [0, 3, 6, 10],
    "9": [0, 4, 7, 10, 14], "maj9": [0, 4, 7, 11, 14], "m9": [0, 3, 7, 10, 14],
    "add9": [0, 4, 7, 14], "madd9": [0, 3, 7, 14], "7sus4": [0, 5, 7, 10], "7b9": [0, 4, 7, 10, 13],
    "m11": [0, 3, 7, 10, 14, 17], "6/9": [0, 4, 7, 9, 14],
}
CHORD_RE = re.compile(r"([A-G])(#|b)?(6/9|[a-zA-Z0-9+#]*?)(?:/([A-G])(#|b)?)?(?::(\S+))?")

SCALES = {"major", "minor", "dorian", "phrygian", "lydian", "mixolydian", "aeolian", "locrian",
          "harmonic minor"}


def parse_duration(text, where):
    m = DUR_RE.fullmatch(text)
    if not m:
        raise ScoreError(where, f"'{text}' is not a duration (w h q e s t, then . or .. and 3)")
    value = DUR_VALUE[m.group(1)]
    dots = len(m.group(2))
    value *= {0: Fr(1), 1: Fr(3, 2), 2: Fr(7, 4)}[dots]
    if m.group(3):
        value *= Fr(2, 3)
    return value


def parse_pitch(text, where):
    m = NOTE_RE.fullmatch(text)
    if not m:
        raise ScoreError(where, f"'{text}' is not a pitch (like c4, f#3, bb5)")
    p = 12 * (int(m.group(3)) + 1) + PITCH_CLASS[m.group(1)] + ACCIDENTAL[m.group(2)]
    if not 0 <= p <= 127:
        raise ScoreError(where, f"pitch '{text}' is outside the MIDI range")
    return p


def parse_chord_symbol(text, where):
    """'Dm7', 'F/A', 'Bb:h' -> (root pc, intervals, bass pc, duration or None)."""
    m = CHORD_RE.fullmatch(text)
    if not m or m.group(3) not in CHORD_QUALITIES:
        raise ScoreError(where, f"'{text}' is not a chord symbol (like C, Dm, F#7, Bbmaj7, G/B, Am:h)")
    root = (PITCH_CLASS[m.group(1).lower()] + ACCIDENTAL[m.group(2)]) % 12
    bass = root
    if m.group(4):
        bass = (PITCH_CLASS[m.group(4).lower()] + ACCIDENTAL[m.group(5)]) % 12
    dur = parse_duration(m.group(6), where) if m.group(6) else None
    return root, CHORD_QUALITIES[m.group(3)], bass, dur


def transpose_chord(chord, semis):
    root, ivs, bass = chord
    return (root + semis) % 12, ivs, (bass + semis) % 12


# ---------------------------------------------------------------------------------------- model

class Track:
    OPTIONS = {"vol": 100, "pan": 0, "rev": 40, "cho": 0, "vel": 85, "gate": 0.92, "floor": "c4",
               "transpose": 0, "humanize": 6, "pedal": "none", "kit": "standard"}

    def __init__(self, name, program, drums, where):
        self.name, self.program, self.drums, self.where = name, program, drums, where
        self.opts = dict(Track.OPTIONS)
        self.channel = None


class Section:
    def __init__(self, name, bars, where):
        self.name, self.bars, self.where = name, bars, where
        self.tempo = None
        self.transpose = 0
        self.base = None
        self.lines = []  # (key, words, where)


class Score:
    def __init__(self, path):
        self.path = path
        self.title = None
        self.tempo = None
        self.meter = (4, 4)
        self.key = None
        self.tail = 4.0
        self.loudness = -18.0
        self.room = (0.5, 0.8)
        self.tracks = {}
        self.figures = {}
        self.sections = {}
        self.form = None

    @property
    def bar_q(self):
        num, den = self.meter
        return Fr(num * 4, den)


# ---------------------------------------------------------------------------------------- parsing

def tokenize(text):
    return re.findall(r"\[[^\]]*\][^\s()\[\]|]*|\)x\d+|[()|]|[^\s()\[\]|]+", text)


def parse_options(score, words, where, allowed):
    opts = {}
    for w in words:
        if "=" not in w:
            raise ScoreError(where, f"expected an option NAME=VALUE, found '{w}'")
        k, v = w.split("=", 1)
        if k not in allowed:
            raise ScoreError(where, f"unknown option '{k}' (known: {', '.join(sorted(allowed))})")
        opts[k] = v
    return opts


def number(text, where, what, lo=None, hi=None, integer=False):
    try:
        v = int(text) if integer else float(text)
    except ValueError:
        raise ScoreError(where, f"{what} must be a number, found '{text}'") from None
    if (lo is not None and v < lo) or (hi is not None and v > hi):
        raise ScoreError(where, f"{what} must be between {lo} and {hi}, found {text}")
    return v


def parse(path, text=None):
    if text is None:
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError as e:
            raise ScoreError(path, f"cannot read the tune: {e.strerror}") from None
    score = Score(path)
    section = None
    for n, raw in enumerate(text.splitlines(), 1):
        where = f"{path}:{n}"
        line = re.sub(r"(^|\s)#.*", "", raw).rstrip()
        if not line.strip():
            continue
        words = line.split()
        if raw[0] in " \t":
            if section is None:
                raise ScoreError(where, "an indented line must belong to a section")
            section.lines.append((words[0], words[1:], where))
            continue
        section = None
        head, rest = words[0], words[1:]
        if head == "tune":
            score.title = " ".join(rest)
        elif head == "tempo":
            if len(rest) not in (1, 2):
                raise ScoreError(where, "tempo takes beats per minute and an optional beat (q, q., h, e)")
            bpm = number(rest[0], where, "tempo", 20, 300)
            beat = parse_duration(rest[1], where) if len(rest) == 2 else Fr(1)
            score.tempo = bpm * float(beat)
        elif head == "meter":
            m = re.fullmatch(r"(\d+)/(2|4|8|16)", rest[0] if rest else "")
            if not m or len(rest) != 1:
                raise ScoreError(where, "meter is written like 4/4, 3/4 or 6/8")
            score.meter = (int(m.group(1)), int(m.group(2)))
        elif head == "key":
            k = " ".join(rest)
            m = re.fullmatch(r"([A-G])(#|b)? (.+)", k)
            if not m or m.group(3) not in SCALES:
                raise ScoreError(where, f"key is written like 'D minor' or 'F# dorian', found '{k}'")
            score.key = k
        elif head == "tail":
            score.tail = number(rest[0] if rest else "", where, "tail", 0, 20)
        elif head == "loudness":
            score.loudness = number(rest[0] if rest else "", where, "loudness", -30, -8)
        elif head == "reverb":
            if len(rest) not in (1, 2):
                raise ScoreError(where, "reverb takes a room size and an optional level, each 0 to 1")
            score.room = (number(rest[0], where, "the room size", 0, 1),
                          number(rest[1], where, "the reverb level", 0, 1) if len(rest) == 2 else 0.8)
        elif head == "track":
            parse_track(score, rest, where)
        elif head == "figure":
            if len(rest) < 2:
                raise ScoreError(where, "figure takes a name and its notes")
            score.figures[rest[0]] = (tokenize(" ".join(rest[1:])), where)
        elif head == "section":
            section = parse_section_head(score, rest, where)
        elif head == "form":
            score.form = []
            for w in rest:
                m = re.fullmatch(r"([\w.'-]+)(?:\*(\d+))?", w)
                if not m:
                    raise ScoreError(where, f"'{w}' in the form is not SECTION or SECTION*N")
                score.form.append((m.group(1), int(m.group(2) or 1), where))
        else:
            raise ScoreError(where, f"unknown directive '{head}' (tune, tempo, meter, key, tail, "
                                    "loudness, reverb, track, figure, section, form)")
    if score.tempo is None:
        raise ScoreError(path, "the tune has no tempo")
    if not score.sections:
        raise ScoreError(path, "the tune has no section")
    return score


def parse_track(score, words, where):
    if len(words) < 2:
        raise ScoreError(where, "track takes a name, an instrument (or 'drums') and options")
    name, inst = words[0], words[1]
    if name in score.tracks or name == "chords":
        raise ScoreError(where, f"track '{name}' is defined twice or uses a reserved name")
    if inst == "drums":
        t = Track(name, 0, True, where)
    else:
        prog = gm.program_number(inst[5:] if inst.startswith("prog=") else inst)
        if prog is None:
            raise ScoreError(where, f"'{inst}' is not a General MIDI instrument name or number")
        t = Track(name, prog, False, where)
    opts = parse_options(score, words[2:], where, Track.OPTIONS.keys())
    for k, v in opts.items():
        if k in ("vol", "rev", "cho", "vel"):
            t.opts[k] = number(v, where, k, 0, 127, integer=True)
        elif k == "pan":
            t.opts[k] = number(v, where, k, -100, 100, integer=True)
        elif k == "gate":
            t.opts[k] = number(v, where, k, 0.05, 1.0)
        elif k == "humanize":
            t.opts[k] = number(v, where, k, 0, 30, integer=True)
        elif k == "transpose":
            t.opts[k] = number(v, where, k, -48, 48, integer=True)
        elif k == "floor":
            parse_pitch(v, where)
            t.opts[k] = v
        elif k == "pedal":
            if v not in ("none", "chord", "bar"):
                raise ScoreError(where, "pedal is none, chord or bar")
            t.opts[k] = v
        elif k == "kit":
            if v not in gm.KITS:
                raise ScoreError(where, f"kit is one of {', '.join(gm.KITS)}")
            t.opts[k] = v
    score.tracks[name] = t


def parse_section_head(score, words, where):
    if len(words) < 2:
        raise ScoreError(where, "section takes a name and a number of bars")
    name = words[0]
    if name in score.sections:
        raise ScoreError(where, f"section '{name}' is defined twice")
    bars = number(words[1], where, "the number of bars", 1, 512, integer=True)
    sec = Section(name, bars, where)
    rest = words[2:]
    if rest[:1] == ["from"]:
        if len(rest) < 2 or rest[1] not in score.sections:
            raise ScoreError(where, "'from' must name a section defined above")
        sec.base = score.sections[rest[1]]
        rest = rest[2:]
    opts = parse_options(score, rest, where, {"tempo", "transpose"})
    if "tempo" in opts:
        sec.tempo = number(opts["tempo"], where, "tempo", 20, 300)
    if "transpose" in opts:
        sec.transpose = number(opts["transpose"], where, "transpose", -24, 24, integer=True)
    score.sections[name] = sec
    return sec


# ---------------------------------------------------------------------------------------- compiling

class Note:
    __slots__ = ("start", "dur", "pitch", "vel", "gate", "tie")

    def __init__(self, start, dur, pitch, vel, gate, tie=False):
        self.start, self.dur, self.pitch, self.vel, self.gate, self.tie = start, dur, pitch, vel, gate, tie


def expand_groups(tokens, where):
    """Unrolls ( ... )xN repeats, which may nest."""
    out, stack = [], []
    for tok in tokens:
        if tok == "(":
            stack.append(out)
            out = []
        elif tok.startswith(")"):
            if not stack:
                raise ScoreError(where, "')' without a matching '('")
            m = re.fullmatch(r"\)x(\d+)", tok)
            count = int(m.group(1)) if m else 1
            body, out = out, stack.pop()
            out.extend(body * count)
        else:
            out.append(tok)
    if stack:
        raise ScoreError(where, "'(' is never closed")
    return out


class LineReader:
    """Walks the tokens of a melodic line or a figure, keeping the sticky duration and dynamics."""

    def __init__(self, track, bar_q, where):
        self.track, self.bar_q, self.where = track, bar_q, where
        self.pos = Fr(0)
        self.dur = Fr(1)
        self.vel = track.opts["vel"]
        self.ramp = None  # (index into notes, start velocity)
        self.notes = []

    def split_suffix(self, text):
        """'q.~>' -> (duration, tie, staccato, accent)."""
        m = re.fullmatch(r"([whqest]\.{0,2}3?)?([~'>]*)", text)
        if not m:
            raise ScoreError(self.where, f"cannot read '{text}' after a note (duration, then ~ ' >)")
        if m.group(1):
            self.dur = parse_duration(m.group(1), self.where)
        flags = m.group(2)
        return self.dur, "~" in flags, "'" in flags, ">" in flags

    def dynamic(self, tok):
        word = tok[1:]
        if word in ("<", ">"):
            self.ramp = (len(self.notes), self.vel)
            return
        if word in DYNAMICS:
            v = DYNAMICS[word]
        elif re.fullmatch(r"\d+", word) and 1 <= int(word) <= 127:
            v = int(word)
        else:
            raise ScoreError(self.where, f"'{tok}' is not a dynamic (!pp !p !mp !mf !f !ff, !1..!127, !< !>)")
        if self.ramp:
            i0, v0 = self.ramp
            span = self.notes[i0:]
            if span:
                t0, t1 = span[0].start, self.pos
                for note in span:
                    f = float((note.start - t0) / (t1 - t0)) if t1 > t0 else 1.0
                    note.vel = round(v0 + (v - v0) * f)
            self.ramp = None
        self.vel = v

    def barline(self):
        into = self.pos % self.bar_q
        if into:
            raise ScoreError(self.where, f"bar line in the middle of a bar: the bar so far lasts {float(into):g} "
                                         f"of its {float(self.bar_q):g} quarter notes")

    def emit(self, pitches, dur, tie, stacc, accent):
        gate = 0.45 if stacc else self.track.opts["gate"]
        vel = min(127, self.vel + (18 if accent else 0))
        for p in pitches:
            self.notes.append(Note(self.pos, dur, p, vel, gate, tie))
        self.pos += dur


def read_melody(tokens, track, bar_q, transpose, where):
    r = LineReader(track, bar_q, where)
    shift = transpose + track.opts["transpose"]
    for tok in expand_groups(tokens, where):
        if tok == "|":
            r.barline()
        elif tok.startswith("!"):
            r.dynamic(tok)
        elif tok.startswith("["):
            inner, after = tok[1:].split("]", 1)
            pitches = [parse_pitch(p, where) + shift for p in inner.split()]
            if not pitches:
                raise ScoreError(where, "empty chord []")
            r.emit(pitches, *r.split_suffix(after))
        elif tok[0] == "r" and re.fullmatch(r"r[whqest.3]*", tok):
            dur, *_ = r.split_suffix(tok[1:])
            r.pos += dur
        else:
            m = NOTE_RE.match(tok)
            if not m:
                raise ScoreError(where, f"cannot read '{tok}' (a note like e5q, a rest r, a chord "
                                        "[c4 e4]h, a dynamic !mf, a bar line |, or ( ... )x2)")
            r.emit([parse_pitch(m.group(0), where) + shift], *r.split_suffix(tok[m.end():]))
    return r


def chord_pitches(chord, floor):
    root, ivs, bass = chord
    pcs = {(root + iv) % 12 for iv in ivs}
    return [p for p in range(128) if p % 12 in pcs], pcs


def figure_pitch(item, chord, floor, where):
    m = re.fullmatch(r"(-?\d+|R|F)([+-]*)", item)
    if not m:
        raise ScoreError(where, f"'{item}' is not a chord tone (0, 1, -1 ..., R for the bass, F for its fifth, "
                                "then + or - for octaves)")
    octave = 12 * (m.group(2).count("+") - m.group(2).count("-"))
    root, ivs, bass = chord
    if m.group(1) in ("R", "F"):
        p = floor + (bass - floor) % 12
        if m.group(1) == "F":
            p += 7
        return p + octave
    tones, _ = chord_pitches(chord, floor)
    base = next(i for i, p in enumerate(tones) if p >= floor)
    i = base + int(m.group(1))
    if not 0 <= i < len(tones):
        raise ScoreError(where, f"chord tone {item} is outside the MIDI range")
    return tones[i] + octave


def read_figure(tokens, track, bar_q, chords, length, transpose, score, where):
    """Plays a chord-relative figure over the section's chords, cycling it until the section ends."""
    flat = []
    for tok in tokens:
        if tok.startswith("@"):
            if tok[1:] not in score.figures:
                raise ScoreError(where, f"unknown figure '{tok[1:]}'")
            flat.extend(score.figures[tok[1:]][0])
        else:
            flat.append(tok)
    flat = expand_groups(flat, where)
    if not chords:
        raise ScoreError(where, "a figure needs a 'chords' line in the section")
    floor = parse_pitch(track.opts["floor"], where)
    shift = track.opts["transpose"]
    r = LineReader(track, bar_q, where)

    def chord_at(t):
        for (s, e, c) in chords:
            if s <= t < e:
                return c, e
        return chords[-1][2], length

    while r.pos < length:
        start = r.pos
        for tok in flat:
            if r.pos >= length:
                break
            if tok == "|":
                continue
            if tok.startswith("!"):
                r.dynamic(tok)
                continue
            if re.fullmatch(r"r[whqest.3]*", tok):
                dur, *_ = r.split_suffix(tok[1:])
                r.pos += dur
                continue
            if tok.startswith("["):
                inner, after = tok[1:].split("]", 1)
                items = inner.split()
            else:
                m = re.match(r"-?\d+[+-]*|[RF][+-]*", tok)
                if not m:
                    raise ScoreError(where, f"cannot read '{tok}' in a figure")
                items, after = [m.group(0)], tok[m.end():]
            dur, tie, stacc, accent = r.split_suffix(after)
            # A note that outlasts its chord is struck again on the next chord; the tones the two
            # chords share are held through the change.
            gate = 0.45 if stacc else track.opts["gate"]
            vel = min(127, r.vel + (18 if accent else 0))
            t, end = r.pos, min(r.pos + dur, length)
            while t < end:
                chord, chord_end = chord_at(t)
                seg_end = min(end, chord_end)
                chord = transpose_chord(chord, transpose)
                for p in sorted({figure_pitch(i, chord, floor, where) + shift for i in items}):
                    r.notes.append(Note(t, seg_end - t, p, vel, gate, tie or seg_end < end))
                t = seg_end
            r.pos += dur
        if r.pos == start:
            raise ScoreError(where, "a figure must take some time")
    r.pos = length
    return r


def read_chords(words, bar_q, bars, where):
    """'| Dm | Bb F | C:h. G:q |' -> [(start, end, (root, ivs, bass))]."""
    text = " ".join(words)
    bar_texts = [b.split() for b in text.strip().strip("|").split("|")]
    if len(bar_texts) != bars:
        raise ScoreError(where, f"the chords line has {len(bar_texts)} bars but the section has {bars}")
    out, prev = [], None
    for b, items in enumerate(bar_texts):
        t = bar_q * b
        if not items:
            raise ScoreError(where, f"bar {b + 1} of the chords line is empty (use - to hold a chord)")
        parsed = []
        for it in items:
            if it in ("-", "%"):
                if prev is None:
                    raise ScoreError(where, "'-' holds a chord, but none came before")
                parsed.append((prev, None))
            else:
                root, ivs, bass, dur = parse_chord_symbol(it, where)
                prev = (root, ivs, bass)
                parsed.append((prev, dur))
            prev = parsed[-1][0]
        fixed = sum(d for _, d in parsed if d is not None)
        free = [c for c, d in parsed if d is None]
        share = (bar_q - fixed) / len(free) if free else Fr(0)
        if share < 0 or (not free and fixed != bar_q):
            raise ScoreError(where, f"the chords of bar {b + 1} do not fill the bar")
        for c, d in parsed:
            d = d if d is not None else share
            if out and out[-1][2] == c and out[-1][1] == t:
                out[-1] = (out[-1][0], t + d, c)
            else:
                out.append((t, t + d, c))
            t += d
    return out


def read_drums(words, track, length, where):
    """-> (step, grid, once): a grid repeats to fill the section unless it is marked 'once'."""
    step, once = Fr(1, 4), False
    while words and (words[0].startswith("step=") or words[0] == "once"):
        if words[0] == "once":
            once = True
        else:
            step = parse_duration(words[0][5:], where)
        words = words[1:]
    grid = "".join(words).replace("|", "")
    if not grid:
        raise ScoreError(where, "a drum line needs a grid of x . X o z")
    bad = set(grid) - set("xXoz.-")
    if bad:
        raise ScoreError(where, f"a drum grid uses x (hit), X (accent), o (soft), z (double), . or - (rest); "
                                f"found '{''.join(sorted(bad))}'")
    return step, grid, once


def drum_notes(step, grid, once, key, track, length, where):
    span = step * len(grid)
    if once and span > length:
        raise ScoreError(where, "a drum grid marked 'once' is longer than its section")
    if not once and length % span:
        raise ScoreError(where, f"the drum grid lasts {float(span):g} quarter notes, which does not divide "
                                f"the section's {float(length):g}")
    vel = track.opts["vel"]
    notes = []
    t = Fr(0)
    while t < length:
        for i, c in enumerate(grid):
            at = t + step * i
            if c in "xXo":
                v = {"x": vel, "X": min(127, vel + 25), "o": round(vel * 0.6)}[c]
                notes.append(Note(at, step, key, v, 1.0))
            elif c == "z":
                notes.append(Note(at, step / 2, key, vel, 1.0))
                notes.append(Note(at + step / 2, step / 2, key, round(vel * 0.8), 1.0))
        t += span
        if once:
            break
    return notes


def section_lines(sec):
    """A section's lines, with those of the section it copies where it does not replace them, and the
    transposition it inherits from the sections it copies."""
    own = sec.lines
    if sec.base is None:
        return own, 0
    base_lines, base_tr = section_lines(sec.base)
    replaced = {line_key(k, w) for k, w, _ in own}
    kept = [ln for ln in base_lines if line_key(ln[0], ln[1]) not in replaced]
    return kept + own, base_tr + sec.base.transpose


def line_key(key, words):
    """What a copied section's line replaces: a drum sound's line, or all the lines of a track."""
    return (key, words[0]) if words and words[0] in gm.DRUMS else (key,)


def compile_section(score, sec):
    """-> {track: [Note]} with times relative to the section start, and its length in quarters."""
    length = score.bar_q * sec.bars
    lines, base_tr = section_lines(sec)
    transpose = base_tr + sec.transpose
    chords = None
    for key, words, where in lines:
        if key == "chords":
            chords = read_chords(words, score.bar_q, sec.bars, where)
    grouped = {}
    for key, words, where in lines:
        if key == "chords":
            continue
        if key not in score.tracks:
            raise ScoreError(where, f"'{key}' is not a track of this tune (tracks: {', '.join(score.tracks)})")
        grouped.setdefault(key, []).append((words, where))
    out = {}
    for name, entries in grouped.items():
        track = score.tracks[name]
        notes = []
        if track.drums:
            grids = {}
            for words, where in entries:
                if not words or words[0] not in gm.DRUMS:
                    raise ScoreError(where, f"a drum line starts with a drum sound ({', '.join(gm.DRUMS)})")
                step, grid, once = read_drums(words[1:], track, length, where)
                prev = grids.get(words[0])
                if prev and (prev[0], prev[2]) != (step, once):
                    raise ScoreError(where, "a drum sound's continued grid must keep its step and 'once'")
                grids[words[0]] = (step, (prev[1] if prev else "") + grid, once, where)
            for drum, (step, grid, once, where) in grids.items():
                notes += drum_notes(step, grid, once, gm.DRUMS[drum], track, length, where)
        else:
            voices = [[]]
            for ws, where in entries:
                if ws[:1] == ["&"]:
                    voices.append([])
                    ws = ws[1:]
                    if not ws:
                        raise ScoreError(where, "'&' starts another voice and must be followed by its notes")
                voices[-1].append((ws, where))
            notes = []
            for voice in voices:
                if not voice:
                    raise ScoreError(entries[0][1], "a track line cannot start with '&'")
                notes += read_voice(score, sec, name, track, voice, chords, length, transpose)
        out[name] = notes
    return out, length, chords


def read_voice(score, sec, name, track, entries, chords, length, transpose):
    """One voice of a track in a section: a melody, a loop or a figure, spread over one or more lines."""
    mode = entries[0][0][:1]
    where0 = entries[0][1]
    words = [w for ws, _ in entries for w in ws]
    if mode == ["-"]:
        return []
    if mode == ["fig"]:
        tokens = tokenize(" ".join(w for ws, _ in entries for w in ws[1:] if w != "fig"))
        r = read_figure(tokens, track, score.bar_q, chords, length, transpose, score, where0)
    else:
        loop = mode == ["loop"]
        tokens = tokenize(" ".join(words[1:] if loop else words))
        r = read_melody(tokens, track, score.bar_q, transpose, where0)
        if loop:
            if r.pos == 0 or length % r.pos:
                raise ScoreError(where0, f"a loop line lasts {float(r.pos):g} quarter notes, which "
                                         f"does not divide the section's {float(length):g}")
            one = r.notes
            r.notes = [Note(n.start + k * r.pos, n.dur, n.pitch, n.vel, n.gate, n.tie)
                       for k in range(int(length / r.pos)) for n in one]
            r.pos = length
        if r.ramp:
            raise ScoreError(where0, "a crescendo or diminuendo (!< !>) never reaches a dynamic")
    if r.pos != length:
        raise ScoreError(where0, f"track '{name}' lasts {float(r.pos):g} quarter notes in section "
                                 f"'{sec.name}', which has {float(length):g} ({sec.bars} bar{'s' if sec.bars != 1 else ''})")
    return r.notes


def join_ties(notes):
    """Merges a tied note with the next note of the same pitch that starts where it ends."""
    notes.sort(key=lambda n: (n.start, n.pitch))
    result, open_ties = [], {}
    for n in notes:
        prev = open_ties.pop((n.pitch, n.start), None)
        if prev is not None:
            prev.dur += n.dur
            prev.gate = n.gate
            prev.tie = n.tie
            if n.tie:
                open_ties[(n.pitch, prev.start + prev.dur)] = prev
            continue
        result.append(n)
        if n.tie:
            open_ties[(n.pitch, n.start + n.dur)] = n
    return result


def build(score):
    """-> (tracks {name: [Note]} in absolute quarter notes, tempo map [(q, bpm)], length in quarters,
    chord map [(start, end, chord)] per section, form [(section, start)])."""
    form = score.form or [(name, 1, score.path) for name in score.sections]
    merged = {name: [] for name in score.tracks}
    tempo_map, placed, t = [], [], Fr(0)
    cache = {}
    for name, count, where in form:
        if name not in score.sections:
            raise ScoreError(where, f"the form names '{name}', which is not a section")
        sec = score.sections[name]
        if name not in cache:
            cache[name] = compile_section(score, sec)
        notes, length, _ = cache[name]
        for _ in range(count):
            bpm = sec.tempo or (sec.base.tempo if sec.base and sec.base.tempo else None) or score.tempo
            if not tempo_map or tempo_map[-1][1] != bpm:
                tempo_map.append((t, bpm))
            for tr, ns in notes.items():
                merged[tr] += [Note(n.start + t, n.dur, n.pitch, n.vel, n.gate, n.tie) for n in ns]
            placed.append((name, t))
            t += length
    for name in merged:
        merged[name] = join_ties(merged[name])
    return merged, tempo_map, t, placed


def seconds_at(tempo_map, q):
    total, (t0, bpm) = 0.0, tempo_map[0]
    for t1, bpm1 in tempo_map[1:]:
        if t1 >= q:
            break
        total += float(t1 - t0) * 60.0 / bpm
        t0, bpm = t1, bpm1
    return total + float(q - t0) * 60.0 / bpm


# ---------------------------------------------------------------------------------------- MIDI

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def chunk(kind, data):
    return kind + len(data).to_bytes(4, "big") + data


def track_chunk(events):
    """events: [(tick, order, bytes)] -> MTrk chunk, ending with end-of-track at the last tick."""
    events.sort(key=lambda e: (e[0], e[1]))
    data, last = bytearray(), 0
    for tick, _, msg in events:
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(0) + b"\xff\x2f\x00"
    return chunk(b"MTrk", bytes(data))


def to_ticks(q):
    return int(round(q * PPQ))


def assign_channels(score):
    free = [c for c in range(16) if c != 9]
    kits = set()
    for t in score.tracks.values():
        if t.drums:
            t.channel = 9
            kits.add(t.opts["kit"])
        else:
            if not free:
                raise ScoreError(t.where, "a tune has at most 15 melodic tracks")
            t.channel = free.pop(0)
    if len(kits) > 1:
        raise ScoreError(score.path, "all drum tracks share channel 10 and so must use the same kit")


def midi_bytes(score, tail_seconds=0.0):
    assign_channels(score)
    notes, tempo_map, length, placed = build(score)
    tracks = []
    meta = []
    num, den = score.meter
    meta.append((0, 0, b"\xff\x58\x04" + bytes([num, den.bit_length() - 1, 24, 8])))
    for q, bpm in tempo_map:
        us = int(round(60_000_000 / bpm))
        meta.append((to_ticks(q), 0, b"\xff\x51\x03" + us.to_bytes(3, "big")))
    end_tick = to_ticks(length)
    if tail_seconds > 0:
        last_bpm = tempo_map[-1][1]
        tail_tick = end_tick + int(round(tail_seconds * last_bpm / 60.0 * PPQ))
        # A harmless controller keeps the player running through the tail.
        meta.append((tail_tick, 0, bytes([0xB0 | 15, 110, 0])))
    tracks.append(track_chunk(meta))
    for name, track in score.tracks.items():
        ch = track.channel
        ev = [(0, 0, b"\xff\x03" + vlq(len(name.encode())) + name.encode())]
        if track.drums:
            ev.append((0, 1, bytes([0xC0 | ch, gm.KITS[track.opts["kit"]]])))
        else:
            ev.append((0, 1, bytes([0xC0 | ch, track.program - 1])))
        pan = max(0, min(127, round(64 + track.opts["pan"] * 0.63)))
        for cc, v in ((7, track.opts["vol"]), (10, pan), (91, track.opts["rev"]), (93, track.opts["cho"]),
                      (11, 127)):
            ev.append((0, 2, bytes([0xB0 | ch, cc, v])))
        rng = random.Random(zlib.crc32(f"{score.path}:{name}".encode()))
        spans = []
        for n in notes[name]:
            on = to_ticks(n.start)
            full = to_ticks(n.start + n.dur)
            off = full if (track.drums or n.tie) else max(on + 1, on + int((full - on) * n.gate))
            v = n.vel + (rng.randint(-track.opts["humanize"], track.opts["humanize"]) if track.opts["humanize"] else 0)
            spans.append([on, off, n.pitch, max(1, min(127, v))])
        # A note struck again while it still sounds ends where the new one starts.
        spans.sort()
        sounding = {}
        for s in spans:
            prev = sounding.get(s[2])
            if prev is not None and prev[1] > s[0]:
                prev[1] = s[0]
            sounding[s[2]] = s
        for on, off, p, v in spans:
            if off <= on:
                continue
            ev.append((on, 5, bytes([0x90 | ch, p, v])))
            ev.append((off, 3, bytes([0x80 | ch, p, 0])))
        if track.opts["pedal"] != "none" and not track.drums:
            ev += pedal_events(score, track, placed)
        tracks.append(track_chunk(ev))
    header = chunk(b"MThd", (1).to_bytes(2, "big") + len(tracks).to_bytes(2, "big") + PPQ.to_bytes(2, "big"))
    return header + b"".join(tracks), seconds_at(tempo_map, length), length


def pedal_events(score, track, placed):
    """Sustain pedal lifted and pressed again at each chord change (or bar), released at the end."""
    ev, points = [], []
    for name, start in placed:
        sec = score.sections[name]
        _, length, chords = compile_section(score, sec)
        if track.opts["pedal"] == "chord" and chords:
            points += [start + s for s, _, _ in chords]
        else:
            points += [start + score.bar_q * b for b in range(sec.bars)]
    for q in points:
        t = to_ticks(q)
        if t > 0:
            ev.append((t, 4, bytes([0xB0 | track.channel, 64, 0])))
        ev.append((t + 10, 4, bytes([0xB0 | track.channel, 64, 127])))
    total = placed[-1][1] + score.bar_q * score.sections[placed[-1][0]].bars
    ev.append((to_ticks(total) - 1, 4, bytes([0xB0 | track.channel, 64, 0])))
    return ev


def info(score):
    assign_channels(score)
    _, tempo_map, length, placed = build(score)
    secs = seconds_at(tempo_map, length)
    return {
        "title": score.title, "key": score.key, "meter": f"{score.meter[0]}/{score.meter[1]}",
        "tempo": sorted({round(b, 2) for _, b in tempo_map}), "bars": int(length / score.bar_q),
        "seconds": round(secs, 3), "loudness": score.loudness, "reverb": score.room, "tail": score.tail,
        "form": [n for n, _ in placed],
        "tracks": [{"name": t.name, "instrument": ("drum kit (" + t.opts["kit"] + ")") if t.drums
                    else gm.program_name(t.program)} for t in score.tracks.values()],
    }


def main(argv):
    if len(argv) == 3 and argv[2] == "--info":
        print(json.dumps(info(parse(argv[1])), indent=1))
        return 0
    if len(argv) in (3, 5) and (len(argv) == 3 or argv[3] == "--tail"):
        score = parse(argv[1])
        tail = float(argv[4]) if len(argv) == 5 else 0.0
        data, secs, _ = midi_bytes(score, tail)
        with open(argv[2], "wb") as f:
            f.write(data)
        print(f"{argv[2]}: {secs:.3f} s")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except ScoreError as e:
        print(f"error: {e}", file=sys.stderr)
        sys.exit(1)
