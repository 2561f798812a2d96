// Texts travel between the window and the cipher unchanged, character for character.
#include "CodePoints.h"
#include "WindowTest.h"

#include <QTest>

// A failed comparison shows the code points, the lone surrogates and the NULs among them too.
template<>
char *QTest::toString(const std::u32string &codePoints)
{
    QStringList hex;
    // Pads to four hex digits in the usual notation: a NUL shows as U+0000, while 0x1F600 keeps
    // its five digits as U+1F600.
    for (const char32_t codePoint : codePoints)
        hex << QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QLatin1Char('0')).toUpper();
    // Qt Test frees the returned text with delete[], so it has to be a copy made by qstrdup.
    return qstrdup(qPrintable(hex.join(QLatin1Char(' '))));
}

class tst_CodePoints : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useWidgetTestDefaults(); }

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void valuesBeyondUnicodeBecomeReplacementCharacters();
};

void tst_CodePoints::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::u32string>("codePoints");

    // Builds a string from raw UTF-16 code units, so that a row can hold a NUL or half a surrogate
    // pair, which a literal could not carry reliably.
    const auto units = [](std::initializer_list<char16_t> list) {
        return QString(reinterpret_cast<const QChar *>(std::data(list)), qsizetype(list.size()));
    };
    QTest::newRow("empty") << QString() << std::u32string();
    QTest::newRow("letters") << QStringLiteral("GEHEIM") << std::u32string(U"GEHEIM");
    QTest::newRow("umlauts and euro") << QStringLiteral("äöüß€") << std::u32string(U"äöüß€");
    // The length 3 is needed: without it the constructor would stop at the NUL and expect just
    // "A".
    QTest::newRow("nul") << units({u'A', 0, u'B'}) << std::u32string(U"A\0B", 3);
    // A text may begin with U+FEFF: it is a character like any other, not a byte order mark.
    QTest::newRow("leading feff") << units({0xFEFF, u'A'}) << std::u32string(U"\uFEFFA");
    QTest::newRow("leading feff with emoji")
        << units({0xFEFF, 0xD83D, 0xDE00}) << std::u32string(U"\uFEFF😀");
    QTest::newRow("emoji") << QStringLiteral("a😀b🎉") << std::u32string(U"a😀b🎉");
    // The highest pair there is: 0x10000 + (0x3FF << 10) + 0x3FF = 0x10FFFF.
    QTest::newRow("last plane") << units({0xDBFF, 0xDFFF}) << std::u32string(U"\U0010FFFF");
    QTest::newRow("lone high") << units({u'a', 0xD83D, u'b'})
                               << std::u32string {U'a', 0xD83D, U'b'};
    QTest::newRow("lone low at the end") << units({u'a', 0xDE00}) << std::u32string {U'a', 0xDE00};
    // Low before high is no pair, so the two units stay two code points.
    QTest::newRow("low before high")
        << units({0xDE00, 0xD83D}) << std::u32string {char32_t(0xDE00), char32_t(0xD83D)};
}

void tst_CodePoints::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(std::u32string, codePoints);

    QCOMPARE(toCodePoints(text), codePoints);
    const QString back = fromCodePoints(codePoints);
    QCOMPARE(back.size(), text.size());
    QCOMPARE(back, text);
}

void tst_CodePoints::valuesBeyondUnicodeBecomeReplacementCharacters()
{
    // 0x110000 is the first value past the last code point. Each value out of range yields one
    // U+FFFD, and its valid neighbours stay as they are.
    const std::u32string codePoints {U'A', char32_t(0x110000), U'😀', char32_t(0xFFFFFFFF)};
    QCOMPARE(fromCodePoints(codePoints), QStringLiteral("A\uFFFD😀\uFFFD"));
}

QTEST_MAIN(tst_CodePoints)
#include "tst_codepoints.moc"
