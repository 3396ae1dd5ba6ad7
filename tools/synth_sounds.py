#!/usr/bin/env python3
"""Synthesises every sound of the game and writes the clip table.

Writes mono 16-bit PCM WAV files at 44100 Hz to <assets>/sounds/ and the
clip table to <assets>/sounds.json. Uses only the standard library and fixed
random seeds, so the same script always writes the same bytes.

    python3 tools/synth_sounds.py [--assets DIR]
"""

import argparse
import array
import json
import math
import os
import random
import sys
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi

# The music loop: 16 bars of 4/4 at 120 BPM is exactly 32 s, so the loop
# length is a whole number of bars and the beat grid runs on across the join.
TEMPO_BPM = 120
BEAT = 60.0 / TEMPO_BPM
BARS = 16
LOOP_SECONDS = BARS * 4 * BEAT


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def seconds_to_samples(seconds):
    return int(round(seconds * RATE))


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


# ---------------------------------------------------------------------------
# Envelopes and shaping


def attack_decay(n, attack, tau):
    """Linear rise over `attack` seconds, then exponential decay with time constant `tau`."""
    rise = max(1, seconds_to_samples(attack))
    env = [0.0] * n
    step = math.exp(-1.0 / (tau * RATE))
    level = 1.0
    for i in range(n):
        if i < rise:
            env[i] = i / rise
        else:
            level *= step
            env[i] = level
    return env


def apply_edges(samples, attack, release):
    """Raised-cosine fade in and out, so a clip starts and ends exactly at zero."""
    n = len(samples)
    a = min(n // 2, max(1, seconds_to_samples(attack)))
    r = min(n // 2, max(1, seconds_to_samples(release)))
    for i in range(a):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(r):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return samples


def normalise(samples, peak_db):
    peak = max(abs(s) for s in samples)
    gain = db_to_gain(peak_db) / peak
    return [s * gain for s in samples]


def mix_into(target, source, offset=0, gain=1.0):
    end = min(len(target), offset + len(source))
    for i in range(offset, end):
        target[i] += source[i - offset] * gain
    return target


def mix_wrapped(target, source, offset, gain=1.0):
    """Adds `source` into a circular buffer, so tails past the end land at the start."""
    n = len(target)
    for i, s in enumerate(source):
        target[(offset + i) % n] += s * gain


# ---------------------------------------------------------------------------
# Oscillators and filters


def partials(freq, table, duration, attack=0.003):
    """Sum of sine partials; table rows are (ratio, amplitude, decay time constant)."""
    n = seconds_to_samples(duration)
    out = [0.0] * n
    rise = max(1, seconds_to_samples(attack))
    sin = math.sin
    for ratio, amp, tau in table:
        # A partial near Nyquist would alias once the clip is played pitched up.
        if freq * ratio >= RATE * 0.45:
            continue
        w = TWO_PI * freq * ratio / RATE
        step = math.exp(-1.0 / (tau * RATE))
        level = amp
        for i in range(n):
            out[i] += level * sin(w * i)
            level *= step
    for i in range(min(rise, n)):
        out[i] *= i / rise
    return out


def sweep_sine(f_start, f_end, duration, curve_tau):
    """Sine whose frequency glides exponentially from f_start towards f_end."""
    n = seconds_to_samples(duration)
    out = [0.0] * n
    phase = 0.0
    k = math.exp(-1.0 / (curve_tau * RATE))
    f = f_start
    for i in range(n):
        out[i] = math.sin(phase)
        phase += TWO_PI * f / RATE
        f = f_end + (f - f_end) * k
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def one_pole_lowpass(samples, cutoff):
    a = math.exp(-TWO_PI * cutoff / RATE)
    y = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y = (1.0 - a) * x + a * y
        out[i] = y
    return out


def one_pole_highpass(samples, cutoff):
    low = one_pole_lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def svf(samples, cutoff_at, q, mode):
    """State-variable filter (trapezoidal form, stable at any cutoff).

    cutoff_at(i) gives the cutoff in Hz for sample i, so sweeps are cheap to express.
    mode is "low", "band" or "high".
    """
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        fc = min(cutoff_at(i), RATE * 0.45)
        g = math.tan(math.pi * fc / RATE)
        a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = x - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = x - k * v1 - v2
    return out


def exp_glide(start, end, tau):
    """Cutoff curve for svf: starts at `start` and settles towards `end`."""
    return lambda i: end + (start - end) * math.exp(-i / (tau * RATE))


def multiply(samples, env):
    return [s * e for s, e in zip(samples, env)]


# ---------------------------------------------------------------------------
# Instruments shared by several clips


def marimba(freq, duration, tau=0.14):
    # A tuned bar rings at 1x, 4x and 10x; the upper modes die away fast, which
    # is what makes the note sound wooden and keeps the fundamental on top.
    body = partials(freq, [(1.0, 1.0, tau), (4.0, 0.22, tau * 0.25), (10.0, 0.05, tau * 0.08)], duration)
    # A few milliseconds of soft mallet knock gives the attack some wood.
    rng = random.Random(int(freq * 100))
    knock_len = seconds_to_samples(0.006)
    knock = one_pole_lowpass(noise(rng, knock_len), 3000.0)
    knock = multiply(knock, attack_decay(knock_len, 0.0015, 0.0015))
    return mix_into(body, knock, 0, 0.15)


def chime(freq, duration, tau):
    # Bell-like inharmonic ratios read as "bright" without being harsh.
    return partials(freq, [(1.0, 1.0, tau), (2.0, 0.35, tau * 0.6), (2.76, 0.25, tau * 0.4),
                           (5.4, 0.08, tau * 0.2)], duration, attack=0.002)


def soft_tone(freq, duration, tau, harmonics=(1.0, 0.3, 0.12), attack=0.004):
    table = [(h + 1.0, amp, tau / (1.0 + 0.6 * h)) for h, amp in enumerate(harmonics)]
    return partials(freq, table, duration, attack)


def brass(freq, duration, attack=0.02, vibrato=0.004):
    """A mellow horn: band-limited saw with a slow vibrato and a held envelope."""
    n = seconds_to_samples(duration)
    out = [0.0] * n
    harmonics = [h for h in range(1, 9) if freq * h < 9000.0]
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.3))
        phase += TWO_PI * f / RATE
        s = 0.0
        for h in harmonics:
            s += math.sin(phase * h) / (h * h ** 0.3)
        out[i] = s
    env = [min(1.0, (i / RATE) / attack) for i in range(n)]
    return multiply(out, env)


