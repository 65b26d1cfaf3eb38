// SPDX-License-Identifier: GPL-3.0-or-later
// The column dialog of a plain table: what it opens with (the usual names, or the choice last
// made for the same header), when OK may be pressed, the choice it gives (which the table's
// reader then reads), that the choice is remembered for that header only, and Cancel.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/explore/ColumnDialog.h"
#include "data/ReadObservationFile.h"

using namespace kurlo;

namespace {

using THeader = std::vector<std::string>;

// Header names no other test writes, so that the settings each case remembers are its own.
THeader Unique(THeader header, const char* tag) {
  header.push_back(std::string("note ") + tag);
  return header;
}

QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
  return path;
}

QByteArray Joined(const THeader& header, char delimiter) {
  QByteArray line;
  for (const std::string& name : header) line += (line.isEmpty() ? "" : QByteArray(1, delimiter)) + QByteArray::fromStdString(name);
  return line;
}

// Runs `act` on the column dialog once it is up and modal; rejects whatever is up after ten seconds.
void WhenUp(std::function<void(TColumnDialog*)> act) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    auto* dialog = qobject_cast<TColumnDialog*>(QApplication::activeModalWidget());
    if ((!dialog || !dialog->isVisible()) && clock->elapsed() < 10000) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (dialog && dialog->isVisible())
      act(dialog);
    else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      other->reject();
  });
  timer->start(20);
}

}  // namespace

class ColumnDialogTest : public QObject {
  Q_OBJECT

private slots:
  void init() { QSettings().remove(QStringLiteral("columnChoice")); }
  void cleanup() { QSettings().remove(QStringLiteral("columnChoice")); }

