// Reading a Qt Designer layout: every kind of value the layouts use lands on its control, and
// whatever the reader does not support is an error naming it and its line.
#include <QBuffer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/gui/LayoutReader.h"
#include "platform/runtime/Errors.h"

using namespace kurlo;

namespace {

QWidget* MakeControl(const QString& kind, QWidget* parent) {
  if (kind == QLatin1String("QPushButton")) return new QPushButton(parent);
  if (kind == QLatin1String("QLabel")) return new QLabel(parent);
  if (kind == QLatin1String("QPlainTextEdit")) return new QPlainTextEdit(parent);
  return nullptr;
}

// Reads the layout onto root; returns the error message, empty when there was none.
QString Read(const QByteArray& layout, QWidget& root) {
  QBuffer buffer;
  buffer.setData(layout);
  buffer.open(QIODevice::ReadOnly);
  try {
    ReadLayout(buffer, root, MakeControl, QStringLiteral("The layout test.ui"));
  } catch (const Exception& e) {
    return QString::fromStdString(e.Message());
  }
  return QString();
}

// The next control after this one that Tab moves to.
QWidget* NextTabStop(QWidget* control) {
  QWidget* next = control->nextInFocusChain();
  while (next != control && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  return next;
}

QByteArray Ui(const QByteArray& inside) {
  return "<?xml version=\"1.0\"?>\n<ui version=\"4.0\">\n <widget class=\"QWidget\" name=\"Form\">\n" + inside +
         " </widget>\n</ui>\n";
}

QByteArray Property(const char* name, const QByteArray& value, bool dynamic = false) {
  return QByteArray("  <property name=\"") + name + "\"" + (dynamic ? " stdset=\"0\"" : "") + ">" + value + "</property>\n";
}

}  // namespace

class LayoutReaderTest : public QObject {
  Q_OBJECT

private slots:
  void readsEveryKindOfValue() {
    const QByteArray layout =
        "<?xml version=\"1.0\"?>\n<ui version=\"4.0\">\n <class>Form</class>\n"
        " <widget class=\"QWidget\" name=\"Form\">\n" +
        Property("geometry", "<rect><x>5</x><y>6</y><width>300</width><height>200</height></rect>") +
        Property("windowTitle", "<string notr=\"true\">Title</string>") +
        Property("fontPixelSize", "<number>11</number>", true) +
        "  <widget class=\"QLabel\" name=\"Label1\">\n" +
        Property("geometry", "<rect><x>10</x><y>20</y><width>30</width><height>40</height></rect>") +
        Property("text", "<string>変光星</string>") + Property("textFormat", "<enum>Qt::PlainText</enum>") +
        Property("alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>") +
        Property("font", "<font><family>Tahoma</family></font>") + "  </widget>\n"
        "  <widget class=\"QPlainTextEdit\" name=\"Memo1\">\n" +
        Property("tabChangesFocus", "<bool>true</bool>") +
        Property("lineWrapMode", "<enum>QPlainTextEdit::NoWrap</enum>") +
        Property("onClick", "<string notr=\"true\">Memo1Click</string>", true) + "  </widget>\n"
        "  <widget class=\"QPushButton\" name=\"Button1\"/>\n"
        "  <widget class=\"QPushButton\" name=\"Button2\"/>\n"
        " </widget>\n"
        " <customwidgets><customwidget><class>TLabel</class><extends>QLabel</extends></customwidget></customwidgets>\n"
        " <tabstops><tabstop>Button2</tabstop><tabstop>Button1</tabstop><tabstop>Memo1</tabstop></tabstops>\n"
        " <resources/>\n <connections/>\n</ui>\n";
    QWidget root;
    QCOMPARE(Read(layout, root), QString());
    QCOMPARE(root.objectName(), QStringLiteral("Form"));
    QCOMPARE(root.size(), QSize(300, 200));  // a window's place is the system's
    QVERIFY(!root.testAttribute(Qt::WA_Moved));
    QCOMPARE(root.windowTitle(), QStringLiteral("Title"));
    QCOMPARE(root.property("fontPixelSize"), QVariant(11));
    auto* label = root.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->geometry(), QRect(10, 20, 30, 40));
    QCOMPARE(label->text(), QStringLiteral(u"変光星"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(label->font().family(), QStringLiteral("Tahoma"));
    QVERIFY(label->testAttribute(Qt::WA_SetFont));
    auto* memo = root.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QVERIFY(memo->tabChangesFocus());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->property("onClick"), QVariant(QStringLiteral("Memo1Click")));
    auto* button = root.findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(button);
    auto* button2 = root.findChild<QPushButton*>(QStringLiteral("Button2"));
    QVERIFY(button2);
    // The tab stops' order, not the order of creation (Memo1, Button1, Button2).
    QCOMPARE(NextTabStop(button2), button);
    QCOMPARE(NextTabStop(button), memo);
  }

