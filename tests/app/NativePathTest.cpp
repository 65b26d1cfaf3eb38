// SPDX-License-Identifier: GPL-3.0-or-later
// File names from the system to Qt and back without loss: every byte string comes back as it
// went in, a well-formed UTF-8 name (RFC 3629) reads as Qt reads it, and each byte of an
// ill-formed sequence stands alone.
#include <QTest>

#include "platform/gui/NativePath.h"

using namespace kurlo;

class NativePathTest : public QObject {
  Q_OBJECT

private slots:
  void bothWays_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");   // well-formed UTF-8 by RFC 3629
    QTest::addColumn<int>("escaped");  // the bytes that stand alone
    QTest::newRow("ASCII") << QByteArray("night.txt") << true << 0;
    QTest::newRow("Japanese") << QByteArray("観測.txt") << true << 0;
    QTest::newRow("a four-byte character") << QByteArray("\xf0\x9f\x8c\x99.png") << true << 0;
    QTest::newRow("U+10FFFF, the last") << QByteArray("\xf4\x8f\xbf\xbf") << true << 0;
    QTest::newRow("Latin-1") << QByteArray("o\xff.png") << false << 1;
    // 観測 in Shift_JIS: 8A and AA stand alone, CF 91 happens to be U+03D1.
    QTest::newRow("Shift_JIS") << QByteArray("\x8a\xcf\x91\xaa.txt") << false << 2;
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << false << 2;
    QTest::newRow("an overlong three-byte form") << QByteArray("\xe0\x80\xaf") << false << 3;
    QTest::newRow("a surrogate in UTF-8") << QByteArray("\xed\xa0\x80") << false << 3;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false << 4;
    QTest::newRow("a character cut short") << QByteArray("a\xe8\xa6") << false << 2;
    QTest::newRow("a lone continuation byte") << QByteArray("\x80z") << false << 1;
    QTest::newRow("the bytes of an escape's own UTF-8 form") << QByteArray("\xed\xb3\xbf") << false << 3;
  }
  void bothWays() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(int, escaped);
    const QString path = PathFromNative(bytes);
    QCOMPARE(NativePath(path), bytes);
    QCOMPARE(HoldsForeignBytes(path), !utf8);
    if (utf8) QCOMPARE(path, QString::fromUtf8(bytes));
    int lone = 0;
    for (qsizetype i = 0; i < path.size(); ++i)
      lone += path[i].isLowSurrogate() && !(i > 0 && path[i - 1].isHighSurrogate());
    QCOMPARE(lone, escaped);
  }

  // Every single byte and every pair of bytes comes back as it went in.
  void everyShortByteString() {
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) {
        const QByteArray bytes{char(a), char(b)};
        if (NativePath(PathFromNative(bytes)) != bytes) QFAIL(qPrintable(QString::fromLatin1(bytes.toHex())));
      }
  }
};

QTEST_GUILESS_MAIN(NativePathTest)
#include "NativePathTest.moc"
