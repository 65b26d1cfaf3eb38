// SPDX-License-Identifier: GPL-3.0-or-later
// The phenomenological eclipse profile of Mikulášek (2015, A&A 584, A8) and its fit to the points
// of a minimum as observed (no resampling), by non-linear least squares (GSL multifit_nlinear).
// GSL's default error handler aborts the process: a program that links the fit has it switched
// off once, as the program starts (before main), and every status GSL returns is checked here.
#pragma once

#include <cstddef>
#include <span>

#include "analysis/Minimum.h"

namespace kurlo {

// m(t) = A0 + A1·{1 − [1 − exp(1 − cosh((t − T0)/D))]^Γ}: A0 out of eclipse, A0 + A1 at T0.
struct TEclipseProfile {
  double A0 = 0;
  double A1 = 0;
  double T0 = 0;
  double D = 1;       // width, days; > 0
  double Gamma = 1;   // shape; > 0
};

double ProfileMagnitude(const TEclipseProfile& profile, double time);

struct TProfileFit {
  TMinimum Minimum;          // T0 and σ(T0) from the covariance scaled by the residual variance
  TEclipseProfile Profile;   // the fitted curve
  std::size_t Iterations = 0;
};

// Throws ENoMinimum when the fit does not converge or finds no minimum in the range (a profile
// that is not fainter in eclipse, a depth that does not stand out of the scatter, a T0 without
// 3 points on either side); fewer than 7 points give no fit. Throws EInvalidOp on a time or
// magnitude that is not finite.
TProfileFit FitEclipseProfile(std::span<const TLightPoint> points);

}  // namespace kurlo
