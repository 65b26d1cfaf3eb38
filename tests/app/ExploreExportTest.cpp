// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's pictures: an SVG holds one vector circle per observation, in file order,
// each where its time and magnitude put it and in its filter's colour; a PNG has the size
// chosen; a PDF embeds its fonts; a picture that cannot be written leaves no file and names the
// path; the window's Save asks for the name and the size; kurlo --export does all this headless,
// with its options, warnings and exit codes.
#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include "ExploreFixture.h"
#include "app/explore/ExplorePicture.h"
#include "platform/gui/SaveDialog.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"
#include "tests/support/RunKurlo.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

QByteArray Night() {
  return Block(Line("XCas", "20261014220000", "11.00V", "KTA") + Line("XCas", "20261014230000", "11.50B", "AB") +
               Line("XCas", "20261015000000", "12.00V", "KTA") + Line("XCas", "20261015010000", "12.50B", "AB") +
               Line("XCas", "20261015020000", "12.20R", "AB") + Line("XCas", "20261015030000", "11.20V", "KTA") +
               Line("XCas", "20261015033000", "<11.2V", "KTA"));  // not shown
}

struct TCircle {
  double X = 0, Y = 0, R = 0;
  QString Fill;
};

// The circles of an SVG in document order, each with the fill of the group it is in.
std::vector<TCircle> Circles(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader svg(&file);
  std::vector<QString> fills{QString()};
  std::vector<TCircle> circles;
  while (!svg.atEnd()) {
    svg.readNext();
    if (svg.isStartElement()) {
      const QXmlStreamAttributes a = svg.attributes();
      fills.push_back(a.hasAttribute(QStringLiteral("fill")) ? a.value(QStringLiteral("fill")).toString() : fills.back());
      if (svg.name() == QLatin1String("circle"))
        circles.push_back({a.value(QStringLiteral("cx")).toDouble(), a.value(QStringLiteral("cy")).toDouble(),
                           a.value(QStringLiteral("r")).toDouble(), fills.back()});
    } else if (svg.isEndElement()) {
      fills.pop_back();
    }
  }
  return svg.hasError() ? std::vector<TCircle>{} : circles;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using TRun = TKurloRun;

TRun Kurlo(const QStringList& arguments) { return RunKurlo(arguments); }

}  // namespace

class ExploreExportTest : public QObject {
  Q_OBJECT

private slots:
  void svgHasOneCirclePerObservation() {
    TExplore view(Night());
    const QString path = view.Folder.filePath(QStringLiteral("night.svg"));
    SaveExplorePicture(*view.Plot, path, view.Plot->size());  // the window's size: the same places
    const std::vector<TCircle> circles = Circles(path);
    const auto& shown = view.Window->Observations().Observations();
    QCOMPARE(circles.size(), shown.size());
    QCOMPARE(shown.size(), std::size_t{6});
    for (std::size_t i = 0; i < shown.size(); ++i) {
      QVERIFY2(std::abs(circles[i].X - view.Plot->xAxis->coordToPixel(static_cast<double>(shown[i].UtSeconds))) < 0.01,
               qPrintable(QString::number(i)));
      QVERIFY(std::abs(circles[i].Y - view.Plot->yAxis->coordToPixel(shown[i].Magnitude)) < 0.01);
      QCOMPARE(circles[i].R, 4.0);
      QCOMPARE(circles[i].Fill, QColor::fromRgb(ColorToRgb(shown[i].Color)).name());
    }
    // The axes' texts are text, not outlines.
    const QByteArray svg = Contents(path);
    QVERIFY(svg.contains(">Magnitude<") || svg.contains(">Magnitude\n"));
    QVERIFY(svg.contains("2026-10-15"));
  }

  void svgOfAZoomedViewHoldsWhatIsInIt() {
    TExplore view(Night());
    const auto& shown = view.Window->Observations().Observations();
    view.Plot->SetView(QCPRange(shown[1].UtSeconds - 60.0, shown[3].UtSeconds + 60.0), QCPRange(10, 14));
    SetChecked(view.Window->BandList(), 0, Qt::Unchecked);  // V hidden
    const QString path = view.Folder.filePath(QStringLiteral("zoomed.svg"));
    SaveExplorePicture(*view.Plot, path, view.Plot->size());
    const std::vector<TCircle> circles = Circles(path);
    QCOMPARE(circles.size(), std::size_t{2});  // the two B in the range
    for (const TCircle& circle : circles) QCOMPARE(circle.Fill, QStringLiteral("#0000ff"));
  }

