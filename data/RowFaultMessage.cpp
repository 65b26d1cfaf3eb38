// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RowFaultMessage.h"

namespace kurlo {

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

TMessage RowFaultMessage(const TRowFault& fault) {
  switch (fault.Reason) {
    case TRowReason::MissingField:
      return Translatable("RowFault", "no value in the column %1").Arg(fault.Argument);
    case TRowReason::BadTime:
      return Translatable("RowFault", "%1 is not a valid time").Arg(Quoted(fault.Argument));
    case TRowReason::BadMagnitude:
      return Translatable("RowFault", "%1 is not a valid magnitude").Arg(Quoted(fault.Argument));
    case TRowReason::BadError:
      return Translatable("RowFault", "%1 is not a valid magnitude error").Arg(Quoted(fault.Argument));
    case TRowReason::TooFewFields:
      return Translatable("RowFault", "the row has too few fields (%1)").Arg(fault.Argument);
    case TRowReason::BadParameter:
      return Translatable("RowFault", "%1 is not a parameter this format allows").Arg(Quoted(fault.Argument));
    case TRowReason::UnknownDateType:
      return Translatable("RowFault", "the date type %1 is not JD or HJD").Arg(Quoted(fault.Argument));
    case TRowReason::TooManyBands:
      return Translatable("RowFault", "the band %1 is one more than the 65,536 bands kurlo tells apart").Arg(Quoted(fault.Argument));
    case TRowReason::Other: break;
  }
  return TMessage::Literal(fault.Argument);
}

const char* FileFormatName(TFileFormat format) {
  switch (format) {
    case TFileFormat::List: return "list";
    case TFileFormat::AavsoExtended: return "AAVSO Extended";
    case TFileFormat::AavsoDownload: return "AAVSO download";
    case TFileFormat::AstroImageJ: return "AstroImageJ";
    case TFileFormat::Munipack: return "C-Munipack";
    case TFileFormat::Csv: return "CSV";
    case TFileFormat::Unknown: break;
  }
  return "unknown";
}

}  // namespace kurlo
