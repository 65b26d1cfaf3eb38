// SPDX-License-Identifier: GPL-3.0-or-later
// The reason a row was not read, as a message for the user (without its line, which the caller
// puts in front: "Line 8: 'abc' is not a valid time"), and a format's name.
#pragma once

#include "data/ObservationRecord.h"
#include "platform/runtime/Message.h"

namespace kurlo {

TMessage RowFaultMessage(const TRowFault& fault);

}  // namespace kurlo
