// SPDX-License-Identifier: GPL-3.0-or-later
// A list dropped on the Explore window opens it as its Open does: File's steps run in the main
// window (its path label, its listing) and the view shows the new list, wherever in the window it
// lands; a drop with no local file is refused and leaves both windows as they were.
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>

#include "ExploreFixture.h"

using namespace kurlo;
using namespace kurlo::test;

class ExploreDropTest : public QObject {
  Q_OBJECT

private slots:
  void drops_data() {
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("target");  // what it lands on: the plot or the lines-not-shown table
    QTest::addColumn<bool>("opens");
    QTest::newRow("a list on the plot") << QStringList{"other.txt"} << "plot" << true;
    QTest::newRow("a list on a panel") << QStringList{"other.txt"} << "table" << true;
    QTest::newRow("a web address, then a list") << QStringList{"https://example.org/x.txt", "other.txt"} << "plot" << true;
    QTest::newRow("only a web address") << QStringList{"https://example.org/x.txt"} << "plot" << false;
  }
  void drops() {
    QFETCH(QStringList, urls);
    QFETCH(QString, target);
    QFETCH(bool, opens);
    TExplore view(Block(Line("XCas", "20261014220000", "11.00V", "KTA") + Line("XCas", "20261014230000", "11.50B", "KTA")));
    QCOMPARE(view.Window->Observations().Observations().size(), std::size_t{2});
    // The other list: three observations, one of them in a band the first has not.
    const QString other = view.Folder.filePath(QStringLiteral("other.txt"));
    {
      QFile file(other);
      const QByteArray list = Block(Line("RZCas", "20261020200000", "10.10V", "MHS") +
                                    Line("RZCas", "20261020201000", "10.20R", "MHS") +
                                    Line("RZCas", "20261020202000", "10.30V", "MHS"));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
    }
    QMimeData data;
    QList<QUrl> list;
    for (const QString& url : urls) list << (url.startsWith("https:") ? QUrl(url) : QUrl::fromLocalFile(other));
    data.setUrls(list);

    QWidget* receiver = view.Plot;
    if (target == "table") receiver = view.Window->findChild<QTableWidget*>()->viewport();
    const QPoint at = receiver->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    QCOMPARE(enter.isAccepted(), opens);
    if (opens) {
      QCOMPARE(enter.dropAction(), Qt::CopyAction);  // never a move: the list stays where it is
      QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(receiver, &drop);
      QVERIFY(drop.isAccepted());
    }
    QCoreApplication::processEvents();
    const QString shown = opens ? other : view.Path;
    QTRY_COMPARE(view.Main.Form->Label1->Caption(), QFileInfo(shown).absoluteFilePath());
    const auto& observations = view.Window->Observations();
    QCOMPARE(observations.Observations().size(), opens ? std::size_t{3} : std::size_t{2});
    QCOMPARE(observations.Bands().size(), std::size_t{2});
    QCOMPARE(observations.Observers()[0].Name, opens ? std::u16string(u"MHS") : std::u16string(u"KTA"));
    QVERIFY(view.Window->windowTitle().endsWith(QFileInfo(shown).fileName()));
    QCOMPARE(view.Main.Messages, QStringList());
  }
};

QTEST_MAIN(ExploreDropTest)
#include "ExploreDropTest.moc"