def thump(f_start, f_end, duration, tau, pitch_tau):
    body = sweep_sine(f_start, f_end, duration, pitch_tau)
    return multiply(body, attack_decay(len(body), 0.002, tau))


def noise_burst(rng, duration, cutoff_start, cutoff_end, cutoff_tau, tau, mode="low", q=0.7):
    n = seconds_to_samples(duration)
    filtered = svf(noise(rng, n), exp_glide(cutoff_start, cutoff_end, cutoff_tau), q, mode)
    return multiply(filtered, attack_decay(n, 0.002, tau))


# ---------------------------------------------------------------------------
# User-interface clips


def button_down():
    # A soft, low "tock": a short sine that drops a little in pitch as it fades.
    body = thump(720.0, 520.0, 0.09, 0.022, 0.02)
    overtone = thump(1440.0, 1040.0, 0.09, 0.010, 0.02)
    clip = mix_into(body, overtone, 0, 0.15)
    return normalise(apply_edges(clip, 0.002, 0.02), -14.0)


def button_release_off():
    # Softer and lower than the press, falling away: the press was let go of.
    clip = thump(520.0, 360.0, 0.1, 0.028, 0.03)
    return normalise(apply_edges(clip, 0.003, 0.03), -17.0)


def button_click():
    # A light, bright tick with a little upward lift: the click went through.
    body = thump(900.0, 1250.0, 0.08, 0.018, 0.015)
    clip = mix_into(body, soft_tone(1800.0, 0.08, 0.01), 0, 0.25)
    return normalise(apply_edges(clip, 0.002, 0.02), -14.0)


