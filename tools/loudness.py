#!/usr/bin/env python3
"""Integrated loudness (LUFS) and sample peak (dBFS) of a stereo wave file, as broadcast loudness
meters measure it: K-weighted power over 400 ms blocks every 100 ms, blocks under -70 LUFS and then
those 10 LU under their mean left out. With SECONDS, only that long from the first sound is measured.
    loudness.py FILE.wav [SECONDS]"""
import math
import struct
import sys


def read_wave(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a wave file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif tag == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if not fmt or samples is None:
        sys.exit(f"{path}: no format or no samples")
    kind, channels, rate, _, _, bits = fmt
    if kind == 0xFFFE:  # extensible: the sub-format's first two bytes say which
        ext = data[data.index(b"fmt ") + 8:]
        kind = struct.unpack("<H", ext[24:26])[0]
    if kind == 3 and bits == 32:
        values = struct.unpack(f"<{len(samples) // 4}f", samples[: len(samples) // 4 * 4])
    elif kind == 1 and bits == 16:
        values = [v / 32768 for v in struct.unpack(f"<{len(samples) // 2}h", samples[: len(samples) // 2 * 2])]
    else:
        sys.exit(f"{path}: format {kind} with {bits} bits is not read here")
    return rate, [values[c::channels] for c in range(channels)]


def k_weighted(x, rate):
    # A shelf lifting the highs by 4 dB, then a high-pass at 38 Hz.
    q, k = 0.7071752369554196, math.tan(math.pi * 1681.974450955533 / rate)
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    s0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / s0, 2 * (k * k - vh) / s0, (vh - vb * k / q + k * k) / s0,
             2 * (k * k - 1) / s0, (1 - k / q + k * k) / s0)
    qh, kh = 0.5003270373238773, math.tan(math.pi * 38.13547087602444 / rate)
    h0 = 1 + kh / qh + kh * kh
    high = (1, -2, 1, 2 * (kh * kh - 1) / h0, (1 - kh / qh + kh * kh) / h0)
    out = list(x)
    for b0, b1, b2, a1, a2 in (shelf, high):
        z1 = z2 = 0.0
        for i, v in enumerate(out):
            y = b0 * v + z1
            z1 = b1 * v - a1 * y + z2
            z2 = b2 * v - a2 * y
            out[i] = y
    return out


def integrated_loudness(channels, rate):
    weighted = [k_weighted(c, rate) for c in channels]
    squares = [[v * v for v in w] for w in weighted]
    block, step = rate * 4 // 10, rate // 10
    sums = [0.0] * (len(squares[0]) + 1)
    for i in range(len(squares[0])):
        sums[i + 1] = sums[i] + sum(s[i] for s in squares)
    powers = [(sums[at + block] - sums[at]) / block for at in range(0, len(squares[0]) - block + 1, step)]

    def loudness(p):
        return -0.691 + 10 * math.log10(p + 1e-20)

    def mean_above(gate):
        kept = [p for p in powers if loudness(p) > gate]
        return sum(kept) / len(kept) if kept else 0.0

    relative = loudness(mean_above(-70)) - 10
    return loudness(mean_above(max(-70, relative)))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    rate, channels = read_wave(sys.argv[1])
    onset = next((i for i, v in enumerate(channels[0]) if abs(v) > 1e-3), 0)
    end = onset + int(float(sys.argv[2]) * rate) if len(sys.argv) == 3 else len(channels[0])
    if end > len(channels[0]):
        sys.exit(f"{sys.argv[1]}: holds {(len(channels[0]) - onset) / rate:.1f} s after its first sound, "
                 f"less than {sys.argv[2]} s")
    channels = [c[onset:end] for c in channels]
    if len(channels[0]) < rate // 2:
        sys.exit(f"{sys.argv[1]}: too short to measure")
    peak = max(max(abs(v) for v in c) for c in channels)
    seconds = len(channels[0]) / rate
    print(f"{seconds:.1f} s, integrated loudness {integrated_loudness(channels, rate):.1f} LUFS, "
          f"sample peak {20 * math.log10(peak + 1e-12):.3f} dBFS")


if __name__ == "__main__":
    main()
