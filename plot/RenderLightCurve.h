// Drawing a light curve onto a 722 × 472 plot canvas: the frame, then (the caller sets the range
// labels) the grid and one marker per observation. The pixel constants are fixed; a larger
// canvas stays white beyond the frame.
#pragma once

#include "PlotScale.h"
#include "data/Observation.h"
#include "platform/runtime/Canvas.h"

namespace kurlo {

// Step 1: the frame, with the canvas's initial pen and brush.
void RenderFrame(TCanvas& canvas);
// Steps 3 and 4: sets scale.GridStep, draws the grid lines and the markers.
void RenderGridAndMarkers(TCanvas& canvas, const TObservationList& list, TPlotScale& scale);
// All steps in order, for callers that show no labels.
void RenderLightCurve(TCanvas& canvas, const TObservationList& list, TPlotScale& scale);

}  // namespace kurlo
