// SPDX-License-Identifier: GPL-3.0-or-later
// The Explore view's ticks: the time axis steps on round clock times and labels hh:mm (hh:mm:ss
// below a minute) with the date under the first tick shown and wherever the day changes; the
// magnitude axis steps on 1, 2 or 5 × 10^n.
#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <QFontMetricsF>
#include <QImage>

#include "ExploreFixture.h"
#include "app/explore/TimeTicker.h"

using namespace kurlo;
using namespace kurlo::test;

namespace {

double Ut(const char* iso) {
  QDateTime time = QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
  time.setTimeZone(QTimeZone::utc());
  return static_cast<double>(time.toSecsSinceEpoch());
}

// The ticker's ticks and labels for a range, as the axis asks for them.
class TProbe : public TTimeTicker {
public:
  QVector<QString> Labels(QCPRange range, QVector<double>* ticks = nullptr) {
    setTickCount(7);
    QVector<double> t;
    QVector<QString> labels;
    generate(range, QLocale::c(), QLatin1Char('f'), 0, t, nullptr, &labels);
    if (ticks) *ticks = t;
    return labels;
  }
};

}  // namespace

class ExploreTicksTest : public QObject {
  Q_OBJECT

private slots:
  void timeSteps_data() {
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::newRow("20 s") << 20.0 << 2.0;
    QTest::newRow("5 min") << 300.0 << 60.0;
    QTest::newRow("an hour") << 3600.0 << 600.0;
    QTest::newRow("8 h") << 8 * 3600.0 << 3600.0;
    QTest::newRow("a night of 12 h") << 12 * 3600.0 << 7200.0;
    QTest::newRow("3 days") << 3 * 86400.0 << 43200.0;
    QTest::newRow("a month") << 30 * 86400.0 << 5 * 86400.0;
    QTest::newRow("a century: rounded up beyond two days") << 36525 * 86400.0 << 10000 * 86400.0;
    QTest::newRow("nothing") << 0.0 << 1.0;
  }
  void timeSteps() {
    QFETCH(double, span);
    QFETCH(double, step);
    QCOMPARE(TimeTickStep(span, 7), step);
  }

