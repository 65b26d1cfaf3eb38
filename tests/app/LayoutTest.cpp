// Loading a form's layout: a layout that cannot be read or is not valid, a control the window
// expects but the layout lacks or gives another kind, and a binding to an unknown handler are
// each an error that names what is wrong.
#include <cmath>

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include "platform/gui/Form.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"

using namespace kurlo;

namespace {

const QString Layout = QStringLiteral(KURLO_EXAMPLES "/../app/kurlo.ui");

class TProbeForm : public TForm {
public:
  explicit TProbeForm(const QString& layout) : TForm(layout) {}
  using TForm::Control;
  using TForm::ConnectHandlers;
  using TForm::RegisterHandler;
};

QString ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return QString::fromStdString(e.Message());
  }
  return QString();
}

}  // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class LayoutTest : public QObject {
  Q_OBJECT

private slots:
  void errors_data() {
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<QStringList>("messageParts");
    QTest::newRow("no such layout")
        << std::function<void()>([] { TProbeForm form(QStringLiteral(":/app/none.ui")); })
        << QStringList{"Cannot read the window layout", ":/app/none.ui"};
    QTest::newRow("not a layout")
        << std::function<void()>([] { TProbeForm form(QStringLiteral(KURLO_FIXTURES "/not-a-layout.ui")); })
        << QStringList{"is not valid", "not-a-layout.ui"};
    QTest::newRow("missing control")
        << std::function<void()>([] { TProbeForm(Layout).Control<TLabel>("Label9"); })
        << QStringList{"no control named Label9"};
    QTest::newRow("control of another kind")
        << std::function<void()>([] { TProbeForm(Layout).Control<TImage>("Label1"); })
        << QStringList{"Label1", "kurlo::TLabel", "not a kurlo::TImage"};
    QTest::newRow("binding to an unknown handler")
        << std::function<void()>([] {
             TProbeForm form(Layout);
             form.RegisterHandler(QStringLiteral("Button1Click"), [] {});
             form.ConnectHandlers();
           })
        << QStringList{"Button2", "Button2Click"};
  }
  void errors() {
    QFETCH(std::function<void()>, action);
    QFETCH(QStringList, messageParts);
    const QString message = ErrorOf(action);
    QVERIFY2(!message.isEmpty(), "no error");
    for (const QString& part : messageParts) QVERIFY2(message.contains(part), qPrintable(message));
  }

  // A window font that does not measure 13 pixels high scales positions, sizes, fonts and the
  // client area by the ratio of the heights.
  void scalesToTheFontHeight() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(22);
    const double ratio = QFontMetrics(font).height() / 13.0;
    QVERIFY(ratio > 1.5);
    auto scaled = [ratio](int value) { return static_cast<int>(std::lround(value * ratio)); };
    TProbeForm form(QStringLiteral(KURLO_FIXTURES "/large-font.ui"));
    QCOMPARE(form.size(), QSize(scaled(300), scaled(200)));
    QCOMPARE(form.font().pixelSize(), scaled(22));
    auto* button = form.Control<QPushButton>("Button1");
    QCOMPARE(button->geometry(), QRect(scaled(10), scaled(20), scaled(100), scaled(30)));
    QCOMPARE(button->font().pixelSize(), scaled(22));  // follows the window font
    auto* label = form.Control<TLabel>("Label1");
    QCOMPARE(label->pos(), QPoint(scaled(40), scaled(80)));
    QCOMPARE(label->font().pixelSize(), scaled(16));
    QCOMPARE(label->size(), label->sizeHint());
  }

  // A label from the layout is sized once the layout is applied, and after that follows its
  // font as any label does.
  void labelFollowsItsFontAfterLoading() {
    TProbeForm form(Layout);
    auto* label = form.Control<TLabel>("Label1");
    QCOMPARE(label->size(), label->sizeHint());
    const QSize loaded = label->size();
    QFont font = label->font();
    font.setPixelSize(font.pixelSize() * 2);
    label->setFont(font);
    QVERIFY(label->width() > loaded.width());
    QCOMPARE(label->size(), label->sizeHint());
  }

  // A binding calls its handler by name, through the application object.
  void bindingCallsItsHandler() {
    TProbeForm form(Layout);
    QStringList called;
    for (const char* name : {"Button1Click", "Button2Click", "Button3Click"})
      form.RegisterHandler(QLatin1String(name), [&called, name] { called << QLatin1String(name); });
    form.ConnectHandlers();
    form.Control<QPushButton>("Button2")->click();
    form.Control<QPushButton>("Button3")->click();
    form.Control<QPushButton>("Button1")->click();
    QCOMPARE(called, QStringList({"Button2Click", "Button3Click", "Button1Click"}));
  }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
