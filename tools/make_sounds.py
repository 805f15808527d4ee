#!/usr/bin/env python3
"""Renders the game's sound set into assets/audio/ as mono 16-bit WAV files.

Every sound is built from a few oscillators, noise and envelopes, with a fixed seed, so running
the tool again gives the same files. Run it from anywhere: python3 tools/make_sounds.py
A sound designer can replace any file by one of the same name (WAV or OGG) without touching code.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_RATE = 11025
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")
TAU = 2 * math.pi


def samples(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def env_ad(t, attack, decay):
    """Attack then exponential decay; `decay` is the time constant in seconds."""
    if t < attack:
        return t / attack if attack > 0 else 1.0
    return math.exp(-(t - attack) / decay)


def add_tone(buf, start, length, freq, amp, attack=0.005, decay=0.1, shape="sine", glide=0.0, rate=RATE):
    """Adds one tone; `glide` is the frequency change per second (a falling pitch when negative)."""
    phase = 0.0
    n0 = int(start * rate)
    for i in range(int(length * rate)):
        n = n0 + i
        if n >= len(buf):
            break
        t = i / rate
        f = max(20.0, freq + glide * t)
        phase += TAU * f / rate
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        else:
            v = ((phase / TAU) % 1.0) * 2 - 1
        buf[n] += v * amp * env_ad(t, attack, decay)


def add_noise(buf, start, length, amp, attack=0.002, decay=0.05, lowpass=1.0, rng=None):
    """Adds filtered noise; `lowpass` 0..1 (1: raw white noise, small: dull thump)."""
    rng = rng or random.Random(7)
    y = 0.0
    n0 = int(start * RATE)
    for i in range(int(length * RATE)):
        n = n0 + i
        if n >= len(buf):
            break
        t = i / RATE
        y += lowpass * (rng.uniform(-1, 1) - y)
        buf[n] += y * amp * env_ad(t, attack, decay)


def normalise(buf, peak=0.85):
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def fade_edges(buf, seconds=0.004, rate=RATE):
    n = max(1, int(seconds * rate))
    for i in range(min(n, len(buf))):
        buf[i] *= i / n
        buf[-1 - i] *= i / n
    return buf


def write(name, buf, rate=RATE, peak=0.85, edges=True):
    buf = normalise(buf, peak)
    if edges:
        buf = fade_edges(buf, rate=rate)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in buf))
    print(f"{path}: {len(buf) / rate:.2f} s")


def melee_swing():
    b = samples(0.28)
    rng = random.Random(1)
    y = 0.0
    for i in range(len(b)):
        t = i / RATE
        cut = 0.05 + 0.5 * math.sin(math.pi * min(1.0, t / 0.26))
        y += cut * (rng.uniform(-1, 1) - y)
        b[i] = y * math.sin(math.pi * min(1.0, t / 0.26))
    return b


def melee_hit():
    b = samples(0.25)
    add_tone(b, 0, 0.25, 110, 0.9, 0.001, 0.06, glide=-200)
    add_noise(b, 0, 0.12, 0.7, 0.001, 0.03, 0.35, random.Random(2))
    return b


def shot(base, body, tail, noise_cut, seed):
    b = samples(tail)
    add_noise(b, 0, tail, 1.0, 0.0005, body, noise_cut, random.Random(seed))
    add_tone(b, 0, 0.12, base, 0.8, 0.0005, 0.03, glide=-base * 3)
    return b


def zombie_groan():
    b = samples(1.1)
    rng = random.Random(3)
    phase = 0.0
    for i in range(len(b)):
        t = i / RATE
        f = 85 + 18 * math.sin(TAU * 1.3 * t) + 10 * math.sin(TAU * 0.37 * t)
        phase += TAU * f / RATE
        rough = 1 + 0.35 * rng.uniform(-1, 1)
        v = (math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.3 * math.sin(3.01 * phase)) * rough
        b[i] = v * math.sin(math.pi * t / 1.1) ** 0.7
    return b


def zombie_death():
    b = samples(0.9)
    add_tone(b, 0, 0.9, 140, 0.8, 0.01, 0.35, shape="saw", glide=-110)
    add_noise(b, 0.05, 0.5, 0.4, 0.02, 0.2, 0.15, random.Random(4))
    return b


def player_hurt():
    b = samples(0.35)
    add_tone(b, 0, 0.35, 330, 0.8, 0.002, 0.09, shape="tri", glide=-420)
    add_noise(b, 0, 0.1, 0.5, 0.001, 0.025, 0.5, random.Random(5))
    return b


def pickup_tick():
    b = samples(0.08)
    add_tone(b, 0, 0.08, 1320, 0.8, 0.001, 0.02)
    return b


def pickup_done():
    b = samples(0.45)
    for k, f in enumerate((784, 988, 1319)):
        add_tone(b, k * 0.07, 0.3, f, 0.6, 0.002, 0.08, shape="tri")
    return b


def cap_clink():
    b = samples(0.3)
    for f, a in ((2637, 0.6), (3951, 0.4), (5274, 0.25)):
        add_tone(b, 0, 0.3, f, a, 0.0005, 0.05)
    add_tone(b, 0.045, 0.2, 3136, 0.35, 0.0005, 0.04)
    return b


def safe_door():
    b = samples(0.9)
    add_tone(b, 0, 0.12, 70, 0.9, 0.001, 0.05)
    add_noise(b, 0, 0.1, 0.6, 0.001, 0.03, 0.3, random.Random(6))
    phase = 0.0
    for i in range(int(0.6 * RATE)):
        t = i / RATE
        f = 420 + 260 * math.sin(TAU * 0.8 * t) + 30 * math.sin(TAU * 23 * t)
        phase += TAU * f / RATE
        n = int(0.15 * RATE) + i
        b[n] += 0.25 * math.sin(phase) * math.sin(math.pi * t / 0.6)
    return b


def gate_payment():
    b = samples(0.18)
    add_tone(b, 0, 0.18, 1568, 0.6, 0.001, 0.04, shape="tri")
    add_tone(b, 0.03, 0.15, 2093, 0.4, 0.001, 0.04)
    return b


def gate_open():
    b = samples(1.6)
    add_noise(b, 0, 1.6, 0.6, 0.2, 0.6, 0.04, random.Random(8))
    add_tone(b, 0, 1.5, 55, 0.7, 0.2, 0.7, shape="saw")
    for k, f in enumerate((523, 659, 784, 1047)):
        add_tone(b, 0.6 + k * 0.12, 0.8, f, 0.3, 0.005, 0.25, shape="tri")
    return b


def button_tap():
    b = samples(0.06)
    add_tone(b, 0, 0.06, 880, 0.7, 0.001, 0.015, shape="tri")
    return b


def refill_fanfare():
    b = samples(2.0)
    notes = ((0.0, 523), (0.15, 659), (0.3, 784), (0.45, 1047))
    for start, f in notes:
        add_tone(b, start, 0.5, f, 0.5, 0.005, 0.18, shape="tri")
    for f in (523, 659, 784, 1047):
        add_tone(b, 0.65, 1.35, f, 0.3, 0.02, 0.55, shape="tri")
    return b


def death_sting():
    b = samples(2.2)
    for start, f in ((0.0, 392), (0.35, 370), (0.7, 349)):
        add_tone(b, start, 0.6, f, 0.5, 0.01, 0.25, shape="saw")
    for f in (98, 117, 147):
        add_tone(b, 1.05, 1.15, f, 0.45, 0.03, 0.5, shape="tri")
    return b


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def music_loop():
    """A calm 64 s loop (16 bars of 4 beats at 60 beats a minute): soft pads over Am F C G with
    a slow arpeggio and a sparse melody that changes every four bars. Tails wrap around the end
    so the loop has no seam."""
    rate = MUSIC_RATE
    beat = 1.0
    bars = 16
    length = int(bars * 4 * beat * rate)
    buf = [0.0] * length
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # Am F C G
    rng = random.Random(11)
    pentatonic = [69, 72, 74, 76, 79, 81]

    def put(start, dur, midi, amp, attack, decay, overtone=0.3):
        f = note_freq(midi)
        n0 = int(start * rate)
        step = TAU * f / rate
        for i in range(int(dur * rate)):
            t = i / rate
            e = env_ad(t, attack, decay)
            if e < 1e-3 and t > attack:
                break
            ph = step * i
            v = math.sin(ph) + overtone * math.sin(2 * ph) * math.exp(-t * 2)
            buf[(n0 + i) % length] += v * amp * e

    for bar in range(bars):
        chord = chords[bar % 4]
        t0 = bar * 4 * beat
        for m in chord:
            put(t0, 7.0, m - 12, 0.12, 1.2, 2.2, overtone=0.1)
        put(t0, 3.5, chord[0] - 24, 0.22, 0.05, 1.0, overtone=0.2)
        section = bar // 4
        pattern = [(0, 1, 2, 1), (0, 2, 1, 2), (2, 1, 0, 1), (0, 1, 2, 0)][section]
        for k in range(8):
            m = chord[pattern[k % 4]] + (12 if (k + section) % 3 == 0 else 0)
            put(t0 + k * 0.5 * beat, 1.6, m, 0.07, 0.01, 0.45)
        if section in (1, 3):
            for k in range(2):
                if rng.random() < 0.8:
                    put(t0 + (k * 2 + rng.choice((0, 1))) * beat, 2.5, rng.choice(pentatonic), 0.08, 0.05, 0.9)
    return buf


def main():
    os.makedirs(OUT, exist_ok=True)
    sounds = {
        "melee_swing": melee_swing(),
        "melee_hit": melee_hit(),
        "shot_pistol": shot(520, 0.045, 0.35, 0.8, 21),
        "shot_revolver": shot(300, 0.08, 0.55, 0.6, 22),
        "shot_smg": shot(700, 0.025, 0.18, 0.9, 23),
        "shot_shotgun": shot(180, 0.12, 0.7, 0.45, 24),
        "zombie_groan": zombie_groan(),
        "zombie_death": zombie_death(),
        "player_hurt": player_hurt(),
        "pickup_tick": pickup_tick(),
        "pickup_done": pickup_done(),
        "cap_clink": cap_clink(),
        "safe_door": safe_door(),
        "gate_payment": gate_payment(),
        "gate_open": gate_open(),
        "button_tap": button_tap(),
        "refill_fanfare": refill_fanfare(),
        "death_sting": death_sting(),
    }
    for name, buf in sounds.items():
        write(name, buf)
    write("music_outskirts", music_loop(), rate=MUSIC_RATE, peak=0.6, edges=False)


if __name__ == "__main__":
    main()
