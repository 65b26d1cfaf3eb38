// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --render as a script runs it: the built program as a child process on a machine with no
// display, its picture against the window's, its failures, and the options that only print.
#include <algorithm>
#include <clocale>

#include <QApplication>
#include <QDirIterator>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "FolderSnapshot.h"
#include "WindowFixture.h"
#include "app/cli/CommandLine.h"
#include "app/PictureCommands.h"
#include "app/shared/PlotPicture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/RunKurlo.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

using TRun = TKurloRun;

// A script's environment on a machine without a display: no X or Wayland server, no Qt platform
// chosen, no runtime folder (as for root in a cron job), a UTF-8 locale with a decimal point.

// Runs kurlo with the arguments. `user`, when set, is the user the program runs as (real and
// effective: Qt refuses to run with only the effective user changed, as for a setuid program).
TRun Kurlo(const QStringList& arguments, const QProcessEnvironment& environment = Headless(),
           const QString& folder = QString(), const passwd* user = nullptr,
           const QString& program = QStringLiteral(KURLO_PROGRAM)) {
  std::function<void()> asUser;
  if (user)
    asUser = [uid = user->pw_uid, gid = user->pw_gid] {
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(127);
    };
  return RunKurlo(arguments, environment, folder, std::move(asUser), program);
}

// Every file under a folder with its bytes: what a failed run must leave as it found.
QMap<QString, QByteArray> Contents(const QString& folder) {
  QMap<QString, QByteArray> contents;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    contents.insert(path, it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "<folder>");
  }
  return contents;
}

// The picture's top-left corner in the window's coordinates: the left of the label column and
// the top of the upper label.
QPoint PictureOrigin(const TPlotPlaces& places) {
  return {std::min({places.Canvas.x(), places.TopLabel.x(), places.BottomLabel.x()}),
          std::min({places.Canvas.y(), places.TopLabel.y(), places.BottomLabel.y()})};
}

std::vector<TColor> Region(const QImage& image, const QRect& rect) {
  std::vector<TColor> pixels;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QRgb rgb = image.pixel(x, y);
      pixels.push_back(static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16)));
    }
  return pixels;
}

// The smallest rectangle holding every pixel of `rect` that is not the background.
QRect Ink(const QImage& image, const QRect& rect, QRgb background) {
  QRect ink;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
  return ink;
}


// A small PNG picture at `path`: an earlier picture that a render may replace.
bool WritePicture(const QString& path) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::white);
  return picture.save(path, "PNG");
}

}  // namespace

