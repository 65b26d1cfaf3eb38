#include "platform/gui/LayoutReader.h"

#include <QFont>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>

#include "platform/runtime/Errors.h"

namespace kurlo {

namespace {

// A property value as the file gives it; an enum or set keeps its key text until the property's
// own type resolves it.
struct TValue {
  enum class TKind { Plain, Enum, Set, Font, Rect } Kind = TKind::Plain;
  QVariant Data;
};

class TReader {
public:
  TReader(QIODevice& device, const TControlFactory& makeControl, const QString& name)
      : Xml_(&device), MakeControl_(makeControl), Name_(name) {}

  void Read(QWidget& root) {
    if (!Xml_.readNextStartElement() || Xml_.name() != QLatin1String("ui"))
      Fail(QStringLiteral("it is not a Qt Designer layout"));
    bool sawRoot = false;
    while (Xml_.readNextStartElement()) {
      const auto element = Xml_.name();
      if (element == QLatin1String("widget") && !sawRoot) {
        sawRoot = true;
        root.setObjectName(Xml_.attributes().value(QLatin1String("name")).toString());
        ReadWidget(root, true);
      } else if (element == QLatin1String("tabstops")) {
        ReadTabStops();
      } else if (element == QLatin1String("class") || element == QLatin1String("customwidgets") ||
                 element == QLatin1String("resources") || element == QLatin1String("connections")) {
        Xml_.skipCurrentElement();
      } else {
        Fail(QStringLiteral("the element <%1> is not supported").arg(element.toString()));
      }
    }
    CheckXml();
    if (!sawRoot) Fail(QStringLiteral("it has no window widget"));
    QList<QWidget*> tabStops;
    for (const QString& name : TabStops_) tabStops << Find(root, name);
    for (qsizetype i = 0; i + 1 < tabStops.size(); ++i) QWidget::setTabOrder(tabStops[i], tabStops[i + 1]);
  }

private:
  [[noreturn]] void Fail(const QString& reason) const {
    throw Exception(QStringLiteral("%1 is not valid: %2 (line %3)").arg(Name_, reason).arg(Xml_.lineNumber()).toStdString());
  }

  void CheckXml() const {
    if (Xml_.hasError()) Fail(Xml_.errorString());
  }

  QWidget* Find(QWidget& root, const QString& name) const {
    auto* control = root.findChild<QWidget*>(name);
    if (!control) Fail(QStringLiteral("the tab stop %1 names no control").arg(name));
    return control;
  }

  void ReadWidget(QWidget& widget, bool isRoot) {
    while (Xml_.readNextStartElement()) {
      if (Xml_.name() == QLatin1String("property")) {
        ReadProperty(widget, isRoot);
      } else if (Xml_.name() == QLatin1String("widget")) {
        const QString kind = Xml_.attributes().value(QLatin1String("class")).toString();
        const QString name = Xml_.attributes().value(QLatin1String("name")).toString();
        QWidget* control = MakeControl_(kind, &widget);
        if (!control) Fail(QStringLiteral("the control %1 is of the unknown kind %2").arg(name, kind));
        control->setObjectName(name);
        ReadWidget(*control, false);
      } else {
        Fail(QStringLiteral("the element <%1> is not supported").arg(Xml_.name().toString()));
      }
    }
    CheckXml();
  }

  void ReadProperty(QWidget& widget, bool isRoot) {
    const QString name = Xml_.attributes().value(QLatin1String("name")).toString();
    const bool dynamic = Xml_.attributes().value(QLatin1String("stdset")) == QLatin1String("0");
    if (!Xml_.readNextStartElement()) Fail(QStringLiteral("the property %1 has no value").arg(name));
    const TValue value = ReadValue();
    Xml_.skipCurrentElement();  // the rest of <property>
    CheckXml();

    if (dynamic) {
      widget.setProperty(name.toLatin1().constData(), value.Data);
    } else if (name == QLatin1String("geometry") && value.Kind == TValue::TKind::Rect) {
      const QRect bounds = value.Data.toRect();
      if (isRoot)
        widget.resize(bounds.size());
      else
        widget.setGeometry(bounds);
    } else if (name == QLatin1String("font") && value.Kind == TValue::TKind::Font) {
      widget.setFont(value.Data.value<QFont>());
    } else {
      WriteProperty(widget, name, value);
    }
  }

