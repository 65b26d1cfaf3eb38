// Files nobody meant to pick, chosen in the File dialog of the real window: things that are not
// files at all, a file that vanishes or cannot be read, a program, a huge line, mixed encodings,
// a million lines, magnitudes at the edges of the number range and a file that grows while it
// is read. Each ends in a plot or a clear message, leaves no descriptor open, and the window
// loads the next file as usual. A load changes nothing about the file it reads.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>

#include "WindowFixture.h"
#include "tests/support/OpenDescriptors.h"
#include "tests/support/RunAsNobody.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

const QString Heading = QStringLiteral(u"変光星名\u3000日時\u3000等級\u3000フィルター\u3000観測者");
const QString Edited = QStringLiteral("edited by the user");

// A number text as the window writes it, with the user's decimal separator.
QString Decimal(const char* text) {
  return QString::fromLatin1(text).replace(QLatin1Char('.'), QChar(LocaleDecimalSeparator()));
}

QString Night() { return QFileInfo(Example("night.txt")).absoluteFilePath(); }
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A short list around the given observation lines: title, heading marker, block, end marker.
QByteArray ListOf(const QByteArray& block) { return "Title\n---- V\n" + block + "------\nfooter\n"; }

// How many of this process's descriptors refer to the path (a deleted file counts too).
int DescriptorsOn(const QString& path) { return OpenDescriptorsOn(Native(QFileInfo(path).absoluteFilePath())); }

// The window after a successful load of the night example, its listing shown and the heading
// memo edited: every control holds something a failing File could wrongly change.
struct TLoadedWindow : TWindow {
  TLoadedWindow() {
    File(Night());
    Data();
    Form->Memo1->setPlainText(Edited);
    NightListing = Form->Memo2->toPlainText();
  }
  QString NightListing;
};

}  // namespace

class HostileFilesTest : public QObject {
  Q_OBJECT

  // The window after File on `path` has failed at the open: a message naming the path and the
  // reason, the plot area cleared and everything else as before.
  static void ExpectRefusedAtOpen(const TLoadedWindow& w, const QString& path, const QString& reason) {
    QCOMPARE(w.Messages.size(), 1);
    const QString& message = w.Messages.first();
    QVERIFY2(message.contains(QLatin1Char('"') + path + QLatin1Char('"')), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(w.Form->Image1->PictureEmpty());
    QCOMPARE(w.Form->Memo1->toPlainText(), Edited);
    QCOMPARE(w.Form->Memo2->toPlainText(), w.NightListing);
    QCOMPARE(w.Form->Label1->Caption(), Night());
    QCOMPARE(w.Form->Label2->Caption(), Decimal("10.6"));
    QCOMPARE(w.Form->Label3->Caption(), Decimal("13.1"));
    QCOMPARE(w.Store.LastIndex, 80);
  }

  // The window after File on `path` has read the file and failed on its content: the message
  // names the line, the heading, path and new store are there, nothing is drawn.
  static void ExpectFailedAfterRead(const TWindow& w, const QString& path, const QStringList& messageParts) {
    QCOMPARE(w.Messages.size(), 1);
    for (const QString& part : messageParts)
      QVERIFY2(w.Messages.first().contains(part), qPrintable(w.Messages.first()));
    QVERIFY(w.Form->Image1->PictureEmpty());
    QCOMPARE(w.Form->Memo1->toPlainText(), Heading);
    QCOMPARE(w.Form->Memo2->toPlainText(), QString());
    QCOMPARE(w.Form->Label1->Caption(), path);
    QCOMPARE(w.Form->Label2->Caption(), Decimal("10.6"));  // the night's range stays
    QCOMPARE(w.Form->Label3->Caption(), Decimal("13.1"));
  }

  // The window after File on `path` has drawn: the picture the plot functions give for the
  // same observations (`same`, a small file that decodes alike), the labels, heading and path.
  static void ExpectPlot(const TWindow& w, const QString& path, const QString& same, const QString& top,
                         const QString& bottom) {
    QVERIFY2(w.Messages.isEmpty(), qPrintable(w.Messages.join(QLatin1Char('\n'))));
    QVERIFY(w.Pixels() == ExpectedPicture(same, w.Form->Image1->width(), w.Form->Image1->height()).Pixels());
    QCOMPARE(w.Form->Label2->Caption(), top);
    QCOMPARE(w.Form->Label3->Caption(), bottom);
    QCOMPARE(w.Form->Memo1->toPlainText(), Heading);
    QCOMPARE(w.Form->Label1->Caption(), path);
  }

  // Nothing of the hostile file stays open, and the window loads and draws the night again.
  static void ExpectUsableAfterwards(TWindow& w, const QString& path) {
    QCOMPARE(DescriptorsOn(path), 0);
    QVERIFY(w.Form->isVisible());
    QVERIFY(w.Form->Button1->isEnabled());
    const qsizetype messages = w.Messages.size();
    w.File(Night());
    QCOMPARE(w.Messages.size(), messages);
    QVERIFY(w.Pixels() == ExpectedPicture(Night(), w.Form->Image1->width(), w.Form->Image1->height()).Pixels());
    QCOMPARE(w.Form->Label1->Caption(), Night());
    QCOMPARE(w.Form->Label2->Caption(), Decimal("10.6"));
    QCOMPARE(w.Form->Label3->Caption(), Decimal("13.1"));
  }

private slots:
  // A path that is not a regular file is refused at the open (the reader's own tests cover the
  // other kinds); a named pipe with no writer would otherwise hang the window.
  void namedPipeIsRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.txt"));
    QVERIFY2(mkfifo(Native(path).c_str(), 0600) == 0, std::strerror(errno));
    TLoadedWindow w;
    w.File(path);
    ExpectRefusedAtOpen(w, path, QStringLiteral("it is a named pipe, not a file"));
    ExpectUsableAfterwards(w, path);
  }

