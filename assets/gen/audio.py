"""Small synthesiser for the pack's effects: tones, chimes and noise bursts as 16-bit WAV."""

import io
import math
import random
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, vol=0.5, attack=0.005, decay=None, sweep_to=None, harmonics=(1.0,)):
    """A sine-based note; decay is the exponential fade time constant, sweep_to glides the pitch."""
    n = int(RATE * seconds)
    out = [0.0] * n
    phase = 0.0
    fall = math.exp(-1.0 / (RATE * decay)) if decay else 1.0
    env = 1.0
    attack_n = RATE * attack
    tail_n = RATE * 0.004
    step = 2 * math.pi * freq / RATE
    glide = 0.0 if sweep_to is None else 2 * math.pi * (sweep_to - freq) / RATE / max(1, n - 1)
    sin = math.sin
    pure = len(harmonics) == 1
    h0 = harmonics[0]
    for i in range(n):
        phase += step + glide * i
        v = h0 * sin(phase) if pure else sum(a * sin(phase * (k + 1)) for k, a in enumerate(harmonics))
        e = env
        if i < attack_n:
            e *= i / attack_n
        if n - i < tail_n:
            e *= (n - i) / tail_n  # no click at the end
        out[i] = vol * e * v
        env *= fall
    return out


def noise(seconds, vol=0.5, decay=0.05, seed=1, smooth=0.0):
    """A noise burst; smooth in 0..1 low-passes it (higher = duller)."""
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    last = 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * x
        out.append(vol * last * math.exp(-(i / RATE) / decay))
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(int(RATE * o) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for t, o in zip(tracks, offsets):
        s = int(RATE * o)
        for i, v in enumerate(t):
            out[s + i] += v
    return out


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def to_wav(samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    gain = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * gain)) * 32767)) for v in samples)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buf.getvalue()