def button_click_no():
    # Two falling soft notes (E5 then C5), a gentle "no".
    clip = [0.0] * seconds_to_samples(0.24)
    mix_into(clip, soft_tone(midi_hz(76), 0.1, 0.03), 0)
    mix_into(clip, soft_tone(midi_hz(72), 0.16, 0.045), seconds_to_samples(0.075))
    return normalise(apply_edges(clip, 0.003, 0.04), -15.0)


def piece_pop():
    # Played for every destroyed piece, often many per second: a quiet, round
    # bubble pop (a quick upward glide) with a breath of filtered air.
    body = thump(380.0, 950.0, 0.15, 0.03, 0.02)
    rng = random.Random(6)
    air = noise_burst(rng, 0.15, 2500.0, 800.0, 0.03, 0.012, "band", 1.2)
    clip = mix_into(body, air, 0, 0.25)
    # Each pop must stand clearly over the music: the pops are the payoff of a chain.
    return normalise(apply_edges(clip, 0.002, 0.05), -5.0)


def popup_swoosh():
    # Air swept up through a band-pass, with a faint rising tone underneath.
    duration = 0.42
    n = seconds_to_samples(duration)
    rng = random.Random(7)

    def cutoff(i):
        return 500.0 + 3500.0 * math.sin(math.pi * i / n) ** 2

    air = svf(noise(rng, n), cutoff, 2.0, "band")
    # The swell peaks a little before the middle, so the swoosh arrives quickly and trails off.
    swell = [math.sin(math.pi * (i / n) ** 0.8) ** 1.5 for i in range(n)]
    tone = multiply(sweep_sine(400.0, 1400.0, duration, 0.15), swell)
    clip = mix_into(multiply(air, swell), tone, 0, 0.12)
    return normalise(apply_edges(clip, 0.005, 0.06), -10.0)


def confirm_blip():
    # Two quick rising notes (A5 then E6): a short, positive acknowledgement.
    clip = [0.0] * seconds_to_samples(0.24)
    mix_into(clip, soft_tone(midi_hz(81), 0.09, 0.04, (1.0, 0.2, 0.05)), 0)
    mix_into(clip, soft_tone(midi_hz(88), 0.18, 0.06, (1.0, 0.2, 0.05)), seconds_to_samples(0.06))
    return normalise(apply_edges(clip, 0.003, 0.05), -10.0)


# ---------------------------------------------------------------------------
# Game clips


def win_fanfare():
    # Rising C major arpeggio on a mellow horn, landing on a held chord with a
    # chime on top: clearly a win, but round rather than brash.
    duration = 2.1
    clip = [0.0] * seconds_to_samples(duration)
    steps = [(0.0, 67), (0.11, 72), (0.22, 76)]
    for start, note in steps:
        tone = brass(midi_hz(note), 0.2, attack=0.012)
        mix_into(clip, apply_edges(tone, 0.003, 0.04), seconds_to_samples(start), 0.7)
    chord_start = 0.33
    chord_len = duration - chord_start
    for note, gain in [(60, 0.35), (67, 0.4), (72, 0.5), (76, 0.45), (79, 0.45)]:
        tone = brass(midi_hz(note), chord_len, attack=0.02)
        tone = multiply(tone, attack_decay(len(tone), 0.02, 0.9))
        mix_into(clip, tone, seconds_to_samples(chord_start), gain)
    mix_into(clip, chime(midi_hz(84), 1.6, 0.5), seconds_to_samples(chord_start), 0.6)
    mix_into(clip, chime(midi_hz(91), 1.4, 0.4), seconds_to_samples(chord_start + 0.12), 0.35)
    return normalise(apply_edges(clip, 0.004, 0.5), -3.0)


def fail_sting():
    # Three falling horn notes with a slight droop on the last: a short "oh no".
    clip = [0.0] * seconds_to_samples(1.0)
    for start, note, length in [(0.0, 67, 0.2), (0.19, 63, 0.2), (0.38, 60, 0.6)]:
        tone = brass(midi_hz(note), length, attack=0.015, vibrato=0.006)
        tone = multiply(tone, attack_decay(len(tone), 0.015, 0.35 if length > 0.3 else 0.2))
        mix_into(clip, apply_edges(tone, 0.003, 0.06), seconds_to_samples(start), 0.8)
    bass = soft_tone(midi_hz(48), 0.6, 0.25, (1.0, 0.4, 0.1))
    mix_into(clip, bass, seconds_to_samples(0.38), 0.4)
    return normalise(apply_edges(clip, 0.004, 0.25), -7.0)