  // The dialog returns the path of a file that is gone by the time the command opens it.
  void fileDisappearsAfterTheDialog() {
    TTempFile file(ListOf("XCas 20261014103000 11.20V KTA\nXCas 20261014113000 11.40V KTA\n"));
    TLoadedWindow w;
    w.Form->OpenDialog1->SetScript([&, once = true](const QString&) mutable -> std::optional<QString> {
      if (!std::exchange(once, false)) return w.Answer;  // later choices as the fixture makes them
      QFile::remove(file.Path());
      return file.Path();
    });
    w.Form->Button1->click();
    ExpectRefusedAtOpen(w, file.Path(), QStringLiteral("File not found"));
    ExpectUsableAfterwards(w, file.Path());
  }

  // A list the user may not read. Root reads everything, so as root the open runs as "nobody".
  void fileThatCannotBeRead() {
    TTempFile file(ListOf("XCas 20261014103000 11.20V KTA\nXCas 20261014113000 11.40V KTA\n"));
    QVERIFY(QFile::setPermissions(QFileInfo(file.Path()).absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                      QFile::ExeOther));
    QVERIFY(QFile::setPermissions(file.Path(), QFile::Permissions()));
    TLoadedWindow w;
    if (geteuid() == 0) {
      TAsNobody nobody;
      if (!nobody.Active) QSKIP("running as root and the user nobody cannot be taken on, so every file is readable");
      w.File(file.Path());
    } else {
      if (access(Native(file.Path()).c_str(), R_OK) == 0) QSKIP("this user can read a file of mode 000");
      w.File(file.Path());
    }
    ExpectRefusedAtOpen(w, file.Path(), QStringLiteral("Permission denied"));
    ExpectUsableAfterwards(w, file.Path());
  }

