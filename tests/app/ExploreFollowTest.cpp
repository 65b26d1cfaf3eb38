// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window following its list as it is written, driven through the follower's poll
// with the system's notifications off: new points and panel rows come, the check marks, the
// observer picked and the zoom stay, the view widens when it shows everything, "Follow file"
// (and its key) stops and resumes, the status bar tells the last observation and a missing list,
// and a new line's text comes from the follower.
#include <cstdio>

#include <QAction>
#include <QFile>
#include <QStatusBar>
#include <QTableWidget>

#include "ExploreFixture.h"
#include "app/shared/Follower.h"
#include "app/explore/ExploreFollow.h"
#include "platform/runtime/MemoryBudget.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

// A list still being written: a heading marker and no end marker yet.
QByteArray Growing() {
  return "A title\n---- V\n" + Line("XCas", "20261014220000", "11.00V", "KTA") +
         Line("XCas", "20261014221000", "11.50B", "KTA");
}

void Append(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Waits for the first read (it waits for the File command to end), then leaves the poll alone
// to see changes.
void PollOnly(TExplore& view) {
  TExploreFollow& follow = view.Window->Follow();
  QTRY_VERIFY_WITH_TIMEOUT(follow.Following() && follow.Follower()->LastModified() != std::chrono::system_clock::time_point(),
                           10000);
  follow.Follower()->Watch().SetPollInterval(std::chrono::milliseconds(0));
  follow.Follower()->Watch().SetNotifications(false);
}

void Poll(TExplore& view) { view.Window->Follow().Follower()->Watch().Poll(); }

}  // namespace

class ExploreFollowTest : public QObject {
  Q_OBJECT

private slots:
  void newLinesJoinThePlotAndThePanels() {
    TExplore view(Growing());
    PollOnly(view);
    TExploreWindow& window = *view;
    QVERIFY(window.Follow().Action()->isChecked());
    QCOMPARE(window.Observations().Observations().size(), 2u);
    SetChecked(window.BandList(), 1, Qt::Unchecked);  // B hidden
    window.ObserverList()->Pick(1);                               // KTA picked

    Append(view.Path, Line("XCas", "20261015013000", "11.20R", "AB") + Line("XCas", "20261015014000", "11.2", "AB") +
                          Line("XCas", "20261015015000", "11.30V", "KT"));
    Poll(view);
    QCOMPARE(window.Observations().Observations().size(), 4u);
    QCOMPARE(Rows(window.BandList()), 3);  // V, B and the new R
    QCOMPARE(PanelText(window.BandList(), 0, 1), QString("2"));
    QCOMPARE(CheckOf(window.BandList(), 1), Qt::Unchecked);
    QCOMPARE(CheckOf(window.BandList(), 2), Qt::Checked);
    QCOMPARE(Rows(window.ObserverList()), 4);  // All, KTA, AB, KT
    QCOMPARE(window.ObserverList()->PickedRow(), 1);
    QCOMPARE(Rows(window.NotShownTable()), 1);
    QCOMPARE(PanelText(window.NotShownTable(), 0, 0), QString("6"));
    QVERIFY(!view.Markers().BandShown(1));
    QCOMPARE(view.Markers().ShownCount(), 3u);  // V, R, V; B hidden
    // Not zoomed: the view widened to the new points, after 0h UT.
    QVERIFY(view.Plot->xAxis->range().upper >= 1792029000.0);  // 2026-10-15 01:50 UT
    QVERIFY(window.Follow().StatusText().contains("last observation 2026-10-15 01:50:00 UT"));
    // The tooltip text of a line that came after File read the list.
    QCOMPARE(window.Follow().Line(6).value_or(u""), std::u16string_view(u"XCas 20261015015000 11.30V KT"));
  }