  // Drawn at each size down to 300 × 200, on a night, on a range of weeks and on a season, in
  // the UT calendar and in JD and BJD: no two tick labels of an axis overlap or touch (each
  // label's box, centred on its tick as QCustomPlot draws it, ends before the next begins), and
  // the magnitude labels all have the same decimals.
  void labelsKeepApartAtEverySize_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    const QByteArray night = Block(Line("XCas", "20261014180000", "11.234V", "KTA") + Line("XCas", "20261014213000", "12.70V", "KTA") +
                                   Line("XCas", "20261015043000", "11.90V", "KTA"));
    const QByteArray weeks = Block(Line("XCas", "20261001180000", "9.1V", "KTA") + Line("XCas", "20261103213000", "14.35V", "KTA"));
    const QByteArray season = Block(Line("XCas", "20260601030000", "9.1V", "KTA") + Line("XCas", "20261103213000", "14.35V", "KTA") +
                                    Line("XCas", "20270128190000", "12.0V", "KTA"));
    const int ut = int(TAxisScale::UtCalendar), jd = int(TAxisScale::Jd), bjd = int(TAxisScale::Bjd);
    for (const QSize size : {QSize(300, 200), QSize(360, 240), QSize(480, 300), QSize(640, 400), QSize(1000, 640)}) {
      const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
      QTest::newRow(qPrintable(name + " night")) << night << size << ut;
      QTest::newRow(qPrintable(name + " weeks")) << weeks << size << ut;
      QTest::newRow(qPrintable(name + " season")) << season << size << ut;
      QTest::newRow(qPrintable(name + " night in JD")) << night << size << jd;
      QTest::newRow(qPrintable(name + " weeks in BJD")) << weeks << size << bjd;
    }
  }
  void labelsKeepApartAtEverySize() {
    QFETCH(QByteArray, list);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    TExplore view(list);
    view.Plot->TimeTicker().SetTime(TAxisTime(TAxisScale(scale), TSkyPosition{0.1, 0.2}));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    {
      QCPPainter painter(&image);
      view.Plot->toPainter(&painter, size.width(), size.height());  // lays the plot out at this size
    }
    for (QCPAxis* axis : {view.Plot->xAxis, view.Plot->yAxis}) {
      const QFontMetricsF metrics(axis->tickLabelFont());
      const QVector<double> ticks = axis->tickVector();
      const QVector<QString> labels = axis->tickVectorLabels();
      std::vector<std::pair<double, double>> extents;  // along the axis, of the labels inside the range
      QSet<int> decimals;
      for (int i = 0; i < ticks.size(); ++i) {
        if (!axis->range().contains(ticks[i])) continue;
        const double at = axis->coordToPixel(ticks[i]);
        double extent = 0;
        for (const QString& line : labels[i].split(QLatin1Char('\n')))
          extent = axis == view.Plot->xAxis ? std::max(extent, metrics.horizontalAdvance(line)) : extent + metrics.height();
        extents.emplace_back(at - extent / 2, at + extent / 2);
        if (axis == view.Plot->yAxis) decimals << int(labels[i].size() - 1 - labels[i].indexOf(QLatin1Char('.')));
        if (axis == view.Plot->yAxis && !labels[i].contains(QLatin1Char('.'))) decimals << 0;
      }
      QVERIFY2(extents.size() >= 2, qPrintable(QStringLiteral("%1 labels").arg(extents.size())));
      std::sort(extents.begin(), extents.end());
      for (std::size_t i = 1; i < extents.size(); ++i)
        QVERIFY2(extents[i].first > extents[i - 1].second,
                 qPrintable(QStringLiteral("%1 labels: %2 against %3").arg(axis == view.Plot->xAxis ? "time" : "magnitude")
                                .arg(extents[i].first).arg(extents[i - 1].second)));
      if (axis == view.Plot->yAxis) QCOMPARE(decimals.size(), 1);
    }
  }

  void magnitudeSteps_data() {
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");  // of every label: as many as the step has
    QTest::newRow("3 mag") << 3.0 << 0.5 << 1;
    QTest::newRow("1 mag") << 1.0 << 0.1 << 1;
    QTest::newRow("0.4 mag") << 0.4 << 0.05 << 2;
    QTest::newRow("0.01 mag") << 0.01 << 0.001 << 3;
    QTest::newRow("20 mag") << 20.0 << 2.0 << 0;
    QTest::newRow("empty") << 0.0 << 1.0 << 0;
  }
  void magnitudeSteps() {
    QFETCH(double, span);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QVERIFY2(std::abs(MagnitudeTickStep(span, 8) - step) < step * 1e-9, qPrintable(QString::number(MagnitudeTickStep(span, 8))));
    QCOMPARE(MagnitudeDecimals(step), decimals);
  }

  void labels_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QStringList>("labels");  // of the ticks inside the range
    QTest::newRow("one night") << Ut("2026-10-14T10:20:00") << Ut("2026-10-14T18:30:00")
                               << QStringList{"11:00\n2026-10-14", "12:00", "13:00", "14:00", "15:00", "16:00", "17:00", "18:00"};
    QTest::newRow("across 0h") << Ut("2026-11-02T21:30:00") << Ut("2026-11-03T04:10:00")
                               << QStringList{"22:00\n2026-11-02", "23:00", "00:00\n2026-11-03", "01:00", "02:00", "03:00", "04:00"};
    QTest::newRow("seconds") << Ut("2026-10-14T23:59:50") << Ut("2026-10-15T00:00:10")
                             << QStringList{"23:59:50\n2026-10-14", "23:59:52", "23:59:54", "23:59:56", "23:59:58",
                                            "00:00:00\n2026-10-15", "00:00:02", "00:00:04", "00:00:06", "00:00:08", "00:00:10"};
  }
  void labels() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QStringList, labels);
    TProbe probe;
    QVector<double> ticks;
    const QVector<QString> all = probe.Labels(QCPRange(from, to), &ticks);
    QStringList inside;
    for (int i = 0; i < ticks.size(); ++i)
      if (ticks[i] >= from && ticks[i] <= to) inside << all[i];
    QCOMPARE(inside, labels);
  }
};

QTEST_MAIN(ExploreTicksTest)
#include "ExploreTicksTest.moc"