  void WriteProperty(QWidget& widget, const QString& name, const TValue& value) const {
    const QMetaObject* meta = widget.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0) Fail(QStringLiteral("%1 has no property %2").arg(QLatin1String(meta->className()), name));
    const QMetaProperty property = meta->property(index);
    QVariant data = value.Data;
    if (value.Kind == TValue::TKind::Enum || value.Kind == TValue::TKind::Set) {
      if (!property.isEnumType()) Fail(QStringLiteral("the property %1 takes no enum value").arg(name));
      const QMetaEnum enumeration = property.enumerator();
      // Keys may be scoped ("Qt::PlainText"); the enumeration knows them unscoped.
      QStringList keys = data.toString().split(QLatin1Char('|'));
      for (QString& key : keys)
        if (const auto scope = key.lastIndexOf(QLatin1String("::")); scope >= 0) key = key.mid(scope + 2);
      bool ok = false;
      const QByteArray text = keys.join(QLatin1Char('|')).toLatin1();
      const int number = value.Kind == TValue::TKind::Set ? enumeration.keysToValue(text.constData(), &ok)
                                                           : enumeration.keyToValue(text.constData(), &ok);
      if (!ok) Fail(QStringLiteral("%1 is not a value of the property %2").arg(data.toString(), name));
      data = QVariant(number);
    }
    if (!property.write(&widget, data))
      Fail(QStringLiteral("the property %1 cannot take the value %2").arg(name, data.toString()));
  }

  // Reads the value element the reader stands on, up to its end.
  TValue ReadValue() {
    const auto type = Xml_.name();
    TValue value;
    if (type == QLatin1String("string")) {
      value.Data = Xml_.readElementText();
    } else if (type == QLatin1String("number")) {
      bool ok = false;
      value.Data = Xml_.readElementText().toInt(&ok);
      if (!ok) Fail(QStringLiteral("a number is not an integer"));
    } else if (type == QLatin1String("bool")) {
      const QString text = Xml_.readElementText();
      if (text != QLatin1String("true") && text != QLatin1String("false"))
        Fail(QStringLiteral("%1 is not true or false").arg(text));
      value.Data = text == QLatin1String("true");
    } else if (type == QLatin1String("enum") || type == QLatin1String("set")) {
      value.Kind = type == QLatin1String("enum") ? TValue::TKind::Enum : TValue::TKind::Set;
      value.Data = Xml_.readElementText();
    } else if (type == QLatin1String("rect")) {
      value.Kind = TValue::TKind::Rect;
      value.Data = ReadRect();
    } else if (type == QLatin1String("font")) {
      value.Kind = TValue::TKind::Font;
      value.Data = ReadFont();
    } else {
      Fail(QStringLiteral("values of the type <%1> are not supported").arg(type.toString()));
    }
    CheckXml();
    return value;
  }

  QRect ReadRect() {
    int parts[4] = {0, 0, 0, 0};
    const char* const names[4] = {"x", "y", "width", "height"};
    while (Xml_.readNextStartElement()) {
      int which = 0;
      while (which < 4 && Xml_.name() != QLatin1String(names[which])) ++which;
      if (which == 4) Fail(QStringLiteral("a rect has no part <%1>").arg(Xml_.name().toString()));
      bool ok = false;
      parts[which] = Xml_.readElementText().toInt(&ok);
      if (!ok) Fail(QStringLiteral("the %1 of a rect is not an integer").arg(QLatin1String(names[which])));
    }
    return QRect(parts[0], parts[1], parts[2], parts[3]);
  }

  // Only the family is given: the font takes everything else from its control's parent.
  QFont ReadFont() {
    QFont font;
    while (Xml_.readNextStartElement()) {
      if (Xml_.name() != QLatin1String("family"))
        Fail(QStringLiteral("a font with <%1> is not supported; give its size in fontPixelSize").arg(Xml_.name().toString()));
      font.setFamily(Xml_.readElementText());
    }
    return font;
  }

  void ReadTabStops() {
    while (Xml_.readNextStartElement()) {
      if (Xml_.name() != QLatin1String("tabstop")) Fail(QStringLiteral("<tabstops> holds <%1>").arg(Xml_.name().toString()));
      TabStops_ << Xml_.readElementText();
    }
  }

  QXmlStreamReader Xml_;
  const TControlFactory& MakeControl_;
  QString Name_;
  QStringList TabStops_;
};

}  // namespace

void ReadLayout(QIODevice& device, QWidget& root, const TControlFactory& makeControl, const QString& name) {
  TReader(device, makeControl, name).Read(root);
}

}  // namespace kurlo
