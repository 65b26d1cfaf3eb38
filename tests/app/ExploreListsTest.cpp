// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore window on several files as one star: files of different formats merged in time
// order, the Lists panel's check boxes and Remove, the question when the files name different
// stars, following two lists that grow, a folder dropped, the files of --explore, and a file
// that cannot be read among others.
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTimeZone>
#include <QTreeView>
#include <QUrl>

#include "ExploreFixture.h"
#include "app/StartFiles.h"
#include "app/explore/ExploreLists.h"
#include "app/explore/ListsPanel.h"
#include "app/shared/Follower.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

// UT seconds of a JD(UTC), worked out here: JD 2440587.5 is 1970-01-01 0h UT.
std::int64_t UtOfJd(double jd) { return std::llround((jd - 2440587.5) * 86400.0); }
std::int64_t Ut(int day, int hour, int minute) {
  return QDateTime(QDate(2026, 10, day), QTime(hour, minute), QTimeZone::utc()).toSecsSinceEpoch();
}

const QByteArray DownloadHeader = "JD,Magnitude,Uncertainty,Band,Observer Code,Star Name\n";
const QByteArray ExtendedHeader = "#TYPE=Extended\n#OBSCODE=MHS\n#SOFTWARE=test\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n"
                                  "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n";

QByteArray ExtendedRow(const char* star, const char* jd, const char* mag) {
  return QByteArray(star) + ',' + jd + ',' + mag + ",0.010,V,NO,STD,na,na,na,na,na,na,na,na\n";
}

// Drives the next message box: records its text and presses the button.
struct TAnswer {
  explicit TAnswer(QMessageBox::StandardButton button) {
    Timer.setInterval(10);
    QObject::connect(&Timer, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      Texts << box->text();
      box->button(button)->click();
    });
    Timer.start();
  }
  QTimer Timer;
  QStringList Texts;
};

}  // namespace

class ExploreListsTest : public QObject {
  Q_OBJECT

  // Writes a file into the test's folder; its path.
  static QString Write(const TExplore& view, const QString& name, const QByteArray& text) {
    const QString path = view.Folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) qFatal("cannot write %s", qPrintable(name));
    return path;
  }
  static void AppendTo(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(text) != text.size()) qFatal("cannot append");
  }
  static std::vector<std::int64_t> Times(const TExploreWindow& window) {
    std::vector<std::int64_t> times;
    for (const TExploreObservation& o : window.Observations().Observations()) times.push_back(o.UtSeconds);
    return times;
  }
  static std::vector<int> ListsOf(const TExploreWindow& window) {
    std::vector<int> lists;
    for (const TExploreObservation& o : window.Observations().Observations()) lists.push_back(o.List);
    return lists;
  }

  // A night in the list format, an AAVSO download and an AAVSO Extended file of one star; the
  // night's list is what File holds.
  struct TThree {
    TThree()
        : View(Block(Line("RZCas", "20261014220000", "11.00V", "KTA") + Line("RZCas", "20261015010000", "11.40V", "KTA"))) {
      Download = Write(View, "aavso.csv", DownloadHeader + "2461328.4375,11.10,0.02,V,MHS,RZ Cas\n"
                                                           "2461328.5625,11.50,,Vis.,MHS,RZ Cas\n");
      Extended = Write(View, "extended.txt", ExtendedHeader + ExtendedRow("RZ Cas", "2461328.5", "11.20"));
      // "RZCas" and "RZ Cas" are one star: nothing is asked.
      View.Window->Lists().SetAskSameStar([this](const QString& question) {
        Asked << question;
        return true;
      });
      View.Window->OpenFiles({View.Path, Download, Extended});
    }
    TExplore View;
    QString Download, Extended;
    QStringList Asked;
  };