  // Opened on a table, the dialog shows the columns read under their usual names, with the
  // scale the time column gives, and OK only with a time and a magnitude.
  void OpensWithTheUsualColumns_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("ready");
    QTest::newRow("every column") << QByteArray("JD,Mag,Err,Filter,Obs,Star\n2461327.5,11.2,0.01,V,KTA,SS Aur\n")
                                  << "time=JD,mag=Mag,err=Err,band=Filter,observer=Obs,star=Star,time-scale=jd" << true;
    QTest::newRow("hjd, semicolons") << QByteArray("hjd_utc;Magnitude\n2461327.5;11.2\n")
                                     << "time=hjd_utc,mag=Magnitude,time-scale=hjd" << true;
    QTest::newRow("bjd, tabs") << QByteArray("BJD_TDB\tmag\tSigma\n2461327.5\t11.2\t0.01\n")
                               << "time=BJD_TDB,mag=mag,err=Sigma,time-scale=bjd" << true;
    QTest::newRow("no magnitude") << QByteArray("JD,Brightness\n2461327.5,11.2\n") << "time=JD,time-scale=jd" << false;
    QTest::newRow("no usual name") << QByteArray("When,Brightness\n2026-10-14T10:32:04,11.2\n")
                                   << "time-scale=jd" << false;
  }
  void OpensWithTheUsualColumns() {
    QFETCH(QByteArray, table);
    QFETCH(QString, choice);
    QFETCH(bool, ready);
    QTemporaryDir folder;
    const QString path = Write(folder, QStringLiteral("table.csv"), table);
    const QByteArray headerLine = table.left(table.indexOf('\n'));
    THeader header;
    const char delimiter = headerLine.contains('\t') ? '\t' : headerLine.contains(',') ? ',' : ';';
    for (const QByteArray& name : headerLine.split(delimiter)) header.push_back(name.toStdString());
    const std::unique_ptr<TColumnDialog> dialog = MakeColumnDialog(nullptr, path, header);
    QCOMPARE(QString::fromStdString(ColumnChoiceText(dialog->Choice())), choice);
    QCOMPARE(dialog->OkButton()->isEnabled(), ready);
    QCOMPARE(dialog->Preview()->rowCount(), 1);
    QCOMPARE(dialog->Preview()->columnCount(), static_cast<int>(header.size()));
  }

  // Columns chosen by hand: the scale follows the time column (an ISO first value), OK comes
  // with the magnitude, a typed band is every row's band, and the table's reader reads the
  // choice as the dialog meant it.
  void ChoiceByHandIsReadAsMeant() {
    QTemporaryDir folder;
    const THeader header{"When", "Brightness", "Sigma", "Who"};
    const QString path = Write(folder, QStringLiteral("night.csv"),
                               "When,Brightness,Sigma,Who\n2026-10-14T10:32:04,11.19,0.012,KTA\n"
                               "2026-10-14T10:34:45,11.62,0.02,KTA\n");
    const std::unique_ptr<TColumnDialog> dialog = MakeColumnDialog(nullptr, path, header);
    QCOMPARE(dialog->Preview()->rowCount(), 2);
    QCOMPARE(dialog->Preview()->item(1, 0)->text(), QStringLiteral("2026-10-14T10:34:45"));
    QVERIFY(!dialog->OkButton()->isEnabled());
    dialog->TimeBox()->setCurrentText(QStringLiteral("When"));
    QCOMPARE(dialog->ScaleBox()->currentData().toInt(), static_cast<int>(TChoiceTimeScale::Iso));
    QVERIFY(!dialog->OkButton()->isEnabled());
    dialog->MagnitudeBox()->setCurrentText(QStringLiteral("Brightness"));
    QVERIFY(dialog->OkButton()->isEnabled());
    QCOMPARE(dialog->ErrorBox()->currentText(), QStringLiteral("Sigma"));   // a usual name
    dialog->ObserverBox()->setCurrentText(QStringLiteral("Who"));
    dialog->BandBox()->setEditText(QStringLiteral(" Vis. "));
    const TColumnChoice choice = dialog->Choice();
    QCOMPARE(QString::fromStdString(ColumnChoiceText(choice)),
             QStringLiteral("time=When,mag=Brightness,err=Sigma,band=Vis.,observer=Who,time-scale=iso"));
    QVERIFY(dialog->CommandLineText().contains(
        QStringLiteral("--columns time=When,mag=Brightness,err=Sigma,band=Vis.,observer=Who,time-scale=iso")));
    // 2026-10-14 0 h UTC is JD 2461327.5; 10:32:04 is 37924 s of 86400.
    const TFormatRead read = ReadObservationFile(path.toStdString(), &choice);
    QCOMPARE(read.Records.size(), std::size_t{2});
    QVERIFY(std::abs(read.Records[0].Time - (2461327.5 + 37924.0 / 86400)) < 1e-8);
    QCOMPARE(read.Records[0].Band, std::string("Vis."));
    QCOMPARE(read.Records[0].Observer, std::string("KTA"));
    QCOMPARE(read.Records[1].Error, 0.02);
    // Back to no magnitude: OK goes again.
    dialog->MagnitudeBox()->setCurrentIndex(-1);
    QVERIFY(!dialog->OkButton()->isEnabled());
  }

  // OK remembers the choice for that header: the next dialog on it opens with the choice, not
  // with the usual names; a header that differs in one name does not.
  void RemembersTheChoiceForItsHeader() {
    QTemporaryDir folder;
    const THeader header = Unique({"JD", "Mag", "V-C", "Filter"}, "remembered");
    const QString path = Write(folder, QStringLiteral("a.csv"), Joined(header, ',') + "\n2461327.5,11.2,0.3,V,x\n");
    {
      const std::unique_ptr<TColumnDialog> dialog = MakeColumnDialog(nullptr, path, header);
      QCOMPARE(QString::fromStdString(ColumnChoiceText(dialog->Choice())),
               QStringLiteral("time=JD,mag=Mag,band=Filter,time-scale=jd"));
      dialog->MagnitudeBox()->setCurrentText(QStringLiteral("V-C"));
      dialog->ScaleBox()->setCurrentIndex(dialog->ScaleBox()->findData(static_cast<int>(TChoiceTimeScale::Hjd)));
      dialog->BandBox()->setEditText(QStringLiteral("Vis."));
      dialog->accept();
      QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }
    const QString made = QStringLiteral("time=JD,mag=V-C,band=Vis.,time-scale=hjd");
    for (int again = 0; again < 2; ++again) {
      const std::unique_ptr<TColumnDialog> dialog = MakeColumnDialog(nullptr, path, header);
      QCOMPARE(QString::fromStdString(ColumnChoiceText(dialog->Choice())), made);
    }
    THeader other = header;
    other.back() += "!";
    const std::unique_ptr<TColumnDialog> dialog = MakeColumnDialog(nullptr, path, other);
    QCOMPARE(QString::fromStdString(ColumnChoiceText(dialog->Choice())),
             QStringLiteral("time=JD,mag=Mag,band=Filter,time-scale=jd"));
  }

  // AskColumns gives the choice made on OK, nothing on Cancel (and Cancel remembers nothing).
  void AskGivesTheChoiceOrNothing() {
    QTemporaryDir folder;
    const THeader header = Unique({"JD", "Mag"}, "ask");
    const QString path = Write(folder, QStringLiteral("b.csv"), Joined(header, ',') + "\n2461327.5,11.2,x\n");
    WhenUp([](TColumnDialog* dialog) {
      dialog->TimeBox()->setCurrentText(QStringLiteral("Mag"));
      dialog->MagnitudeBox()->setCurrentText(QStringLiteral("JD"));
      dialog->reject();
    });
    QVERIFY(!AskColumns(nullptr, path, header));
    WhenUp([](TColumnDialog* dialog) { QTest::mouseClick(dialog->OkButton(), Qt::LeftButton); });
    const std::optional<TColumnChoice> asked = AskColumns(nullptr, path, header);
    QVERIFY(asked);
    QCOMPARE(QString::fromStdString(ColumnChoiceText(*asked)), QStringLiteral("time=JD,mag=Mag,time-scale=jd"));
  }

  // A file that cannot be read any more shows no rows; the choice is made all the same.
  void UnreadableFileShowsNoRows() {
    const std::unique_ptr<TColumnDialog> dialog =
        MakeColumnDialog(nullptr, QStringLiteral("/nonexistent/table.csv"), THeader{"JD", "Mag"});
    QCOMPARE(dialog->Preview()->rowCount(), 0);
    QVERIFY(dialog->OkButton()->isEnabled());
  }
};

QTEST_MAIN(ColumnDialogTest)
#include "ColumnDialogTest.moc"
