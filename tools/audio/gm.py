"""General MIDI names used by the tune format: instruments, drum-kit sounds and kits."""

import re

# The 128 General MIDI melodic instruments, in program order (program 1 first).
_GM_NAMES = """
Acoustic Grand Piano|Bright Acoustic Piano|Electric Grand Piano|Honky-tonk Piano|Electric Piano 1|
Electric Piano 2|Harpsichord|Clavinet|Celesta|Glockenspiel|Music Box|Vibraphone|Marimba|Xylophone|
Tubular Bells|Dulcimer|Drawbar Organ|Percussive Organ|Rock Organ|Church Organ|Reed Organ|Accordion|
Harmonica|Tango Accordion|Acoustic Guitar (nylon)|Acoustic Guitar (steel)|Electric Guitar (jazz)|
Electric Guitar (clean)|Electric Guitar (muted)|Overdriven Guitar|Distortion Guitar|Guitar Harmonics|
Acoustic Bass|Electric Bass (finger)|Electric Bass (pick)|Fretless Bass|Slap Bass 1|Slap Bass 2|
Synth Bass 1|Synth Bass 2|Violin|Viola|Cello|Contrabass|Tremolo Strings|Pizzicato Strings|
Orchestral Harp|Timpani|String Ensemble 1|String Ensemble 2|Synth Strings 1|Synth Strings 2|
Choir Aahs|Voice Oohs|Synth Voice|Orchestra Hit|Trumpet|Trombone|Tuba|Muted Trumpet|French Horn|
Brass Section|Synth Brass 1|Synth Brass 2|Soprano Sax|Alto Sax|Tenor Sax|Baritone Sax|Oboe|
English Horn|Bassoon|Clarinet|Piccolo|Flute|Recorder|Pan Flute|Blown Bottle|Shakuhachi|Whistle|
Ocarina|Lead 1 (square)|Lead 2 (sawtooth)|Lead 3 (calliope)|Lead 4 (chiff)|Lead 5 (charang)|
Lead 6 (voice)|Lead 7 (fifths)|Lead 8 (bass + lead)|Pad 1 (new age)|Pad 2 (warm)|Pad 3 (polysynth)|
Pad 4 (choir)|Pad 5 (bowed)|Pad 6 (metallic)|Pad 7 (halo)|Pad 8 (sweep)|FX 1 (rain)|
FX 2 (soundtrack)|FX 3 (crystal)|FX 4 (atmosphere)|FX 5 (brightness)|FX 6 (goblins)|FX 7 (echoes)|
FX 8 (sci-fi)|Sitar|Banjo|Shamisen|Koto|Kalimba|Bagpipe|Fiddle|Shanai|Tinkle Bell|Agogo|
Steel Drums|Woodblock|Taiko Drum|Melodic Tom|Synth Drum|Reverse Cymbal|Guitar Fret Noise|
Breath Noise|Seashore|Bird Tweet|Telephone Ring|Helicopter|Applause|Gunshot
"""

GM_NAMES = [n.strip() for n in _GM_NAMES.replace("\n", "").split("|")]
assert len(GM_NAMES) == 128


def _key(name):
    return re.sub(r"[^a-z0-9]+", "_", name.lower()).strip("_")


# Short names a composer reaches for; each maps to a GM program number (1-based).
ALIASES = {
    "piano": 1, "brightpiano": 2, "epiano": 5, "harpsichord": 7, "celesta": 9, "glock": 10,
    "glockenspiel": 10, "musicbox": 11, "vibes": 12, "marimba": 13, "xylophone": 14, "bells": 15,
    "dulcimer": 16, "organ": 17, "churchorgan": 20, "accordion": 22, "nylon": 25, "guitar": 25,
    "steelguitar": 26, "cleanguitar": 28, "mutedguitar": 29, "drive": 30, "distortion": 31,
    "acbass": 33, "bass": 34, "pickbass": 35, "fretless": 36, "synthbass": 39, "violin": 41,
    "viola": 42, "cello": 43, "contrabass": 44, "tremolo": 45, "pizz": 46, "harp": 47,
    "timpani": 48, "strings": 49, "slowstrings": 50, "synthstrings": 51, "choir": 53, "oohs": 54,
    "hit": 56, "trumpet": 57, "trombone": 58, "tuba": 59, "mutetrumpet": 60, "horn": 61,
    "brass": 62, "synthbrass": 63, "oboe": 69, "englishhorn": 70, "bassoon": 71, "clarinet": 72,
    "piccolo": 73, "flute": 74, "recorder": 75, "panflute": 76, "shakuhachi": 78, "whistle": 79,
    "ocarina": 80, "square": 81, "saw": 82, "warmpad": 90, "choirpad": 92, "bowedpad": 93,
    "halopad": 95, "sweeppad": 96, "atmosphere": 100, "sitar": 105, "banjo": 106, "koto": 108,
    "kalimba": 109, "bagpipe": 110, "fiddle": 111, "tinklebell": 113, "steeldrums": 115,
    "taiko": 117, "melodictom": 118, "reversecymbal": 120,
}

PROGRAMS = {_key(n): i + 1 for i, n in enumerate(GM_NAMES)}
PROGRAMS.update(ALIASES)


def program_number(word):
    """GM program (1..128) for a name or a number written as prog=NN; None if unknown."""
    if re.fullmatch(r"\d+", word):
        n = int(word)
        return n if 1 <= n <= 128 else None
    return PROGRAMS.get(_key(word))


def program_name(number):
    return GM_NAMES[number - 1]


# Sounds of the General MIDI drum kit (channel 10), by key number.
DRUMS = {
    "kick2": 35, "kick": 36, "rim": 37, "snare": 38, "clap": 39, "snare2": 40, "floortom": 41,
    "hat": 42, "floortom2": 43, "pedalhat": 44, "lowtom": 45, "openhat": 46, "midtom": 47,
    "himidtom": 48, "crash": 49, "hitom": 50, "ride": 51, "china": 52, "ridebell": 53, "tamb": 54,
    "splash": 55, "cowbell": 56, "crash2": 57, "vibraslap": 58, "ride2": 59, "hibongo": 60,
    "lowbongo": 61, "muteconga": 62, "hiconga": 63, "lowconga": 64, "hitimbale": 65,
    "lowtimbale": 66, "hiagogo": 67, "lowagogo": 68, "cabasa": 69, "shaker": 70, "whistleshort": 71,
    "whistlelong": 72, "guiroshort": 73, "guirolong": 74, "claves": 75, "hiblock": 76,
    "lowblock": 77, "mutecuica": 78, "opencuica": 79, "mutetriangle": 80, "triangle": 81,
}

# Drum kits of a GM soundfont, by program number (0-based, as sent on channel 10).
KITS = {"standard": 0, "room": 8, "power": 16, "electronic": 24, "tr808": 25, "jazz": 32,
        "brush": 40, "orchestra": 48}