EXPLOSION_WEIGHTS = [
    # duration, thump start/end Hz, thump decay, noise cutoff start/end Hz, noise decay, peak dBFS
    (0.35, 170.0, 70.0, 0.07, 4200.0, 900.0, 0.06, -5.0),
    (0.5, 145.0, 60.0, 0.1, 3600.0, 700.0, 0.09, -4.0),
    (0.7, 120.0, 50.0, 0.14, 3000.0, 550.0, 0.13, -3.0),
    (0.95, 100.0, 42.0, 0.19, 2500.0, 420.0, 0.18, -2.0),
    (1.3, 85.0, 36.0, 0.26, 2100.0, 320.0, 0.26, -1.0),
]


def explosion(level):
    duration, f0, f1, thump_tau, nc0, nc1, noise_tau, peak = EXPLOSION_WEIGHTS[level - 1]
    rng = random.Random(100 + level)
    # Soft saturation gives the boom overtones, so its weight still shows on
    # small speakers that cannot reproduce the low fundamental.
    boom = [math.tanh(2.5 * s) for s in thump(f0, f1, duration, thump_tau, 0.04)]
    debris = noise_burst(rng, duration, nc0, nc1, duration * 0.25, noise_tau)
    # The heavier blasts keep rumbling after the bang.
    rumble = noise_burst(rng, duration, 300.0, 120.0, duration * 0.5, noise_tau * 2.0)
    clip = mix_into(boom, debris, 0, 0.9)
    mix_into(clip, rumble, 0, 0.25 * level)
    clip = one_pole_highpass(clip, 25.0)
    return normalise(apply_edges(clip, 0.002, duration * 0.3), peak)


def blast():
    # A bright crack, a punchy body, then a crackling sizzle of sparks.
    duration = 0.9
    n = seconds_to_samples(duration)
    rng = random.Random(14)
    crack = noise_burst(rng, 0.05, 7000.0, 3000.0, 0.01, 0.008, "high", 0.7)
    body = thump(220.0, 60.0, 0.4, 0.09, 0.03)
    fizz = noise_burst(rng, duration, 5000.0, 2000.0, 0.3, 0.3, "band", 1.5)
    sparks = [0.0] * n
    for _ in range(60):
        at = int(rng.random() ** 1.6 * (n - 400))
        size = rng.uniform(0.3, 1.0) * (1.0 - at / n)
        for j in range(60):
            sparks[at + j] += size * math.exp(-j / 8.0) * (1 if j % 2 == 0 else -1)
    sparks = svf(sparks, lambda i: 3500.0, 0.8, "band")
    clip = [0.0] * n
    mix_into(clip, crack, 0, 0.6)
    mix_into(clip, body, 0, 1.0)
    mix_into(clip, fizz, 0, 0.35)
    mix_into(clip, sparks, 0, 0.5)
    clip = one_pole_highpass(clip, 30.0)
    return normalise(apply_edges(clip, 0.002, 0.3), -2.0)


def goal_check():
    # Two bright chime strikes a fifth apart (C6, G6): a goal ticked off.
    clip = [0.0] * seconds_to_samples(0.8)
    mix_into(clip, chime(midi_hz(84), 0.7, 0.18), 0, 0.8)
    mix_into(clip, chime(midi_hz(91), 0.7, 0.22), seconds_to_samples(0.085), 1.0)
    return normalise(apply_edges(clip, 0.002, 0.15), -7.0)


def chain_note():
    # The chain plays this note a semitone higher for every piece, up to about
    # twice its rate, so it sits low (C4) and keeps one clear, dominant fundamental.
    clip = marimba(midi_hz(60), 0.6)
    return normalise(apply_edges(clip, 0.002, 0.08), -7.0)


