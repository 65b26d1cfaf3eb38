#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes examples/season.txt: eight nights of the made-up eclipsing binary V5678 Cyg (J2000
RA 20:09:07.8, Dec +37:09:07) from August to October 2026, each covering one minimum, primary
or secondary, observed in V every 90 s; and examples/season-published.csv, four earlier minima
as a made-up publication gives them (HJD(UTC), sigma, type, source).

The minima follow HJD(UTC) = 2461328.38750 + 0.3781260 E exactly (the list's times are JD(UTC):
each is the HJD less the light-time from the Earth to the Sun along the star's direction, with
the Sun's place from the low-precision formulae of the Astronomical Almanac, good to 0.01 degree,
that is to 0.1 s here). An observer who starts from the older ephemeris 2461328.3875 + 0.378120 E
sees O - C grow by 6e-6 d per cycle. The profile is that of examples/make-eclipse.py with
Gaussian scatter; the seed is fixed, so the files come out the same every time."""
import math
import random
from datetime import datetime, timezone
from pathlib import Path

random.seed(20260820)

M0 = 2461328.38750         # HJD(UTC) of the primary minimum at E = 0
PERIOD = 0.3781260
RA = math.radians((20 + 9 / 60 + 7.8 / 3600) * 15)
DEC = math.radians(37 + 9 / 60 + 7 / 3600)
C_AU_PER_DAY = 173.1446327
D = 0.030
GAMMA = 1.2
OUT_OF_ECLIPSE = 11.20
DEPTH = {0.0: 0.85, 0.5: 0.32}
SCATTER = 0.009
UNIX_JD = 2440587.5


def heliocentric_correction(jd):
    """HJD - JD for the star: the Earth's heliocentric position along the star's direction, over c."""
    n = jd - 2451545.0
    g = math.radians((357.528 + 0.9856003 * n) % 360)
    lam = math.radians((280.460 + 0.9856474 * n) % 360 + 1.915 * math.sin(g) + 0.020 * math.sin(2 * g))
    eps = math.radians(23.439 - 0.0000004 * n)
    r = 1.00014 - 0.01671 * math.cos(g) - 0.00014 * math.cos(2 * g)
    sun = (r * math.cos(lam), r * math.cos(eps) * math.sin(lam), r * math.sin(eps) * math.sin(lam))
    star = (math.cos(DEC) * math.cos(RA), math.cos(DEC) * math.sin(RA), math.sin(DEC))
    return -sum(a * b for a, b in zip(sun, star)) / C_AU_PER_DAY


def jd_of_hjd(hjd):
    jd = hjd
    for _ in range(3):
        jd = hjd - heliocentric_correction(jd)
    return jd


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
    t = jd_of_hjd(M0 + PERIOD * e)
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

# Earlier minima as a made-up publication gives them, in HJD(UTC), on the same ephemeris.
published = ["time,sigma,type,source"]
for e, sigma, source in [(-2100, 0.0004, "made-up list A"), (-1650.5, 0.0009, "made-up list A"),
                         (-1203, 0.0003, "made-up list B"), (-905, 0.0003, "made-up list B")]:
    t = M0 + PERIOD * e + random.gauss(0, sigma)
    published.append(f"{t:.5f},{sigma:.4f},{'s' if e != math.floor(e) else 'p'},{source}")
Path(__file__).with_name("season-published.csv").write_text("\n".join(published) + "\n")
