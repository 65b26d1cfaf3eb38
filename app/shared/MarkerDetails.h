// SPDX-License-Identifier: GPL-3.0-or-later
// What a marker's tooltip tells about its observation: its line number and colour from the
// observation, the fields as written in the file from its line.
#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include "data/Observation.h"
#include "platform/runtime/Color.h"

namespace kurlo {

// One row each: the line number (1-based), the time of day hh:mm:ss as the date-time field writes
// it (characters 9–10, 11–12 and 13–14), the magnitude field with the name of the marker's
// colour, the star and the observer. `line` is the observation's line. Plain text.
QString MarkerDetails(std::u16string_view line, const TObservation& observation);

// The name of a marker colour: "green" for clGreen and so on; its hexadecimal value otherwise.
QString ColorName(TColor color);

}  // namespace kurlo
