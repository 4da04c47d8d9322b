"""Writes the story's music and ambience loops, its sound effects and the interface sounds as
16-bit mono WAV files. Deterministic: the noise comes from a fixed-seed generator.
Usage: gen_audio.py CONTENT_DIR"""
import math
import os
import struct
import sys
import zlib

from content_data import AMBIENCE, EFFECTS, MUSIC, UI_SOUNDS

RATE = 22050


class Noise:
    def __init__(self, name):
        self.state = zlib.crc32(name.encode()) or 1

    def next(self):
        # xorshift32 in [-1, 1)
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.85 / peak if peak > 0.85 else 1.0
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def music(name, bpm, mode):
    beat = 60.0 / bpm
    bars = 4
    total = int(RATE * beat * 4 * bars)
    root = 57 if mode == "minor" else 60
    prog = [0, 8, 3, 10] if mode == "minor" else [0, 7, 9, 5]
    third = 3 if mode == "minor" else 4
    noise = Noise(name)
    out = [0.0] * total
    for bar in range(bars):
        base = root + prog[bar]
        chord = [note(base), note(base + third), note(base + 7)]
        start = int(bar * 4 * beat * RATE)
        length = int(4 * beat * RATE)
        for i in range(length):
            t = i / RATE
            env = min(1.0, t * 8) * (0.75 + 0.25 * math.cos(2 * math.pi * t / (4 * beat)))
            pad = sum(math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t) for f in chord)
            out[start + i] += 0.12 * env * pad
        for b in range(8):  # eighth-note bass
            s = start + int(b * beat / 2 * RATE)
            f = note(base - 24 + (7 if b % 4 == 3 else 0))
            for i in range(int(beat / 2 * RATE * 0.9)):
                t = i / RATE
                v = math.sin(2 * math.pi * f * t)
                out[s + i] += 0.28 * (1 if v > 0 else -1) * 0.35 * math.exp(-t * 5) + 0.25 * v * math.exp(-t * 3)
        for b in range(4):  # kick on the beat, hat off the beat
            s = start + int(b * beat * RATE)
            for i in range(int(0.18 * RATE)):
                t = i / RATE
                out[s + i] += 0.55 * math.sin(2 * math.pi * (50 + 90 * math.exp(-t * 30)) * t) * math.exp(-t * 14)
            s2 = start + int((b + 0.5) * beat * RATE)
            for i in range(int(0.05 * RATE)):
                if s2 + i < total:
                    out[s2 + i] += 0.12 * noise.next() * math.exp(-i / RATE * 80)
    fade = int(0.01 * RATE)
    for i in range(fade):  # soften the loop seam
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def lowpass(samples, amount):
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def ambience(name):
    seconds = 6
    n = RATE * seconds
    noise = Noise(name)
    raw = [noise.next() for _ in range(n)]
    if name in ("harbor_wind", "bridge_wind"):
        base = lowpass(raw, 0.04 if name == "harbor_wind" else 0.07)
        out = [b * (0.6 + 0.4 * math.sin(2 * math.pi * i / n * 2)) * 3 for i, b in enumerate(base)]
    elif name == "crowd_murmur":
        base = lowpass(raw, 0.25)
        out = [b * (0.5 + 0.3 * math.sin(2 * math.pi * i / n * 7) + 0.2 * math.sin(2 * math.pi * i / n * 13))
               for i, b in enumerate(base)]
    elif name == "rain_roof":
        out = [r * 0.08 for r in lowpass(raw, 0.5)]
        for k in range(900):
            s = int(abs(noise.next()) * (n - 400))
            for i in range(300):
                out[s + i] += 0.25 * noise.next() * math.exp(-i / 40.0)
    elif name == "city_night":
        out = [b * 2.5 for b in lowpass(raw, 0.02)]
        for k, f in ((1.5, 392.0), (4.2, 349.0)):
            s = int(k * RATE)
            for i in range(int(0.35 * RATE)):
                out[s + i] += 0.08 * math.sin(2 * math.pi * f * i / RATE) * min(1.0, i / 400)
    elif name == "crickets":
        out = [r * 0.02 for r in raw]
        for k in range(24):
            s = int(k * n / 24 + abs(noise.next()) * 2000)
            for i in range(int(0.09 * RATE)):
                if s + i < n:
                    t = i / RATE
                    out[s + i] += 0.3 * math.sin(2 * math.pi * 4300 * t) * (0.5 + 0.5 * math.sin(2 * math.pi * 60 * t))
    else:
        raise ValueError(name)
    fade = int(0.05 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def effect(name):
    noise = Noise(name)
    if name in ("engine_rev", "engine_start"):
        dur = 1.6 if name == "engine_rev" else 1.2
        out, phase = [], 0.0
        for i in range(int(dur * RATE)):
            t = i / RATE
            f = 45 + (120 * math.sin(math.pi * t / dur) if name == "engine_rev" else 60 * min(1, t * 2))
            phase += 2 * math.pi * f / RATE
            saw = (phase / math.pi) % 2 - 1
            out.append((0.6 * saw + 0.2 * noise.next()) * min(1, t * 10) * min(1, (dur - t) * 4))
        return lowpass(out, 0.3)
    if name == "nitro_burst":
        return [noise.next() * math.exp(-i / RATE * 2.5) * min(1, i / 200) for i in range(int(1.2 * RATE))]
    if name == "crowd_cheer":
        base = lowpass([noise.next() for _ in range(int(2.0 * RATE))], 0.35)
        return [b * math.sin(math.pi * i / len(base)) * 3 for i, b in enumerate(base)]
    if name == "phone_buzz":
        out = []
        for i in range(int(0.9 * RATE)):
            t = i / RATE
            on = 1.0 if (t % 0.45) < 0.3 else 0.0
            out.append(on * math.sin(2 * math.pi * 170 * t) * (1 if math.sin(2 * math.pi * 30 * t) > 0 else 0.4))
        return out
    if name == "splash":
        base = lowpass([noise.next() for _ in range(int(1.0 * RATE))], 0.6)
        return [b * math.exp(-i / RATE * 4) * 2 for i, b in enumerate(base)]
    raise ValueError(name)


def ui(name):
    tones = {"but_switch": [(880, 0.05)], "but_close": [(660, 0.05), (440, 0.07)], "but_up": [(523, 0.05), (784, 0.07)],
             "toggle_switch": [(1200, 0.03)], "buy_coins": [(988, 0.06), (1319, 0.12)],
             "buy_coffee": [(659, 0.06), (880, 0.06), (1175, 0.12)]}[name]
    out = []
    for f, d in tones:
        for i in range(int(d * RATE)):
            t = i / RATE
            out.append(0.6 * math.sin(2 * math.pi * f * t) * math.exp(-t * 18) * min(1, i / 60))
    return out


def main(content):
    story = os.path.join(content, "Resources/Audio/Story")
    for name, (bpm, mode) in MUSIC.items():
        write_wav(os.path.join(story, name + ".wav"), music(name, bpm, mode))
    for name in AMBIENCE:
        write_wav(os.path.join(story, name + ".wav"), ambience(name))
    for name in EFFECTS:
        write_wav(os.path.join(story, name + ".wav"), effect(name))
    for name in UI_SOUNDS:
        write_wav(os.path.join(content, "Resources/Audio/UI", name + ".wav"), ui(name))
    print("gen_audio: %d story sounds, %d interface sounds" % (len(MUSIC) + len(AMBIENCE) + len(EFFECTS), len(UI_SOUNDS)))


if __name__ == "__main__":
    main(sys.argv[1])
