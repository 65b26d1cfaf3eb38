// SPDX-License-Identifier: GPL-3.0-or-later
// The check before a file is written: what it lets through, what it refuses with which reason,
// and that it changes nothing of what stands at the path, whatever that is.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "FolderSnapshot.h"
#include "app/shared/OutputGuard.h"
#include "platform/runtime/Errors.h"

using namespace kurlo;
using namespace kurlo::test;

// Lets the data rows and QFETCH carry the output format as a column value; without it the
// TOutputFormat column in check_data would not compile.
Q_DECLARE_METATYPE(kurlo::TOutputFormat)

namespace {

// The observation list used as the command's input, and also written at "out" for the rows that
// put a list there which is not the command's own.
const QByteArray List = "---- V\nV1234Cyg 20261014103204 11.19V KTA\n------\n";
// The length is given because the bytes hold NUL bytes, which would end a C string early: 8 bytes
// of the PNG signature, 4 of a chunk length, 4 of "IHDR".
const QByteArray Png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Fails on a short write as well as on a failed open, so each QVERIFY on it also catches a partly
// written setup file.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Each row builds a fresh scratch folder, sets up "out", snapshots the folder, runs CheckOutput,
// and then compares the folder with the snapshot.
class OutputGuardTest : public QObject {
  Q_OBJECT

private slots:
  // In a scratch folder holding the list "night.txt" (the command's input) and whatever the
  // row puts at "out": the check's answer, and the folder exactly as before.
  void check_data() {
    QTest::addColumn<QString>("what");  // what stands at "out"
    QTest::addColumn<TOutputFormat>("format");
    QTest::addColumn<QString>("reason");  // empty: writing is allowed
    const auto F = TOutputFormat::Png;
    QTest::newRow("nothing there") << "nothing" << F << "";
    QTest::newRow("a link to nothing") << "dangling link" << F << "";
    QTest::newRow("in a folder that does not exist") << "missing folder" << F << "";
    QTest::newRow("a PNG picture") << "png" << F << "";
    // %1 is filled with the scratch folder's path at the check, so this row also pins the full
    // path quoted in the reason.
    QTest::newRow("the list itself") << "the list" << F << "it is the observation list \"%1/night.txt\"";
    QTest::newRow("a symbolic link to the list") << "link to the list" << F << "it is the observation list";
    QTest::newRow("a link to a link to the list") << "link to a link" << F << "it is the observation list";
    QTest::newRow("a hard link to the list") << "hard link" << F << "it is the observation list";
    // The same bytes as the list, at another path and not named as an input, so the file is judged
    // by its content alone and not as the list.
    QTest::newRow("a list that is not read") << "other list" << F << "the file there is not a PNG picture";
    QTest::newRow("an empty file") << "empty" << F << "the file there is not a PNG picture";
    // The first 7 of the 8 signature bytes, so a matching but cut-short prefix must still be
    // refused.
    QTest::newRow("a PNG's first bytes, cut short") << "short png" << F << "the file there is not a PNG picture";
    QTest::newRow("a folder") << "folder" << F << "it is a folder";
    QTest::newRow("a pipe") << "pipe" << F << "it is a pipe, not a file";
    QTest::newRow("a link to a device") << "link to /dev/null" << F << "it is a device, not a file";
    QTest::newRow("SVG over PNG") << "png" << TOutputFormat::Svg << "the file there is not an SVG picture";
    QTest::newRow("SVG over an XML SVG") << "xml svg" << TOutputFormat::Svg << "";
    QTest::newRow("SVG over a bare SVG") << "bare svg" << TOutputFormat::Svg << "";
    // The check must get past a byte order mark, the XML declaration, a comment and a document
    // type whose internal subset holds "<b>", and then find svg followed by a line break.
    QTest::newRow("SVG over an SVG with a comment and a document type") << "svg with prolog" << TOutputFormat::Svg << "";
    QTest::newRow("SVG over an XML file that is no SVG") << "xml config" << TOutputFormat::Svg
                                                          << "the file there is not an SVG picture";
    // A name that only starts with svg must not count as the svg element.
    QTest::newRow("SVG over an element named svgx") << "svgx" << TOutputFormat::Svg << "the file there is not an SVG picture";
    QTest::newRow("PDF over PDF") << "pdf" << TOutputFormat::Pdf << "";
    QTest::newRow("PDF over SVG") << "bare svg" << TOutputFormat::Pdf << "the file there is not a PDF document";
    QTest::newRow("AAVSO over AAVSO") << "aavso" << TOutputFormat::AavsoExtended << "";
    QTest::newRow("AAVSO over a list") << "other list" << TOutputFormat::AavsoExtended
                                       << "the file there is not an AAVSO Extended file";
    QTest::newRow("CSV over kurlo's CSV") << "kurlo csv" << TOutputFormat::Csv << "";
    QTest::newRow("CSV over a CSV kurlo did not write") << "csv" << TOutputFormat::Csv
                                                         << "the file there is not a CSV table written by kurlo";
    // The list is refused whatever the format, so this is checked before the content of what is
    // there.
    QTest::newRow("CSV over the list") << "the list" << TOutputFormat::Csv << "it is the observation list";
  }
  void check() {
    QFETCH(QString, what);
    QFETCH(TOutputFormat, format);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("night.txt"));
    // Not const because the "missing folder" and "the list" rows point the check at another path.
    QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(Write(list, List));
    // The path in the file system's encoding, for the POSIX calls link and mkfifo.
    const QByteArray outName = QFile::encodeName(out);
    const std::map<QString, QByteArray> files{
        {"png", Png},
        {"other list", List},
        {"empty", ""},
        {"short png", Png.left(7)},
        {"xml svg", "<?xml version=\"1.0\"?>\n<svg/>"},
        {"bare svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
        {"svg with prolog", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n"
                            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ <!ENTITY a \"<b>\"> ]>\n<svg\n width=\"1\"/>"},
        {"xml config", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings><svg/></settings>\n"},
        {"svgx", "<?xml version=\"1.0\"?><svgx/>"},
        {"pdf", "%PDF-1.4\n"},
        {"aavso", "#TYPE=Extended\n#OBSCODE=KTA\n"},
        {"csv", "line,time\n"},
        {"kurlo csv", "line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer\n"},
    };
    // The last branch fails any row name that matches no case, so a misspelt row cannot quietly
    // test an empty folder.
    if (files.count(what)) QVERIFY(Write(out, files.at(what)));
    else if (what == "dangling link") QVERIFY(QFile::link(folder.filePath("nowhere"), out));
    else if (what == "missing folder") out = folder.filePath(QStringLiteral("missing/out"));
    else if (what == "the list") out = list;
    else if (what == "link to the list") QVERIFY(QFile::link(list, out));
    else if (what == "link to a link") QVERIFY(QFile::link(list, folder.filePath("link")) && QFile::link(folder.filePath("link"), out));
    else if (what == "hard link") QCOMPARE(link(QFile::encodeName(list).constData(), outName.constData()), 0);
    else if (what == "folder") QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("out")));
    else if (what == "pipe") QCOMPARE(mkfifo(outName.constData(), 0644), 0);
    else if (what == "link to /dev/null") QVERIFY(QFile::link(QStringLiteral("/dev/null"), out));
    else QVERIFY(what == "nothing");
    // Taken after setup, so the comparison at the end sees only what CheckOutput itself might
    // change.
    const auto before = FolderSnapshot(folder.path());