  void pngAndPdf() {
    TExplore view(Night());
    const QString png = view.Folder.filePath(QStringLiteral("night.png"));
    SaveExplorePicture(*view.Plot, png, QSize(640, 400));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(640, 400));
    QVERIFY(image.allGray() == false);  // coloured markers on it
    const QString pdf = view.Folder.filePath(QStringLiteral("night.pdf"));
    SaveExplorePicture(*view.Plot, pdf, QSize(640, 400));
    const QByteArray bytes = Contents(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.contains("/FontFile"));  // the fonts are embedded
  }

  // The PNG holds exactly the picture drawn (the one Copy picture puts on the clipboard), pixel
  // for pixel, whether its colours fit a palette or not: nothing is lost in the writing.
  void pngHoldsThePictureDrawn_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(320, 200);
    QTest::newRow("the default") << QSize(1000, 640);
    QTest::newRow("large") << QSize(2400, 1600);
  }
  void pngHoldsThePictureDrawn() {
    QFETCH(QSize, size);
    TExplore view(Night());
    const QString png = view.Folder.filePath(QStringLiteral("night.png"));
    SaveExplorePicture(*view.Plot, png, size);
    const QImage drawn = ExploreImage(*view.Plot, size);
    const QImage written = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(written.size(), size);
    QCOMPARE(drawn.format(), QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      QVERIFY2(std::equal(drawn.constScanLine(y), drawn.constScanLine(y) + size.width() * 4, written.constScanLine(y)),
               qPrintable(QStringLiteral("row %1").arg(y)));
  }

  // The PDF page is the picture at 96 pixels an inch, as the SVG says its size (PDF 1.7, 7.7.3.3:
  // MediaBox in points of 1/72 inch), and its texts take the share of the page they take of the
  // PNG: a tick label's box, as a PDF reader measures it, is the label font's height.
  void pdfPageAndTextAsThePicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("pageSize");  // as pdfinfo prints it
    QTest::newRow("the default") << QSize(1000, 640) << "750 x 480 pts";
    QTest::newRow("small") << QSize(400, 300) << "300 x 225 pts";
  }
  void pdfPageAndTextAsThePicture() {
    QFETCH(QSize, size);
    QFETCH(QString, pageSize);
    TExplore view(Night());
    const QString pdf = view.Folder.filePath(QStringLiteral("night.pdf"));
    SaveExplorePicture(*view.Plot, pdf, size);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.waitForFinished(30000) && info.exitCode() == 0, "pdfinfo (poppler-utils, scripts/deps test) failed");
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Page size: +%1").arg(QRegularExpression::escape(pageSize)))),
             qPrintable(pages));
    QProcess words;
    words.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(words.waitForFinished(30000) && words.exitCode() == 0);
    // A magnitude tick label, such as "11.5": upright, one line.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">1\\d\\.\\d+</word>"));
    const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
    const QRegularExpressionMatch label = word.match(boxes);
    QVERIFY(label.hasMatch());
    // The drawing fills the page: the time axis's title stands under the middle of the frame.
    const QRegularExpressionMatch ut = QRegularExpression(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">UT</word>")).match(boxes);
    QVERIFY(ut.hasMatch());
    const double pageWidth = size.width() * 72.0 / 96.0;
    const double utMiddle = (ut.captured(1).toDouble() + ut.captured(2).toDouble()) / 2 / pageWidth;
    const double frameMiddle = view.Plot->axisRect()->rect().center().x() / double(size.width());  // as laid out for the picture
    QVERIFY2(std::abs(utMiddle - frameMiddle) < 0.02, qPrintable(QStringLiteral("%1 against %2").arg(utMiddle).arg(frameMiddle)));
    const double pointsPerPixel = 72.0 / 96.0;
    const double heightInPixels = (label.captured(4).toDouble() - label.captured(2).toDouble()) / pointsPerPixel;
    const QFontMetricsF metrics(view.Plot->yAxis->tickLabelFont());
    const double expected = metrics.ascent() + metrics.descent();
    QVERIFY2(std::abs(heightInPixels - expected) < 0.12 * expected,
             qPrintable(QStringLiteral("%1 px against %2 px").arg(heightInPixels).arg(expected)));
  }

  // A PDF that would not fit the memory is refused before it is drawn, saying why; nothing is
  // written. (The SVG is streamed and needs no such limit.)
  void pdfBeyondTheMemoryIsRefused() {
    TExplore view(Night());
    SetAvailableMemoryProbe([] { return std::uint64_t(300) << 20; });
    const QString pdf = view.Folder.filePath(QStringLiteral("night.pdf"));
    QString message;
    try {
      SaveExplorePicture(*view.Plot, pdf, QSize(640, 400));
    } catch (const EOutOfMemory& error) {
      message = QString::fromStdString(error.Message());
    }
    const QString svg = view.Folder.filePath(QStringLiteral("night.svg"));
    SaveExplorePicture(*view.Plot, svg, QSize(640, 400));
    SetAvailableMemoryProbe(nullptr);
    QVERIFY2(message.startsWith(QStringLiteral("A PDF picture of 6 observations needs about")), qPrintable(message));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(QFile::exists(svg));
  }

  // --title, --legend and --stamp: each text in the picture once, as text, outside the group
  // clipped to the plot frame (they stand above, in and below it and must not be cut); none
  // without its option.
  void titleLegendAndStamp_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("texts");    // each once in the SVG
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QByteArray>("file");      // the list, unless given
    const QString title = QStringLiteral("XCas — 2026-10-14 to 2026-10-15 UT");
    const QString stamp = QStringLiteral("Last observation 2026-10-15 03:00:00 UT · written ");
    QTest::newRow("none") << QStringList() << QStringList() << QStringList{title, stamp, "V", "B", "R"} << QByteArray();
    QTest::newRow("title") << QStringList{"--title"} << QStringList{title} << QStringList{stamp, "V"} << QByteArray();
    QTest::newRow("legend") << QStringList{"--legend"} << QStringList{"V", "B", "R"} << QStringList{title, stamp} << QByteArray();
    QTest::newRow("legend of the bands chosen") << QStringList{"--legend", "--bands", "VR"} << QStringList{"V", "R"} << QStringList{"B"} << QByteArray();
    QTest::newRow("stamp") << QStringList{"--stamp"} << QStringList{stamp} << QStringList{title} << QByteArray();
    QTest::newRow("all, small") << QStringList{"--title", "--legend", "--stamp", "--size", "300x200"}
                                << QStringList{title, stamp, "V", "B", "R"} << QStringList() << QByteArray();
    // A band's whole name, not its first letter: Vis. is not V.
    QTest::newRow("legend of named bands") << QStringList{"--legend"} << QStringList{"V", "Vis."} << QStringList{"B"}
                                           << QByteArray("JD,Magnitude,Band,Observer Code\n"
                                                         "2461327.93894,11.19,V,KTA\n2461327.95000,10.90,Vis.,MHS\n");
  }
  void titleLegendAndStamp() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    QFETCH(QByteArray, file);
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("night.txt")), out = folder.filePath(QStringLiteral("out.svg"));
    QFile listFile(list);
    QVERIFY(listFile.open(QIODevice::WriteOnly));
    listFile.write(file.isEmpty() ? Night() : file);
    listFile.close();
    const TRun run = Kurlo(QStringList{QStringLiteral("--export"), out} + options + QStringList{list});
    QCOMPARE(run.ExitCode, 0);
    QFile svgFile(out);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svgFile);
    int depth = 0, clippedFrom = 0;
    QStringList outside, inside;  // the texts of <text> elements
    while (!svg.atEnd()) {
      svg.readNext();
      if (svg.isStartElement()) {
        ++depth;
        if (!clippedFrom && svg.attributes().hasAttribute(QStringLiteral("clip-path"))) clippedFrom = depth;
        if (svg.name() == QLatin1String("text")) (clippedFrom ? inside : outside) << svg.readElementText().trimmed();
        if (svg.isEndElement()) --depth;  // readElementText ends on the element's end
      } else if (svg.isEndElement()) {
        if (depth == clippedFrom) clippedFrom = 0;
        --depth;
      }
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    for (const QString& text : texts) {
      const auto matches = [&](const QStringList& found) {
        return int(std::count_if(found.begin(), found.end(), [&](const QString& t) { return t == text || (text.endsWith(' ') && t.startsWith(text)); }));
      };
      QVERIFY2(matches(outside) == 1, qPrintable(text + QStringLiteral(" in ") + outside.join(QStringLiteral(" | "))));
      QCOMPARE(matches(inside), 0);
    }
    for (const QString& text : absent)
      QVERIFY2(!outside.contains(text) && std::none_of(outside.begin(), outside.end(), [&](const QString& t) { return t.startsWith(text) && text.size() > 3; }),
               qPrintable(text));
  }

  void failuresWriteNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a missing folder") << QStringLiteral("missing/night.png") << QSize(100, 100) << QString();
    QTest::newRow("another extension") << QStringLiteral("night.gif") << QSize(100, 100) << QStringLiteral(".png, .svg or .pdf");
    QTest::newRow("no size") << QStringLiteral("night.png") << QSize(0, 100) << QStringLiteral("size");
    QTest::newRow("a huge size") << QStringLiteral("night.svg") << QSize(100000, 100) << QStringLiteral("size");
  }
  void failuresWriteNothing() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, reason);
    TExplore view(Night());
    const QString path = view.Folder.filePath(name);
    try {
      SaveExplorePicture(*view.Plot, path, size);
      QFAIL("no error");
    } catch (const EInOutError& error) {
      QVERIFY(QString::fromStdString(error.Message()).contains(path));
      QVERIFY(QString::fromStdString(error.Message()).contains(reason));
    }
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(view.Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("night.txt")});
  }

  void saveAsksForNameAndSize() {
    TExplore view(Night());
    QString offered;
    QSize offeredSize;
    const QString chosen = view.Folder.filePath(QStringLiteral("chosen.svg"));
    view.Window->Picture().Dialog().SetScript([&](const QString& path) -> std::optional<QString> {
      offered = path;
      return chosen;
    });
    view.Window->Picture().SetSizeScript([&](QSize size) -> std::optional<QSize> {
      offeredSize = size;
      return QSize(500, 300);
    });
    view.Window->SaveAction()->trigger();
    QCOMPARE(offered, view.Folder.filePath(QStringLiteral("night.png")));
    QCOMPARE(offeredSize, view.Plot->size());
    QVERIFY(Contents(chosen).contains("width=\"500"));
    // The six markers, then the legend's icon of each of the three bands; the title above.
    const std::vector<TCircle> circles = Circles(chosen);
    QCOMPARE(circles.size(), std::size_t{6 + 3});
    QCOMPARE((QStringList{circles[6].Fill, circles[7].Fill, circles[8].Fill}),
             (QStringList{QStringLiteral("#008000"), QStringLiteral("#0000ff"), QStringLiteral("#ff0000")}));
    QVERIFY(Contents(chosen).contains("XCas \xE2\x80\x94 2026-10-14 to 2026-10-15 UT"));
    // Cancelled at the size: nothing written.
    view.Window->Picture().SetSizeScript([](QSize) -> std::optional<QSize> { return std::nullopt; });
    view.Window->Picture().Dialog().SetScript([&](const QString&) -> std::optional<QString> {
      return view.Folder.filePath(QStringLiteral("cancelled.png"));
    });
    view.Window->SaveAction()->trigger();
    QVERIFY(!QFile::exists(view.Folder.filePath(QStringLiteral("cancelled.png"))));
  }

  void headless_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("exit");
    QTest::addColumn<int>("circles");  // in the SVG; -1: no SVG to look at
    QTest::addColumn<QString>("stderr");  // a part of it; empty: no output at all
    const QString warning = QStringLiteral("line 9 is not shown");
    QTest::newRow("png") << QStringList() << "out.png" << 0 << -1 << warning;
    QTest::newRow("pdf") << QStringList() << "out.pdf" << 0 << -1 << warning;
    QTest::newRow("svg") << QStringList() << "out.svg" << 0 << 6 << warning;
    QTest::newRow("bands") << QStringList{"--bands", "BR"} << "out.svg" << 0 << 3 << warning;
    QTest::newRow("from and to, ISO") << QStringList{"--from", "2026-10-14T22:30", "--to", "2026-10-15T01:30"} << "out.svg" << 0 << 3 << warning;
    QTest::newRow("from, JD") << QStringList{"--from", "2461328.5"} << "out.svg" << 0 << 4 << warning;
    QTest::newRow("UTC offset moves the times") << QStringList{"--utc-offset", "+09:00", "--from", "2026-10-14T13:30", "--to", "2026-10-14T16:30"} << "out.svg" << 0 << 3 << warning;
    QTest::newRow("size") << QStringList{"--size", "300x200"} << "out.svg" << 0 << 6 << warning;
    QTest::newRow("bad size") << QStringList{"--size", "300"} << "out.svg" << 2 << -2 << QStringLiteral("--size");
    QTest::newRow("bad time") << QStringList{"--from", "yesterday"} << "out.svg" << 2 << -2 << QStringLiteral("yesterday");
    QTest::newRow("bad offset") << QStringList{"--utc-offset", "9"} << "out.svg" << 2 << -2 << QStringLiteral("'9'");
    QTest::newRow("nothing in range") << QStringList{"--from", "2027-01-01"} << "out.svg" << 1 << -2 << QStringLiteral("No observation");
    QTest::newRow("no such band") << QStringList{"--bands", "U"} << "out.png" << 1 << -2 << QStringLiteral("No observation");
    QTest::newRow("a range between two observations") << QStringList{"--from", "2026-10-15T00:10", "--to", "2026-10-15T00:50"}
                                                      << "out.png" << 1 << -2 << QStringLiteral("is in the picture");
    QTest::newRow("another extension") << QStringList() << "out.jpg" << 2 << -2 << QStringLiteral(".png, .svg or .pdf");
  }
  void headless() {
    QFETCH(QStringList, options);
    QFETCH(QString, name);
    QFETCH(int, exit);
    QFETCH(int, circles);
    QFETCH(QString, stderr);
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("night.txt")), out = folder.filePath(name);
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Night());
    file.close();
    const TRun run = Kurlo(QStringList{QStringLiteral("--export"), out} + options + QStringList{list});
    QCOMPARE(run.ExitCode, exit);
    QCOMPARE(run.Out, QByteArray());
    QVERIFY2(QString::fromUtf8(run.Err).contains(stderr), run.Err.constData());
    QCOMPARE(QFile::exists(out), exit == 0);
    if (circles >= 0) QCOMPARE(int(Circles(out).size()), circles);
    if (exit == 0 && name.endsWith(QLatin1String(".png"))) QCOMPARE(QImage(out).size(), QSize(1000, 640));
  }

  // A list with many lines not shown names the first 20 with their reason and counts the rest,
  // so that a million bad lines give 21 lines of warnings, not a million.
  void manyLinesNotShownAreCounted_data() {
    QTest::addColumn<int>("bad");
    QTest::addColumn<int>("named");
    QTest::addColumn<QString>("last");  // the last line of stderr
    QTest::newRow("20: all named") << 20 << 20 << QStringLiteral("kurlo: warning: line 23 is not shown: '<11.0' is not a valid number");
    QTest::newRow("21") << 21 << 20 << QStringLiteral("kurlo: and 1 more lines not shown");
    QTest::newRow("1000") << 1000 << 20 << QStringLiteral("kurlo: and 980 more lines not shown");
  }
  void manyLinesNotShownAreCounted() {
    QFETCH(int, bad);
    QFETCH(int, named);
    QFETCH(QString, last);
    QByteArray lines = Line("XCas", "20261014220000", "11.00V", "KTA");
    for (int i = 0; i < bad; ++i) lines += Line("XCas", "20261014230000", "<11.0V", "KTA");
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("night.txt")), out = folder.filePath(QStringLiteral("out.svg"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Block(lines));
    file.close();
    const TRun run = Kurlo(QStringList{QStringLiteral("--export"), out, list});
    QCOMPARE(run.ExitCode, 0);
    const QStringList err = QString::fromUtf8(run.Err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(err.size(), named + (bad > named ? 1 : 0));
    // Named in line order from the first line not shown (line 4 of the file).
    for (int i = 0; i < named; ++i)
      QCOMPARE(err[i], QStringLiteral("kurlo: warning: line %1 is not shown: '<11.0' is not a valid number").arg(4 + i));
    QCOMPARE(err.back(), last);
  }

  void neverWritesOverTheList_data() {
    QTest::addColumn<QString>("target");  // "list": the list itself; otherwise a file name
    QTest::addColumn<QByteArray>("before");  // the target's bytes before; null: no file there
    QTest::newRow("the list, as .svg") << QStringLiteral("list") << QByteArray();
    QTest::newRow("a text named .png") << QStringLiteral("notes.png") << QByteArray("my notes\n");
    QTest::newRow("a folder named .pdf") << QStringLiteral("folder.pdf") << QByteArray();
  }
  void neverWritesOverTheList() {
    QFETCH(QString, target);
    QFETCH(QByteArray, before);
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("night.svg"));  // a list whose name ends in .svg
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Night());
    file.close();
    const QString out = target == QLatin1String("list") ? list : folder.filePath(target);
    if (target == QLatin1String("folder.pdf")) QVERIFY(QDir(folder.path()).mkdir(target));
    if (!before.isNull()) {
      QFile other(out);
      QVERIFY(other.open(QIODevice::WriteOnly));
      other.write(before);
    }
    const TRun run = Kurlo({QStringLiteral("--export"), out, list});
    QCOMPARE(run.ExitCode, 1);
    QVERIFY2(run.Err.contains(QFile::encodeName(out)), run.Err.constData());
    QCOMPARE(Contents(list), Night());
    if (!before.isNull()) QCOMPARE(Contents(out), before);
  }

  void headlessWithoutWarnings() {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("night.png"));
    const TRun run = Kurlo({QStringLiteral("--export"), out, QStringLiteral(KURLO_EXAMPLES "/night.txt")});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    QVERIFY(!QImage(out).isNull());
  }
};

QTEST_MAIN(ExploreExportTest)
#include "ExploreExportTest.moc"
