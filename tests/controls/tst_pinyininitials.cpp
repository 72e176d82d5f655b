/*
 * Runs PinyinInitials::Matches and PinyinInitials::Find over tables of captions and typed text.
 * The _data functions supply the rows, and QTest calls the test of the same name once for a row.
 * Matches answers for one caption in a strict or a loose mode, while Find takes a list and a
 * starting index and returns an index.
 */
#include "controls/PinyinInitials.h"

#include <QTest>

// Captions found by what a user types: initials, letters in order, characters.
class TestPinyinInitials : public QObject {
    Q_OBJECT

private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<bool>("inOrder");
        QTest::newRow("initials") << "广东省" << "gd" << true << true;
        QTest::newRow("capitals") << "广东省" << "GDS" << true << true;
        // The initials of 天河区 are t, h, q. Leaving out h breaks the prefix but keeps the order, so
        // the two modes part here.
        QTest::newRow("a letter skipped") << "天河区" << "tq" << false << true;
        QTest::newRow("longer than the caption") << "天河区" << "thqx" << false << false;
        QTest::newRow("either reading of 重") << "重庆市" << "cq" << true << true;
        QTest::newRow("the other reading of 重") << "重庆市" << "zq" << true << true;
        // The caption holds a blank and a full-width colon; f, x, x, z are its four characters
        // without them.
        QTest::newRow("signs and blanks passed over") << "腹泻 性状：" << "fxxz" << true << true;
        QTest::newRow("a slash passed over") << "肥皂/咸味" << "fzxw" << true << true;
        QTest::newRow("its own letters") << "A型肝炎" << "axg" << true << true;
        QTest::newRow("the characters themselves") << "腹泻 性状：" << "腹泻性" << true << true;
        QTest::newRow("characters and initials mixed") << "腹泻 性状：" << "腹x" << true << true;
        // Empty text matches in neither mode, though an empty string is formally a prefix of every
        // caption.
        QTest::newRow("nothing typed") << "发热" << "" << false << false;
        QTest::newRow("no pinyin starts with v") << "发热" << "v" << false << false;
    }

    void matches()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(bool, prefix);
        QFETCH(bool, inOrder);
        // The last argument picks the mode: false wants a prefix, true accepts gaps.
        QCOMPARE(PinyinInitials::Matches(caption, typed, false), prefix);
        QCOMPARE(PinyinInitials::Matches(caption, typed, true), inOrder);
    }

    void findPrefersAPrefixAndWrapsRound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("found");
        QTest::newRow("first prefix from the start") << "qt" << 0 << 1;
        // Starting at 2 passes the 其他 at index 1 and finds its duplicate at 3.
        QTest::newRow("the same caption further on") << "qt" << 2 << 3;
        // Nothing from index 2 to 4 fits f, r, so the search goes on at 0.
        QTest::newRow("wraps round") << "fr" << 2 << 0;
        QTest::newRow("a prefix before letters in order") << "th" << 0 << 4;
        QTest::newRow("letters in order when no prefix") << "tq" << 0 << 4;
        QTest::newRow("none") << "zz" << 0 << -1;
    }

    void findPrefersAPrefixAndWrapsRound()
    {
        QFETCH(QString, typed);
        QFETCH(int, start);
        QFETCH(int, found);
        const QStringList captions{QStringLiteral("发热"), QStringLiteral("其他"), QStringLiteral("腹痛"), QStringLiteral("其他"),
                                   QStringLiteral("天河区")};
        QCOMPARE(PinyinInitials::Find(captions, typed, start), found);
    }
};

QTEST_APPLESS_MAIN(TestPinyinInitials)
#include "tst_pinyininitials.moc"
