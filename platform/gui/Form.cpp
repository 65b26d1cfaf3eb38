// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/Form.h"

#include <cmath>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPalette>

#include "platform/gui/Application.h"
#include "platform/gui/Label.h"
#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

const char* const FontPixelSizeProperty = "fontPixelSize";
const char* const ColorProperty = "color";

// Clicks its button on Enter: Qt's buttons take only Space, unless they are default buttons,
// which the layouts' buttons are not (a default button would also answer Enter pressed in
// other controls).
class TEnterClicks : public QObject {
public:
  explicit TEnterClicks(QAbstractButton* button) : QObject(button), Button_(button) { button->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != Button_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!key->isAutoRepeat()) Button_->click();
    return true;
  }

private:
  QAbstractButton* Button_;
};

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::LayoutApplied() {
  // The layout's left and top are not used: the system places the window.
  setAttribute(Qt::WA_Moved, false);
  ApplyStyleProperties();
  ScaleToFontHeight();
  AdjustLabels();
  // The first control of the tab order takes the keyboard focus when the window is shown.
  focusNextChild();
}

void TForm::ApplyStyleProperties() {
  QList<QWidget*> widgets = findChildren<QWidget*>();
  widgets.prepend(this);
  for (QWidget* widget : widgets) {
    const QVariant pixelSize = widget->property(FontPixelSizeProperty);
    if (pixelSize.isValid()) {
      QFont font = widget->font();
      font.setPixelSize(pixelSize.toInt());
      widget->setFont(font);
    }
    const QVariant color = widget->property(ColorProperty);
    if (color.isValid()) {
      if (color.toString() != QLatin1String("clBtnFace"))
        throw Exception(QStringLiteral("The control %1 has the unknown colour %2")
                            .arg(widget->objectName(), color.toString())
                            .toStdString());
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Window, palette.color(QPalette::Button));
      widget->setPalette(palette);
      widget->setAutoFillBackground(true);
    }
  }
}

void TForm::ScaleToFontHeight() {
  const int measured = QFontMetrics(font()).height();
  if (measured == DesignTextHeight || measured <= 0) return;
  const double ratio = static_cast<double>(measured) / DesignTextHeight;
  auto scaled = [ratio](int value) { return static_cast<int>(std::lround(value * ratio)); };
  auto scaleFont = [&](QWidget* widget) {
    QFont font = widget->font();
    if (font.pixelSize() > 0) {
      font.setPixelSize(scaled(font.pixelSize()));
      widget->setFont(font);
    }
  };
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect bounds = control->geometry();
    control->setGeometry(scaled(bounds.x()), scaled(bounds.y()), scaled(bounds.width()), scaled(bounds.height()));
    // Controls with a font of their own; the others follow the window font.
    if (control->testAttribute(Qt::WA_SetFont)) scaleFont(control);
  }
  scaleFont(this);
  resize(scaled(width()), scaled(height()));
}

void TForm::AdjustLabels() {
  for (TLabel* label : findChildren<TLabel*>()) label->AdjustToCaption();
}

void TForm::BindClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this,
          [this, handler = std::move(handler)] { Application().Invoke(handler, this, TMessageLanguage::Source); });
  new TEnterClicks(button);
}

void TForm::BindShortcut(const QKeySequence& keys, QAbstractButton* button) {
  auto* action = new QAction(this);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, button, &QAbstractButton::click);  // nothing while disabled
  addAction(action);
}

}  // namespace kurlo
