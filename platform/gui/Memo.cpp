#include "platform/gui/Memo.h"

#include <QString>

#include "platform/runtime/BigBuffer.h"

namespace kurlo {

namespace {

constexpr char16_t LineSeparator = u'\u2028';

// Calls row(text) for each row the line is listed in: the whole line when it fits RowLength,
// else pieces of RowLength characters, a surrogate pair never parted.
template <class TRow>
void ForEachRow(std::u16string_view line, TRow&& row) {
  while (line.size() > TMemo::RowLength) {
    std::size_t piece = TMemo::RowLength;
    if (QChar::isHighSurrogate(line[piece - 1])) --piece;
    row(line.substr(0, piece));
    line.remove_prefix(piece);
  }
  row(line);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::SetLines(std::size_t count, const std::function<std::u16string_view(std::size_t)>& line) {
  qsizetype length = 0;
  for (std::size_t i = 0; i < count; ++i)
    ForEachRow(line(i), [&](std::u16string_view row) { length += static_cast<qsizetype>(row.size()) + 1; });

  QString text;
  text.reserve(length);
  // Filled front to back once: huge pages spare a page fault per 4 KiB (see BigBuffer.h).
  AdviseHugePages(text.data(), static_cast<std::size_t>(text.capacity()) * sizeof(QChar));
  std::size_t rows = 0;
  std::size_t paragraph = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ForEachRow(line(i), [&](std::u16string_view row) {
      text.append(QStringView(row.data(), static_cast<qsizetype>(row.size())));
      paragraph += row.size();
      // The last row of the text always ends its paragraph, as '\n' would.
      const bool last = text.size() == length - 1;
      if (++rows == RowsPerParagraph || paragraph >= ParagraphLength || last) {
        text.append(QLatin1Char('\n'));
        rows = 0;
        paragraph = 0;
      } else {
        text.append(QChar(LineSeparator));
      }
    });
  }
  setPlainText(text);
}

}  // namespace kurlo
