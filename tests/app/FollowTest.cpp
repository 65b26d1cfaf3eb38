// SPDX-License-Identifier: GPL-3.0-or-later
// Following a list: the file watch's two paths (the poll, driven here by hand with the system's
// notifications off, and the notifications alone), and the headless loop that makes a picture
// after each change, reports a failure once and ends with 0 on SIGTERM.
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/cli/FollowLoop.h"
#include "app/shared/Follower.h"
#include "data/LoadLines.h"
#include "platform/gui/FileWatch.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"
#include "platform/runtime/TextDecoding.h"

using namespace kurlo;

namespace {

void Append(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
  QCOMPARE(file.write(bytes), bytes.size());
}
void Replace(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  QVERIFY(file.commit());
}

class TLinesSink : public TFollowSink {
public:
  void StartOver() override { Lines.clear(); }
  void Append(std::span<const std::u16string_view> lines) override {
    for (const auto line : lines) Lines << QString::fromStdU16String(std::u16string(line));
  }
  QStringList Lines;
};

class TCountingSink : public TFollowSink {
public:
  explicit TCountingSink(std::size_t& lines) : Lines_(lines) {}
  void StartOver() override { Lines_ = 0; }
  void Append(std::span<const std::u16string_view> lines) override { Lines_ += lines.size(); }

private:
  std::size_t& Lines_;
};

// Turns the watch's timer and the system's notifications off: only Poll sees changes.
void PollOnly(TFileWatch& watch) {
  watch.SetPollInterval(std::chrono::milliseconds(0));
  watch.SetNotifications(false);
}

}  // namespace

