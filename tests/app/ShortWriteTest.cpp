// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer on a disk that takes only part of the file: a file-size limit (RLIMIT_FSIZE, any
// user) and, as root, a small tmpfs filled up. The write fails with exit code 1 and the system's
// reason, the file written before stays byte for byte, and no temporary file is left beside it.
// The commands run as child processes (they inherit the limit); the Explore window's own
// Export observations… and Save picture as… run in this process.
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

#include "ExploreFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RunKurlo.h"
#include "app/explore/ExplorePicture.h"
#include "platform/gui/SaveDialog.h"
#include "platform/runtime/Errors.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

const QString Eclipse = QStringLiteral(KURLO_EXAMPLES "/eclipse.txt");
const QString TooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
const QString NoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

using TRun = TKurloRun;

TRun Kurlo(const QStringList& arguments) { return RunKurlo(arguments); }  // the reason in English

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A tmpfs mounted on a folder for the object's lifetime (root only), and filled up on request.
struct TSmallDisk {
  explicit TSmallDisk(const QString& folder) : Folder(folder) {
    Mounted = geteuid() == 0 && QDir().mkpath(folder) &&
              mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4m") == 0;
  }
  ~TSmallDisk() {
    if (Mounted) umount2(QFile::encodeName(Folder).constData(), MNT_DETACH);
  }
  // Writes zeros to "fill" until the disk takes no more.
  bool Fill() const {
    QFile fill(Folder + QStringLiteral("/fill"));
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, '\0');
    while (fill.write(block) == block.size()) {}
    return fill.size() > 0;
  }
  QString Folder;
  bool Mounted = false;
};

}  // namespace

class ShortWriteTest : public QObject {
  Q_OBJECT

private slots:
  void commands_data() {
    QTest::addColumn<QStringList>("command");  // OUT stands for the file written
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fullDisk");  // false: a file-size limit
    const QList<std::pair<const char*, QStringList>> writers{
        {"--render PNG", {"--render", "OUT"}},
        {"--export PNG", {"--export", "OUT"}},
        {"--export SVG", {"--export", "OUT"}},
        {"--export PDF", {"--export", "OUT"}},
        {"--export-observations CSV", {"--export-observations", "OUT"}},
        {"--export-observations AAVSO", {"--export-observations", "OUT"}},
    };
    const QStringList names{"night.png", "night.png", "night.svg", "night.pdf", "night.csv", "night.txt"};
    for (bool fullDisk : {false, true})
      for (int i = 0; i < writers.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(writers[i].first, fullDisk ? "full disk" : "size limit")))
            << writers[i].second << names[i] << fullDisk;
  }
  void commands() {
    QFETCH(QStringList, command);
    QFETCH(QString, name);
    QFETCH(bool, fullDisk);
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("disk"));
    TSmallDisk disk(folder);
    if (fullDisk && !disk.Mounted) QSKIP("a tmpfs can be mounted only by root, where mounting is allowed");
    QVERIFY(QDir().mkpath(folder));
    const QString out = folder + QLatin1Char('/') + name;
    command.replace(command.indexOf(QStringLiteral("OUT")), out);
    command << Eclipse;

    const TRun first = Kurlo(command);
    QCOMPARE(first.ExitCode, 0);
    const QByteArray before = Contents(out);
    QVERIFY(before.size() > 2048);
    QStringList entries = Entries(folder);

    TRun run;
    if (fullDisk) {
      QVERIFY(disk.Fill());
      entries = Entries(folder);
      run = Kurlo(command);
    } else {
      TFullDisk limit(1024);
      QVERIFY(limit.Active);
      run = Kurlo(command);
    }
    QCOMPARE(run.ExitCode, 1);
    const QString message = QString::fromUtf8(run.Err);
    QVERIFY2(message.contains(out) && message.contains(fullDisk ? NoSpace : TooLarge), run.Err.constData());
    QVERIFY2(!message.contains(QLatin1String("Unknown error")), run.Err.constData());
    QCOMPARE(Contents(out), before);
    QCOMPARE(Entries(folder), entries);
  }

  // The Explore window's writers: the message with the reason, the old file as it was, the
  // window still usable (the next write, with room, succeeds).
  void window_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"out.csv", "out.txt", "out.png", "out.svg", "out.pdf"}) QTest::newRow(name) << name;
  }
  void window() {
    QFETCH(QString, name);
    QFile source(Eclipse);
    QVERIFY(source.open(QIODevice::ReadOnly));
    TExplore view(source.readAll());
    const QString out = view.Folder.filePath(name);
    const bool picture = !name.endsWith(QLatin1String(".csv")) && !name.endsWith(QLatin1String(".txt"));
    view.Window->Picture().Dialog().SetScript([&](const QString&) -> std::optional<QString> { return out; });
    view.Window->Picture().SetSizeScript([](QSize) -> std::optional<QSize> { return QSize(800, 500); });
    view.Window->Picture().Dialog().SetConfirmScript([](const QString&) { return true; });
    const auto write = [&] {
      if (picture) view.Window->SaveAction()->trigger();
      else Application().Invoke([&] { view.Window->ExportObservations(out); }, view.Window);
    };
    write();
    QCOMPARE(view.Main.Messages, QStringList());
    const QByteArray before = Contents(out);
    QVERIFY(before.size() > 2048);
    const QStringList entries = Entries(view.Folder.path());
    {
      TFullDisk limit(1024);
      QVERIFY(limit.Active);
      write();
    }
    QCOMPARE(view.Main.Messages.size(), 1);
    QVERIFY2(view.Main.Messages[0].contains(out) && view.Main.Messages[0].contains(TooLarge),
             qPrintable(view.Main.Messages[0]));
    QCOMPARE(Contents(out), before);
    QCOMPARE(Entries(view.Folder.path()), entries);
    QFile::remove(out);
    write();
    QCOMPARE(view.Main.Messages.size(), 1);
    QCOMPARE(Contents(out).size() > 2048, true);
  }
};

QTEST_MAIN(ShortWriteTest)
#include "ShortWriteTest.moc"
