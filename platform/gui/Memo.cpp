// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/Memo.h"

#include <memory>

#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/runtime/MemoryBudget.h"
#include "platform/runtime/Progress.h"

namespace kurlo {

namespace {

constexpr char16_t LineSeparator = u'\u2028';
// The listing goes into the document a slice at a time, each of about this many characters and
// ending with a paragraph.
constexpr qsizetype SliceLength = 1 << 16;
// Lines between two reports to the progress.
constexpr std::size_t LinesPerStep = 1 << 12;
// What Qt's document takes for a listed character: the text, which may be twice its size while it
// grows; and for a paragraph, its block and fragment records.
constexpr std::uint64_t BytesPerCharacter = 4;
constexpr std::uint64_t BytesPerParagraph = 256;

// Calls row(text, last) for each row the line is listed in: the whole line when it fits
// RowLength, else pieces of RowLength characters, a surrogate pair never parted.
template <class TRow>
void ForEachRow(std::u16string_view line, TRow&& row) {
  while (line.size() > TMemo::RowLength) {
    std::size_t piece = TMemo::RowLength;
    if (QChar::isHighSurrogate(line[piece - 1])) --piece;
    row(line.substr(0, piece), false);
    line.remove_prefix(piece);
  }
  row(line, true);
}

// The rows of one line and what ends each: its length in the text.
qsizetype ListedLength(std::u16string_view line) {
  qsizetype length = 0;
  ForEachRow(line, [&](std::u16string_view row, bool) { length += static_cast<qsizetype>(row.size()) + 1; });
  return length;
}

void AppendListed(QString& text, std::u16string_view row) {
  const qsizetype at = text.size();
  text.resize(at + static_cast<qsizetype>(row.size()));
  char16_t* out = reinterpret_cast<char16_t*>(text.data()) + at;
  for (const char16_t c : row) *out++ = TMemo::ListedCharacter(c);
}

// A document that shows as the memo's own does: the same font, options and margins.
std::unique_ptr<QTextDocument> DocumentLike(const QTextDocument& model) {
  auto document = std::make_unique<QTextDocument>();
  document->setUndoRedoEnabled(false);
  document->setDefaultFont(model.defaultFont());
  document->setDefaultTextOption(model.defaultTextOption());
  document->setDocumentMargin(model.documentMargin());
  document->setIndentWidth(model.indentWidth());
  document->setUseDesignMetrics(model.useDesignMetrics());
  return document;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { WatchDocument(); }

void TMemo::WatchDocument() {
  connect(document(), &QTextDocument::contentsChanged, this, [this] { LinesHeld_ = 0; });
}

void TMemo::SetLines(std::size_t count, const TLineSource& line, TProgress* progress) {
  // How long the listing is, for its memory.
  std::uint64_t length = 0;
  std::uint64_t rows = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (progress && i % LinesPerStep == 0) progress->Step(0, count);
    ForEachRow(line(i), [&](std::u16string_view row, bool) {
      length += row.size() + 1;
      ++rows;
    });
  }
  const std::uint64_t paragraphs = rows / RowsPerParagraph + length / ParagraphLength + 1;
  RequireMemory(length * BytesPerCharacter + paragraphs * BytesPerParagraph,
                count == 1 ? Translatable("Memo", "Listing 1 line")
                           : Translatable("Memo", "Listing %1 lines").Arg(FormatCount(count)));

  // Built without a layout, which is only set once the text is in, as setPlainText would.
  std::unique_ptr<QTextDocument> listing = DocumentLike(*document());
  QTextCursor cursor(listing.get());
  QString slice;
  slice.reserve(SliceLength + ParagraphLength + RowLength + 1);
  std::size_t paragraphRows = 0;
  std::size_t paragraph = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (progress && i % LinesPerStep == 0) progress->Step(i, count);
    const bool lastLine = i + 1 == count;
    ForEachRow(line(i), [&](std::u16string_view row, bool lastRow) {
      AppendListed(slice, row);
      paragraph += row.size();
      // The last row of the text always ends its paragraph, as '\n' would.
      if (++paragraphRows == RowsPerParagraph || paragraph >= ParagraphLength || (lastLine && lastRow)) {
        slice.append(QLatin1Char('\n'));
        paragraphRows = 0;
        paragraph = 0;
        if (slice.size() >= SliceLength) {
          cursor.insertText(slice);
          slice.truncate(0);  // keeps its room: clear() would free it and grow it again for every slice
        }
      } else {
        slice.append(QChar(LineSeparator));
      }
    });
  }
  if (!slice.isEmpty()) cursor.insertText(slice);
  if (progress) progress->Step(count, count);

  // The listing takes the place of the memo's text.
  listing->setDocumentLayout(new QPlainTextDocumentLayout(listing.get()));
  listing->documentLayout()->setPaintDevice(viewport());
  listing->setUndoRedoEnabled(true);
  listing->setModified(false);
  const QPointer<QTextDocument> previous = document();
  disconnect(previous, nullptr, this, nullptr);
  listing->setParent(this);
  setDocument(listing.release());
  if (previous && previous->parent() == this) delete previous;  // an earlier listing; Qt deletes its own
  WatchDocument();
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
