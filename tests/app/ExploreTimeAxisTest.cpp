// SPDX-License-Identifier: GPL-3.0-or-later
// View ▸ Time axis and --export --time-axis: the readout in each scale against the scale worked
// out apart from the code (JD from Unix seconds by its definition, HJD and BJD from the
// light-times astropy publishes for IP Peg), the star's choice and the position it asks for,
// the picture saved with the window's axis, and the command line's rules.
#include <QFile>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>

#include "ExploreFixture.h"
#include "analysis/SkyCoordinates.h"
#include "app/cli/CommandLine.h"
#include "app/explore/ExplorePicture.h"
#include "app/explore/StarSettings.h"
#include "app/explore/TimeAxisChoice.h"
#include "app/explore/TimeTicker.h"
#include "tests/support/RunKurlo.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

constexpr const char* Star = "TimeAxisCyg";

// Two nights a week apart: the axis reads in dates.
QByteArray Season() {
  return Block(Line(Star, "20261014220000", "11.00V", "KTA") + Line(Star, "20261015010000", "12.50V", "KTA") +
               Line(Star, "20261021220000", "11.20V", "KTA") + Line(Star, "20261022020000", "12.40V", "KTA"));
}

TCommandLine Parse(const QStringList& arguments) {
  std::vector<QByteArray> bytes;
  for (const QString& argument : arguments) bytes.push_back(QFile::encodeName(argument));
  std::vector<const char*> argv;
  for (const QByteArray& b : bytes) argv.push_back(b.constData());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

void ForgetStar() { QSettings().remove(QStringLiteral("explore/star/") + QLatin1String(Star)); }

void SavePosition(const char* ra, const char* dec) {
  TStarSettings settings = LoadStar(QLatin1String(Star));
  settings.Ra = QLatin1String(ra);
  settings.Dec = QLatin1String(dec);
  SaveStar(QLatin1String(Star), settings);
}

}  // namespace

class ExploreTimeAxisTest : public QObject {
  Q_OBJECT

private slots:
  void init() { ForgetStar(); }
  void cleanup() { ForgetStar(); }

