#include "platform/gui/Memo.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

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

// The rows of one line and what ends each: its length in the text.
qsizetype ListedLength(std::u16string_view line) {
  qsizetype length = 0;
  ForEachRow(line, [&](std::u16string_view row) { length += static_cast<qsizetype>(row.size()) + 1; });
  return length;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChanged, this, [this] { LinesHeld_ = 0; });
}

void TMemo::SetLines(std::size_t count, const TLineSource& line) {
  qsizetype length = 0;
  for (std::size_t i = 0; i < count; ++i) length += ListedLength(line(i));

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
  LinesHeld_ = count;
}

// Every character of the text is one position of the document, each row's line separator or
// paragraph end included, so line `index` starts after the listed lengths of those before it.
void TMemo::SelectLine(std::size_t index, const TLineSource& line) {
  if (index >= LinesHeld_) return;
  qsizetype start = 0;
  for (std::size_t i = 0; i < index; ++i) start += ListedLength(line(i));
  QTextCursor cursor(document());
  cursor.setPosition(static_cast<int>(start + ListedLength(line(index)) - 1));
  cursor.setPosition(static_cast<int>(start), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  centerCursor();
}

}  // namespace kurlo