    QString message;
    try {
      // The inputs start with a file that does not exist: a missing input must neither refuse the
      // write nor raise an error of its own.
      CheckOutput(out, format, {folder.filePath(QStringLiteral("gone.txt")), list});
    } catch (const EInOutError& error) {
      message = QString::fromStdString(error.Message());
    }
    if (reason.isEmpty()) {
      QCOMPARE(message, QString());
    } else {
      // Example: a PNG at "<folder>/out" expects "Cannot save the picture to \"<folder>/out\": ",
      // then the reason, then the ending.
      const QString noun = format == TOutputFormat::Csv || format == TOutputFormat::AavsoExtended
                               ? QStringLiteral("the observations")
                               : QStringLiteral("the picture");
      const QString start = QStringLiteral("Cannot save %1 to \"%2\": ").arg(noun, out);
      QVERIFY2(message.startsWith(start), qPrintable(message));
      QVERIFY2(message.contains(reason.arg(folder.path())), qPrintable(message));
      QVERIFY2(message.endsWith(QStringLiteral("; nothing was written.")), qPrintable(message));
    }
    // The folder must be unchanged whether the write was allowed or refused.
    QCOMPARE(FolderSnapshot(folder.path()), before);
  }

  // A file renamed over the path between the look and the read is judged as itself, not by
  // the bytes of the file looked at: a link to the list put there (whose first bytes are a
  // PNG's, as a list given by mistake may be) is the list; another PNG picture (a second
  // kurlo writing the same picture) may be replaced.
  void renamedMeanwhile_data() {
    QTest::addColumn<QString>("renamed");  // what the hook renames over "out.png"
    QTest::addColumn<QString>("reason");   // empty: writing is allowed
    QTest::newRow("a hard link to the list") << "list link" << "it is the observation list";
    QTest::newRow("another PNG picture") << "other png" << "";
    QTest::newRow("a text") << "notes" << "the file there is not a PNG picture";
  }
  void renamedMeanwhile() {
    QFETCH(QString, renamed);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    // The list's name and first bytes look like a PNG's, so its content alone would let it pass as
    // a picture.
    const QString list = folder.filePath(QStringLiteral("night.png")), out = folder.filePath(QStringLiteral("out.png"));
    const QString other = folder.filePath(QStringLiteral("other"));
    QVERIFY(Write(list, Png + List) && Write(out, Png));
    // "other" becomes a second name for the list's inode; once renamed over out.png, the path is
    // the list itself.
    if (renamed == "list link") QCOMPARE(link(QFile::encodeName(list).constData(), QFile::encodeName(other).constData()), 0);
    else QVERIFY(Write(other, renamed == "other png" ? Png + "other" : QByteArray("my notes\n")));
    // The hook runs at each look; only the first one renames, so the check reads a file other than
    // the one it first looked at.
    int looks = 0;
    SetOutputLookHook([&] {
      if (looks++ == 0) QCOMPARE(rename(QFile::encodeName(other).constData(), QFile::encodeName(out).constData()), 0);
    });
    QString message;
    try {
      CheckOutput(out, TOutputFormat::Png, {list});
    } catch (const EInOutError& error) {
      message = QString::fromStdString(error.Message());
    }
    // The hook is cleared before the checks below, so a failed check cannot leave it set for later
    // tests.
    SetOutputLookHook(nullptr);
    // Shows the rename took place, so the row really tested a file swapped in between the look and
    // the read.
    QVERIFY(looks >= 1);
    if (reason.isEmpty()) QCOMPARE(message, QString());
    else QVERIFY2(message.contains(reason), qPrintable(message));
    // "other" is gone only if the rename happened, which confirms the row's setup.
    QCOMPARE(QFile::exists(other), false);
  }

  // A device node stays a device: made in the scratch folder as the device /dev/full is (only
  // root may make one).
  void device() {
    if (geteuid() != 0) QSKIP("only root can make a device node");
    QTemporaryDir folder;
    const QString node = folder.filePath(QStringLiteral("full"));
    // A file system or container that forbids device nodes gives a skip, not a failure.
    if (mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
      QSKIP("device nodes cannot be made here");
    const auto before = FolderSnapshot(folder.path());
    // With no inputs, the device is refused by its kind alone; only the exception's type is
    // checked, not its message.
    QVERIFY_THROWS_EXCEPTION(EInOutError, CheckOutput(node, TOutputFormat::Png, {}));
    QCOMPARE(FolderSnapshot(folder.path()), before);
  }
};

// Runs the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(OutputGuardTest)
#include "OutputGuardTest.moc"