  // IP Peg (RA 23:23:08.55, Dec +18:24:59.3) at MJD 56325.95833333 UTC, 2013-02-02 23:00:00:
  // JD 2456326.45833333; astropy's light-times there, -0.00376576 d to the heliocentre and
  // -0.0037715 d to the barycentre, give HJD(UTC) 2456326.454567 and, with TT − UTC = 67.184 s
  // (TDB − TT below 2 ms), BJD(TDB) 2456326.455339; each far from a rounding edge of 5 decimals.
  void readoutInEachScale_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("readout");
    QTest::newRow("UT calendar") << int(TAxisScale::UtCalendar) << "2013-02-02 23:00:00 UT   JD 2456326.45833   mag 12.345";
    QTest::newRow("JD") << int(TAxisScale::Jd) << "JD 2456326.45833   2013-02-02 23:00:00 UT   mag 12.345";
    QTest::newRow("HJD") << int(TAxisScale::Hjd) << "HJD 2456326.45457   2013-02-02 23:00:00 UT   mag 12.345";
    QTest::newRow("BJD") << int(TAxisScale::Bjd) << "BJD 2456326.45534   2013-02-02 23:00:00 UT   mag 12.345";
  }
  void readoutInEachScale() {
    QFETCH(int, scale);
    QFETCH(QString, readout);
    const TSkyPosition ipPeg{ParseRightAscension("23:23:08.55"), ParseDeclination("+18:24:59.3")};
    const double key = (56325.95833333 - 40587) * 86400;  // MJD 40587 is 1970-01-01 0h
    QCOMPARE(TimeReadout(key, 12.345, TAxisTime(TAxisScale(scale), ipPeg)), readout);
  }

  // In the window: the readout of the pointer's place follows the menu's choice, JD as
  // 2440587.5 + seconds / 86400; the axis's title and labels are the scale's.
  void theWindowReadsInTheChosenScale() {
    TExplore view(Season());
    QCOMPARE(view.Window->TimeAxis().Scale(), TAxisScale::UtCalendar);
    // The axis holds the ticks inside the view only: one outside would have its label drawn in
    // the margin beside the frame.
    for (const double tick : view.Plot->xAxis->tickVector()) QVERIFY(view.Plot->xAxis->range().contains(tick));
    QVERIFY(view.Plot->xAxis->tickVector().size() >= 2);
    view.Window->TimeAxis().Action(TAxisScale::Jd)->trigger();
    QVERIFY(view.Window->TimeAxis().Action(TAxisScale::Jd)->isChecked());
    view.Plot->ReplotNow();
    QCOMPARE(view.Plot->xAxis->label(), QStringLiteral("JD (UTC)"));
    for (const QString& label : view.Plot->xAxis->tickVectorLabels()) QVERIFY2(label.startsWith(QLatin1String("24613")), qPrintable(label));
    for (const double tick : view.Plot->xAxis->tickVector()) QVERIFY(view.Plot->xAxis->range().contains(tick));
    const QPoint at = view.PixelOf(view.Plot->xAxis->range().center(), 12.0);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view.Plot->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.Plot, &move);
    const double key = view.Plot->xAxis->pixelToCoord(at.x());
    const QString jd = QStringLiteral("JD %1   ").arg(2440587.5 + key / 86400, 0, 'f', 5);
    QVERIFY2(view.Window->ReadoutText().startsWith(jd), qPrintable(view.Window->ReadoutText() + " / " + jd));
  }

  // HJD without a position asks for it: given nothing, the axis stays on the scale before;
  // given one, it reads in HJD. The choice is the star's: a window showing the star again reads
  // in HJD, and without the position again in the UT calendar.
  void hjdAsksForThePositionAndIsTheStarsChoice() {
    {
      TExplore view(Season());
      TTimeAxisChoice& choice = view.Window->TimeAxis();
      choice.Choose(TAxisScale::Jd);
      int asked = 0;
      choice.SetAskPosition([&] { ++asked; });
      choice.Action(TAxisScale::Hjd)->trigger();
      QCOMPARE(asked, 1);
      QCOMPARE(choice.Scale(), TAxisScale::Jd);
      QVERIFY(choice.Action(TAxisScale::Jd)->isChecked());
      choice.SetAskPosition([&] {
        ++asked;
        SavePosition("23:23:08.55", "+18:24:59.3");
      });
      choice.Action(TAxisScale::Hjd)->trigger();
      QCOMPARE(asked, 2);
      QCOMPARE(choice.Scale(), TAxisScale::Hjd);
      QVERIFY(choice.Action(TAxisScale::Hjd)->isChecked());
      view.Plot->ReplotNow();
      QVERIFY2(view.Plot->xAxis->label().startsWith(QLatin1String("HJD (UTC)")), qPrintable(view.Plot->xAxis->label()));
      // With the position known, BJD asks nothing.
      choice.Choose(TAxisScale::Bjd);
      QCOMPARE(asked, 2);
      choice.Choose(TAxisScale::Hjd);
    }
    QCOMPARE(LoadStar(QLatin1String(Star)).TimeAxis, QStringLiteral("hjd"));
    {
      TExplore again(Season());
      QCOMPARE(again.Window->TimeAxis().Scale(), TAxisScale::Hjd);
    }
    SavePosition("", "");
    TExplore without(Season());
    QCOMPARE(without.Window->TimeAxis().Scale(), TAxisScale::UtCalendar);
    QVERIFY(without.Window->TimeAxis().Action(TAxisScale::UtCalendar)->isChecked());
  }

  // Save picture as… draws the window's axis: an SVG's texts (SVG 1.1 <text>) hold the title
  // and the labels of JD.
  void theSavedPictureHasTheWindowsAxis() {
    TExplore view(Season());
    view.Window->TimeAxis().Choose(TAxisScale::Jd);
    const QString path = view.Folder.filePath(QStringLiteral("season.svg"));
    SaveExplorePicture(*view.Plot, path, QSize(800, 500));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QVERIFY(svg.contains(">JD (UTC)</text>"));
    QVERIFY(svg.contains(">2461330</text>"));
    QVERIFY(!svg.contains(">2026-10-"));
  }

  void commandLineRules_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scaleOrError");  // the scale read, or the start of the message
    const QStringList position{"--ra", "23:23:08.55", "--dec", "+18:24:59.3"};
    QTest::newRow("none: the UT calendar") << QStringList{"--export", "n.png", "night.txt"} << "ut";
    QTest::newRow("jd") << QStringList{"--export", "n.png", "--time-axis", "jd", "night.txt"} << "jd";
    QTest::newRow("ut given") << QStringList{"--export", "n.png", "--time-axis=ut", "night.txt"} << "ut";
    QTest::newRow("BJD in capitals, with the position")
        << QStringList{"--export", "n.png", "--time-axis", "BJD"} + position + QStringList{"night.txt"} << "bjd";
    QTest::newRow("hjd with the position") << QStringList{"--export", "n.png", "--time-axis", "hjd"} + position + QStringList{"night.txt"}
                                           << "hjd";
    QTest::newRow("hjd without the position") << QStringList{"--export", "n.png", "--time-axis", "hjd", "night.txt"}
                                              << "--time-axis hjd and bjd need the star's position";
    QTest::newRow("bjd without the position") << QStringList{"--export", "n.png", "--time-axis", "bjd", "night.txt"}
                                              << "--time-axis hjd and bjd need the star's position";
    QTest::newRow("bjd with --ra alone") << QStringList{"--export", "n.png", "--time-axis", "bjd", "--ra", "1:00:00", "night.txt"}
                                         << "--ra and --dec go together";
    QTest::newRow("an unknown scale") << QStringList{"--export", "n.png", "--time-axis", "mjd", "night.txt"}
                                      << "--time-axis: \"mjd\" is not a time axis";
    QTest::newRow("with --phase") << QStringList{"--export", "n.png", "--phase", "0.8", "--time-axis", "jd", "night.txt"}
                                  << "--time-axis does not go with --phase";
    QTest::newRow("an option of --export only") << QStringList{"--minimum", "--time-axis", "jd", "night.txt"}
                                                << "--time-axis is an option of --export.";
  }
  void commandLineRules() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, scaleOrError);
    const TCommandLine command = Parse(QStringList{"kurlo"} + arguments);
    if (command.Mode == TCommandLine::Invalid)
      QVERIFY2(QString::fromStdString(command.Error).startsWith(scaleOrError), command.Error.c_str());
    else
      QCOMPARE(QString::fromUtf8(AxisScaleName(command.TimeAxis).data(), AxisScaleName(command.TimeAxis).size()), scaleOrError);
  }

  // The program itself: hjd without the position exits with 2 and says why, writing nothing;
  // bjd with it writes the picture, its axis in BJD.
  void exportWithATimeAxis() {
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("season.txt"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Season());
    file.close();
    const QString out = folder.filePath(QStringLiteral("season.svg"));
    const TKurloRun refused = RunKurlo({"--export", out, "--time-axis", "hjd", list});
    QVERIFY(refused.Finished);
    QCOMPARE(refused.ExitCode, 2);
    QVERIFY2(refused.Err.contains("--time-axis hjd and bjd need the star's position: give --ra and --dec."), refused.Err.constData());
    QVERIFY(!QFile::exists(out));
    const TKurloRun drawn = RunKurlo({"--export", out, "--time-axis", "bjd", "--ra", "23:23:08.55", "--dec", "+18:24:59.3", list});
    QVERIFY(drawn.Finished);
    QCOMPARE(drawn.ExitCode, 0);
    QFile svg(out);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains(">BJD (TDB)</text>"));
  }
};

QTEST_MAIN(ExploreTimeAxisTest)
#include "ExploreTimeAxisTest.moc"