class RenderTest : public QObject {
  Q_OBJECT

private slots:
  // The PNG is the picture the window saves: its canvas is the window's canvas pixel for pixel,
  // and the two range labels stand left of it at the heights of its top and bottom edges.
  void picture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("night") << Example("night.txt") << QByteArray("C.UTF-8") << "10.6" << "13.1";
    QTest::newRow("night, comma locale") << Example("night.txt") << QByteArray("de_DE.UTF-8") << "10,6" << "13,1";
    QTest::newRow("many") << Example("many.txt") << QByteArray("C.UTF-8") << "11.3" << "13.1";
    QTest::newRow("japanese title") << Example("japanese-title.txt") << QByteArray("C.UTF-8") << "6.1" << "7.8";
  }
  void picture() {
    QFETCH(QString, file);
    QFETCH(QByteArray, locale);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    TLocaleGuard numeric(LC_NUMERIC, locale.constData());
    if (!numeric.Active()) QSKIP("the locale is not installed (scripts/deps generates de_DE.UTF-8)");

    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("night.png"));
    const TRun run = Kurlo({QStringLiteral("--render"), png, file}, Headless({"LC_ALL=" + QString::fromLatin1(locale)}));
    QVERIFY(run.Finished);
    QCOMPARE(run.Err, QByteArray());
    QCOMPARE(run.Out, QByteArray());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("night.png")});
    QImage picture(png, "PNG");
    QVERIFY(!picture.isNull());
    picture = picture.convertToFormat(QImage::Format_RGB32);

    TWindow w;
    w.File(file);
    QCOMPARE(w.Messages, QStringList());
    QCOMPARE(w.Form->Label2->Caption(), top);
    QCOMPARE(w.Form->Label3->Caption(), bottom);
    const TRasterCanvas* canvas = w.Form->Image1->Bitmap();
    QVERIFY(canvas);

    // The PNG is the picture the window saves, pixel for pixel.
    const QImage saved = w.Form->PictureCommands()->Picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), saved.size());
    QVERIFY(picture == saved);

    // And that picture is the window's canvas with its two labels where the window shows them:
    // the canvas pixel for pixel, the labels' ink left of it, the upper from the top edge of the
    // picture down, the lower from the height of the canvas's bottom edge.
    const TPlotPlaces places{w.Form->Image1->pos(), w.Form->Label2->pos(), w.Form->Label3->pos()};
    const QPoint origin = PictureOrigin(places);
    const QRect canvasRect(places.Canvas - origin, QSize(canvas->Width(), canvas->Height()));
    QCOMPARE(canvasRect.size(), w.Form->Image1->size());
    QVERIFY(QRect(QPoint(), picture.size()).contains(canvasRect));
    QVERIFY(Region(picture, canvasRect) == canvas->Pixels());
    const QColor background = w.Form->palette().color(QPalette::Window);
    const QRect column(0, 0, canvasRect.left(), picture.height());
    const QRect topInk = Ink(picture, QRect(places.TopLabel - origin, w.Form->Label2->size()), background.rgb());
    const QRect bottomInk = Ink(picture, QRect(places.BottomLabel - origin, w.Form->Label3->size()), background.rgb());
    QVERIFY(!topInk.isEmpty());
    QVERIFY(!bottomInk.isEmpty());
    QCOMPARE(Ink(picture, column, background.rgb()), topInk | bottomInk);
  }

  // A list the window cannot draw: the window's message on stderr, exit code 1, no file, and a
  // picture already at the target stays as it was.
  void failingList_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: the list does not exist
    QTest::addColumn<QString>("example");   // set: the example list instead of `bytes`
    QTest::newRow("visual magnitude") << QByteArray() << "bad-line.txt";
    QTest::newRow("missing list") << QByteArray() << QString();
    QTest::newRow("range too large to round")
        << QByteArray("---- V\nXCas 20261014110000 1E18V KTA\nXCas 20261014120000 11.30V KTA\n------\n") << QString();
    QTest::newRow("two fields") << QByteArray("---- V\nV1234Cyg 20261014103204\n------\n") << QString();
  }
  void failingList() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, example);
    TTempFile list(bytes);
    const QString path = !example.isEmpty() ? Example(example.toLatin1().constData())
                         : bytes.isEmpty()  ? list.Missing()
                                            : list.Path();
    TWindow w;
    w.File(path);
    QCOMPARE(w.Messages.size(), 1);

    QTemporaryDir folder;
    QVERIFY(WritePicture(folder.filePath(QStringLiteral("old.png"))));
    const auto before = Contents(folder.path());
    for (const char* target : {"new.png", "old.png"}) {
      const TRun run = Kurlo({QStringLiteral("--render"), folder.filePath(QLatin1String(target)), path});
      QVERIFY(run.Finished);
      QCOMPARE(run.ExitCode, 1);
      QCOMPARE(QString::fromUtf8(run.Err), QStringLiteral("kurlo: ") + w.Messages.first() + QLatin1Char('\n'));
      QCOMPARE(run.Out, QByteArray());
      QCOMPARE(Contents(folder.path()), before);
    }
  }

  // A target that cannot be written: a message naming it, exit code 1, nothing left behind (no
  // temporary file either).
  void unwritableTarget_data() {
    QTest::addColumn<QString>("target");  // in a scratch folder holding a file "list", a folder "pictures"
                                          // and a folder "locked" that only root may write to
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("folder missing") << "missing/night.png" << false;
    QTest::newRow("a file where the folder should be") << "list/night.png" << false;
    QTest::newRow("a folder the user may not write to") << "locked/night.png" << false;
    QTest::newRow("the disk full halfway") << "pictures/night.png" << true;
  }
  void unwritableTarget() {
    QFETCH(QString, target);
    QFETCH(bool, diskFull);
    QTemporaryDir folder;
    QDir dir(folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("pictures")) && dir.mkdir(QStringLiteral("locked")));
    QVERIFY(QFile::copy(Example("night.txt"), folder.filePath(QStringLiteral("list"))));
    QCOMPARE(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    QCOMPARE(chmod(QFile::encodeName(folder.filePath(QStringLiteral("locked"))).constData(), 0555), 0);
    const QString path = folder.filePath(target);
    // As root, only another user meets the folder's permissions.
    const passwd* user = target.startsWith(QLatin1String("locked/")) && geteuid() == 0 ? getpwnam("nobody") : nullptr;
    if (target.startsWith(QLatin1String("locked/")) && geteuid() == 0) QVERIFY2(user, "there is no user nobody");
    // The other user may not reach the build and source trees (a checkout in a private folder):
    // it runs a copy of the program on the copy of the list, both in the scratch folder.
    QString program = QStringLiteral(KURLO_PROGRAM);
    if (user) {
      program = folder.filePath(QStringLiteral("kurlo"));
      QVERIFY(QFile::copy(QStringLiteral(KURLO_PROGRAM), program));
      QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther));
    }
    const QString list = user ? folder.filePath(QStringLiteral("list")) : Example("night.txt");
    const auto before = Contents(folder.path());
    TRun run;
    {
      TFullDisk full(diskFull ? 1024 : RLIM_INFINITY);  // the child inherits the limit
      if (diskFull) QVERIFY(full.Active);
      run = Kurlo({QStringLiteral("--render"), path, list}, Headless(), QString(), user, program);
    }
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QByteArray());
    QVERIFY2(run.Err.startsWith(QStringLiteral("kurlo: Cannot save the picture to \"%1\": ").arg(path).toUtf8()), run.Err);
    QVERIFY(run.Err.endsWith('\n') && run.Err.count('\n') == 1);
    QCOMPARE(Contents(folder.path()), before);
  }

  // A picture at the target is replaced whole, through a temporary file beside it.
  void replacesTheTarget() {
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("night.png"));
    QVERIFY(WritePicture(png));
    const QByteArray old = EntryState(png).toLatin1();
    const TRun run = Kurlo({QStringLiteral("--render"), png, Example("night.txt")});
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("night.png")});
    QVERIFY(!QImage(png, "PNG").isNull());
    QVERIFY(EntryState(png).toLatin1() != old);
  }

  // A target that is the list being drawn, by its name or through a link, or that is anything
  // but a PNG picture, is refused before anything is read or written: a message naming it,
  // exit code 1, and the folder (the list, the link, the node) exactly as it was.
  void neverDestroysAList_data() {
    QTest::addColumn<QString>("target");  // in a scratch folder holding the list "night.txt"
    QTest::addColumn<QString>("reason");
    QTest::newRow("the arguments swapped") << "night.txt" << "it is the observation list \"night.txt\"";
    QTest::newRow("a link to the list") << "link.png" << "it is the observation list \"night.txt\"";
    QTest::newRow("a hard link to the list") << "hard.png" << "it is the observation list \"night.txt\"";
    QTest::newRow("another list") << "other.txt" << "the file there is not a PNG picture";
    QTest::newRow("a pipe") << "pipe.png" << "it is a pipe, not a file";
    QTest::newRow("a device node") << "full" << "it is a device, not a file";
    QTest::newRow("the device /dev/full") << "/dev/full" << "it is a device, not a file";
  }
  void neverDestroysAList() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const auto name = [&folder](const char* file) { return QFile::encodeName(folder.filePath(QLatin1String(file))); };
    QVERIFY(QFile::copy(Example("night.txt"), folder.filePath(QStringLiteral("night.txt"))));
    QVERIFY(QFile::copy(Example("night.txt"), folder.filePath(QStringLiteral("other.txt"))));
    QVERIFY(QFile::link(QStringLiteral("night.txt"), folder.filePath(QStringLiteral("link.png"))));
    QCOMPARE(link(name("night.txt").constData(), name("hard.png").constData()), 0);
    QCOMPARE(mkfifo(name("pipe.png").constData(), 0644), 0);
    if (target == "full" && (geteuid() != 0 || mknod(name("full").constData(), S_IFCHR | 0666, makedev(1, 7)) != 0))
      QSKIP("only root can make a device node");
    const auto before = FolderSnapshot(folder.path());
    const QString device = EntryState(QStringLiteral("/dev/full"));

    // Run in the folder, with the names as a user types them.
    const TRun run = Kurlo({QStringLiteral("--render"), target, QStringLiteral("night.txt")}, Headless(), folder.path());
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.Err),
             QStringLiteral("kurlo: Cannot save the picture to \"%1\": %2; nothing was written.\n").arg(target, reason));
    QCOMPARE(FolderSnapshot(folder.path()), before);
    QCOMPARE(EntryState(QStringLiteral("/dev/full")), device);
  }

  // Many lists in one run: each picture in the folder is the very file a run on that list alone
  // writes; a list that cannot be drawn is named with its message and the others are still
  // drawn; a picture that would replace a list of the run is refused like any other target.
  void manyLists() {
    QTemporaryDir folder;
    QDir dir(folder.path());
    for (const char* sub : {"a", "b", "c", "d", "out", "single"}) QVERIFY(dir.mkdir(QLatin1String(sub)));
    QVERIFY(QFile::copy(Example("night.txt"), folder.filePath(QStringLiteral("a/night.txt"))));
    QVERIFY(QFile::copy(Example("many.txt"), folder.filePath(QStringLiteral("b/many.txt"))));
    QVERIFY(QFile::copy(Example("bad-line.txt"), folder.filePath(QStringLiteral("c/bad-line.txt"))));
    QVERIFY(QFile::copy(Example("japanese-title.txt"), folder.filePath(QStringLiteral("d/Japanese.TXT"))));
    // A list named like the picture of a/night.txt, in the output folder.
    QVERIFY(QFile::copy(Example("night.txt"), folder.filePath(QStringLiteral("out/night.png"))));
    const QStringList lists{"a/night.txt", "b/many.txt", "c/bad-line.txt", "d/Japanese.TXT", "c/gone.txt", "out/night.png"};
    const TRun run = Kurlo(QStringList{"--render", "out"} + lists, Headless(), folder.path());
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Out, QByteArray());

    // What the window says of the failing lists, and what a run on each list alone writes.
    QStringList expectedErrors;
    QMap<QString, QByteArray> expectedFiles{{"night.png", EntryState(folder.filePath("out/night.png")).toLatin1()}};
    for (const QString& list : lists) {
      const QString single = folder.filePath(QStringLiteral("single/picture.png"));
      const TRun alone = Kurlo({QStringLiteral("--render"), single, list}, Headless(), folder.path());
      QVERIFY(alone.Finished);
      if (alone.ExitCode == 0) {
        QString name = QFileInfo(list).fileName();
        if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) name.chop(4);
        QFile picture(single);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // a/night.txt's picture would replace the list out/night.png, which stays as it was.
        if (list != QLatin1String("a/night.txt")) expectedFiles.insert(name + QStringLiteral(".png"), picture.readAll());
        QVERIFY(QFile::remove(single));
      } else {
        QVERIFY(alone.Err.startsWith("kurlo: "));
        expectedErrors << QStringLiteral("kurlo: ") + list + QStringLiteral(": ") + QString::fromUtf8(alone.Err.mid(7));
      }
    }
    QCOMPARE(expectedErrors.size(), 2);  // the bad line and the missing list
    expectedErrors.insert(0, QStringLiteral("kurlo: a/night.txt: Cannot save the picture to \"out/night.png\": it is the "
                                            "observation list \"out/night.png\"; nothing was written.\n"));
    QCOMPARE(QString::fromUtf8(run.Err), expectedErrors.join(QString()));
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden)) {
      QFile file(folder.filePath(QStringLiteral("out/") + name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      files.insert(name, name == "night.png" ? EntryState(file.fileName()).toLatin1() : file.readAll());
    }
    QCOMPARE(files.keys(), expectedFiles.keys());
    QVERIFY(files == expectedFiles);
  }

  // Lists that would give the same picture name are refused before anything is drawn; several
  // lists need a folder.
  void manyListsRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("two lists of one name") << QStringList{"--render", "out", "a/night.txt", "b/night.txt"} << 1
                                           << "kurlo: The lists \"a/night.txt\" and \"b/night.txt\" would both be written to "
                                              "\"out/night.png\"; nothing was written. Rename one of them, or write "
                                              "them into different folders.\n";
    QTest::newRow("with and without .txt") << QStringList{"--render", "out", "a/night.txt", "a/night"} << 1
                                           << "kurlo: The lists \"a/night.txt\" and \"a/night\" would both be written to "
                                              "\"out/night.png\"; nothing was written. Rename one of them, or write "
                                              "them into different folders.\n";
    QTest::newRow("several lists, no folder") << QStringList{"--render", "night.png", "a/night.txt", "b/night.txt"} << 2
                                              << "kurlo: --render draws 2 lists into a folder, and \"night.png\" is not "
                                                 "an existing folder.\n\n" + QString::fromStdString(UsageText());
  }
  void manyListsRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QTemporaryDir folder;
    QDir dir(folder.path());
    for (const char* sub : {"a", "b", "out"}) QVERIFY(dir.mkdir(QLatin1String(sub)));
    for (const char* list : {"a/night.txt", "a/night", "b/night.txt"})
      QVERIFY(QFile::copy(Example("night.txt"), folder.filePath(QLatin1String(list))));
    const auto before = FolderSnapshot(folder.filePath(QStringLiteral("out")));
    const TRun run = Kurlo(arguments, Headless(), folder.path());
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, exitCode);
    QCOMPARE(run.Out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.Err), err);
    QCOMPARE(FolderSnapshot(folder.filePath(QStringLiteral("out"))), before);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("night.png"))));
  }

  // The render never needs a display, whatever platform the environment asks for.
  void anyEnvironment_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("no display, no platform chosen") << QStringList();
    QTest::newRow("an X display that is not there") << QStringList{"DISPLAY=:97", "QT_QPA_PLATFORM=xcb"};
    QTest::newRow("a Wayland display that is not there")
        << QStringList{"WAYLAND_DISPLAY=wayland-97", "QT_QPA_PLATFORM=wayland"};
  }
  void anyEnvironment() {
    QFETCH(QStringList, settings);
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("night.png"));
    const TRun run = Kurlo({QStringLiteral("--render"), png, Example("night.txt")}, Headless(settings));
    QVERIFY(run.Finished);
    QCOMPARE(run.Err, QByteArray());
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(!QImage(png, "PNG").isNull());
  }

  // The options that only print, and a command line that is wrong, with no display.
  void options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // a pattern the whole of stdout matches
    QTest::addColumn<QString>("err");  // a pattern the whole of stderr matches
    const QString usage = QStringLiteral(
        "Usage: kurlo \\[FILE\\]\n       kurlo --explore \\[FILE\\.\\.\\.\\]\n       kurlo --render OUT.png FILE\n       kurlo --render OUTDIR FILE\\.\\.\\.\n(.|\n)*");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("-h") << QStringList{"-h", "night.txt"} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "kurlo [0-9]+\\.[0-9]+(\\.[0-9]+)*\n" << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "" << "kurlo: Unknown option 'bogus'\\.\n\n" + usage;
    QTest::newRow("render without a list") << QStringList{"--render", "out.png"} << 2 << ""
                                           << "kurlo: --render needs the observation list to draw\\.\n\n" + usage;
    QTest::newRow("render without a target") << QStringList{"--render"} << 2 << "" << "kurlo: .*\n\n" + usage;
    QTest::newRow("two lists for the window") << QStringList{"a.txt", "b.txt"} << 2 << ""
                               << "kurlo: Only one observation list can be opened, not 2\\.\n\n" + usage;
  }
  void options() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir folder;
    const TRun run = Kurlo(arguments, Headless(), folder.path());
    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, exitCode);
    const auto whole = [](const QString& pattern) {
      return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    };
    QVERIFY2(whole(out).match(QString::fromUtf8(run.Out)).hasMatch(), run.Out);
    QVERIFY2(whole(err).match(QString::fromUtf8(run.Err)).hasMatch(), run.Err);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  }

  // What an option prints must arrive: a stdout that takes nothing is a failure, with the reason
  // on stderr.
  void optionsOnAFullStdout_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("--version") << "--version";
  }
  void optionsOnAFullStdout() {
    QFETCH(QString, option);
    QProcess process;
    process.setProcessEnvironment(Headless());
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(KURLO_PROGRAM), {option});
    QVERIFY(process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("kurlo: No space left on device\n"));
  }
};

QTEST_MAIN(RenderTest)
#include "RenderTest.moc"
