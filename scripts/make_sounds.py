#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/sounds/*.wav (22.05 kHz, mono, 16 bit).

Every sound is made from sines, noise and envelopes here, so it can be tuned or replaced by a
sound designer's file of the same name. The random generator is seeded: the files come out the
same on every run.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
rng = random.Random(7)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def sine(freq_at, seconds, phase=0.0):
    """A sine whose frequency may change over time: freq_at(t) in Hz."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        out.append(math.sin(phase))
    return out


def triangle(freq_at, seconds):
    out, phase = [], 0.0
    for i in range(int(seconds * RATE)):
        phase = (phase + freq_at(i / RATE) / RATE) % 1.0
        out.append(4 * abs(phase - 0.5) - 1)
    return out


def envelope(samples, attack, decay_time):
    """Linear attack, exponential decay with the given time constant."""
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        gain = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(s * gain * math.exp(-t / decay_time))
    return out


def one_pole(samples, cutoff, high=False):
    """A one-pole low-pass (or the high-pass left over)."""
    a = math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for s in samples:
        y = (1 - a) * s + a * y
        out.append(s - y if high else y)
    return out


def white(seconds):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def pink(seconds):
    # Paul Kellet's economy filter over white noise.
    b0 = b1 = b2 = 0.0
    out = []
    for w in white(seconds):
        b0 = 0.99765 * b0 + w * 0.0990460
        b1 = 0.96300 * b1 + w * 0.2965164
        b2 = 0.57000 * b2 + w * 1.0526913
        out.append((b0 + b1 + b2 + w * 0.1848) * 0.2)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def place(track, start, length):
    return silence(start)[: int(start * RATE)] + track + silence(max(0.0, length - start))


def gain(samples, g):
    return [s * g for s in samples]


def loop_fade(samples, seconds=0.02):
    """Cross-fades the ends so a loop has no click."""
    n = int(seconds * RATE)
    head, body = samples[:n], samples[n:]
    for i in range(n):
        w = i / n
        body[len(body) - n + i] = body[len(body) - n + i] * (1 - w) + head[i] * w
    return body


def write(name, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def pour():
    # Pink noise kept to 300-900 Hz with a 5 Hz wobble, and bubbles of 180-260 Hz.
    noise = one_pole(one_pole(pink(1.0), 900), 300, high=True)
    wobble = [n * (0.75 + 0.25 * math.sin(2 * math.pi * 5 * i / RATE)) for i, n in enumerate(noise)]
    bubbles = []
    for _ in range(7):
        f = rng.uniform(180, 260)
        bubbles.append(place(gain(envelope(sine(lambda t, f=f: f * (1 + t * 2), 0.08), 0.005, 0.025), 0.5),
                             rng.uniform(0, 0.9), 1.0))
    return loop_fade(mix(wobble, *bubbles)[: RATE])


def sizzle():
    # White noise above 3 kHz with 30 crackles a second.
    hiss = gain(one_pole(white(1.0), 3000, high=True), 0.5)
    crackles = []
    for k in range(30):
        click = envelope(white(0.012), 0.0005, 0.003)
        crackles.append(place(click, k / 30 + rng.uniform(0, 1 / 30) * 0.8, 1.0))
    return loop_fade(mix(hiss, *crackles)[: RATE])


def flip():
    whoosh = envelope(one_pole(white(0.25), 1200), 0.08, 0.12)
    whoosh = [s * math.sin(math.pi * i / len(whoosh)) for i, s in enumerate(whoosh)]
    tone = sine(lambda t: 400 + 1600 * t / 0.25, 0.25)
    swoosh = [a * 0.7 + b * 0.15 * a for a, b in zip(whoosh, tone)]
    thump = envelope(sine(lambda t: 140 - 70 * min(1.0, t / 0.15), 0.2), 0.002, 0.05)
    return swoosh + thump


def topping_drop():
    return envelope(sine(lambda t: 900 - 600 * t / 0.07, 0.07), 0.002, 0.02)


def click():
    tick = envelope(sine(lambda t: 1500, 0.04), 0.001, 0.008)
    transient = place(gain(envelope(one_pole(white(0.005), 4000, high=True), 0.0002, 0.001), 0.6), 0, 0.04)
    return mix(tick, transient)[: int(0.04 * RATE)]


def coins():
    ping = lambda f: envelope(sine(lambda t: f, 0.3), 0.002, 0.25 / 3)
    return mix(ping(1568), place(ping(2093), 0.05, 0.3))


def glad():
    notes = [523.25, 659.25, 783.99, 1046.5]
    out = []
    for f in notes:
        out += envelope(mix(sine(lambda t: f, 0.12), gain(sine(lambda t: 4 * f, 0.12), 0.2)), 0.002, 0.05)
    return out + envelope(sine(lambda t: notes[-1], 0.2), 0.0, 0.06)


def sad():
    def wah(f0, f1):
        seg = triangle(lambda t: f0 + (f1 - f0) * t / 0.4, 0.4)
        return [s * math.sin(math.pi * i / len(seg)) ** 0.7 for i, s in enumerate(seg)]
    return wah(392.0, 369.99) + wah(349.23, 329.63)


def unlock():
    gliss = envelope(sine(lambda t: 600 * (4 ** (t / 0.4)), 0.4), 0.01, 0.5)
    chord = mix(*[gain(sine(lambda t, f=f: f * (1 + 0.003 * math.sin(2 * math.pi * 6 * t)), 0.8), 0.4)
                  for f in (1046.5, 1318.5, 1568.0)])
    return gliss + envelope(chord, 0.01, 0.3)


SOUNDS = {
    "pour": pour, "sizzle": sizzle, "flip": flip, "topping_drop": topping_drop, "click": click,
    "coins": coins, "glad": glad, "sad": sad, "unlock": unlock,
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        write(name, make())
