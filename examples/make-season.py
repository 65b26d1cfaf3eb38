#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes examples/season.txt: eight nights of the made-up eclipsing binary V5678 Cyg (J2000
RA 20:09:07.8, Dec +37:09:07) from August to October 2026, each covering one minimum, primary
or secondary, observed in V every 90 s; and examples/season-published.csv, four earlier minima
as a made-up publication gives them (HJD(UTC), sigma, type, source).

The minima follow JD(UTC) = 2461328.38400 + 0.3781260 E exactly; an observer who starts from
the older ephemeris 2461328.3840 + 0.378120 E sees O - C grow by 6e-6 d per cycle. The profile is
that of examples/make-eclipse.py with Gaussian scatter; the seed is fixed, so the files come out
the same every time."""
import math
import random
from datetime import datetime, timezone
from pathlib import Path

random.seed(20260820)

T0 = 2461328.38400
PERIOD = 0.3781260
D = 0.030
GAMMA = 1.2
OUT_OF_ECLIPSE = 11.20
DEPTH = {0.0: 0.85, 0.5: 0.32}
SCATTER = 0.009
UNIX_JD = 2440587.5


def magnitude(jd, minima):
    m = OUT_OF_ECLIPSE
    for t, depth in minima:
        u = (jd - t) / D
        if abs(u) < 20:
            m += depth * (1 - (1 - math.exp(1 - math.cosh(u))) ** GAMMA)
    return m


cycles = [-160, -135.5, -111, -82.5, -53, -27.5, -8, 0]
lines = [
    "Photoelectric observations of V5678 Cyg, August to October 2026 (UT), observer KTA",
    "Position J2000: RA 20:09:07.8, Dec +37:09:07",
    "Star      Date-time (UT)  Mag   Observer",
    "---- V5678 Cyg: eclipsing binary, one minimum each night",
]
count = 0
for e in cycles:
    t = T0 + PERIOD * e
    depth = DEPTH[e - math.floor(e)]
    start = round((t - 0.085 - UNIX_JD) * 86400)
    for i in range(int(0.17 * 86400 / 90)):
        seconds = start + i * 90 + random.randint(-3, 3)
        jd = UNIX_JD + seconds / 86400
        mag = magnitude(jd, [(t, depth)]) + random.gauss(0, SCATTER)
        date = datetime.fromtimestamp(seconds, timezone.utc).strftime("%Y%m%d%H%M%S")
        lines.append(f"V5678Cyg {date} {mag:.3f}V KTA")
        count += 1
lines.append("-" * 60)
lines.append(f"{count} observations in V over {len(cycles)} nights")
Path(__file__).with_name("season.txt").write_text("\n".join(lines) + "\n")

# Earlier minima as a made-up publication gives them, in HJD(UTC): the same ephemeris with a
# heliocentric correction of about +0.003 d, the star's in autumn.
published = ["time,sigma,type,source"]
for e, correction, sigma, source in [(-2100, 0.0031, 0.0004, "made-up list A"), (-1650.5, 0.0030, 0.0009, "made-up list A"),
                                     (-1203, 0.0034, 0.0003, "made-up list B"), (-905, 0.0032, 0.0003, "made-up list B")]:
    t = T0 + PERIOD * e + correction + random.gauss(0, sigma)
    published.append(f"{t:.5f},{sigma:.4f},{'s' if e != math.floor(e) else 'p'},{source}")
Path(__file__).with_name("season-published.csv").write_text("\n".join(published) + "\n")
