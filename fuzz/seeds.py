#!/usr/bin/env python3
"""Writes the seed corpus of both fuzz targets into fuzz/corpus/.

Usage: fuzz/seeds.py PATH/TO/vantrel-cli
Real tracks come from the tool itself; the rest are hand-made edge cases.
"""
import math
import os
import struct
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
cli = sys.argv[1]
tracks = os.path.join(here, "corpus", "open_track")
points = os.path.join(here, "corpus", "points")
os.makedirs(tracks, exist_ok=True)
os.makedirs(points, exist_ok=True)


def put(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def words(ws):
    return struct.pack("<%dh" % len(ws), *ws)


# Track files.
for seed in (1, 7, 42):
    path = os.path.join(tracks, "random-seed-%d.trk" % seed)
    subprocess.run([cli, "new", "--seed", str(seed), path], check=True, stdout=subprocess.DEVNULL)
put(tracks, "short-143", bytes(143))
put(tracks, "zeros-144", bytes(144))
put(tracks, "ones-144", b"\xff" * 144)
put(tracks, "odd-tail", bytes(144) + b"\x01\x02\x03")
# Every word at an end of the 16-bit range, in the zig-zag that gives the most samples.
zigzag = [(-32768 if i % 4 in (0, 3) else 32767) for i in range(24) for _ in range(3)]
put(tracks, "longest-zigzag", words(zigzag))
put(tracks, "all-min", words([-32768] * 72))
put(tracks, "all-max", words([32767] * 72))
put(tracks, "alternating", words([(-32768, 32767)[i % 2] for i in range(72)]))
# The working-volume corners, and a block B that is garbage.
corners = [(-6000, 0, -6000), (6000, -8000, 6000)] * 12
put(tracks, "volume-corners-with-tail", words([w for p in corners for w in p]) + b"\x80" * 96)

# Points: 72 native floats, then an option byte: client size (bits 0-1), anisotropic (2), view
# (3-4: front, top, 3D), the path switch off (5), the tunnel switch off (6). The seeds spread
# over the views, as the corpus replay of the normal tests draws only what they pick.
def floats(fs, option=None):
    data = struct.pack("<72f", *fs)
    return data if option is None else data + bytes([option])


nan = float("nan")
inf = float("inf")
put(points, "coincident", floats([200.0] * 72))
put(points, "zeros", floats([0.0] * 72, 8))
put(points, "nan", floats([nan] * 72, 16))
put(points, "one-nan", floats([nan] + [100.0 + i for i in range(71)], 8 | 32))
put(points, "inf", floats([inf, -inf, inf] * 24, 16 | 64))
# Bit 7 of the option byte is spare (it once asked for a drag's reach, which is the file's now).
put(points, "max-float", floats([3.4028234663852886e38, -3.4028234663852886e38] * 36, 8 | 128))
put(points, "denormal", floats([1e-45] * 72, 16))
put(points, "big-circle", floats([c for i in range(24) for c in (
    200 + 1e6 * math.cos(i / 24 * 2 * math.pi), 100.0, 200 + 1e6 * math.sin(i / 24 * 2 * math.pi))], 5 | 16 | 128))
# The file's range, at its two ends.
lo = (-32768 / 30 + 200, 32768 * 1.5 / 30, -32768 / 30 + 200)
hi = (32767 / 30 + 200, -32767 * 1.5 / 30, 32767 / 30 + 200)
put(points, "file-range-zigzag", floats([c for i in range(24) for c in (lo if i % 4 in (0, 3) else hi)], 6 | 8))
# Two stretches crossing at different heights, for the tunnel pass.
cross = []
for i in range(24):
    a = 2 * math.pi * ((5 * (i // 2)) % 12) / 12
    cross += [200 + 180 * math.cos(a), 20.0 + 15 * (i % 7), 200 + 180 * math.sin(a)]
put(points, "crossings", floats(cross, 1 | 16))
# Signalling and quiet NaNs with payloads, by their bits.
bits = [0x7FA00001, 0xFFC00000, 0x7F800001, 0xFFFFFFFF] * 18
put(points, "nan-payloads", struct.pack("<72I", *bits) + bytes([8 | 64]))
put(points, "short", floats([123.25] * 72)[:100])
# A vertical zig-zag of +-60,000 at one place (folded into the file's reach: +-960), which
# once made the tunnel pass quadratic.
put(points, "stacked-zigzag", floats([c for i in range(24) for c in (200.0, 60000.0 if (i // 2) % 2 else -60000.0, 200.0)], 128))
