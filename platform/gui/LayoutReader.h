// Reading a form's layout from a Qt Designer file (.ui), as far as the program's layouts use it:
// controls placed by geometry, with their properties, dynamic properties and tab order.
//
// The file's top widget is the form itself: it takes that widget's properties (of its geometry
// only the size, since the system places a window), and every widget inside is created as a
// child control with its name and properties. A property value is a rect, string, number, bool,
// enum or set, or a font that names its family. Custom widget declarations, resources and
// connections are skipped. Anything else, an unknown control kind, or a property the control
// does not have, makes the layout invalid.
//
// It reads with QXmlStreamReader only, so loading a window needs no library beyond Qt Widgets.
#pragma once

#include <functional>

#include <QIODevice>
#include <QString>
#include <QWidget>

namespace kurlo {

// Makes a control of the kind a layout names (its class), or returns null for an unknown kind.
using TControlFactory = std::function<QWidget*(const QString& kind, QWidget* parent)>;

// Reads the layout from device onto root. Throws Exception with a message that starts with
// "<name> is not valid: " and gives the reason and the line of the file.
void ReadLayout(QIODevice& device, QWidget& root, const TControlFactory& makeControl, const QString& name);

}  // namespace kurlo
