// The memo control: plain text the user may edit, wrapped at the memo's width.
//
// Its lines can be set in one go, built for long lists: Qt's text document costs a few
// microseconds for every paragraph it holds and lays out a whole paragraph whenever any of it is
// shown. So up to RowsPerParagraph short lines share one paragraph, parted by line separators
// (U+2028, a forced line break: each line still starts a row of its own and the text reads back
// with '\n'), and a line longer than RowLength is listed in rows of that length, because breaking
// one long unbroken word takes Qt's word wrap time quadratic in its length.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <QPlainTextEdit>

namespace kurlo {

class TMemo : public QPlainTextEdit {
  Q_OBJECT

public:
  static constexpr std::size_t RowLength = 4096;
  static constexpr std::size_t RowsPerParagraph = 32;
  static constexpr std::size_t ParagraphLength = 4096;

  using TLineSource = std::function<std::u16string_view(std::size_t)>;

  explicit TMemo(QWidget* parent = nullptr);

  // Replaces the text by `count` lines, line(i) giving the i-th; every line is ended by a line
  // break, so the memo ends on an empty row.
  void SetLines(std::size_t count, const TLineSource& line);

  // The number of lines the text still holds as SetLines gave them: 0 once anything else has
  // changed the text (an edit, setPlainText, clear).
  std::size_t LinesHeld() const { return LinesHeld_; }
  // Selects line `index` of those lines and scrolls it into the middle of the view; `line` gives
  // the same lines as it gave SetLines. Does nothing when index is not below LinesHeld().
  void SelectLine(std::size_t index, const TLineSource& line);

private:
  std::size_t LinesHeld_ = 0;
};

}  // namespace kurlo
