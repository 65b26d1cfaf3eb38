// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the program adds to the window speak the user's language, and the window's own
// captions and messages do not change with it. CTest runs this test under LANG=ja_JP.UTF-8, C
// and en_US.UTF-8 (KURLO_LANGUAGE says which of "ja" and "en" is expected); the check that
// every added text has its translation runs in each too.
#include <functional>
#include <new>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>
#include <QXmlStreamReader>

#include "ExploreFixture.h"
#include "WindowFixture.h"
#include "analysis/KweeVanWoerden.h"
#include "analysis/MinimumTable.h"
#include "analysis/SkyCoordinates.h"
#include "analysis/TimeText.h"
#include "app/cli/CommandLine.h"
#include "app/shared/MarkerDetails.h"
#include "app/PictureCommands.h"
#include "app/explore/MinimumPanel.h"
#include "app/explore/StarDialog.h"
#include "data/FollowedFile.h"
#include "data/LoadLines.h"
#include "platform/gui/CommandGuard.h"
#include "platform/gui/PngFile.h"
#include "platform/gui/ProgressRunner.h"
#include "platform/gui/Translations.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MemoryBudget.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

bool Japanese() { return qEnvironmentVariable("KURLO_LANGUAGE") == QLatin1String("ja"); }

// The expected text in the expected language.
QString Expected(const char* english, const char* japanese) {
  return Japanese() ? QString::fromUtf8(japanese) : QString::fromUtf8(english);
}

// The message of what `step` throws, as an added window or command shows it.
QString Failure(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    return TApplication::ExceptionMessage(std::current_exception());
  }
  return QStringLiteral("(nothing thrown)");
}

// Takes no lines: a followed list that is not there hands on none.
struct TNoLines : TFollowSink {
  void StartOver() override {}
  void Append(std::span<const std::u16string_view>) override {}
};

TCommandLine Parse(std::vector<const char*> argv) { return ParseCommandLine(static_cast<int>(argv.size()), argv.data()); }