  // Following takes up where File's load left off; a list whose last line had no end when File
  // read it is read again from its start, so that the line shows whole.
  void followingTakesUpWhereFileLeftOff() {
    {
      TExplore view(Growing());
      PollOnly(view);
      QVERIFY(!view.Window->Follow().Follower()->Last().StartedOver);
      QCOMPARE(view.Window->Follow().Follower()->File().LinesRead(), 4u);
    }
    TExplore view(Growing() + "XCas 20261014222000 11.");
    PollOnly(view);
    QVERIFY(view.Window->Follow().Follower()->Last().StartedOver);
    QCOMPARE(view.Window->Observations().Observations().size(), 2u);
    QCOMPARE(Rows(view.Window->NotShownTable()), 0);
    Append(view.Path, "70V KTA\n");
    Poll(view);
    QCOMPARE(view.Window->Observations().Observations().size(), 3u);
    QCOMPARE(view.Window->Observations().Observations().back().Magnitude, 11.70);
  }

  void zoomStaysWhileTheListGrows() {
    TExplore view(Growing());
    PollOnly(view);
    view.Plot->ZoomAbout(view.Plot->axisRect()->rect().center(), 0.5);
    const QCPRange time = view.Plot->xAxis->range();
    Append(view.Path, Line("XCas", "20261015013000", "11.20V", "KTA"));
    Poll(view);
    QCOMPARE(view.Window->Observations().Observations().size(), 3u);
    QCOMPARE(view.Plot->xAxis->range().lower, time.lower);
    QCOMPARE(view.Plot->xAxis->range().upper, time.upper);
  }

