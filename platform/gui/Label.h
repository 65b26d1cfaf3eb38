// A label that sizes itself to its caption, growing to the right from its left edge; what
// passes the window's right edge is cut off by the window.
#pragma once

#include <QLabel>

namespace kurlo {

class TLabel : public QLabel {
  Q_OBJECT

public:
  explicit TLabel(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  // Takes the size of the caption in the label's font, keeping the top-left corner.
  void AdjustToCaption();

  // While a layout is read, the label's font and caption change several times (family, then
  // size, then scale); each change would measure the text in a font that is not yet its own.
  // Between these two, font changes leave the size alone; Loaded takes the caption's size.
  void BeginLoading() { Loading_ = true; }
  void Loaded();

protected:
  void changeEvent(QEvent* event) override;

private:
  bool Loading_ = false;
};

}  // namespace kurlo
