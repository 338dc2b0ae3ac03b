#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: the intake's (see
IntakeFuzzer.cpp for the input layout) and small damaged files for the file
readers, whose other seed is the project's own sample file (see
CMakeLists.txt). Deterministic: running it again gives the same files."""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
OUT = os.path.join(CORPUS, "intake")

# Payload sizes of the record layouts, by line type.
SIZES = {1: 56, 2: 4 + 4 * 16, 3: 59, 4: 4 + 4 * 6 + 3 * 4, 5: 40, 6: 4 + 2 * 33, 7: 4, 8: 46,
         9: 4 + 4 * 2, 11: 8, 12: 50, 14: 70, 0: 0, 10: 3, 13: 9, 15: 70}

def radix_byte(radix):
    return bytes([radix - 2])

def line(rng, line_id, line_type, size, digit=None):
    digits = [digit if digit is not None else rng.randrange(86) for _ in range(size)]
    return bytes([2, line_id % 86, line_type, size] + digits)

def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)

def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(1)
    for line_type, size in sorted(SIZES.items()):
        data = radix_byte(86) + line(rng, 1, line_type, size) + line(rng, 2, line_type, size, 0)
        write("type-%02d" % line_type, data)
    # A session: profile, status, target, auras, a text in two chunks, time passing.
    session = radix_byte(86)
    for i, (line_type, size) in enumerate([(1, 56), (3, 59), (5, 40), (4, 36), (6, 70), (6, 20), (8, 46),
                                           (11, 8), (12, 50), (2, 20), (14, 70)]):
        session += line(rng, i + 1, line_type, size) + bytes([3, rng.randrange(256)])
    write("session", session)
    # Raw colours: a full line of 25 pixels, then a 26th and the end of line.
    raw = radix_byte(86) + b"".join(bytes([1, rng.randrange(256), rng.randrange(256), rng.randrange(256)])
                                    for _ in range(26)) + b"\x00"
    write("raw-colours", raw)
    # Out-of-range colour values and an empty line.
    write("odd-colours", radix_byte(86) + bytes([0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x7F, 0, 0, 1, 0, 0]))
    # Radixes other than the add-on's usual one, and settings no add-on could match.
    write("radix-10", radix_byte(10) + line(rng, 3, 3, 59) + line(rng, 4, 6, 40))
    write("radix-2", radix_byte(2) + line(rng, 1, 5, 40) + line(rng, 0, 1, 56))
    write("radix-zero", bytes([224]) + line(rng, 1, 3, 59) + bytes([0x82, 9, 3, 2, 0, 5]))
    write("radix-max", bytes([233]) + line(rng, 1, 1, 56))
    # A line claiming 71 payload digits.
    write("size-71", radix_byte(86) + bytes([0x82, 5, 14, 71] + [1] * 71 + [0, 0]))
    # Many creatures, with the clock moving: eviction.
    crowd = radix_byte(86)
    for i in range(60):
        crowd += bytes([2, i % 86, 12, 50, 0, i + 1] + [rng.randrange(86) for _ in range(48)]) + bytes([3, 15])
    write("crowd", crowd)

def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)

def path_slots(edges, slots=500):
    lines = []
    for edge in edges:
        lines += [str(v).encode() for v in edge]
    lines += [b"0"] * (4 * slots - len(lines))
    return lines

# Small files of each kind the library reads, damaged the ways people and
# disks damage them.
FILES = {
    "ini": {
        "settings-at-fault": crlf(b"[Path]", b"TraceRep=logs/x\0/", b"AddonSaveFile=a.lua", b"[Graph]",
                                  b"BaseColorNumber=90"),
        "sections-and-keys": crlf(b"before any section", b"[ graph ]", b"BaseColorNumber=12", b"[GRAPH]",
                                  b"' a comment", b";semicolon=1", b"a=b=c", b"no equals sign", b"",
                                  b"[Path", b"TraceRep = C:\\Jeux|x:y\\ ", b"]Path[", b"AddonSaveFile="),
    },
    "strings": {
        "structure-errors": crlf(b"-- save file", b'x = { ["chainesWOW"] = {', b'"Durotar",', b"",
                                 b'"PasDeCible", "second"', b'"unclosed', b'""', b'"', b"}"),
        "no-marker": crlf(b"chainesWOW on the first line", b'"Durotar",', b"}"),
    },
    "spells": {
        "bad-numbers": crlf(b"Corruption", b"35;40;;", b"4;14", b"18000", b"Peur", b"40;x", b"8;1 2",
                            b"99999999999", b"Immolation"),
    },
    "paths": {
        "bad-line": crlf(*[b"1O10" if i == 4 else line
                           for i, line in enumerate(path_slots([(1000, 2000, 1010, 2001), (1010, 2001, 1020, 2002),
                                                                (1020, 2002, 1020, 2002)]))]),
        "ends-early": b"100\r\n200\n110\r210\r\n110\r\n21",
        "edges-behind": crlf(*path_slots([(4000, 4200, 4100, 4200), (0, 4200, 4200, 4300),
                                          (4200, 4300, 4300, 4300)], 3)) + crlf(b"7", b"8", b"9", b"10"),
    },
}

def lf(*lines):
    return b"".join(line + b"\n" for line in lines)

SCENARIO = lf(b"[files]", b"ManaCooldowns.txt = ManaCooldowns.txt", b"[world]", b"zone = Durotar",
              b"graveyard = 2000 1000", b"[character]", b"name = Grokmar", b"class = D\xc3\xa9moniste",
              b"race = Orc", b"level = 20", b"position = 1000 1000", b"health = 400", b"power = mana 500")

# Small files of each kind the tools read, written the ways people and
# other programs write them.
FILES.update({
    "session": {
        "trailing-blanks": lf(b"title ", b"ordre ", b"tooltip\t", b"register ", b"save\t", b"restart ",
                              b"wait 1s ", b"run 3s every 1s\t", b"end "),
        "directives": lf(b"file Params.ini <<END", b"[Path]", b"TraceRep=../", b"AddonSaveFile=/x/s.lua", b"[Graph]",
                         b"BaseColorNumber=86", b"END", b"file Par\0ams.ini x", b"strings", b"PasDeCible",
                         b"Sanglier tachet\xc3\xa9", b"end", b"tooltips off"),
        "records": lf(b"strings", b"Grokmar", b"Durotar", b"end",
                      b'player name=Grokmar hp=310 x=4081 y=4212 target="Grok\\x00mar" combat=1',
                      b"profile name=#1 zone=Durotar level=12 values=1,2,3", b"auras name=Grokmar buffs=#2@3",
                      b"chunk index=20 text=\"\\xC2\\xA0\" chunk=1 count=2", b"colors 0x10 20 0xFFFFFF",
                      b"digits 1 85 0", b"run 100h every 1ms quiet", b"show Trace.txt 3", b"edges PathFile1.txt"),
    },
    "scenario": {
        "bom-and-bindings": b"\xef\xbb\xbf" + SCENARIO + lf(b"[bindings]", b"1 = Corruption", b"1 = Peur",
                                                          b"[scenario]", b"radix = 10", b"seed = -1"),
        "creatures-and-spells": SCENARIO + lf(b"[creature Bo\\x00ar]", b"health = 80", b"damage = 1",
                                              b"spawn = 900 900 10 50", b"[spell Peur]", b"target = enemy",
                                              b"range = 20", b"effect = fear for 3s aura Peur", b"[shape Ours]",
                                              b"power = rage 100", b"[bindings Ours]", b"\" = Peur"),
    },
    "walk": {
        "play-json": lf(b'{"event":"ordre","t_ms":1200,"player":{"x":4081,"y":4212,"zone":"Durotar","combat":true}}',
                        b'{"event":"tooltip","t_ms":1200}', b"",
                        b'{"t_ms":2400,"position":[4090,4200],"dead":1,"ghost":true}',
                        b'{"x":1e308,"y":-1e308,"zone":"Tanaris"}'),
        "not-json": lf(b'{"x":1,"y":2}', b"[1, 2]", b'{"x": "4081"'),
    },
    "pathcheck": {
        "utf-16": b"\xff\xfe" + b"".join(bytes([c, 0]) for c in crlf(*path_slots([(4000, 4100, 4010, 4110)], 2))),
        "zero-y-terminator": crlf(*path_slots([(4000, 4100, 4010, 4110), (4010, 0, 4020, 4120),
                                               (4020, 4120, 4030, 4130), (4030, 4130, 4030, 4130)])),
        "extremes": crlf(*path_slots([(-2147483648, -2147483648, 2147483647, 2147483647),
                                      (2147483647, 2147483647, 1, 1), (1, 1, 1, 1)], 4)),
    },
})

def write_files():
    for target, files in sorted(FILES.items()):
        os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
        for name, data in sorted(files.items()):
            with open(os.path.join(CORPUS, target, name), "wb") as f:
                f.write(data)

if __name__ == "__main__":
    main()
    write_files()
