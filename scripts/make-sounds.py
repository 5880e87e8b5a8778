#!/usr/bin/env python3
"""Makes the game's sound clips and their table: short synthesised blips and a loopable music bed.

Standard library only, and deterministic: running it again gives the same files. Writes into
assets/sounds/ (or the folder given as the only argument).
"""
import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
PEAK = 0.6  # headroom: several effects may play at once


def envelope(i, n, attack=0.01, release=0.08):
    """A short fade in and out, so clips start and end at silence without clicks."""
    t = i / RATE
    length = n / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(rise, fall))


def tone(freqs, seconds, shape="sine", glide=1.0, decay=0.0, attack=0.005, release=0.05):
    """Notes of `freqs` one after the other, each `seconds` / len(freqs) long."""
    out = []
    per = int(RATE * seconds / len(freqs))
    for f in freqs:
        phase = 0.0
        for i in range(per):
            progress = i / per
            freq = f * (glide ** progress)
            phase += 2 * math.pi * freq / RATE
            if shape == "square":
                s = 1.0 if math.sin(phase) >= 0 else -1.0
                s *= 0.5
            elif shape == "triangle":
                s = 2 / math.pi * math.asin(math.sin(phase))
            else:
                s = math.sin(phase)
            s *= math.exp(-decay * i / RATE)
            out.append(s * envelope(i, per, attack, release))
    return out


def noise(seconds, seed, decay=10.0, smooth=0.0):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, last = [], 0.0
    for i in range(n):
        v = rng.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * v
        out.append(last * math.exp(-decay * i / RATE) * envelope(i, n, 0.002, 0.03))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) / len(tracks) for i in range(n)]


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = PEAK * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(str(folder / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return name


def music_bed():
    """Four bars of a soft arpeggio over a bass note; whole cycles, so it loops without a seam."""
    beat = 0.25
    chords = [(220.0, [440.0, 523.25, 659.25]), (174.61, [349.23, 440.0, 523.25]),
              (196.0, [392.0, 493.88, 587.33]), (164.81, [329.63, 415.30, 493.88])]
    out = []
    for bass, notes in chords:
        arpeggio = []
        for step in range(4):
            arpeggio += tone([notes[step % 3]], beat, "triangle", decay=3.0, attack=0.01, release=0.08)
        pad = tone([bass], beat * 4, "sine", attack=0.05, release=0.05)
        out += mix(arpeggio, pad)
    return out


def effects():
    """Kind, variant and the clips of each entry of the table."""
    return [
        ("GeneralButtonClick", 0, [tone([1200], 0.06, decay=40), tone([1000], 0.06, decay=40)]),
        ("GeneralPopupClose", 0, [tone([700], 0.16, glide=0.5, decay=10)]),
        ("ElementDeletedFromPanel", 0, [noise(0.12, 1, decay=25, smooth=0.6)]),
        ("ElementDeletedFromMachine", 0, [mix(noise(0.15, 2, decay=20, smooth=0.8), tone([300], 0.15, glide=0.6))]),
        ("ElementAddedToMachine", 0, [tone([660, 880], 0.14, decay=8), tone([587, 784], 0.14, decay=8)]),
        ("ElementAddedToMachine", 1, [tone([523, 1046], 0.14, "triangle", decay=8)]),
        ("ElementAddedToMachine", 2, [tone([392, 587], 0.14, "square", decay=12)]),
        ("ElementAddedToFixedPanel", 0, [tone([880], 0.1, glide=1.3, decay=15)]),
        ("PrepareButtonOk", 0, [tone([440, 554, 659], 0.3, decay=3)]),
        ("PrepareButtonFail", 0, [tone([220, 165], 0.3, "square", decay=4)]),
        ("ElementCreated", 0, [tone([523, 659, 784, 1046], 0.45, "triangle", decay=2)]),
        ("ElementDuplicate", 0, [tone([523, 523], 0.25, "triangle", decay=6)]),
        ("SettingsMenuTap", 0, [tone([900, 1200], 0.1, decay=20)]),
        ("CollectionMenuTap", 0, [tone([800, 1000], 0.1, decay=20)]),
        ("AchievementsMenuTap", 0, [tone([1000, 1300], 0.1, decay=20)]),
        ("ShopIconTap", 0, [tone([1318, 1568], 0.12, "triangle", decay=15)]),
        ("AchievementGranted", 0, [tone([784, 988, 1175, 1568], 0.5, "triangle", decay=2)]),
        ("RewardClaimedEnergy", 0, [tone([600], 0.2, glide=2.0, decay=6)]),
        ("RewardClaimedSuperEnergy", 0, [mix(tone([600], 0.35, glide=2.5, decay=4), tone([900], 0.35, glide=2.5, decay=4))]),
        ("RewardClaimedCoins", 0, [tone([1568, 2093], 0.16, decay=18), tone([1760, 2349], 0.16, decay=18)]),
        ("RewardClaimOnlyExp", 0, [tone([700, 1050], 0.18, "triangle", decay=10)]),
        ("RewardClaimedWordPackWord", 0, [tone([988, 1319], 0.16, decay=12)]),
        ("AfterPrepareOkMachineSoundTime", 0, [mix(tone([110], 0.4, "square"), noise(0.4, 3, decay=0, smooth=0.95))]),
    ]


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    table = {"effects": [], "music": []}
    for kind, variant, clips in effects():
        names = []
        for number, samples in enumerate(clips, 1):
            suffix = f"_v{variant}" if variant else ""
            names.append(write(folder, f"{kind}{suffix}_{number}.wav", samples))
        table["effects"].append({"kind": kind, "variant": variant, "clips": names})
    table["music"].append(write(folder, "MusicBed_1.wav", music_bed()))
    (folder / "sounds.json").write_text(json.dumps(table, indent=2) + "\n")


if __name__ == "__main__":
    main()
