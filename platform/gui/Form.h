// The base of the program's windows. A form's layout is data: a Qt Designer file in the
// program's resources, loaded when the form is created, whose root widget is the form itself.
//
// The layout gives every control with its kind, name, geometry, caption and font, and binds
// events to handlers by name through dynamic properties (onClick = "Button1Click"). A font is
// given as family in the font property and height in pixels in the dynamic property
// fontPixelSize. The window's background may name the system colour clBtnFace in its dynamic
// property color.
//
// Positions and sizes are designed for a window font whose text is 13 pixels high. Where the
// font on this machine measures otherwise, positions, sizes, fonts and the client area are
// scaled by that ratio.
#pragma once

#include <functional>

#include <QHash>
#include <QString>
#include <QWidget>

#include "platform/runtime/Errors.h"

namespace kurlo {

class TForm : public QWidget {
  Q_OBJECT

public:
  // The text height, in pixels, of the window font the layouts are designed for.
  static constexpr int DesignTextHeight = 13;

protected:
  // Loads the layout from the resource (for example ":/app/kurlo.ui"). Throws Exception with
  // the reason when the resource cannot be read or is not a valid layout.
  explicit TForm(const QString& layoutResource, QWidget* parent = nullptr);

  // The control of that name and kind; a missing control, or one of another kind, is an error
  // naming it.
  template <class TControl>
  TControl* Control(const char* name) const;

  // Makes a handler known by name to the layout's bindings.
  void RegisterHandler(const QString& name, std::function<void()> handler);
  // Connects every binding of the layout to its registered handler; a binding that names an
  // unknown handler is an error. Each call of a handler goes through the application object,
  // which shows any exception that leaves it.
  void ConnectHandlers();

private:
  void LoadLayout(const QString& layoutResource);
  void ApplyStyleProperties();
  void ScaleToFontHeight();
  void AdjustLabels();
  void FocusFirstControl();
  [[noreturn]] void ThrowWrongControl(const char* name, const char* expectedKind) const;

  QHash<QString, std::function<void()>> Handlers_;
};

template <class TControl>
TControl* TForm::Control(const char* name) const {
  auto* control = findChild<TControl*>(QString::fromLatin1(name));
  if (!control) ThrowWrongControl(name, TControl::staticMetaObject.className());
  return control;
}

}  // namespace kurlo
