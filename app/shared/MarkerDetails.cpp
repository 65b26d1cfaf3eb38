// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shared/MarkerDetails.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "data/SplitFields.h"
#include "platform/runtime/Substring.h"

namespace kurlo {

namespace {

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString ColorName(TColor color) {
  switch (color) {
    case clBlack: return QCoreApplication::translate("kurlo::MarkerDetails", "black");
    case clRed: return QCoreApplication::translate("kurlo::MarkerDetails", "red");
    case clBlue: return QCoreApplication::translate("kurlo::MarkerDetails", "blue");
    case clGreen: return QCoreApplication::translate("kurlo::MarkerDetails", "green");
    case clGray: return QCoreApplication::translate("kurlo::MarkerDetails", "gray");
    case clMaroon: return QCoreApplication::translate("kurlo::MarkerDetails", "maroon");
    case clFuchsia: return QCoreApplication::translate("kurlo::MarkerDetails", "fuchsia");
    default: return QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0'));
  }
}

QString MarkerDetails(std::u16string_view line, const TObservation& observation) {
  std::vector<std::u16string> fields = SplitFields(line);
  fields.resize(std::max<std::size_t>(fields.size(), 4));  // a drawn line has four; never fail here
  const std::u16string_view dateTime = fields[1];
  return QCoreApplication::translate("kurlo::MarkerDetails", "Line %1\nTime %2:%3:%4\nMagnitude %5 (%6)\nStar %7\nObserver %8")
      .arg(std::int64_t{observation.Line} + 1)
      .arg(Text(Substring(dateTime, 9, 2)), Text(Substring(dateTime, 11, 2)), Text(Substring(dateTime, 13, 2)),
           Text(fields[2]), ColorName(observation.Color), Text(fields[0]), Text(fields[3]));
}

}  // namespace kurlo
