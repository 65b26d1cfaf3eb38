// Decoding every line of the observation block, in order. An error names the 1-based line
// number in the file in front of its message ("Line 17: ...") and carries it (Exception::Line).
#pragma once

#include "LineStore.h"
#include "LoadLines.h"
#include "Observation.h"

namespace kurlo {

TObservationList DecodeBlock(const TLineStore& store, const TDataBlock& block);

}  // namespace kurlo