# ---------------------------------------------------------------------------
# Music loop

CHORDS = [
    # bar chords: bass root (MIDI), voicing (MIDI)
    (48, (55, 60, 64)),  # C
    (45, (57, 60, 64)),  # Am
    (41, (57, 60, 65)),  # F
    (43, (55, 59, 62)),  # G
    (48, (55, 60, 64)),  # C
    (45, (57, 60, 64)),  # Am
    (41, (57, 60, 65)),  # F
    (43, (55, 59, 62)),  # G
    (41, (57, 60, 65)),  # F
    (43, (55, 59, 62)),  # G
    (40, (55, 59, 64)),  # Em
    (45, (57, 60, 64)),  # Am
    (38, (57, 62, 65)),  # Dm
    (43, (55, 59, 62)),  # G
    (48, (55, 60, 64)),  # C
    (43, (55, 59, 65)),  # G7, leading back into the first bar
]

MELODY = [
    # per bar: (beat, MIDI note, length in beats)
    [(0, 76, 1), (1, 79, 0.5), (1.5, 76, 0.5), (2, 72, 1), (3, 74, 1)],
    [(0, 76, 1.5), (1.5, 72, 0.5), (2, 69, 2)],
    [(0, 72, 0.5), (0.5, 74, 0.5), (1, 77, 1), (2, 76, 0.5), (2.5, 74, 0.5), (3, 72, 1)],
    [(0, 74, 1.5), (1.5, 71, 0.5), (2, 67, 2)],
    [(0, 76, 1), (1, 79, 0.5), (1.5, 81, 0.5), (2, 79, 1), (3, 76, 1)],
    [(0, 81, 1), (1, 79, 0.5), (1.5, 76, 0.5), (2, 72, 1.5), (3.5, 74, 0.5)],
    [(0, 77, 1), (1, 76, 0.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
    [(0, 71, 1), (1, 74, 1), (2, 79, 2)],
    [(0, 81, 1.5), (1.5, 77, 0.5), (2, 72, 1), (3, 77, 1)],
    [(0, 79, 1.5), (1.5, 74, 0.5), (2, 71, 1), (3, 74, 1)],
    [(0, 76, 1), (1, 79, 0.5), (1.5, 83, 0.5), (2, 79, 1), (3, 76, 1)],
    [(0, 72, 1.5), (1.5, 76, 0.5), (2, 81, 2)],
    [(0, 77, 1), (1, 74, 0.5), (1.5, 77, 0.5), (2, 81, 1), (3, 79, 1)],
    [(0, 79, 1), (1, 77, 0.5), (1.5, 74, 0.5), (2, 71, 1), (3, 74, 1)],
    [(0, 72, 1), (1, 76, 0.5), (1.5, 79, 0.5), (2, 84, 1.5), (3.5, 79, 0.5)],
    [(0, 74, 2), (2, 79, 1), (3, 77, 0.5), (3.5, 74, 0.5)],
]

BASS_PATTERN = [(0, 0, 1.0), (1.5, 0, 0.5), (2, 7, 1.0), (3.5, 0, 0.5)]  # beat, interval, beats
CHORD_PATTERN = [(0, 1.5, 1.0), (1.5, 1.0, 0.65), (3, 1.0, 0.8)]  # beat, beats, velocity


def electric_piano(freq, held, velocity):
    """A warm keys tone: phase modulation whose brightness fades soon after the strike."""
    duration = held + 0.4
    n = seconds_to_samples(duration)
    out = [0.0] * n
    w = TWO_PI * freq / RATE
    hold = seconds_to_samples(held)
    sin = math.sin
    for i in range(n):
        t = i / RATE
        index = 0.2 + 1.0 * velocity * math.exp(-t / 0.12)
        level = math.exp(-t / 1.2)
        if i > hold:
            level *= math.exp(-(i - hold) / (0.08 * RATE))
        out[i] = level * sin(w * i + index * sin(w * i))
    return apply_edges(out, 0.004, 0.02)


def pad_voice(freq, duration):
    """Two slightly detuned sines with a slow swell: glue under the chords."""
    n = seconds_to_samples(duration)
    w1 = TWO_PI * freq * 1.003 / RATE
    w2 = TWO_PI * freq * 0.997 / RATE
    w3 = TWO_PI * freq * 2.0 / RATE
    sin = math.sin
    out = [sin(w1 * i) + sin(w2 * i) + 0.2 * sin(w3 * i) for i in range(n)]
    return apply_edges(out, 0.35, 0.5)


def bass_note(freq, held):
    duration = held + 0.15
    tone = partials(freq, [(1.0, 1.0, 0.5), (2.0, 0.45, 0.25), (3.0, 0.2, 0.12)], duration, attack=0.006)
    hold = seconds_to_samples(held)
    for i in range(hold, len(tone)):
        tone[i] *= math.exp(-(i - hold) / (0.04 * RATE))
    return apply_edges(tone, 0.006, 0.02)


def lead_note(freq, held):
    # A soft vibraphone-like voice with slow shimmer; it rings a little past its length.
    duration = held + 0.45
    tone = partials(freq, [(1.0, 1.0, 0.7), (2.0, 0.12, 0.3), (3.0, 0.05, 0.15), (4.0, 0.06, 0.08)],
                    duration, attack=0.005)
    hold = seconds_to_samples(held)
    for i in range(len(tone)):
        shimmer = 1.0 - 0.12 * (0.5 - 0.5 * math.cos(TWO_PI * 4.5 * i / RATE))
        tone[i] *= shimmer
        if i > hold:
            tone[i] *= math.exp(-(i - hold) / (0.12 * RATE))
    return apply_edges(tone, 0.005, 0.03)


def kick(rng):
    body = thump(115.0, 48.0, 0.25, 0.11, 0.03)
    click = noise_burst(rng, 0.01, 2500.0, 1500.0, 0.005, 0.003)
    return apply_edges(mix_into(body, click, 0, 0.2), 0.002, 0.03)


def snare(rng):
    body = thump(210.0, 170.0, 0.18, 0.04, 0.05)
    hiss = noise_burst(rng, 0.18, 4500.0, 2500.0, 0.05, 0.05, "band", 0.8)
    return apply_edges(mix_into(hiss, body, 0, 0.6), 0.002, 0.04)


def shaker(rng):
    return apply_edges(noise_burst(rng, 0.06, 8000.0, 7000.0, 0.05, 0.014, "high", 0.7), 0.003, 0.02)


def music_loop():
    """Renders the loop into a circular buffer, so every tail that runs past the
    end sounds at the start and the last sample joins the first seamlessly."""
    n = seconds_to_samples(LOOP_SECONDS)
    buf = [0.0] * n
    rng = random.Random(2024)

    def at(bar, beat):
        return seconds_to_samples((bar * 4 + beat) * BEAT)

    for bar, (root, voicing) in enumerate(CHORDS):
        for note in voicing:
            # The pad swells in just before the bar so the chord change is already there on the beat.
            pad = pad_voice(midi_hz(note), 4 * BEAT + 0.3)
            mix_wrapped(buf, pad, at(bar, 0) - seconds_to_samples(0.1), 0.035)
        for beat, beats, velocity in CHORD_PATTERN:
            for note in voicing:
                tone = electric_piano(midi_hz(note), beats * BEAT * 0.9, velocity)
                mix_wrapped(buf, tone, at(bar, beat), 0.11 * velocity)
        for beat, interval, beats in BASS_PATTERN:
            mix_wrapped(buf, bass_note(midi_hz(root + interval), beats * BEAT * 0.85), at(bar, beat), 0.45)
        for beat, note, beats in MELODY[bar]:
            mix_wrapped(buf, lead_note(midi_hz(note), beats * BEAT), at(bar, beat), 0.28)
        for beat in (0, 2):
            mix_wrapped(buf, kick(rng), at(bar, beat), 0.55)
        snare_beats = (1, 3, 3.5) if bar % 8 == 7 else (1, 3)
        for beat in snare_beats:
            mix_wrapped(buf, snare(rng), at(bar, beat), 0.16 if beat != 3.5 else 0.1)
        for eighth in range(8):
            accent = 1.0 if eighth % 2 == 1 else 0.55
            mix_wrapped(buf, shaker(rng), at(bar, eighth * 0.5), 0.07 * accent)
    # No fade at either end: the loop must run on without a seam. A bed that carries the
    # game's loudness between moves, while the pops and blasts of play stand 8 dB and more over it.
    return normalise(buf, -12.0)


# ---------------------------------------------------------------------------
# Clip table and output

CLIPS = [
    ("MUSIC", "music_loop.wav", music_loop),
    ("BUTTON_DOWN", "button_down.wav", button_down),
    ("SOUND_BUTTON_OVER", "button_release_off.wav", button_release_off),
    ("SOUND_BUTTON_OUT", "button_click.wav", button_click),
    ("BUTTON_CLICK", "button_click_no.wav", button_click_no),
    ("CROWD", "win_fanfare.wav", win_fanfare),
    ("UI_SCROLL", "piece_pop.wav", piece_pop),
    ("POPUP", "popup_swoosh.wav", popup_swoosh),
    ("ERROR", "fail_sting.wav", fail_sting),
    ("EXPLOSION1", "explosion1.wav", lambda: explosion(1)),
    ("EXPLOSION2", "explosion2.wav", lambda: explosion(2)),
    ("EXPLOSION3", "explosion3.wav", lambda: explosion(3)),
    ("EXPLOSION4", "explosion4.wav", lambda: explosion(4)),
    ("EXPLOSION5", "explosion5.wav", lambda: explosion(5)),
    ("BLAST", "blast.wav", blast),
    ("CHECK", "goal_check.wav", goal_check),
    ("MARIMBA_NOTE", "marimba_note.wav", chain_note),
    ("BUTTON_CONFIRM", "button_confirm.wav", confirm_blip),
]


def to_pcm16(samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767.0)))) for s in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(to_pcm16(samples).tobytes())


