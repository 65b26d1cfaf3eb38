#include "platform/gui/Form.h"

#include <cmath>
#include <utility>

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QPalette>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/gui/Application.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutReader.h"
#include "platform/gui/Memo.h"
#include "platform/gui/OpenDialog.h"

namespace kurlo {

namespace {

[[noreturn]] void Fail(const QString& message) { throw Exception(message.toStdString()); }

// The control kinds a layout may name: the system's own and the Qt widgets they stand beside.
QWidget* MakeControl(const QString& kind, QWidget* parent) {
  if (kind == QLatin1String("TLabel")) {
    auto* label = new TLabel(parent);
    label->BeginLoading();
    return label;
  }
  if (kind == QLatin1String("TMemo")) return new TMemo(parent);
  if (kind == QLatin1String("TImage")) return new TImage(parent);
  if (kind == QLatin1String("TOpenDialog")) return new TOpenDialog(parent);
  if (kind == QLatin1String("QPushButton")) return new QPushButton(parent);
  if (kind == QLatin1String("QLabel")) return new QLabel(parent);
  if (kind == QLatin1String("QPlainTextEdit")) return new QPlainTextEdit(parent);
  if (kind == QLatin1String("QWidget")) return new QWidget(parent);
  return nullptr;
}

const char* const ClickBinding = "onClick";
const char* const FontPixelSizeProperty = "fontPixelSize";
const char* const ColorProperty = "color";

}  // namespace

TForm::TForm(const QString& layoutResource, QWidget* parent) : QWidget(parent) {
  LoadLayout(layoutResource);
  ApplyStyleProperties();
  ScaleToFontHeight();
  AdjustLabels();
  FocusFirstControl();
}

void TForm::LoadLayout(const QString& layoutResource) {
  QFile file(layoutResource);
  if (!file.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("Cannot read the window layout %1: %2").arg(layoutResource, file.errorString()));
  ReadLayout(file, *this, MakeControl, QStringLiteral("The window layout %1").arg(layoutResource));
  // The layout's left and top are not used: the system places the window.
  setAttribute(Qt::WA_Moved, false);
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
        Fail(QStringLiteral("The control %1 has the unknown colour %2").arg(widget->objectName(), color.toString()));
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
  for (TLabel* label : findChildren<TLabel*>()) label->Loaded();
}

void TForm::FocusFirstControl() {
  // The first control of the tab order takes the keyboard focus when the window is shown.
  focusNextChild();
}

void TForm::RegisterHandler(const QString& name, std::function<void()> handler) {
  Handlers_.insert(name, std::move(handler));
}

void TForm::ConnectHandlers() {
  for (QWidget* control : findChildren<QWidget*>()) {
    const QVariant binding = control->property(ClickBinding);
    if (!binding.isValid()) continue;
    const QString name = binding.toString();
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
      Fail(QStringLiteral("The control %1 binds %2 to a click but cannot be clicked").arg(control->objectName(), name));
    const auto handler = Handlers_.constFind(name);
    if (handler == Handlers_.constEnd())
      Fail(QStringLiteral("The control %1 binds its click to %2, which the window does not have").arg(control->objectName(), name));
    connect(button, &QAbstractButton::clicked, this,
            [this, command = *handler] { Application().Invoke(command, this); });
  }
}

void TForm::ThrowWrongControl(const char* name, const char* expectedKind) const {
  const QObject* other = findChild<QObject*>(QString::fromLatin1(name));
  if (!other) Fail(QStringLiteral("The window layout has no control named %1").arg(QLatin1String(name)));
  Fail(QStringLiteral("The control %1 of the window layout is a %2, not a %3")
           .arg(QLatin1String(name), QLatin1String(other->metaObject()->className()), QLatin1String(expectedKind)));
}

}  // namespace kurlo