// What the user sees of the window that the language must not touch.
QStringList OwnTexts(TWindow& w) {
  return {w.Form->windowTitle(),       w.Form->Label1->Caption(),    w.Form->Label2->Caption(),
          w.Form->Label3->Caption(),   w.Form->Button1->text(),      w.Form->Button2->text(),
          w.Form->Button3->text(),     w.Form->Memo1->toPlainText(), w.Form->Memo2->toPlainText()};
}

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("KURLO_LANGUAGE"), "run through CTest, which sets the language");
    Language_ = InstallTranslations(*QCoreApplication::instance());
  }

  void chosenLanguage() { QCOMPARE(Language_.left(2), Japanese() ? QStringLiteral("ja") : QString()); }

  // The added texts, each as the user meets it.
  void addedTexts() {
    TWindow w;
    QCOMPARE(w.Form->PictureCommands()->SaveAction()->text(), Expected("Save picture as…", "名前を付けて画像を保存…"));
    QCOMPARE(w.Form->PictureCommands()->CopyAction()->text(), Expected("Copy picture", "画像をコピー"));
    QCOMPARE(MarkerDetails(u"V1234Cyg 20261014103204 11.19V KTA", TObservation{10.5, 11.19, clGreen, 3}),
             Expected("Line 4\nTime 10:32:04\nMagnitude 11.19V (green)\nStar V1234Cyg\nObserver KTA",
                      "行 4\n時刻 10:32:04\n等級 11.19V (緑)\n星 V1234Cyg\n観測者 KTA"));
    QVERIFY(QString::fromStdString(UsageText())
                .startsWith(Expected("Usage: kurlo [FILE]\n", "使い方: kurlo [FILE]\n")));
    QCOMPARE(QString::fromStdString(Parse({"kurlo", "a.txt", "b.txt"}).Error),
             Expected("Only one observation list can be opened, not 2.",
                      "開ける観測リストは一つだけです (2 個指定されました)。"));
    try {
      SavePng(QImage(4, 4, QImage::Format_RGB32), QStringLiteral("/no-such-folder/plot.png"));
      QFAIL("saved into a folder that does not exist");
    } catch (const EInOutError& error) {
      const QString message = QString::fromStdString(error.Message());
      QVERIFY2(message.startsWith(Expected("Cannot save the picture to \"/no-such-folder/plot.png\": ",
                                           "画像を「/no-such-folder/plot.png」に保存できません: ")),
               qPrintable(message));
    }
  }

  // A list dropped on the window loads as File loads it, and fails with File's own message.
  void droppedListKeepsFilesMessage() {
    TWindow w;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Example("bad-line.txt"))});
    QWidget* plot = w.Form->Image1;
    const QPoint at = plot->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &drop);
    QTRY_COMPARE(w.Messages, QStringList{QStringLiteral("Line 8: '<13.5' is not a valid number")});
  }

  // The core layers' messages, each provoked where it arises, in the user's language where an
  // added window or command shows them: English, as they always read, under C and en_US.
  void coreMessages_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    const QString folder = QStringLiteral(KURLO_EXAMPLES);
    QTest::newRow("a list that is not there")
        << Failure([] { TLineStore store; LoadLines(store, "/no/such/night.txt"); })
        << "File not found: \"/no/such/night.txt\"" << u"ファイルが見つかりません:「/no/such/night.txt」"_qs;
    QTest::newRow("a folder for a list")
        << Failure([&] { TLineStore store; LoadLines(store, folder.toStdString()); })
        << "Cannot open \"" + folder + "\": it is a directory, not a file"
        << u"「"_qs + folder + u"」を開けません: ファイルではなくフォルダーです"_qs;
    TNoLines sink;
    QTest::newRow("a followed list that is gone")
        << Translated(TFollowedFile("/no/such/tonight.txt").Read(sink).Message)
        << "File not found: \"/no/such/tonight.txt\"" << u"ファイルが見つかりません:「/no/such/tonight.txt」"_qs;
    QTest::newRow("too few points for a minimum")
        << Failure([] { KweeVanWoerden(std::vector<TLightPoint>{{1, 10.5}, {2, 10.9}, {3, 10.4}}); })
        << "Kwee-van Woerden needs at least 7 points at distinct times; the range has 3"
        << u"Kwee-van Woerden 法には異なる時刻の点が 7 点以上必要です。範囲内の点は 3 点です"_qs;
    QTest::newRow("right ascension beyond 24 h")
        << Failure([] { ParseRightAscension("25:00"); })
        << "Right ascension \"25:00\": the hours must be at most 23" << u"赤経「25:00」: 時は 23 以下でなければなりません"_qs;
    QTest::newRow("an offset without its sign, the reason within the sentence")
        << Failure([] { ParseUtcOffset("9"); })
        << "'9' is not a UTC offset: it does not start with + or -; give a sign and hours, with minutes if needed, "
           "such as +09:00, -05:30 or +9"
        << u"「9」は UTC からの時差として読めません: + か - で始まっていません。符号と時間 (必要なら分も) を "
           u"+09:00、-05:30、+9 のように書いてください"_qs;
    QTest::newRow("out of memory")
        << TApplication::ExceptionMessage(std::make_exception_ptr(std::bad_alloc()))
        << "Out of memory: the command needs more memory than is available."
        << u"メモリーが足りません: このコマンドには、使えるメモリーより多くのメモリーが必要です。"_qs;
    QTest::newRow("bytes, and a % in an argument that is no place")
        << Translated(Translatable("TextFile", "Cannot open \"%1\": %2").Arg("100%1.txt").Arg(BytesText(512)))
        << "Cannot open \"100%1.txt\": 512 bytes" << u"「100%1.txt」を開けません: 512 バイト"_qs;
  }
  void coreMessages() {
    QFETCH(QString, shown);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QCOMPARE(shown, Japanese() ? japanese : english);
  }

  // The memory refusal, in the user's language where a command other than File meets it, and in
  // File's words in File's message box.
  void memoryRefusal() {
    SetAvailableMemoryProbe([] { return std::uint64_t{0}; });
    const QString path = Example("night.txt");
    const QString refused = Failure([&] { TLineStore store; LoadLines(store, path.toStdString()); });
    TWindow w;
    w.File(path);
    SetAvailableMemoryProbe({});
    QCOMPARE(w.Messages.size(), 1);
    const QString english = QLatin1Char('"') + path + QStringLiteral("\" is 3.0 kB; loading it needs about 4.2 MB of memory, "
                                                                     "more than the 0 bytes this system can spare (0 bytes "
                                                                     "available, less 268 MB kept free).");
    QCOMPARE(w.Messages[0], english);
    QCOMPARE(refused, Japanese() ? u"3.0 kB ある「"_qs + path +
                                       u"」の読み込みには約 4.2 MB のメモリーが必要ですが、このシステムで使えるのは 0 バイト"
                                       u" までです (空きは 0 バイト で、そのうち 268 MB は残しておきます)。"_qs
                                 : english);
  }

  // The Explore view's own panels: the reasons of the lines not shown, and a range too short for
  // a time of minimum (its notes in the table and on the clipboard); the Star dialog's refusal.
  void exploreTexts() {
    TExplore view(Block(Line("V1", "20261014103204", "11.19V", "KTA") + Line("V1", "20261014103445", "11.62V", "KTA") +
                        Line("V1", "20261014103626", "10.95V", "KTA") + Line("V1", "20261314103807", "10.73V", "KTA") +
                        Line("V1", "20261014103948", "9.8B", "KTA") + Line("V1", "20261014104129", "<13.5V", "KTA") +
                        "V1 20261014104310\n"));
    const TNotShownPanel* notShown = view.Window->NotShownTable();
    QCOMPARE(Rows(notShown), 4);
    const QStringList reasons{PanelText(notShown, 0, 1), PanelText(notShown, 1, 1), PanelText(notShown, 2, 1),
                              PanelText(notShown, 3, 1)};
    const QStringList japanese{u"実在しない日時です: '20261314103807' の 13 月"_qs, u"'9.8B' にフィルターの文字がありません"_qs,
                               u"「<13.5」は正しい数ではありません"_qs,
                               u"欄が 4 つ必要ですが、2 個しかありません (リストの添字 2 は範囲外)"_qs};
    const QStringList english{"not a real date: month 13 in '20261314103807'", "no filter letter in '9.8B'",
                              "'<13.5' is not a valid number", "expected 4 fields, found 2 (list index 2 out of bounds)"};
    QCOMPARE(reasons, Japanese() ? japanese : english);

    TMinimumPanel* minimum = view.Window->MinimumPanel();
    minimum->Measure(view.Plot->xAxis->range().lower, view.Plot->xAxis->range().upper);
    QCOMPARE(minimum->Table()->rowCount(), 2);
    const QString kvw = Expected("Kwee-van Woerden needs at least 7 points at distinct times; the range has 3",
                                 "Kwee-van Woerden 法には異なる時刻の点が 7 点以上必要です。範囲内の点は 3 点です");
    QCOMPARE(minimum->Table()->item(0, mcNote)->text(), kvw);
    QCOMPARE(minimum->Table()->item(1, mcNote)->text(),
             Expected("The model fit needs at least 7 points at distinct times; the range has 3",
                      "モデルの当てはめには異なる時刻の点が 7 点以上必要です。範囲内の点は 3 点です"));
    QVERIFY2(minimum->TableText().contains(kvw), qPrintable(minimum->TableText()));

    TMinimumRequest request;
    TStarSettings star;
    star.Ra = QStringLiteral("20:09:07.8");
    star.Dec = QStringLiteral("+95");
    QCOMPARE(ReadStar(star, request),
             Expected("Declination \"+95\": must be at most 90 degrees", "赤緯「+95」: 90 度以下でなければなりません"));
  }

  // The progress dialog of a File that takes its time: the step, the figures and Cancel.
  void progressDialog() {
    TWindow w;
    TCommandGuard::TProgressSettings& settings = w.Commands.ProgressSettings();
    settings.ShowAfter = settings.Slice = std::chrono::milliseconds(0);
    QString label;
    QString cancel;
    settings.StepObserver = [&](std::uint64_t, std::uint64_t) {
      if (!label.isEmpty()) return;
      auto* dialog = w.Form->findChild<QProgressDialog*>();
      if (!dialog) return;
      label = dialog->labelText();
      if (auto* button = dialog->findChild<QPushButton*>()) cancel = button->text();
    };
    w.File(Example("many.txt"));
    QVERIFY2(label.startsWith(Expected("Reading many.txt\n", "many.txt を読み込み中\n")), qPrintable(label));
    QVERIFY2(label.contains(Expected(" of ", " 中 ")), qPrintable(label));
    QCOMPARE(cancel, Expected("Cancel", "キャンセル"));
  }

  // The window's captions, its heading and its messages are the same in every language: the
  // same as with no translation installed at all.
  void ownTextsUnchanged() {
    const QStringList initial{"Dezaro", u"ファイル"_qs, "mag", "mag", "File", "Data", "Exit", "Memo1", "Memo2"};
    auto run = [](const QString& file) {
      TWindow w;
      const QStringList before = OwnTexts(w);
      w.File(file);
      QStringList after = OwnTexts(w);
      after.removeAt(1);  // the path, which the file decides
      return std::tuple{before, after, w.Messages};
    };
    for (const QString& file : {Example("bad-line.txt"), Example("no-such-list.txt"), Example("night.txt"),
                                QStringLiteral(KURLO_EXAMPLES)}) {
      const auto translated = run(file);
      QCOMPARE(std::get<0>(translated), initial);
      const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
      for (QTranslator* translator : translators) QCoreApplication::removeTranslator(translator);
      const auto untranslated = run(file);
      for (QTranslator* translator : translators) QCoreApplication::installTranslator(translator);
      QCOMPARE(std::get<1>(translated), std::get<1>(untranslated));
      QCOMPARE(std::get<2>(translated), std::get<2>(untranslated));
    }
  }

  // The program itself, as a script meets it: --help, which prints before any window, a wrong
  // command line, a picture the render refuses to write, and the render's one list missing,
  // which File's own message tells in every locale.
  void programTexts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("english");   // the start of what it prints (stdout, else stderr)
    QTest::addColumn<QString>("japanese");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: kurlo [FILE]\n" << u"使い方: kurlo [FILE]\n"_qs;
    QTest::newRow("two lists") << QStringList{"a.txt", "b.txt"} << 2
                               << "kurlo: Only one observation list can be opened, not 2.\n\nUsage:"
                               << u"kurlo: 開ける観測リストは一つだけです (2 個指定されました)。\n\n使い方:"_qs;
    QTest::newRow("a device as the picture")
        << QStringList{"--render", "/dev/null", Example("night.txt")} << 1
        << "kurlo: Cannot save the picture to \"/dev/null\": it is a device, not a file; nothing was written.\n"
        << u"kurlo: 画像を「/dev/null」に保存できません: ファイルではなくデバイスです。何も書き出していません。\n"_qs;
    QTest::newRow("the render's list missing")
        << QStringList{"--render", "/no-such-folder/plot.png", "/no-such-folder/night.txt"} << 1
        << "kurlo: File not found: \"/no-such-folder/night.txt\"" << "kurlo: File not found: \"/no-such-folder/night.txt\"";
  }
  void programTexts() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QProcess kurlo;
    kurlo.start(QStringLiteral(KURLO_PROGRAM), arguments);
    QVERIFY(kurlo.waitForFinished(30000));
    QCOMPARE(kurlo.exitCode(), exitCode);
    const QString out = QString::fromUtf8(exitCode == 0 ? kurlo.readAllStandardOutput() : kurlo.readAllStandardError());
    QVERIFY2(out.startsWith(Japanese() ? japanese : english), qPrintable(out));
  }

  // lupdate over today's sources finds a translation for every text: a text added or changed
  // since the .ts was last brought up to date is named here, with where it is.
  void nothingUntranslated() {
    QTemporaryDir scratch;
    const QString ts = scratch.filePath(QStringLiteral("kurlo_ja.ts"));
    QVERIFY(QFile::copy(QStringLiteral(KURLO_SOURCE_DIR "/translations/kurlo_ja.ts"), ts));
    QProcess lupdate;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(KURLO_LUPDATE));
    environment.insert(QStringLiteral("LOCATIONS"), QStringLiteral("absolute"));
    lupdate.setProcessEnvironment(environment);
    lupdate.start(QStringLiteral("bash"), {QStringLiteral(KURLO_SOURCE_DIR "/scripts/update-translations"), ts});
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList untranslated;
    QString context, source, where;
    int messages = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const auto name = xml.name();
      if (name == QLatin1String("name")) {
        context = xml.readElementText();
      } else if (name == QLatin1String("message")) {
        ++messages;
        where.clear();
      } else if (name == QLatin1String("location")) {
        where = xml.attributes().value("filename").toString() + QLatin1Char(':') +
                xml.attributes().value("line").toString();
      } else if (name == QLatin1String("source")) {
        source = xml.readElementText();
      } else if (name == QLatin1String("translation")) {
        const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
        if (xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty() || unfinished)
          untranslated << QStringLiteral("%1 (%2): \"%3\"").arg(where, context, source);
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 20);
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("not translated (run scripts/update-translations and translate them):\n") +
                        untranslated.join(QLatin1Char('\n'))));
  }

  // The observer's terms have one Japanese form each: every text whose English names the term
  // (an option name such as --follow, or a word kept untranslated, aside) carries that form, and no text, nor the Japanese
  // manual page, carries a form an observer would read as something else.
  void glossaryOneWay() {
    struct TTerm {
      const char* English;                 // a word that starts with this names the term
      const char* Japanese;
      std::vector<const char*> Forbidden;  // other renderings met before
    };
    const std::vector<TTerm> glossary = {
        {"explore", "詳細表示", {"探索", "Explore ビュー"}},
        {"ephemer", "変光要素", {"予報式"}},
        {"follow", "監視", {"追従", "追いかけ"}},
        {"minim", "極小", {"最小時刻"}},  // 最小二乗法 is least squares
        {"magnitude", "等級", {"マグニチュード"}},
        {"observer", "観測者", {"観察者"}},
        {"band", "バンド", {"帯域"}},
    };
    QFile file(QStringLiteral(KURLO_SOURCE_DIR "/translations/kurlo_ja.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList faults;
    QString source;
    const QRegularExpression optionName(QStringLiteral("--[a-z-]+"));
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("source")) {
        source = xml.readElementText();
      } else if (xml.name() == QLatin1String("translation")) {
        const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        const QString words = QString(source).remove(optionName);
        for (const TTerm& term : glossary) {
          const QRegularExpression named(QStringLiteral("\\b") + QLatin1String(term.English),
                                         QRegularExpression::CaseInsensitiveOption);
          // A word the translation keeps as it stands (a column key, a header name) is no term.
          if (words.contains(named) && !translation.contains(named) &&
              !translation.contains(QString::fromUtf8(term.Japanese)))
            faults << QStringLiteral("\"%1\" is not %2 in \"%3\"").arg(source, QString::fromUtf8(term.Japanese), translation);
          for (const char* other : term.Forbidden)
            if (translation.contains(QString::fromUtf8(other)))
              faults << QStringLiteral("\"%1\" in \"%2\"").arg(QString::fromUtf8(other), translation);
        }
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QFile page(QStringLiteral(KURLO_SOURCE_DIR "/share/kurlo.ja.1.in"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    for (const TTerm& term : glossary)
      for (const char* other : term.Forbidden)
        if (manual.contains(QString::fromUtf8(other)))
          faults << QStringLiteral("\"%1\" in the manual page").arg(QString::fromUtf8(other));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

private:
  QString Language_;
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