def read_wav(path):
    with wave.open(path, "rb") as src:
        if (src.getnchannels(), src.getsampwidth(), src.getframerate()) != (1, 2, RATE):
            raise ValueError(f"{path}: expected mono 16-bit {RATE} Hz")
        pcm = array.array("h")
        pcm.frombytes(src.readframes(src.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm


def level_db(value):
    return 20.0 * math.log10(value) if value > 0 else float("-inf")


def measure(path):
    pcm = read_wav(path)
    peak = max(abs(s) for s in pcm) / 32768.0
    rms = math.sqrt(sum(s * s for s in pcm) / len(pcm)) / 32768.0
    return len(pcm) / RATE, level_db(peak), level_db(rms)


def check_and_report(sounds_dir):
    """Reads back every file; fails when one is silent or reaches full scale."""
    problems = []
    print(f"{'file':<24} {'duration s':>10} {'peak dBFS':>10} {'RMS dBFS':>9}")
    for _, name, _ in CLIPS:
        duration, peak, rms = measure(os.path.join(sounds_dir, name))
        print(f"{name:<24} {duration:>10.3f} {peak:>10.2f} {rms:>9.2f}")
        if rms < -60.0:
            problems.append(f"{name}: silent (RMS {rms:.1f} dBFS)")
        if peak > -0.5:
            problems.append(f"{name}: peak {peak:.2f} dBFS is at full scale")
    return problems


def main():
    default_assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    parser = argparse.ArgumentParser(description="Synthesise the game's sounds and clip table.")
    parser.add_argument("--assets", default=default_assets, help="assets folder to write into")
    args = parser.parse_args()

    sounds_dir = os.path.join(args.assets, "sounds")
    os.makedirs(sounds_dir, exist_ok=True)
    for clip_id, name, make in CLIPS:
        write_wav(os.path.join(sounds_dir, name), make())

    table = {"clips": [{"id": clip_id, "file": name} for clip_id, name, _ in CLIPS]}
    with open(os.path.join(args.assets, "sounds.json"), "w", encoding="utf-8") as out:
        json.dump(table, out, indent=2)
        out.write("\n")

    problems = check_and_report(sounds_dir)
    for problem in problems:
        print(f"error: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
