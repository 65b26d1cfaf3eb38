// SPDX-License-Identifier: GPL-3.0-or-later
// Trigonometric sums over evenly spaced frequencies, the work of every Lomb–Scargle periodogram:
//
//   S_v(k) = Σ_j a_v[j] · exp(2πi · f_k · t_j),   f_k = first + k·step,   k = 0 … count − 1,
//
// for several amplitude vectors a_v at once, at the same times. They are evaluated as a
// non-uniform FFT of type 1 (Greengard & Lee 2004, SIAM Rev. 46, 443): each term is spread onto
// an even grid of at least twice `count` points with a Gaussian 13 grid steps wide on each side,
// the grid is transformed by FFTW, and the Gaussian's transform divided out. The truncated
// Gaussian and the grid's aliasing each leave less than exp(−13π·3/4) ≈ 5e−14 of Σ_j |a_v[j]|,
// so the sums are those of the direct double loop to about 1e−13 of that, at a cost of
// O(count · log count) rather than O(count · terms). No Qt.
#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

namespace kurlo {

// Returns the sums vector by vector: element v·count + k is S_v(k). The times should lie near
// zero (take a reference time off first): the phase f·t is only as exact as the product.
// The vectors' FFTs run on all cores.
std::vector<std::complex<double>> FrequencySums(std::span<const double> times,
                                                std::span<const std::span<const double>> amplitudes,
                                                double first, double step, std::size_t count);

// The bytes FrequencySums takes for `vectors` vectors of `count` sums, its result among them.
double FrequencySumsBytes(std::size_t vectors, std::size_t count);

}  // namespace kurlo
