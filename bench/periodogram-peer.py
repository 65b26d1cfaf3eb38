#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kurlo --periodogram against astropy's Lomb-Scargle (python3-astropy) on the same problem:
3,000 observations over 1,000 days, 1,000,000 frequencies from 0.1 to 10 per day, errors of
0.05 mag. Both run in this machine's same session; astropy's approximate method="fast" is
timed and its largest error measured against astropy's exact method="cython" (on 2,000 of the
frequencies, as the exact method takes minutes on them all), and kurlo's against the same; kurlo
is timed as whole processes, kurlo --period (the periodogram and its peaks) and
kurlo --periodogram (the same, written as CSV).
Not run in CI: python3 bench/periodogram-peer.py [path/to/kurlo]."""
import os
import subprocess
import sys
import tempfile
import time
from datetime import datetime, timezone

import numpy as np
from astropy.timeseries import LombScargle

kurlo = sys.argv[1] if len(sys.argv) > 1 else "build/bench/app/kurlo"
rng = np.random.default_rng(3000)
# Times on whole seconds, as a list writes them.
t = np.sort(np.round((2461000.5 + rng.uniform(0, 1000, 3000)) * 86400)) / 86400
y = 12 + 0.1 * np.sin(2 * np.pi * t / 0.3712) + rng.normal(0, 0.05, t.size)
f = np.linspace(0.1, 10, 1_000_000)

folder = tempfile.mkdtemp()
listPath = os.path.join(folder, "star.txt")
with open(listPath, "w") as out:
    out.write("---- V\n")
    for ti, yi in zip(t, y):
        stamp = datetime.fromtimestamp(round((ti - 2440587.5) * 86400), timezone.utc).strftime("%Y%m%d%H%M%S")
        out.write(f"Star {stamp} {yi:.3f}V KTA\n")
    out.write("------\n")
y = np.round(y, 3)   # as the list holds them
csv = os.path.join(folder, "periodogram.csv")


def best(run, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        result = run()
        times.append(time.perf_counter() - start)
    return min(times), result


grid = ["--frequencies", "1000000", "--min-period", "0.1", "--max-period", "10", listPath]


def kurloRun(command):
    return lambda: subprocess.run([kurlo] + command + grid, check=True, stdout=subprocess.DEVNULL)


model = LombScargle(t, y)
# The same periodogram, its peaks printed; and written whole as CSV (40 MB, synced to the disk).
searchSeconds, _ = best(kurloRun(["--period"]), 5)
kurloSeconds, _ = best(kurloRun(["--periodogram", csv]), 3)
table = np.loadtxt(csv, delimiter=",", skiprows=1)
fastSeconds, fast = best(lambda: model.power(f, method="fast"), 3)
sample = np.linspace(0, f.size - 1, 2000).astype(int)
exact = model.power(f[sample], method="cython")
print(f"kurlo --period (whole process, the peaks printed): {1000 * searchSeconds:8.1f} ms")
print(f"kurlo --periodogram (whole process, CSV written): {1000 * kurloSeconds:8.1f} ms, "
      f"largest error {np.max(np.abs(table[sample, 1] - exact)):.1e}, frequencies agree to "
      f"{np.max(np.abs(table[:, 0] - f)):.1e}")
print(f"astropy method='fast':                            {1000 * fastSeconds:8.1f} ms, "
      f"largest error {np.max(np.abs(fast[sample] - exact)):.1e}")
print(f"kurlo --period is {fastSeconds / searchSeconds:.1f} times as fast, --periodogram {fastSeconds / kurloSeconds:.1f} times")
