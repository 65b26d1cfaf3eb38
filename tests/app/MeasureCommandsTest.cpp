// SPDX-License-Identifier: GPL-3.0-or-later
// kurlo --minimum and kurlo --export-observations as a script runs them: the built program as a
// child process with no display, its output, its exit codes, and the files it leaves.
#include <cmath>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>

#include "app/cli/CommandLine.h"
#include "tests/support/AavsoExtendedRules.h"
#include "tests/support/RunKurlo.h"

using namespace kurlo::test;

namespace {

const QString Eclipse = QStringLiteral(KURLO_EXAMPLES "/eclipse.txt");
const QByteArray MinimumHeader = "band,method,jd_utc,hjd_utc,bjd_tdb,sigma_d,n,from_jd_utc,to_jd_utc,e,o_c_d\n";

using TRun = TKurloRun;

// In a German locale: a decimal comma must not leak in.
TRun Kurlo(const QStringList& arguments) { return RunKurlo(arguments, Headless({}, QStringLiteral("de_DE.UTF-8"))); }

QList<QByteArrayList> CsvRows(const QByteArray& text) {
  QList<QByteArrayList> rows;
  for (const QByteArray& line : text.split('\n'))
    if (!line.isEmpty()) rows.append(line.split(','));
  return rows;
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class MeasureCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void minimumOfEachBandByBothMethods() {
    const QByteArray list = Bytes(Eclipse);
    const TRun run = Kurlo({"--minimum", Eclipse});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    QVERIFY(run.Out.startsWith(MinimumHeader));
    const QList<QByteArrayList> rows = CsvRows(run.Out);
    QCOMPARE(rows.size(), 5);
    const QList<QByteArrayList> expected{{"V", "kvw"}, {"V", "model"}, {"B", "kvw"}, {"B", "model"}};
    for (int i = 1; i < 5; ++i) {
      QCOMPARE(rows[i].size(), 11);
      QCOMPARE((QByteArrayList{rows[i][0], rows[i][1]}), expected[i - 1]);
      // The example's minimum lies at JD(UTC) 2461328.38400; each σ is about 0.0001 d.
      QVERIFY2(qAbs(rows[i][2].toDouble() - 2461328.384) < 4e-4, rows[i][2].constData());
      QCOMPARE(rows[i][2].size(), 14);   // 6 decimals
      QCOMPARE(rows[i][3], QByteArray());
      QCOMPARE(rows[i][4], QByteArray());
      QCOMPARE(rows[i][6], QByteArray("130"));
    }
    QCOMPARE(Bytes(Eclipse), list);   // the list is only read
  }

  void minimumWithTheStarsPositionBandsAndOffset() {
    const TRun placed = Kurlo({"--minimum", "--ra", "20:09:07.8", "--dec", "+37:09:07", "--bands", "V", Eclipse});
    QCOMPARE(placed.ExitCode, 0);
    const QList<QByteArrayList> rows = CsvRows(placed.Out);
    QCOMPARE(rows.size(), 3);
    for (int i = 1; i < 3; ++i) {
      QCOMPARE(rows[i][0], QByteArray("V"));
      const double jd = rows[i][2].toDouble(), hjd = rows[i][3].toDouble(), bjd = rows[i][4].toDouble();
      QVERIFY(hjd - jd > 1 / 1440.0 && hjd - jd < 8.4 / 1440);
      QVERIFY(qAbs((bjd - hjd) * 86400 - 69.2) < 5);
    }
    // The same list taken as kept in JST: every UT is 9 hours earlier.
    const TRun jst = Kurlo({"--minimum", "--utc-offset", "+09:00", "--bands", "V", "--ra", "302.2825", "--dec", "37.1519",
                            Eclipse});
    QCOMPARE(jst.ExitCode, 0);
    const QList<QByteArrayList> shifted = CsvRows(jst.Out);
    QCOMPARE(shifted.size(), 3);
    QVERIFY(qAbs(shifted[1][2].toDouble() - (rows[1][2].toDouble() - 0.375)) < 2e-6);
  }

  // The range a row gives, passed back as --from and --to, measures the same points again; with
  // an ephemeris in JD(UTC) each row gets E and O − C, computed here from its T0.
  void minimumRepeatsFromItsRangeAndPlacesItInTheEphemeris() {
    const QString epoch = "2461000.12345", period = "0.8123456";
    const TRun first = Kurlo({"--minimum", "--bands", "V", "--epoch", epoch, "--period", period, "--epoch-scale", "jd",
                              "--from", "2026-10-14T19:00", "--to", "2026-10-14T23:00", Eclipse});
    QCOMPARE(first.ExitCode, 0);
    const QList<QByteArrayList> rows = CsvRows(first.Out);
    QCOMPARE(rows.size(), 3);
    for (int i = 1; i < 3; ++i) {
      QCOMPARE(rows[i].size(), 11);
      const double t0 = rows[i][2].toDouble(), m0 = epoch.toDouble(), p = period.toDouble();
      const double e = std::round(2 * (t0 - m0) / p) / 2;
      QCOMPARE(rows[i][9].toDouble(), e);
      QVERIFY(qAbs(rows[i][10].toDouble() - (t0 - (m0 + e * p))) < 1.5e-6);
      // The first and last point measured lie within 19:00 and 23:00 UT (JD 2461328.0 is 12:00
      // UT), rounded outwards to the 6 decimals written.
      QVERIFY(rows[i][7].toDouble() >= 2461328.0 + 7 / 24.0 - 1e-6 && rows[i][8].toDouble() <= 2461328.0 + 11 / 24.0 + 1e-6);
      QVERIFY(rows[i][8].toDouble() - rows[i][7].toDouble() > 3.9 / 24);
    }
    const TRun again = Kurlo({"--minimum", "--bands", "V", "--epoch", epoch, "--period", period, "--epoch-scale", "jd",
                              "--from", QString::fromLatin1(rows[1][7]), "--to", QString::fromLatin1(rows[1][8]), Eclipse});
    QCOMPARE(again.ExitCode, 0);
    QCOMPARE(again.Out, first.Out);
  }

  void minimumFailures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("a range with no points") << QStringList{"--from", "2026-10-15T00:00", Eclipse} << 1
                                            << "no time of minimum found in the range";
    QTest::newRow("only the ingress") << QStringList{"--to", "2026-10-14T20:30", Eclipse} << 1
                                      << "both branches of the minimum";
    QTest::newRow("a band the list lacks") << QStringList{"--bands", "R", Eclipse} << 1 << "the list has no band R";
    QTest::newRow("RA out of range") << QStringList{"--ra", "24:00:00", "--dec", "+10", Eclipse} << 2
                                     << "--ra: Right ascension \"24:00:00\": the hours must be at most 23";
    QTest::newRow("Dec beyond 90") << QStringList{"--ra", "1", "--dec", "-95", Eclipse} << 2 << "--dec: Declination";
    QTest::newRow("NaN") << QStringList{"--ra", "nan", "--dec", "0", Eclipse} << 2 << "not a number";
    QTest::newRow("RA without Dec") << QStringList{"--ra", "10:00:00", Eclipse} << 2 << "--ra and --dec go together";
    QTest::newRow("an unreadable time") << QStringList{"--from", "yesterday", Eclipse} << 2 << "--from:";
    QTest::newRow("a range ending before it starts")
        << QStringList{"--from", "2026-10-14T22:00", "--to", "2026-10-14T21:00", Eclipse} << 2 << "--from lies after --to";
    QTest::newRow("no list") << QStringList{} << 2 << "--minimum needs the observation list";
    QTest::newRow("an epoch without a period") << QStringList{"--epoch", "2461000.1", "--epoch-scale", "jd", Eclipse} << 2
                                               << "--epoch and --period go together";
    QTest::newRow("a period of 0") << QStringList{"--epoch", "2461000.1", "--period", "0", Eclipse} << 2 << "--period:";
    QTest::newRow("an epoch in HJD without the position")
        << QStringList{"--epoch", "2461000.1", "--period", "0.8", Eclipse} << 2 << "needs the star's position";
    QTest::newRow("a list that does not exist") << QStringList{QStringLiteral(KURLO_EXAMPLES "/no-such-list.txt")} << 1
                                                << "no-such-list.txt";
  }
  void minimumFailures() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    const TRun run = Kurlo(QStringList{"--minimum"} + arguments);
    QCOMPARE(run.ExitCode, exitCode);
    QCOMPARE(run.Out, QByteArray());
    QVERIFY2(QString::fromUtf8(run.Err).contains(says), run.Err.constData());
  }

  // Several lists are one star: --export-observations writes them in the order given, each in
  // its line order; a line not shown is named with its file; names that differ are said once.
  void severalListsAreOneStar() {
    QTemporaryDir folder;
    const QString later = folder.filePath("later.txt"), earlier = folder.filePath("earlier.txt"), csv = folder.filePath("out.csv");
    QFile a(later), b(earlier);
    QVERIFY(a.open(QIODevice::WriteOnly) && a.write("---- V\nXCas 20261016230000 11.20V KTA\nXCas 20261016220000 11.10V KTA\n") > 0);
    QVERIFY(b.open(QIODevice::WriteOnly) && b.write("---- V\nX_Cas 20261014220000 11.00V KTA\nbad\n") > 0);
    a.close();
    b.close();
    TRun run = Kurlo({"--export-observations", csv, later, earlier});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, ("kurlo: warning: " + earlier + " line 3 is not shown: expected 4 fields, found 1 (list index 1 out of bounds)\n"
                       "kurlo: warning: the lists name different stars (XCas, X_Cas); they are read as one star\n").toUtf8());
    const QList<QByteArrayList> rows = CsvRows(Bytes(csv));
    QCOMPARE(rows.size(), 4);
    const QList<QByteArrayList> want = {{"2", "2026-10-16T23:00:00", later.toUtf8()},
                                        {"3", "2026-10-16T22:00:00", later.toUtf8()},
                                        {"2", "2026-10-14T22:00:00", earlier.toUtf8()}};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(rows[i + 1].size(), 11);
      QCOMPARE((QByteArrayList{rows[i + 1][0], rows[i + 1][1], rows[i + 1][10]}), want[i]);
    }
    // --export reads them as one set too: a picture of all three observations.
    run = Kurlo({"--export", folder.filePath("out.svg"), later, earlier});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(Bytes(folder.filePath("out.svg")).count("<circle"), 3);
  }

  // Files of other programs, read by their readers into the same set: the AAVSO download with
  // its errors and a '<' estimate, an AstroImageJ table in BJD(TDB) (which needs the star's
  // position), a CSV whose columns --columns names (a column it lacks, or a malformed choice, is
  // a wrong command line: exit 2).
  void otherFormats_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QStringList>("rows");  // magnitude,band,sigma of each CSV row; or a part of stderr
    const QByteArray aavso =
        "JD,Magnitude,Uncertainty,Band,Observer Code,Validation Flag,Star Name\n"
        "2461327.93894,11.19,0.012,V,KTA,V,SS Aur\n"
        "2461327.94080,<13.5,,Vis.,MHS,Z,SS Aur\n"
        "2461327.95000,10.90,,Vis.,MHS,U,SS Aur\n";
    QTest::newRow("AAVSO download") << aavso << QStringList() << 0
                                    << QStringList{"11.19,V,0.012", "<13.5,Vis.,", "10.9,Vis.,"};
    const QByteArray aij = ",Label,BJD_TDB,Source_AMag_T1,Source_AMag_Err_T1,rel_flux_T1\n"
                           "1,night_0001.fits,2461327.943012,11.190,0.012,1.0012\n";
    QTest::newRow("BJD without the position") << aij << QStringList() << 1 << QStringList{"give the star's position"};
    QTest::newRow("BJD with the position") << aij << QStringList{"--ra", "05:27:45", "--dec", "+47:53:00"} << 0
                                           << QStringList{"11.19,?,0.012"};
    const QByteArray plain = "When,Brightness,Sigma,Colour,Who,Target\n"
                             "2026-10-14T10:32:04,11.19,0.012,V,KTA,V1234 Cyg\n"
                             "2026-10-14T10:34:45,11.62,,B,KTA,V1234 Cyg\n";
    QTest::newRow("CSV, columns named")
        << plain << QStringList{"--columns", "time=When,mag=Brightness,err=Sigma,band=Colour,observer=Who,star=Target,time-scale=iso"}
        << 0 << QStringList{"11.19,V,0.012", "11.62,B,"};
    QTest::newRow("CSV, a column it lacks") << plain << QStringList{"--columns", "time=When,mag=Bright"} << 2
                                            << QStringList{"Bright"};
    QTest::newRow("CSV, a malformed choice") << plain << QStringList{"--columns", "colour=Colour"} << 2 << QStringList{"colour"};
  }
  void otherFormats() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(int, exit);
    QFETCH(QStringList, rows);
    QTemporaryDir folder;
    const QString path = folder.filePath("observations.csv"), csv = folder.filePath("out.csv");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    out.close();
    const TRun run = Kurlo(QStringList{"--export-observations", csv} + options + QStringList{path});
    QCOMPARE(run.ExitCode, exit);
    if (exit != 0) {
      QVERIFY2(QString::fromUtf8(run.Err).contains(rows.first()), run.Err.constData());
      QVERIFY(!QFile::exists(csv));
      return;
    }
    const QList<QByteArrayList> written = CsvRows(Bytes(csv));
    QCOMPARE(written.size(), rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
      QCOMPARE(written[i + 1].size(), 11);
      QCOMPARE(QByteArrayList({written[i + 1][5], written[i + 1][6], written[i + 1][9]}).join(','), rows[i].toUtf8());
      QCOMPARE(written[i + 1][10], path.toUtf8());
    }
    if (options.contains("--ra")) {  // the BJD written back from the UT found is the file's, to the second kept
      QVERIFY(std::abs(written[1][4].toDouble() - 2461327.943012) < 1.0 / 86400);
      QVERIFY(std::abs(written[1][2].toDouble() - 2461327.943012) > 10.0 / 86400);  // the light-time, not nothing
    }
  }

  void exportsCsvAndAavso() {
    QTemporaryDir folder;
    const QString csv = folder.filePath("night.csv"), aavso = folder.filePath("night.txt");
    // An earlier export there is replaced whole.
    QFile old(csv);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer\n") > 0);
    old.close();
    TRun run = Kurlo({"--export-observations", csv, "--ra", "20:09:07.8", "--dec", "+37:09:07", Eclipse});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Out + run.Err, QByteArray());
    const QByteArray written = Bytes(csv);
    QVERIFY(written.startsWith("line,ut,jd_utc,hjd_utc,bjd_tdb,magnitude,band,star,observer,sigma,list\n"
                               "5,2026-10-14T18:00:02,2461328.250023,2461328."));
    QCOMPARE(CsvRows(written).size(), 261);
    QVERIFY(written.endsWith(",11.730,B,V5678Cyg,KTA,," + Eclipse.toUtf8() + "\n"));   // the digits of the list

    run = Kurlo({"--export-observations", aavso, "--bands", "V", "--to", "2026-10-14T18:03", Eclipse});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(Bytes(aavso), QByteArray("#TYPE=Extended\n#OBSCODE=KTA\n#SOFTWARE=kurlo " KURLO_VERSION_TEXT
                                      "\n#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n"
                                      "#NAME,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AIRMASS,GROUP,CHART,NOTES\n"
                                      "V5678 Cyg,2461328.250023,11.202,na,V,NO,STD,na,na,na,na,na,na,na,na\n"
                                      "V5678 Cyg,2461328.251736,11.196,na,V,NO,STD,na,na,na,na,na,na,na,na\n"));
  }

  // One observer's observations of a list of three, under the name and type given; the file
  // passes the published rules of the format.
  void exportsOneObserver_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("parameters");   // the lines after #SOFTWARE=
    QTest::addColumn<QByteArray>("starId");
    QTest::newRow("the observer, as the list names the star")
        << QStringList{"--observer", "MHS"} << QByteArray("#DELIM=,\n#DATE=JD\n#OBSTYPE=CCD\n") << QByteArray("V0987Her");
    QTest::newRow("a name and type given")
        << QStringList{"--observer", "YOK", "--star-name", "V987 Her", "--obstype", "pep"}
        << QByteArray("#DELIM=,\n#DATE=JD\n#OBSTYPE=PEP\n") << QByteArray("V987 Her");
  }
  void exportsOneObserver() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, parameters);
    QFETCH(QByteArray, starId);
    const QString many = QStringLiteral(KURLO_EXAMPLES "/many.txt");
    const QByteArray code = options[1].toLatin1();
    QByteArrayList magnitudes;   // the observer's, with the digits of the list
    for (const QByteArray& line : Bytes(many).split('\n'))
      if (line.startsWith("V0987Her ") && line.endsWith(" " + code)) magnitudes << line.split(' ')[2].chopped(1);
    QVERIFY(magnitudes.size() > 1000);
    QTemporaryDir folder;
    const QString aavso = folder.filePath("out.txt"), csv = folder.filePath("out.csv");
    TRun run = Kurlo(QStringList{"--export-observations", aavso} + options + QStringList{many});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Err, QByteArray());
    const QByteArray file = Bytes(aavso);
    QVERIFY(file.startsWith("#TYPE=Extended\n#OBSCODE=" + code + "\n#SOFTWARE=kurlo " KURLO_VERSION_TEXT "\n" + parameters));
    QByteArrayList rows;
    for (const QByteArray& line : file.split('\n'))
      if (!line.isEmpty() && !line.startsWith('#')) rows << line;
    QCOMPARE(rows.size(), magnitudes.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
      const QByteArrayList fields = rows[i].split(',');
      QCOMPARE(fields[0], starId);
      QCOMPARE(fields[2], magnitudes[i]);
    }
    QStringList problems;
    for (const std::string& problem : kurlo::test::AavsoExtendedProblems(file.toStdString()))
      problems << QString::fromStdString(problem);
    QCOMPARE(problems, QStringList());

    run = Kurlo({"--export-observations", csv, "--observer", options[1], many});   // CSV takes --observer too
    QCOMPARE(run.ExitCode, 0);
    const QList<QByteArrayList> table = CsvRows(Bytes(csv));
    QCOMPARE(table.size(), magnitudes.size() + 1);
    for (qsizetype i = 1; i < table.size(); ++i) QCOMPARE(table[i][8], code);
  }

  void exportFailuresWriteNothing_data() {
    QTest::addColumn<QStringList>("arguments");   // OUT stands for a file in a scratch folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    const QString many = QStringLiteral(KURLO_EXAMPLES "/many.txt");
    QTest::newRow("several observers in an AAVSO file")
        << QStringList{"OUT.txt", many} << 1
        << "one observer's observations, and these are by 3 observers: KTA, MHS, YOK; choose one with --observer";
    QTest::newRow("two observers in an AAVSO file")
        << QStringList{"OUT.txt", QStringLiteral(KURLO_EXAMPLES "/midnight.txt")} << 1
        << "these are by 2 observers: MNO, KTA; choose one with --observer";
    QTest::newRow("an observer not in the list") << QStringList{"OUT.txt", "--observer", "ZZZ", many} << 1
                                                 << "no observer \"ZZZ\"; its observers: KTA, MHS, YOK.";
    QTest::newRow("an observer with nothing in the range")
        << QStringList{"OUT.csv", "--observer", "MHS", "--to", "2026-06-21T10:00", many} << 1 << "No observations";
    QTest::newRow("an observation type of no report") << QStringList{"OUT.txt", "--obstype", "CMOS", Eclipse} << 2
                                                      << "--obstype: \"CMOS\" is none of CCD, DSLR and PEP";
    QTest::newRow("a star name read as a comment") << QStringList{"OUT.txt", "--star-name", "#V5678 Cyg", Eclipse} << 2
                                                   << "--star-name: the star name \"#V5678 Cyg\" cannot begin with #";
    QTest::newRow("a star name holding the delimiter") << QStringList{"OUT.txt", "--star-name", "V5678,Cyg", Eclipse}
                                                       << 2 << "--star-name: the star name \"V5678,Cyg\"";
    QTest::newRow("a star name for CSV") << QStringList{"OUT.csv", "--star-name", "V5678 Cyg", Eclipse} << 2
                                         << "--star-name is an option of an AAVSO Extended file";
    QTest::newRow("an observer for a picture") << QStringList{"--export", "OUT.png", "--observer", "KTA", Eclipse} << 2
                                               << "--observer is an option of --export-observations.";
    QTest::newRow("no observations in the range") << QStringList{"OUT.csv", "--from", "2030-01-01", Eclipse} << 1
                                                  << "No observations";
    QTest::newRow("a folder that does not exist") << QStringList{"missing/OUT.csv", Eclipse} << 1
                                                  << "Cannot save the observations to";
    QTest::newRow("over a file that is no export") << QStringList{"NOTES.csv", Eclipse} << 1
                                                   << "the file there is not a CSV table written by kurlo";
    QTest::newRow("neither .csv nor .txt") << QStringList{"OUT.png", Eclipse} << 2 << "OUT.csv (CSV) or OUT.txt";
    QTest::newRow("over the list itself") << QStringList{"LIST.txt", "LIST"} << 1 << "it is the observation list";
  }
  void exportFailuresWriteNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir folder;
    const QString list = folder.filePath("list.txt"), notes = folder.filePath("notes.csv");
    QVERIFY(QFile::copy(Eclipse, list));
    QFile other(notes);
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("date,seeing\n2026-10-14,2.1\n") > 0);
    other.close();
    for (QString& argument : arguments) {
      if (argument.startsWith("OUT") || argument.startsWith("missing/")) argument = folder.filePath(argument);
      if (argument == "NOTES.csv") argument = notes;
      if (argument == "LIST" || argument == "LIST.txt") argument = list;
    }
    const TRun run = Kurlo(arguments.first() == "--export" ? arguments : QStringList{"--export-observations"} + arguments);
    QCOMPARE(run.ExitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.Err).contains(says), run.Err.constData());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"list.txt", "notes.csv"}));
    QCOMPARE(Bytes(list), Bytes(Eclipse));
    QCOMPARE(Bytes(notes), QByteArray("date,seeing\n2026-10-14,2.1\n"));
  }

  void parsesTheOptions() {
    const char* argv[] = {"kurlo", "--export-observations", "out.csv", "--from", "2026-10-14T21:00", "--to", "2461328.5",
                          "--bands", "VB", "--utc-offset", "+09:00", "--ra", "1:2:3", "--dec", "-4:5:6", "list.txt"};
    const kurlo::TCommandLine command = kurlo::ParseCommandLine(16, argv);
    QCOMPARE(command.Mode, kurlo::TCommandLine::ExportObservations);
    QCOMPARE(command.Output, "out.csv");
    QCOMPARE(command.File(), "list.txt");
    // Each value as read: UT seconds since 1970 (JD 2440587.5 is its start), minutes, radians.
    QCOMPARE(*command.From, double(QDateTime(QDate(2026, 10, 14), QTime(21, 0), QTimeZone::utc()).toSecsSinceEpoch()));
    QCOMPARE(*command.To, (2461328.5 - 2440587.5) * 86400);
    QCOMPARE(command.Bands.Names(), (std::vector<std::u16string>{u"V", u"B"}));
    QCOMPARE(command.UtcOffsetMinutes, 9 * 60);
    QVERIFY(qAbs(*command.Ra - (1 + 2 / 60.0 + 3 / 3600.0) * 15 * M_PI / 180) < 1e-12);
    QVERIFY(qAbs(*command.Dec + (4 + 5 / 60.0 + 6 / 3600.0) * M_PI / 180) < 1e-12);
    const char* aavso[] = {"kurlo", "--export-observations", "out.txt", "--observer", "KTA", "--star-name", "V5678 Cyg",
                           "--obstype", "dslr", "list.txt"};
    const kurlo::TCommandLine report = kurlo::ParseCommandLine(10, aavso);
    QCOMPARE(report.Observer, "KTA");
    QCOMPARE(report.StarName, u"V5678 Cyg");
    QCOMPARE(report.ObservationType, "DSLR");
    const char* other[] = {"kurlo", "--bands", "V", "list.txt"};
    QCOMPARE(kurlo::ParseCommandLine(4, other).Mode, kurlo::TCommandLine::Invalid);
  }
};

QTEST_GUILESS_MAIN(MeasureCommandsTest)
#include "MeasureCommandsTest.moc"