  // A program: its first line holds the ELF magic and then a NUL, which ends the line's fields.
  void executableBinary() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("true"));
    QVERIFY(QFile::copy(QStringLiteral("/bin/true"), path));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    copy.close();
    QVERIFY2(!bytes.startsWith("------") && !bytes.contains("\n------") && !bytes.contains("\n---- V"),
             "this copy of /bin/true holds a marker line, so its first line is not the block");

    TLoadedWindow w;
    w.File(path);
    ExpectFailedAfterRead(w, path, {"Line 1:", "found 1", "list index 1"});
    QVERIFY(w.Store.Lines[0].starts_with(u"\x7f" u"ELF"));
    w.Data();  // the lines are listed, controls and all
    QCOMPARE(MemoRows(w.Form->Memo2).size(), w.Store.LastIndex + 2);
    QCOMPARE(w.Messages.size(), 1);
    ExpectUsableAfterwards(w, path);
  }

  // A block line of 10 MB among ordinary lines: stored whole, and listed whole in rows of 4096
  // characters. Its fields after the fourth are ignored by the decoding. Without blanks the
  // listing must not freeze the window in the memo's word wrap.
  void lineOfTenMegabytes_data() {
    QTest::addColumn<QByteArray>("filler");
    QTest::newRow("words") << QByteArray(" KTA");
    QTest::newRow("no blanks") << QByteArray("KTA");
  }
  void lineOfTenMegabytes() {
    QFETCH(QByteArray, filler);
    QByteArray observer = "KTA";
    while (observer.size() < 10'000'000) observer += filler;
    observer.truncate(10'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long-line.txt"));
    const QByteArray longLine = "XCas 20261014113000 11.40V " + observer;
    QVERIFY(WriteFile(path, ListOf("XCas 20261014103000 11.20V KTA\n" + longLine + "\n")));
    const QString same = dir.filePath(QStringLiteral("same.txt"));
    QVERIFY(WriteFile(same, ListOf("XCas 20261014103000 11.20V KTA\nXCas 20261014113000 11.40V K\n")));

    TWindow w;
    w.File(path);
    ExpectPlot(w, path, same, QStringLiteral("11.1"), QStringLiteral("11.5"));
    QCOMPARE(w.Store.LastIndex, 5);
    QCOMPARE(w.Store.Lines[3].size(), std::size_t(longLine.size()));
    w.Data();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form.get()));
    w.Form->Memo2->repaint();  // lays out what is shown
    const qsizetype pieces = (longLine.size() + 4095) / 4096;
    const QStringList rows = MemoRows(w.Form->Memo2);
    QCOMPARE(rows.size(), 7 + pieces - 1);
    for (qsizetype i = 0; i + 1 < pieces; ++i) QCOMPARE(rows[3 + i].size(), 4096);
    QCOMPARE(rows.mid(3, pieces).join(QString()), QString::fromLatin1(longLine));
    QCOMPARE(rows[3 + pieces], QStringLiteral("------"));
    ExpectUsableAfterwards(w, path);
  }

  // NUL bytes, bytes that are not UTF-8, Shift_JIS and UTF-8 in one list. A line that is valid
  // UTF-8 reads as UTF-8, any other as Shift_JIS (U+FFFD where neither fits); a NUL ends the
  // fields of a block line but stays part of the stored line.
  void mixedEncodingsAndNuls_data() {
    QTest::addColumn<QByteArray>("lastObservation");
    QTest::addColumn<QStringList>("messageParts");  // empty: the list plots
    QTest::newRow("NUL after the fields") << QByteArray("XCas 20261014120000 11.50V caf\xc3\xa9\0\0tail", 38)
                                          << QStringList{};
    QTest::newRow("NUL cutting the fields short")
        << QByteArray("XCas 2026101412\0 0000 11.50V caf\xc3\xa9", 34) << QStringList{"Line 6:", "list index 2"};
  }
  void mixedEncodingsAndNuls() {
    QFETCH(QByteArray, lastObservation);
    QFETCH(QStringList, messageParts);
    const QByteArray title("\x95\xcf\x8c\xf5\x90\xaf XCas\0\0 notes\n", 20);  // 変光星, Shift_JIS
    const QByteArray block = QByteArray("XCas 20261014103000 11.20V KTA\0\0\xff junk\n", 39) +  // NUL, no UTF-8
                             "XCas 20261014110000 11.30V \xc3\x28observer\n" +  // broken UTF-8: Shift_JIS ﾃ(
                             "XCas 20261014113000 11.40V \x8a\xcf\x91\xaa\n" +  // 観測, Shift_JIS
                             lastObservation + "\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.txt"));
    QVERIFY(WriteFile(path, title + "---- V\n" + block + "------\n" + QByteArray("\0\0\0\n", 4)));

    TLoadedWindow w;
    w.File(path);
    if (messageParts.isEmpty()) {
      const QString same = dir.filePath(QStringLiteral("same.txt"));
      QVERIFY(WriteFile(same, ListOf("XCas 20261014103000 11.20V KTA\nXCas 20261014110000 11.30V KTA\n"
                                     "XCas 20261014113000 11.40V KTA\nXCas 20261014120000 11.50V KTA\n")));
      ExpectPlot(w, path, same, QStringLiteral("11.1"), QStringLiteral("11.6"));
    } else {
      ExpectFailedAfterRead(w, path, messageParts);
    }
    QCOMPARE(w.Store.LastIndex, 7);
    QCOMPARE(w.Store.Lines[0], std::u16string_view(u"変光星 XCas\0\0 notes", 16));
    QCOMPARE(w.Store.Lines[2], std::u16string_view(u"XCas 20261014103000 11.20V KTA\0\0\uFFFD junk", 38));
    QCOMPARE(w.Store.Lines[3], std::u16string_view(u"XCas 20261014110000 11.30V \uFF83(observer"));
    QCOMPARE(w.Store.Lines[4], std::u16string_view(u"XCas 20261014113000 11.40V 観測"));
    QCOMPARE(w.Store.Lines[7], std::u16string_view(u"\0\0\0", 3));
    w.Data();
    const QStringList rows = MemoRows(w.Form->Memo2);
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows[4], QStringLiteral(u"XCas 20261014113000 11.40V 観測"));
    ExpectUsableAfterwards(w, path);
  }

  // A million lines whose last block line does not convert: the message names that line.
  void millionLinesLastBlockLineBad() {
    constexpr int Lines = 1'000'000;
    QByteArray bytes = "Title\n---- V\n";
    bytes.reserve(Lines * 32);
    for (int line = 3; line < Lines - 1; ++line) {
      const int minute = line % 600;
      bytes += "XCas 202610141" + QByteArray::number(minute / 60) + (minute % 60 < 10 ? "0" : "") +
               QByteArray::number(minute % 60) + "00 11.20V KTA\n";
    }
    bytes += "XCas 20261014110000 <13.5V KTA\n------\n";  // lines 999999 and 1000000
    TTempFile file(bytes);

    TLoadedWindow w;
    w.File(file.Path());
    ExpectFailedAfterRead(w, file.Path(), {"Line 999999:", "'<13.5'"});
    QCOMPARE(w.Store.LastIndex, Lines - 1);
    w.Data();
    QCOMPARE(MemoRows(w.Form->Memo2).size(), Lines + 1);
    ExpectUsableAfterwards(w, file.Path());
  }

  // Magnitudes at the edges of the double range, between two ordinary observations. 1E308
  // decodes but its range cannot be rounded (1E309 tenths do not fit 64 bits); 1E309 is beyond a
  // double; 1E-400 underflows silently to 0 and -0.0 is zero, so both plot with the top edge at -0.1.
  void magnitudesAtTheEdges_data() {
    QTest::addColumn<QByteArray>("magnitude");
    QTest::addColumn<bool>("plots");
    QTest::addColumn<QStringList>("outcome");  // the two label texts, or the parts of the message
    const QStringList labels{Decimal("-0.1"), Decimal("11.5")};
    QTest::addRow("1E308") << QByteArray("1E308V") << false << QStringList{"Invalid floating-point operation"};
    QTest::addRow("1E309") << QByteArray("1E309V") << false << QStringList{"Line 4:", "'1E309'", "beyond the range"};
    QTest::addRow("1E-400") << QByteArray("1E-400V") << true << labels;
    QTest::addRow("-0") << QByteArray("-0.0V") << true << labels;
  }
  void magnitudesAtTheEdges() {
    QFETCH(QByteArray, magnitude);
    QFETCH(bool, plots);
    QFETCH(QStringList, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edge.txt"));
    QVERIFY(WriteFile(path, ListOf("XCas 20261014103000 11.20V KTA\nXCas 20261014110000 " + magnitude +
                                   " KTA\nXCas 20261014113000 11.40V KTA\n")));

    TLoadedWindow w;
    w.File(path);
    if (plots) {
      const QString same = dir.filePath(QStringLiteral("same.txt"));
      QVERIFY(WriteFile(same, ListOf("XCas 20261014103000 11.20V KTA\nXCas 20261014110000 0.00V KTA\n"
                                     "XCas 20261014113000 11.40V KTA\n")));
      ExpectPlot(w, path, same, outcome[0], outcome[1]);
    } else {
      ExpectFailedAfterRead(w, path, outcome);
    }
    QCOMPARE(w.Store.LastIndex, 6);
    ExpectUsableAfterwards(w, path);
  }

  // The list grows while it is read: another writer, on its own descriptor, appends lines after
  // the end marker until the load is over. The read ends, and the plot is the block's.
  void fileAppendedToWhileRead() {
    constexpr int Observations = 200'000;
    QByteArray block;
    for (int i = 0; i < Observations; ++i)
      block += "XCas 2026101410" + QByteArray::number(10 + i % 50) + "00 1" + QByteArray::number(1 + i % 3) +
               ".20V KTA\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("growing.txt"));
    const QString same = dir.filePath(QStringLiteral("same.txt"));
    QVERIFY(WriteFile(path, ListOf(block)));
    QVERIFY(WriteFile(same, ListOf(block)));
    const int linesBefore = Observations + 4;

    const int fd = ::open(Native(path).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    QVERIFY2(fd >= 0, std::strerror(errno));
    std::atomic<bool> stop = false;
    std::atomic<long long> appended = 0;
    constexpr long long Bound = 2'000'000;  // lines; reached only by a load that never ends
    std::thread writer([&] {
      while (!stop && appended < Bound) {
        const QByteArray line = "appended " + QByteArray::number(appended.load()) + "\n";
        if (::write(fd, line.constData(), static_cast<std::size_t>(line.size())) != line.size()) break;
        ++appended;
      }
    });
    while (appended == 0) std::this_thread::yield();

    TWindow w;
    const long long appendedBefore = appended;
    w.File(path);
    const long long appendedDuring = appended - appendedBefore;
    stop = true;
    writer.join();
    ::close(fd);

    QVERIFY2(appended < Bound, "the load kept reading what was appended and did not end");
    QVERIFY(appendedDuring > 0);  // the file did grow while the command ran
    ExpectPlot(w, path, same, QStringLiteral("11.1"), QStringLiteral("13.3"));
    QVERIFY(w.Store.LastIndex >= linesBefore - 1);
    // Beyond the list only appended lines, whole but perhaps the last one (a write caught halfway).
    for (int i = linesBefore; i < w.Store.LastIndex; ++i)
      QVERIFY(w.Store.Lines[static_cast<std::size_t>(i)].starts_with(u"appended "));
    ExpectUsableAfterwards(w, path);
  }
};

QTEST_MAIN(HostileFilesTest)
#include "HostileFilesTest.moc"
