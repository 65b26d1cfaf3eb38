// SPDX-License-Identifier: GPL-3.0-or-later
// Trigonometric sums over evenly spaced frequencies, the work of every Lomb–Scargle periodogram:
//
//   S_v(k) = Σ_j a_v[j] · exp(2πi · f_v,k · t_j),   f_v,k = first_v + k·step_v,   k = 0 … count − 1,
//
// for several amplitude vectors a_v at once, at the same times. They are evaluated as a
// non-uniform FFT of type 1 (Greengard & Lee 2004, SIAM Rev. 46, 443): each term is spread onto
// an even grid of at least twice `count` points with a Gaussian 13 grid steps wide on each side,
// the grid is transformed by FFTW, and the Gaussian's transform divided out. The truncated
// Gaussian and the grid's aliasing each leave about exp(−13π·2/3) ≈ 1e−12 of Σ_j |a_v[j]| at
// most, so the sums are those of the direct double loop to about that, at a cost of
// O(count · log count) rather than O(count · terms). No Qt.
#pragma once

#include <complex>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace kurlo {

// One vector of amplitudes, one per time, and its frequencies.
struct TSumRequest {
  std::span<const double> Amplitudes;
  double First = 0;  // per day
  double Step = 0;
};

class TFrequencySums {
public:
  // Evaluates the sums of every request, using all cores (one, inside a block of
  // RunOnAllCores). The times should lie near zero (take a reference time off first): the phase
  // f·t is only as exact as the product. Throws EOutOfMemory when the grids cannot be had.
  TFrequencySums(std::span<const double> times, std::span<const TSumRequest> requests, std::size_t count);
  ~TFrequencySums();
  TFrequencySums(const TFrequencySums&) = delete;
  TFrequencySums& operator=(const TFrequencySums&) = delete;

  // S_v(k) for every request v, into out[0 … requests − 1].
  void At(std::size_t k, std::complex<double>* out) const;

  // The bytes the sums take for `requests` vectors of `count` frequencies.
  static double Bytes(std::size_t requests, std::size_t count);

private:
  struct TGrids;
  std::unique_ptr<TGrids> Grids_;
};

}  // namespace kurlo
