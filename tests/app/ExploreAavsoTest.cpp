// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's AAVSO Extended export of a night of two observers: one observer's
// observations (the one picked in the Observers panel, or the one chosen when the menu asks),
// under the name and observation type the Star dialog keeps for the star, the magnitudes with
// the list's digits, and a file the published rules of the format accept.
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "ExploreFixture.h"
#include "app/explore/StarDialog.h"
#include "tests/support/AavsoExtendedRules.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

QByteArray TwoObservers() {
  return Block(Line("XCas", "20261014220000", "11.00V", "KTA") + Line("XCas", "20261014230000", "11.50B", "AB") +
               Line("XCas", "20261015000000", "12.000V", "KTA") + Line("XCas", "20261015010000", "12.50B", "AB"));
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Problems(const QByteArray& file) {
  QStringList problems;
  for (const std::string& problem : AavsoExtendedProblems(file.toStdString())) problems << QString::fromStdString(problem);
  return problems.join(QLatin1Char('\n'));
}

// The rows after the parameters and the comment naming the fields.
QByteArrayList Rows(const QByteArray& file) {
  QByteArrayList rows;
  for (const QByteArray& line : file.split('\n'))
    if (!line.isEmpty() && !line.startsWith('#')) rows << line;
  return rows;
}

// Runs `act` on the next modal window once it is up and is a T; gives up after ten seconds.
template <class T>
void WhenModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if ((!window || !window->isVisible()) && clock->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (window && window->isVisible())
      act(window);
    else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  timer->start(20);
}

}  // namespace

class ExploreAavsoTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(QStringLiteral("explore"));
  }
  void cleanup() { QSettings().remove(QStringLiteral("explore")); }

  void theObserverPickedInThePanel() {
    TExplore view(TwoObservers());
    const QString out = view.Folder.filePath(QStringLiteral("out.txt"));
    // All observers: refused, naming them, and nothing written.
    QString refused;
    try {
      view.Window->ExportObservations(out);
    } catch (const std::exception& e) {
      refused = QString::fromUtf8(e.what());
    }
    QVERIFY2(refused.contains(QStringLiteral("by 2 observers: KTA, AB")), qPrintable(refused));
    QVERIFY(!QFile::exists(out));

    const struct {
      int Row;
      const char* Code;
      QByteArrayList Rows;
    } cases[] = {
        {1, "KTA",
         {"X Cas,2461328.416667,11.00,na,V,NO,STD,na,na,na,na,na,na,na,na",
          "X Cas,2461328.500000,12.000,na,V,NO,STD,na,na,na,na,na,na,na,na"}},
        {2, "AB",
         {"X Cas,2461328.458333,11.50,na,B,NO,STD,na,na,na,na,na,na,na,na",
          "X Cas,2461328.541667,12.50,na,B,NO,STD,na,na,na,na,na,na,na,na"}},
    };
    for (const auto& c : cases) {
      view.Window->ObserverList()->Pick(c.Row);
      view.Window->ExportObservations(out);
      const QByteArray file = Contents(out);
      QVERIFY2(file.contains("\n#OBSCODE=" + QByteArray(c.Code) + "\n"), file.constData());
      QVERIFY2(file.contains("\n#OBSTYPE=CCD\n"), file.constData());
      QCOMPARE(Rows(file), c.Rows);
      QCOMPARE(Problems(file), QString());
    }
  }

  void theStarDialogsNameAndObservationType() {
    TExplore view(TwoObservers());
    const QString star = view.Window->StarName();
    QCOMPARE(star, QStringLiteral("XCas"));
    {
      TStarDialog dialog(star);
      QCOMPARE(dialog.ReportNameEdit()->placeholderText(), QStringLiteral("X Cas"));
      dialog.ReportNameEdit()->setText(QStringLiteral("#X Cas"));
      dialog.show();
      dialog.accept();
      QVERIFY(dialog.isVisible());   // a name that would read as a comment is refused
      QVERIFY2(dialog.ErrorText().contains(QStringLiteral("#X Cas")), qPrintable(dialog.ErrorText()));
      dialog.ReportNameEdit()->setText(QStringLiteral("GSC 4012-1234"));
      dialog.ObservationTypeBox()->setCurrentText(QStringLiteral("PEP"));
      dialog.accept();
      QVERIFY(!dialog.isVisible());
    }
    TStarDialog again(star);   // remembered for the star
    QCOMPARE(again.ReportNameEdit()->text(), QStringLiteral("GSC 4012-1234"));
    QCOMPARE(again.ObservationTypeBox()->currentText(), QStringLiteral("PEP"));

    const QString out = view.Folder.filePath(QStringLiteral("out.txt"));
    view.Window->ExportObservations(out, 0);   // KTA, as the menu's choice gives it
    const QByteArray file = Contents(out);
    QVERIFY2(file.contains("\n#OBSCODE=KTA\n#SOFTWARE=kurlo "), file.constData());
    QVERIFY2(file.contains("\n#OBSTYPE=PEP\n"), file.constData());
    QCOMPARE(Rows(file).size(), 2);
    for (const QByteArray& row : Rows(file)) QVERIFY2(row.startsWith("GSC 4012-1234,"), row.constData());
    QCOMPARE(Problems(file), QString());
  }

  // File ▸ Export observations… with all observers shown asks which one.
  void theMenuAsksForTheObserver() {
    TExplore view(TwoObservers());
    const QString out = view.Folder.filePath(QStringLiteral("asked.txt"));
    bool asked = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      WhenModal<QInputDialog>([&](QInputDialog* choice) {
        asked = choice->comboBoxItems() == QStringList({QStringLiteral("KTA"), QStringLiteral("AB")});
        choice->setTextValue(QStringLiteral("AB"));
        choice->accept();
      });
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(out);
      dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
    });
    view.Window->ExportObservationsAction()->trigger();
    QVERIFY(asked);
    QCOMPARE(view.Main.Messages, QStringList());
    const QByteArray file = Contents(out);
    QVERIFY2(file.contains("\n#OBSCODE=AB\n"), file.constData());
    QCOMPARE(Rows(file).size(), 2);
    QCOMPARE(Problems(file), QString());
  }
};

QTEST_MAIN(ExploreAavsoTest)
#include "ExploreAavsoTest.moc"
