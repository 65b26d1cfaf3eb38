// SPDX-License-Identifier: GPL-3.0-or-later
// The File command on the example lists: the picture, the range labels, the path label, the
// heading, the empty listing; Cancel; the path the dialog offers; the user's decimal separator.
#include <clocale>
#include <set>

#include <fstream>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "WindowFixture.h"
#include "platform/gui/NativePath.h"
#include "tests/support/LocaleGuard.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

const QString Heading = QStringLiteral(u"変光星名\u3000日時\u3000等級\u3000フィルター\u3000観測者");

std::set<TColor> Colours(const std::vector<TColor>& pixels) { return {pixels.begin(), pixels.end()}; }

}  // namespace

class FileCommandTest : public QObject {
  Q_OBJECT

private slots:
  void examples_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QList<TColor>>("markerColours");
    QTest::newRow("night") << Example("night.txt") << 80 << "10.6" << "13.1"
                           << QList<TColor>{clGreen, clBlue, clRed, clMaroon};
    QTest::newRow("many") << Example("many.txt") << 6004 << "11.3" << "13.1"
                          << QList<TColor>{clGreen, clBlue, clRed, clMaroon};
    QTest::newRow("japanese title, Shift_JIS, CR LF")
        << Example("japanese-title.txt") << 28 << "6.1" << "7.8" << QList<TColor>{clGreen};
  }
  void examples() {
    QFETCH(QString, file);
    QFETCH(int, lastIndex);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(QList<TColor>, markerColours);
    TWindow w;
    w.File(file);
    QCOMPARE(w.Messages, QStringList());
    QCOMPARE(w.Form->Label1->Caption(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(w.Form->Label1->size(), w.Form->Label1->sizeHint());  // grew to the right
    QCOMPARE(w.Form->Memo1->toPlainText(), Heading);
    QCOMPARE(w.Form->Memo2->toPlainText(), QString());
    QCOMPARE(w.Form->Label2->Caption(), top);
    QCOMPARE(w.Form->Label3->Caption(), bottom);
    QCOMPARE(w.Store.LastIndex, lastIndex);

    const TRasterCanvas* bitmap = w.Form->Image1->Bitmap();
    QVERIFY(bitmap);
    QCOMPARE(bitmap->Width(), w.Form->Image1->width());
    QCOMPARE(bitmap->Height(), w.Form->Image1->height());
    const TRasterCanvas expected = ExpectedPicture(file, bitmap->Width(), bitmap->Height());
    QVERIFY(bitmap->Pixels() == expected.Pixels());
    const std::set<TColor> colours = Colours(bitmap->Pixels());
    for (TColor colour : markerColours) QVERIFY2(colours.count(colour), qPrintable(QString::number(colour, 16)));
    // The control shows exactly the bitmap.
    QVERIFY(ShownPixels(w.Form->Image1) == bitmap->Pixels());
  }

  // A list whose name holds a byte that is not UTF-8 (named so on the command line, or dropped)
  // loads by its own bytes, as the same list under a plain name does.
  void nameWithForeignBytes() {
    QTemporaryDir folder;
    const QByteArray bytes = QFile::encodeName(folder.path()) + "/night-\xff.txt";
    QFile original(Example("night.txt"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    std::ofstream(bytes.toStdString(), std::ios::binary) << original.readAll().toStdString();
    TWindow plain;
    plain.File(Example("night.txt"));
    TWindow w;
    w.Form->OpenFile(PathFromNative(bytes));
    QCOMPARE(w.Messages, QStringList());
    QCOMPARE(w.Store.LastIndex, plain.Store.LastIndex);
    QVERIFY(w.Pixels() == plain.Pixels());
  }

  void sameFileTwiceDrawsTheSamePicture() {
    TWindow w;
    w.File(Example("night.txt"));
    const std::vector<TColor> first = w.Pixels();
    w.File(Example("many.txt"));
    w.File(Example("night.txt"));
    QVERIFY(!first.empty());
    QVERIFY(w.Pixels() == first);
    QVERIFY(ShownPixels(w.Form->Image1) == first);
  }

  void cancelClearsOnlyThePlot() {
    TWindow w;
    w.File(Example("night.txt"));
    w.Data();
    const QString listing = w.Form->Memo2->toPlainText();
    w.File(std::nullopt);
    QCOMPARE(w.Messages, QStringList());
    QVERIFY(w.Form->Image1->PictureEmpty());
    QVERIFY(Colours(ShownPixels(w.Form->Image1)).count(clWhite) == 0);  // the window background
    QCOMPARE(w.Form->Label1->Caption(), QFileInfo(Example("night.txt")).absoluteFilePath());
    QCOMPARE(w.Form->Label2->Caption(), QStringLiteral("10.6"));
    QCOMPARE(w.Form->Label3->Caption(), QStringLiteral("13.1"));
    QCOMPARE(w.Form->Memo1->toPlainText(), Heading);
    QCOMPARE(w.Form->Memo2->toPlainText(), listing);
    QCOMPARE(w.Store.LastIndex, 80);
    w.Data();
    QCOMPARE(w.Form->Memo2->toPlainText(), listing);  // still the previous file
  }

  void dialogOffersTheLastPath() {
    TWindow w;
    const QString night = QFileInfo(Example("night.txt")).absoluteFilePath();
    const QString many = QFileInfo(Example("many.txt")).absoluteFilePath();
    w.File(night);
    w.File(std::nullopt);
    w.File(many);
    w.File(QStringLiteral("/no/such/folder/list.txt"));  // returned, then fails to open
    w.File(std::nullopt);
    QCOMPARE(w.Offered, QStringList({QString(), night, night, many, "/no/such/folder/list.txt"}));
    QCOMPARE(w.Form->OpenDialog1->FileName(), QStringLiteral("/no/such/folder/list.txt"));
  }

  void relativeChoiceBecomesAFullPath() {
    TWindow w;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(KURLO_EXAMPLES));
    w.File(QStringLiteral("night.txt"));
    QDir::setCurrent(saved);
    QCOMPARE(w.Messages, QStringList());
    QCOMPARE(w.Form->OpenDialog1->FileName(), QFileInfo(Example("night.txt")).absoluteFilePath());
    QCOMPARE(w.Form->Label1->Caption(), QFileInfo(Example("night.txt")).absoluteFilePath());
  }

  // The range labels use the user's decimal separator, a comma or a two-byte character; the
  // file's numbers never do.
  void userDecimalSeparator_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("comma") << QByteArray("de_DE.UTF-8") << QStringLiteral("10,6") << QStringLiteral("13,1");
    QTest::newRow("U+066B") << QByteArray("ps_AF.UTF-8") << QStringLiteral(u"10\u066B6") << QStringLiteral(u"13\u066B1");
  }
  void userDecimalSeparator() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    TLocaleGuard numeric(LC_NUMERIC, locale.constData());
    QVERIFY2(numeric.Active(), "the locale is missing (scripts/deps generates it)");
    TWindow w;
    w.File(Example("night.txt"));
    QCOMPARE(w.Messages, QStringList());
    QCOMPARE(w.Form->Label2->Caption(), top);
    QCOMPARE(w.Form->Label3->Caption(), bottom);
    QVERIFY(w.Pixels() == ExpectedPicture(Example("night.txt"), w.Form->Image1->width(), w.Form->Image1->height()).Pixels());
  }
};

QTEST_MAIN(FileCommandTest)
#include "FileCommandTest.moc"