class FollowTest : public QObject {
  Q_OBJECT

private slots:
  // Each change the poll must see, and none where nothing changed.
  void pollSeesEveryKindOfChange() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    TFileWatch watch(path);
    PollOnly(watch);
    QSignalSpy changed(&watch, &TFileWatch::Changed);
    watch.Start();
    struct TStep {
      const char* Name;
      std::function<void()> Change;
      bool Seen;
    };
    const std::vector<TStep> steps{
        {"nothing yet", [] {}, false},
        {"created", [&] { Append(path, "a\n"); }, true},
        {"nothing", [] {}, false},
        {"appended", [&] { Append(path, "b\n"); }, true},
        {"replaced, same size", [&] { Replace(path, "x\ny\n"); }, true},
        {"another file of the folder", [&] { Append(dir.filePath("other.txt"), "z\n"); }, false},
        {"deleted", [&] { QFile::remove(path); }, true},
        {"still missing", [] {}, false},
        {"written again", [&] { Append(path, "a\n"); }, true},
    };
    for (const TStep& step : steps) {
      step.Change();
      changed.clear();
      watch.Poll();
      QVERIFY2((changed.count() == 1) == step.Seen, step.Name);
    }
    watch.Stop();
    changed.clear();
    Append(path, "c\n");
    watch.Poll();
    QCOMPARE(changed.count(), 0);
  }

  // Without the poll, the system's notifications alone bring an append, a replacement and a file
  // written again after a deletion. (The spy's wait ends when the signal comes; its limit only
  // fails the test.)
  void notificationsAloneSeeChanges() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\n");
    TLinesSink sink;
    TFollower follower(path, sink);
    follower.Watch().SetPollInterval(std::chrono::milliseconds(0));
    follower.Start();
    QCOMPARE(sink.Lines, QStringList{"a"});
    QSignalSpy lines(&follower, &TFollower::LinesChanged);
    Append(path, "b\n");
    QVERIFY(lines.wait(5000));
    QCOMPARE(sink.Lines, (QStringList{"a", "b"}));
    Replace(path, "x\n");
    QTRY_COMPARE_WITH_TIMEOUT(sink.Lines, QStringList{"x"}, 5000);
    QFile::remove(path);
    QTRY_COMPARE_WITH_TIMEOUT(follower.Last().State, TFollowState::Missing, 5000);
    Append(path, "y\n");
    QTRY_COMPARE_WITH_TIMEOUT(sink.Lines, QStringList{"y"}, 5000);
    Append(path, "z\n");
    QTRY_COMPARE_WITH_TIMEOUT(sink.Lines, (QStringList{"y", "z"}), 5000);
  }

  // Stopped, the follower reads nothing; started again, it reads what came meanwhile.
  void stopAndResume() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\n");
    TLinesSink sink;
    TFollower follower(path, sink);
    PollOnly(follower.Watch());
    follower.Start();
    follower.Stop();
    QVERIFY(!follower.Following());
    Append(path, "b\n");
    follower.Watch().Poll();
    QCOMPARE(sink.Lines, QStringList{"a"});
    follower.Start();
    QCOMPARE(sink.Lines, (QStringList{"a", "b"}));
  }

  // After a load of the whole list, the first read takes up where the load left off.
  void adoptedLoadReadsOnlyWhatIsNew() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\nb\n");
    TLineStore store;
    LoadLines(store, QFile::encodeName(path).toStdString());
    Append(path, "c\n");
    TLinesSink sink;
    sink.Lines = QStringList{"a", "b"};
    TFollower follower(path, sink);
    PollOnly(follower.Watch());
    follower.Adopt(store.Bytes, store.Lines.Count(), store.Lines[store.Lines.Count() - 1]);
    follower.Start();
    QVERIFY(!follower.Last().StartedOver);
    QCOMPARE(sink.Lines, (QStringList{"a", "b", "c"}));
  }

  // While the gate is shut (a command of the window runs), a read waits and is tried again.
  void readWaitsForTheGate() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\n");
    TLinesSink sink;
    TFollower follower(path, sink);
    PollOnly(follower.Watch());
    bool open = false;
    follower.SetGate([&] { return open; });
    follower.Start();
    QCOMPARE(sink.Lines, QStringList());
    open = true;
    QTRY_COMPARE_WITH_TIMEOUT(sink.Lines, QStringList{"a"}, 5000);
  }

  // The headless loop through the poll: a picture at start and after each change, each written
  // whole; a missing list and a picture that cannot be written each reported once, the loop
  // following on.
  void loopMakesAPictureAfterEachChange() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    const QString picture = dir.filePath("night.out");
    Append(path, "a\nb");
    TLinesSink sink;
    int renders = 0;
    bool failWrite = false;
    std::ostringstream errors;
    TFollowLoop loop(path, sink, [&] {
      ++renders;
      if (failWrite) throw EInOutError("Cannot write \"" + picture.toStdString() + "\": No space left on device", ENOSPC);
      QSaveFile out(picture);
      if (!out.open(QIODevice::WriteOnly)) throw EInOutError("cannot open", 0);
      out.write(sink.Lines.join('\n').toUtf8());
      out.commit();
    }, errors);
    PollOnly(loop.Follower().Watch());
    auto pictureText = [&] {
      QFile in(picture);
      return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    };

    loop.Start();
    QCOMPARE(renders, 1);
    QCOMPARE(pictureText(), QString("a"));

    Append(path, "c\nd\n");
    loop.Follower().Watch().Poll();
    QVERIFY(loop.RenderPending());
    loop.RenderNow();
    QCOMPARE(pictureText(), QString("a\nbc\nd"));

    loop.Follower().Watch().Poll();  // nothing changed: no picture
    QVERIFY(!loop.RenderPending());

    QFile::remove(path);
    for (int i = 0; i < 3; ++i) loop.Follower().Watch().Poll();
    QVERIFY(!loop.RenderPending());
    QCOMPARE(QString::fromStdString(errors.str()), "kurlo: File not found: \"" + path + "\"\n");
    QCOMPARE(pictureText(), QString("a\nbc\nd"));  // the last picture stays

    Append(path, "e\n");
    loop.Follower().Watch().Poll();
    QVERIFY(loop.RenderPending());
    failWrite = true;
    loop.RenderNow();
    Append(path, "f\n");
    loop.Follower().Watch().Poll();
    loop.RenderNow();
    const std::string failure = "kurlo: Cannot write \"" + picture.toStdString() + "\": No space left on device\n";
    QCOMPARE(QString::fromStdString(errors.str()),
             QString::fromStdString("kurlo: File not found: \"" + path.toStdString() + "\"\n" + failure));
    failWrite = false;
    Append(path, "g\n");
    loop.Follower().Watch().Poll();
    loop.RenderNow();
    QCOMPARE(pictureText(), QString("e\nf\ng"));

    QFile::remove(path);  // reported again: a success came in between
    loop.Follower().Watch().Poll();
    QVERIFY(QString::fromStdString(errors.str()).endsWith("kurlo: File not found: \"" + path + "\"\n"));
  }

  // A burst that needs more memory than File may take for a list of its size is refused with the
  // memory's message, once; the last picture stays, and the burst is taken once there is memory,
  // though the file did not change again.
  void burstBeyondTheMemoryKeepsTheLastPicture() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\n");
    std::size_t lines = 0, drawn = 0;
    TCountingSink sink(lines);
    std::ostringstream errors;
    TFollowLoop loop(path, sink, [&] { drawn = lines; }, errors);
    PollOnly(loop.Follower().Watch());
    std::uint64_t available = std::uint64_t{300} << 20;  // 44 MiB to spare
    SetAvailableMemoryProbe([&] { return available; });
    loop.Start();
    QCOMPARE(drawn, 1u);
    QByteArray burst;
    while (burst.size() < 20'000'000) burst += "V1 20261014103204 11.19V KTA\n";  // 47 MB by File's rule
    Append(path, burst);
    loop.Follower().Watch().Poll();
    Append(path, "b\n");
    loop.Follower().Watch().Poll();
    QVERIFY(!loop.RenderPending());
    QCOMPARE(drawn, 1u);
    const QString told = QString::fromStdString(errors.str());
    QVERIFY2(told.startsWith("kurlo: \"" + path + "\" grew by 20.0 MB; reading it needs about 47.0 MB of memory, more "
                             "than the 46.1 MB this system can spare") && told.count('\n') == 1,
             qPrintable(told));
    available = std::uint64_t{8} << 30;  // no change of the file: the follower tries again by itself
    QTRY_COMPARE_WITH_TIMEOUT(drawn, 1u + burst.count('\n') + 1, 5000);
    SetAvailableMemoryProbe(nullptr);
  }

  // Changes that come close together make one picture, after the delay.
  void burstMakesOnePicture() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\n");
    TLinesSink sink;
    int renders = 0;
    std::ostringstream errors;
    TFollowLoop loop(path, sink, [&] { ++renders; }, errors);
    PollOnly(loop.Follower().Watch());
    loop.Start();
    for (int i = 0; i < 5; ++i) {
      Append(path, "b\n");
      loop.Follower().Watch().Poll();
    }
    QCOMPARE(renders, 1);
    QTRY_COMPARE_WITH_TIMEOUT(renders, 2, 5000);
    QCOMPARE(sink.Lines.size(), 6);
  }

  // SIGTERM ends the loop with 0, after the picture it was making.
  void sigtermEndsTheLoopWithZero() {
    QTemporaryDir dir;
    const QString path = dir.filePath("night.txt");
    Append(path, "a\n");
    TLinesSink sink;
    int renders = 0;
    std::ostringstream errors;
    TFollowLoop loop(path, sink, [&] {
      ++renders;
      std::raise(SIGTERM);  // arrives while the picture is made
    }, errors);
    PollOnly(loop.Follower().Watch());
    QCOMPARE(FollowUntilSignalled(loop), 0);
    QCOMPARE(renders, 1);
    QVERIFY(errors.str().empty());
  }
};

QTEST_GUILESS_MAIN(FollowTest)
#include "FollowTest.moc"