private slots:
  // Three formats, one star: merged in time order, each observation naming its file; the Lists
  // panel gives each file's counts and format.
  void threeFormatsMergeInTimeOrder() {
    TThree three;
    TExploreWindow& window = *three.View.Window;
    QVERIFY2(three.View.Main.Messages.isEmpty(), qPrintable(three.View.Main.Messages.join('\n')));
    QCOMPARE(three.Asked, QStringList());
    const std::vector<std::int64_t> expected{Ut(14, 22, 0), UtOfJd(2461328.4375), UtOfJd(2461328.5), Ut(15, 1, 0),
                                             UtOfJd(2461328.5625)};
    QCOMPARE(Times(window), expected);
    QCOMPARE(expected[1], Ut(14, 22, 30));  // the JDs are those clock times
    QCOMPARE(ListsOf(window), (std::vector<int>{0, 1, 2, 0, 1}));
    const QAbstractItemView* panel = window.ListsPanel()->View();
    QCOMPARE(Rows(panel), 3);
    const QStringList files{"night.txt", "aavso.csv", "extended.txt"}, formats{"list", "AAVSO download", "AAVSO Extended"};
    const QStringList counts{"2", "2", "1"}, nights{"2", "2", "1"};  // a night runs noon to noon UT
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(PanelText(panel, row, TListsModel::cFile), files[row]);
      QCOMPARE(PanelText(panel, row, TListsModel::cFormat), formats[row]);
      QCOMPARE(PanelText(panel, row, TListsModel::cObservations), counts[row]);
      QCOMPARE(PanelText(panel, row, TListsModel::cNotShown), QStringLiteral("0"));
      QCOMPARE(CheckOf(panel, row), Qt::Checked);
    }
    QCOMPARE(PanelText(panel, 0, TListsModel::cNights), QStringLiteral("1"));  // 22:00 and 01:00 UT: one night
    QVERIFY(window.windowTitle().contains(QStringLiteral("3 files")));
    // The Bands panel has the bands of all three.
    QCOMPARE(Rows(window.BandList()), 2);
  }

  // Hiding a file takes its observations out of the plot and the counts; showing it brings them
  // back; Remove takes it out of the panel too.
  void hideShowAndRemoveChangeTheCountsAndThePlot() {
    TThree three;
    TExploreWindow& window = *three.View.Window;
    QAbstractItemView* panel = window.ListsPanel()->View();
    struct TStep {
      const char* What;
      int Row;
      std::vector<int> Lists;  // the lists of the observations shown after it
      int Rows;
    };
    const TStep steps[] = {
        {"hide the download", 1, {0, 2, 0}, 3},
        {"show it again", 1, {0, 1, 2, 0, 1}, 3},
        {"remove the night", 0, {0, 1, 0}, 2},  // the lists after it move down
    };
    for (const TStep& step : steps) {
      if (QString(step.What).startsWith("remove")) {
        panel->setCurrentIndex(panel->model()->index(step.Row, 0));
        QVERIFY(window.ListsPanel()->RemoveButton()->isEnabled());
        window.ListsPanel()->RemoveButton()->click();
      } else {
        SetChecked(panel, step.Row, CheckOf(panel, step.Row) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      }
      QCOMPARE(ListsOf(window), step.Lists);
      QCOMPARE(Rows(panel), step.Rows);
      QCOMPARE(window.Plot()->Markers().ShownCount(), step.Lists.size());
      QVERIFY2(window.CountsText().startsWith(QString::number(step.Lists.size()) + " shown"), step.What);
    }
    QCOMPARE(PanelText(panel, 0, TListsModel::cFile), QStringLiteral("aavso.csv"));
  }

  // Files naming another star: asked once for all of them; Yes keeps them, No leaves them out.
  void anotherStarIsAskedAboutOnce_data() {
    QTest::addColumn<bool>("same");
    QTest::addColumn<int>("lists");
    QTest::newRow("yes: one star") << true << 4;
    QTest::newRow("no: left out") << false << 2;
  }
  void anotherStarIsAskedAboutOnce() {
    QFETCH(bool, same);
    QFETCH(int, lists);
    TExplore view(Block(Line("RZCas", "20261014220000", "11.00V", "KTA")));
    const QString second = Write(view, "second.txt", Block(Line("rzcas", "20261015220000", "11.10V", "KTA")));
    const QString other = Write(view, "other.csv", DownloadHeader + "2461328.4375,9.10,0.02,V,MHS,SS Aur\n");
    const QString third = Write(view, "third.txt", ExtendedHeader + ExtendedRow("SS Aur", "2461328.5", "9.20"));
    TAnswer answer(same ? QMessageBox::Yes : QMessageBox::No);
    view.Window->OpenFiles({view.Path, second, other, third});
    QCOMPARE(answer.Texts.size(), 1);
    QVERIFY2(answer.Texts[0].contains("other.csv") && answer.Texts[0].contains("third.txt") &&
                 !answer.Texts[0].contains("second.txt"),
             qPrintable(answer.Texts[0]));
    QCOMPARE(int(view.Window->Observations().ListCount()), lists);
    QCOMPARE(Rows(view.Window->ListsPanel()->View()), lists);
    QCOMPARE(int(view.Window->Observations().Stars().size()), same ? 3 : 2);  // as written: RZCas, rzcas (, SS Aur)
    // A file of the first star added later asks nothing, whatever was kept before.
    const QString fourth = Write(view, "fourth.txt", Block(Line("RZCas", "20261016220000", "11.30V", "KTA")));
    view.Window->AddFiles({fourth});
    QCOMPARE(answer.Texts.size(), 1);
    QCOMPARE(int(view.Window->Observations().ListCount()), lists + 1);
  }

  // Two lists followed: lines appended to each are shown; a file written again from its start
  // starts its own list over, the other stays.
  void twoListsGrow() {
    TExplore view(Block(Line("RZCas", "20261014220000", "11.00V", "KTA")));
    const QString second = Write(view, "second.txt", "A title\n---- V\n" + Line("RZCas", "20261015220000", "11.10V", "KTA"));
    // No end marker in the first: its block runs to the last line, as a night being written.
    Write(view, "night.txt", "A title\n---- V\n" + Line("RZCas", "20261014220000", "11.00V", "KTA"));
    view.Window->OpenFiles({view.Path, second});
    TExploreWindow& window = *view.Window;
    QCOMPARE(window.Observations().Observations().size(), std::size_t{2});
    QCOMPARE(window.Lists().Followers().size(), std::size_t{2});
    AppendTo(view.Path, Line("RZCas", "20261014230000", "11.20V", "KTA"));
    AppendTo(second, Line("RZCas", "20261015230000", "11.30B", "KTA"));
    for (TFollower* follower : window.Lists().Followers()) follower->ReadNow();
    QCOMPARE(Times(window), (std::vector<std::int64_t>{Ut(14, 22, 0), Ut(14, 23, 0), Ut(15, 22, 0), Ut(15, 23, 0)}));
    QCOMPARE(ListsOf(window), (std::vector<int>{0, 0, 1, 1}));
    QCOMPARE(Rows(window.BandList()), 2);  // the new band shows
    QCOMPARE(PanelText(window.ListsPanel()->View(), 1, TListsModel::cObservations), QStringLiteral("2"));
    // The first written again, shorter and without its heading: its list starts over (the old
    // heading would otherwise keep the old lines in the block).
    QFile::remove(view.Path);
    Write(view, "night.txt", Line("RZCas", "20261013200000", "10.90V", "KTA"));
    for (TFollower* follower : window.Lists().Followers()) follower->ReadNow();
    QCOMPARE(Times(window), (std::vector<std::int64_t>{Ut(13, 20, 0), Ut(15, 22, 0), Ut(15, 23, 0)}));
    QCOMPARE(ListsOf(window), (std::vector<int>{0, 1, 1}));
    QCOMPARE(window.Lists().StatusText(), QStringLiteral("Files followed: 2"));
  }

  // A download followed beside a list: a row appended shows, the file written again shorter starts
  // its list over, one that cannot be read or is gone is named in the status bar. The list beside it stays, and so do
  // the zoom, a band hidden and the observer picked.
  void aDownloadIsReadAgainWhenItChanges() {
    TExplore view(Block(Line("RZCas", "20261014220000", "11.00V", "KTA") + Line("RZCas", "20261014230000", "11.60B", "KTA")));
    const QByteArray first = "2461328.4375,11.10,0.02,V,MHS,RZ Cas\n";  // 22:30 UT
    const QString download = Write(view, "aavso.csv", DownloadHeader + first);
    view.Window->OpenFiles({view.Path, download});
    TExploreWindow& window = *view.Window;
    QCOMPARE(window.Lists().Followers().size(), std::size_t{2});
    QCOMPARE(Rows(window.BandList()), 2);
    SetChecked(window.BandList(), 1, Qt::Unchecked);  // B hidden
    window.ObserverList()->Pick(1);
    const QString observer = PanelText(window.ObserverList(), 1);
    view.Plot->SetView(QCPRange(double(Ut(14, 21, 0)), double(Ut(15, 4, 0))), QCPRange(12.0, 10.0));
    const QCPRange zoom = view.Plot->xAxis->range();
    const QByteArray HjdHeader = "#TYPE=Extended\n#OBSCODE=MHS\n#DELIM=,\n#DATE=HJD\n";
    enum TChange { None, Append, Rewrite, Delete };
    struct TStep {
      const char* What;
      TChange Change;
      QByteArray Rows;  // appended, or the rows after the header written again
      std::vector<std::int64_t> Times;
      std::vector<int> Lists;
      int Bands;
      QString Status;
    };
    const TStep steps[] = {
        {"nothing changed", None, {}, {Ut(14, 22, 0), Ut(14, 22, 30), Ut(14, 23, 0)}, {0, 1, 0}, 2, "Files followed: 2"},
        {"a row appended", Append, "2461328.5625,11.50,,R,MHS,RZ Cas\n",  // 01:30 UT
         {Ut(14, 22, 0), Ut(14, 22, 30), Ut(14, 23, 0), Ut(15, 1, 30)}, {0, 1, 0, 1}, 3, "Files followed: 2"},
        {"written again shorter", Rewrite, "2461328.5,11.20,0.02,V,MHS,RZ Cas\n",  // 00:00 UT
         {Ut(14, 22, 0), Ut(14, 23, 0), Ut(15, 0, 0)}, {0, 0, 1}, 2, "Files followed: 2"},
        // HJD needs the star's position, which it was opened without: the list is left empty.
        {"written again in HJD", Rewrite, ExtendedRow("RZ Cas", "2461328.5", "11.20"), {Ut(14, 22, 0), Ut(14, 23, 0)}, {0, 0}, 2,
         "Following: aavso.csv cannot be read"},
        {"deleted", Delete, {}, {Ut(14, 22, 0), Ut(14, 23, 0)}, {0, 0}, 2,
         "Following: aavso.csv is missing"},
    };
    for (const TStep& step : steps) {
      if (step.Change == Append) AppendTo(download, step.Rows);
      if (step.Change == Rewrite || step.Change == Delete) QFile::remove(download);
      if (step.Change == Rewrite)
        Write(view, "aavso.csv", (QString(step.What).endsWith("HJD") ? HjdHeader : DownloadHeader) + step.Rows);
      for (TFollower* follower : window.Lists().Followers()) follower->ReadNow();
      QCOMPARE(Times(window), step.Times);
      QCOMPARE(ListsOf(window), step.Lists);
      QCOMPARE(Rows(window.BandList()), step.Bands);
      QCOMPARE(window.Lists().StatusText(), step.Status);
      QCOMPARE(CheckOf(window.BandList(), 1), Qt::Unchecked);
      QCOMPARE(window.ObserverList()->PickedRow(), 1);
      QCOMPARE(PanelText(window.ObserverList(), 1), observer);
      QCOMPARE(view.Plot->xAxis->range().lower, zoom.lower);
      QCOMPARE(view.Plot->xAxis->range().upper, zoom.upper);
      QVERIFY2(window.CountsText().startsWith(QString::number(step.Times.size() - 1) + " shown"),  // B hidden
               qPrintable(window.CountsText()));
    }
  }

  // A folder dropped: its observation files, by name; other files and hidden ones are not read.
  void aFolderDropped() {
    TExplore view(Block(Line("XCas", "20261014220000", "11.00V", "KTA")));
    QVERIFY(QDir(view.Folder.path()).mkdir("season"));
    Write(view, "season/b-night.txt", Block(Line("RZCas", "20261015220000", "11.10V", "KTA")));
    Write(view, "season/a-night.txt", Block(Line("RZCas", "20261014220000", "11.00V", "KTA")));
    Write(view, "season/aavso.csv", DownloadHeader + "2461328.4375,11.10,0.02,V,MHS,RZ Cas\n");
    Write(view, "season/notes.md", "not observations\n");
    Write(view, "season/.hidden.txt", Block(Line("RZCas", "20261016220000", "11.10V", "KTA")));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(view.Folder.filePath("season"))});
    const QPoint at = view.Plot->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.Plot, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.Plot, &drop);
    QTRY_COMPARE(Rows(view.Window->ListsPanel()->View()), 3);
    const QAbstractItemView* panel = view.Window->ListsPanel()->View();
    QCOMPARE(PanelText(panel, 0), QStringLiteral("a-night.txt"));
    QCOMPARE(PanelText(panel, 1), QStringLiteral("aavso.csv"));
    QCOMPARE(PanelText(panel, 2), QStringLiteral("b-night.txt"));
    QCOMPARE(view.Window->Observations().Observations().size(), std::size_t{3});
    QVERIFY(view.Main.Messages.isEmpty());
  }

  // kurlo --explore A B C: the Explore window over the three as one star; the main window's
  // store is not changed by them. One list alone still loads through File.
  void exploreStartsOnSeveralFiles() {
    TExplore view(Block(Line("XCas", "20261014220000", "11.00V", "KTA")));
    const QString a = Write(view, "a.txt", Block(Line("RZCas", "20261014220000", "11.00V", "KTA")));
    const QString b = Write(view, "b.csv", DownloadHeader + "2461328.4375,11.10,0.02,V,MHS,RZ Cas\n");
    const QString c = Write(view, "c.txt", Block(Line("RZCas", "20261016220000", "11.20V", "KTA")));
    const std::uint64_t loads = view.Main.Store.Loads;
    OpenStartFiles(*view.Main.Form, {a, b, c}, true);
    QCOMPARE(view.Main.Store.Loads, loads);
    QCOMPARE(view.Window->Observations().ListCount(), std::size_t{3});
    QCOMPARE(ListsOf(*view.Window), (std::vector<int>{0, 1, 2}));
    OpenStartFiles(*view.Main.Form, {}, true);  // --explore alone: the window, on what it shows
    QCOMPARE(view.Window->Observations().ListCount(), std::size_t{3});
    QVERIFY2(view.Main.Messages.isEmpty(), qPrintable(view.Main.Messages.join('\n')));
    OpenStartFiles(*view.Main.Form, {c}, true);
    QCOMPARE(view.Main.Store.Loads, loads + 1);
    QCOMPARE(view.Window->Observations().ListCount(), std::size_t{1});
    QVERIFY(!view.Window->Lists().Own());
  }

  // A file that cannot be read among several: its message names it and says why; the others open.
  void aBadFileAmongSeveral_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");  // empty: no such file
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "gone.txt" << QByteArray() << "not found";
    QTest::newRow("HJD without a position")
        << "hjd.txt"
        << QByteArray("#TYPE=Extended\n#OBSCODE=MHS\n#DELIM=,\n#DATE=HJD\n" + ExtendedRow("RZ Cas", "2461328.5", "11.2"))
        << "position";
  }
  void aBadFileAmongSeveral() {
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    TExplore view(Block(Line("RZCas", "20261014220000", "11.00V", "KTA")));
    const QString bad = text.isEmpty() ? view.Folder.filePath(name) : Write(view, name, text);
    const QString good = Write(view, "good.csv", DownloadHeader + "2461328.4375,11.10,0.02,V,MHS,RZ Cas\n");
    Application().Invoke([&] { view.Window->OpenFiles({view.Path, bad, good}); }, view.Window);
    QCOMPARE(view.Main.Messages.size(), 1);
    QVERIFY2(view.Main.Messages[0].contains(name) && view.Main.Messages[0].contains(reason), qPrintable(view.Main.Messages[0]));
    QCOMPARE(view.Window->Observations().ListCount(), std::size_t{2});
    QCOMPARE(ListsOf(*view.Window), (std::vector<int>{0, 1}));
    QCOMPARE(view.Window->Plot()->Markers().ShownCount(), std::size_t{2});
  }

  // Cancel in the progress dialog of an Add leaves the files shown before, and says nothing.
  void aCancelledAddLeavesWhatWasShown() {
    TThree three;
    TExploreWindow& window = *three.View.Window;
    QByteArray big = "Title\n---- V\n";
    for (int i = 0; i < 20'000; ++i) big += "RZCas 202610162" + QByteArray::number(1000 + i % 5000) + " 11.20V KTA\n";
    const QString path = Write(three.View, "big.txt", big + "------\n");
    TCommandGuard::TProgressSettings& settings = three.View.Main.Commands.ProgressSettings();
    settings.ShowAfter = settings.Slice = std::chrono::milliseconds(0);
    int cancels = 0;
    settings.StepObserver = [&](std::uint64_t, std::uint64_t) {
      if (auto* dialog = window.findChild<QProgressDialog*>(); dialog && dialog->isVisible()) {
        ++cancels;
        if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();
      }
    };
    Application().Invoke([&] { window.AddFiles({path}); }, &window);
    settings.StepObserver = nullptr;
    QVERIFY(cancels > 0);
    QCOMPARE(three.View.Main.Messages, QStringList());
    QCOMPARE(ListsOf(window), (std::vector<int>{0, 1, 2, 0, 1}));
    QCOMPARE(Rows(window.ListsPanel()->View()), 3);
  }

  // An export never goes over one of the files shown, though it is in the export's format.
  void anExportNeverReplacesAFileShown() {
    TThree three;
    QFile before(three.Extended);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray text = before.readAll();
    QVERIFY_THROWS_EXCEPTION(std::exception, three.View.Window->ExportObservations(three.Extended, 0));
    QFile after(three.Extended);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), text);
  }

  // Of several files, a line not shown is named with its file.
  void aLineNotShownNamesItsFile() {
    TExplore view(Block(Line("RZCas", "20261014220000", "11.00V", "KTA")));
    const QString bad = Write(view, "bad.txt", Block(Line("RZCas", "20261314220000", "11.00V", "KTA")));
    view.Window->OpenFiles({view.Path, bad});
    QCOMPARE(Rows(view.Window->NotShownTable()), 1);
    QCOMPARE(PanelText(view.Window->NotShownTable(), 0, TNotShownModel::cLine), QStringLiteral("bad.txt:3"));
  }
};

QTEST_MAIN(ExploreListsTest)
#include "ExploreListsTest.moc"