  void errors_data() {
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QStringList>("messageParts");
    QTest::newRow("not XML") << QByteArray("just text") << QStringList{"The layout test.ui is not valid", "line 1"};
    QTest::newRow("not a layout") << QByteArray("<html/>") << QStringList{"not a Qt Designer layout"};
    QTest::newRow("cut short") << QByteArray("<ui>\n <widget class=\"QWidget\" name=\"Form\">\n")
                               << QStringList{"is not valid", "line 3"};
    QTest::newRow("no window") << QByteArray("<ui><class>Form</class></ui>") << QStringList{"no window widget"};
    QTest::newRow("unknown kind") << Ui("  <widget class=\"QSlider\" name=\"Slider1\"/>\n")
                                  << QStringList{"Slider1", "unknown kind QSlider", "line 4"};
    QTest::newRow("unknown property") << Ui(Property("colour", "<string>red</string>"))
                                      << QStringList{"QWidget has no property colour"};
    QTest::newRow("enum of another type")
        << Ui("  <widget class=\"QLabel\" name=\"Label1\">\n" + Property("textFormat", "<enum>Qt::NoWrap</enum>") +
              "  </widget>\n")
        << QStringList{"Qt::NoWrap is not a value of the property textFormat"};
    QTest::newRow("enum on a plain property") << Ui(Property("windowTitle", "<enum>Qt::PlainText</enum>"))
                                              << QStringList{"windowTitle takes no enum value"};
    QTest::newRow("number that is not") << Ui(Property("size", "<number>12px</number>", true))
                                        << QStringList{"not an integer"};
    QTest::newRow("bool that is not") << Ui(Property("enabled", "<bool>yes</bool>")) << QStringList{"yes is not true or false"};
    QTest::newRow("font size") << Ui(Property("font", "<font><family>Tahoma</family><pointsize>9</pointsize></font>"))
                               << QStringList{"<pointsize>", "fontPixelSize"};
    QTest::newRow("unsupported value") << Ui(Property("minimumSize", "<size><width>1</width></size>"))
                                       << QStringList{"<size>"};
    QTest::newRow("layout element") << Ui("  <layout class=\"QVBoxLayout\"/>\n") << QStringList{"<layout>", "not supported"};
    QTest::newRow("tab stop without control")
        << QByteArray("<ui><widget class=\"QWidget\" name=\"Form\"/><tabstops><tabstop>Button9</tabstop>"
                      "<tabstop>Button8</tabstop></tabstops></ui>")
        << QStringList{"tab stop Button9"};
  }
  void errors() {
    QFETCH(QByteArray, layout);
    QFETCH(QStringList, messageParts);
    QWidget root;
    const QString message = Read(layout, root);
    QVERIFY2(!message.isEmpty(), "no error");
    for (const QString& part : messageParts) QVERIFY2(message.contains(part), qPrintable(message));
  }
};

QTEST_MAIN(LayoutReaderTest)
#include "LayoutReaderTest.moc"