  // A list replaced as a whole (written under another name and renamed over it, or deleted and
  // written again) is read from its start: the zoom, the bands hidden (by letter) and the
  // observer picked (by name) stay, as for an append; Home then shows all.
  void replacedListKeepsTheChoices_data() {
    QTest::addColumn<bool>("rename");
    QTest::newRow("renamed over") << true;
    QTest::newRow("deleted and written again") << false;
  }
  void replacedListKeepsTheChoices() {
    QFETCH(bool, rename);
    TExplore view(Growing());
    PollOnly(view);
    TExploreWindow& window = *view;
    window.Plot()->ZoomAbout(window.Plot()->axisRect()->rect().center(), 0.5);
    const QCPRange time = window.Plot()->xAxis->range(), magnitude = window.Plot()->yAxis->range();
    SetChecked(window.BandList(), 1, Qt::Unchecked);  // B
    window.ObserverList()->Pick(1);                   // KTA
    // Another observer first and another band first in the new list: indices move.
    const QByteArray replaced = "A title\n---- V\n" + Line("XCas", "20261014215000", "11.10R", "AB") +
                                Line("XCas", "20261014220000", "11.00V", "KTA") +
                                Line("XCas", "20261014221000", "11.50B", "KTA");
    if (rename) {
      const QString other = view.Folder.filePath(QStringLiteral("night.txt.new"));
      Append(other, replaced);
      QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(view.Path).constData()) == 0);
    } else {
      QVERIFY(QFile::remove(view.Path));
      Poll(view);
      Append(view.Path, replaced);
    }
    Poll(view);
    QCOMPARE(window.Observations().Observations().size(), 3u);
    QCOMPARE(window.Plot()->xAxis->range().lower, time.lower);
    QCOMPARE(window.Plot()->xAxis->range().upper, time.upper);
    QCOMPARE(window.Plot()->yAxis->range().lower, magnitude.lower);
    QCOMPARE(window.Plot()->yAxis->range().upper, magnitude.upper);
    const QStringList letters{PanelText(window.BandList(), 0), PanelText(window.BandList(), 1), PanelText(window.BandList(), 2)};
    QCOMPARE(letters, QStringList({"R", "V", "B"}));
    QCOMPARE(CheckOf(window.BandList(), 2), Qt::Unchecked);
    QCOMPARE(CheckOf(window.BandList(), 0), Qt::Checked);
    QVERIFY(!view.Markers().BandShown(2) && view.Markers().BandShown(1));
    QCOMPARE(PanelText(window.ObserverList(), window.ObserverList()->PickedRow()), QString("KTA (2)"));
    QCOMPARE(view.Markers().HighlightedObserver(), std::optional<std::uint32_t>(1));
    window.Plot()->ShowAllAction()->trigger();
    QVERIFY(window.Plot()->xAxis->range().lower < 1792014600.0);  // 2026-10-14 21:50 UT: all shown
  }

  // A list written anew (a program that writes the whole list for each measurement and renames
  // it into place) is read from its start, but the lines File holds the same are not kept again:
  // only the new line is, and each line reads as the list has it.
  void listWrittenAnewIsNotKeptTwice() {
    TExplore view(Growing());
    PollOnly(view);
    TExploreWindow& window = *view;
    const QByteArray added = Line("XCas", "20261014222000", "11.70V", "KTA");
    const QString other = view.Folder.filePath(QStringLiteral("night.txt.new"));
    Append(other, Growing() + added);
    QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(view.Path).constData()) == 0);
    Poll(view);
    QVERIFY(window.Follow().Follower()->Last().StartedOver);
    QCOMPARE(window.Observations().Observations().size(), 3u);
    QCOMPARE(window.Follow().Lines().Kept(), 1u);
    QCOMPARE(window.Follow().Line(2).value_or(u""), std::u16string_view(u"XCas 20261014220000 11.00V KTA"));
    QCOMPARE(window.Follow().Line(4).value_or(u""), std::u16string_view(u"XCas 20261014222000 11.70V KTA"));
  }

  // A burst that needs more memory than File may take for a list of its size is refused: the
  // status bar says so, the points and the window stay as they were and work, and the burst is
  // taken once there is memory, though the file did not change again.
  void burstBeyondTheMemoryIsRefusedAndTheWindowGoesOn() {
    TExplore view(Growing());
    PollOnly(view);
    TExploreWindow& window = *view;
    std::uint64_t available = std::uint64_t{300} << 20;  // 44 MiB to spare
    SetAvailableMemoryProbe([&] { return available; });
    QByteArray burst;
    while (burst.size() < 20'000'000) burst += Line("XCas", "20261015013000", "11.20V", "KTA");
    Append(view.Path, burst);
    Poll(view);
    QVERIFY2(window.Follow().StatusText().startsWith("night.txt cannot be read: \"" + view.Path + "\" grew by 20.0 MB; "
                                                     "reading it needs about 47.0 MB of memory, more than the 46.1 MB"),
             qPrintable(window.Follow().StatusText()));
    QCOMPARE(window.Observations().Observations().size(), 2u);
    SetChecked(window.BandList(), 1, Qt::Unchecked);  // the window still answers
    QVERIFY(!view.Markers().BandShown(1));
    available = std::uint64_t{8} << 30;  // no change of the file: the follower tries again by itself
    QTRY_COMPARE_WITH_TIMEOUT(window.Observations().Observations().size(), 2u + burst.count('\n'), 5000);
    SetAvailableMemoryProbe(nullptr);
    QVERIFY(window.Follow().StatusText().startsWith("Following: last observation"));
    QVERIFY(!view.Markers().BandShown(1));
  }

  void followFileStopsAndResumes() {
    TExplore view(Growing());
    PollOnly(view);
    TExploreWindow& window = *view;
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!window.Follow().Action()->isChecked());
    QCOMPARE(window.Follow().StatusText(), QString("Not following"));
    Append(view.Path, Line("XCas", "20261015013000", "11.20V", "KTA"));
    Poll(view);
    QCOMPARE(window.Observations().Observations().size(), 2u);
    window.Follow().Action()->trigger();
    QVERIFY(window.Follow().Action()->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(window.Observations().Observations().size(), 3u, 10000);
  }

  void missingListKeepsThePointsAndComesBack() {
    TExplore view(Growing());
    PollOnly(view);
    TExploreWindow& window = *view;
    QVERIFY(QFile::remove(view.Path));
    Poll(view);
    QVERIFY(window.Follow().StatusText().contains("night.txt is missing"));
    QCOMPARE(window.Observations().Observations().size(), 2u);
    Append(view.Path, "---- V\n" + Line("XCas", "20261016220000", "12.00I", "KTA"));
    Poll(view);
    QCOMPARE(window.Observations().Observations().size(), 1u);
    QCOMPARE(Rows(window.BandList()), 1);
    QVERIFY(window.Follow().StatusText().startsWith("Following: last observation 2026-10-16 22:00:00 UT"));
  }
};

QTEST_MAIN(ExploreFollowTest)
#include "ExploreFollowTest.moc"
