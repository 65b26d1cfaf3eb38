#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes examples/pulsator.txt: 14 nights over six weeks of the made-up RRc-type pulsating star
V0815 Her, observed in V and B by turns every 4 minutes for 4 to 6 hours a night. The light
curve is synthetic: a period of exactly 0.3124567 d, a sinusoid with its first harmonic
(V: 0.22 and 0.05 mag semi-amplitudes, B: 0.29 and 0.066, B 0.35 mag fainter), maximum light at
JD(UTC) 2461300.1000 + 0.3124567·E, plus Gaussian scatter of 0.012 (V) and 0.016 (B) mag. The
seed is fixed, so the file comes out the same every time."""
import math
import random
from datetime import datetime, timezone
from pathlib import Path

random.seed(815)

PERIOD = 0.3124567          # days
MAXIMUM = 2461300.1000      # JD(UTC) of a maximum of light
MEAN = {"V": 12.40, "B": 12.75}
AMPLITUDE = {"V": (0.22, 0.05), "B": (0.29, 0.066)}
SCATTER = {"V": 0.012, "B": 0.016}
UNIX_JD = 2440587.5         # JD of 1970-01-01 0h UTC


def magnitude(band, jd):
    phase = 2 * math.pi * (jd - MAXIMUM) / PERIOD
    first, second = AMPLITUDE[band]
    # Brightest (least magnitude) at phase 0.
    return MEAN[band] - first * math.cos(phase) - second * math.cos(2 * phase)


lines = [
    "Photoelectric observations of V0815 Her, 2026-10-01 to 2026-11-11 (UT), observer KTA",
    "Synthetic light curve: RRc-type pulsation, period 0.3124567 d",
    "Star      Date-time (UT)  Mag   Observer",
    "---- V0815 Her: pulsating star, V and B by turns",
]
count = 0
nights = sorted(random.sample(range(42), 14))
for night in nights:
    start = round((2461314.5 + night + 0.45 + random.uniform(0, 0.05) - UNIX_JD) * 86400)
    steps = random.randint(60, 90)       # 4 to 6 hours at 4 minutes
    for i in range(steps):
        band = "VB"[i % 2]
        seconds = start + i * 240 + random.randint(-5, 5)
        jd = UNIX_JD + seconds / 86400
        value = magnitude(band, jd) + random.gauss(0, SCATTER[band])
        date = datetime.fromtimestamp(seconds, timezone.utc).strftime("%Y%m%d%H%M%S")
        lines.append(f"V0815Her {date} {value:.3f}{band} KTA")
        count += 1
lines.append("-" * 60)
lines.append(f"{count} observations in V and B over {len(nights)} nights; comparison star C1")
Path(__file__).with_name("pulsator.txt").write_text("\n".join(lines) + "\n")
