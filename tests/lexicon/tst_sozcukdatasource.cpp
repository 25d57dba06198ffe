/*
 * Checks TSozcukDataSource, the item model over a TSozcukList, against a three-word lexicon text
 * loaded fresh for each case. Each case builds its own Fixture, which loads kWords and records
 * ModifyCount every time OnModify fires. The cases cover the model contract (on the source and on
 * TSecFilterProxy), cell values by row and item, and which columns are editable. They also cover
 * how stored values are converted or rejected, when a change is reported, record insert and
 * delete, taking back an empty new word, filtering on the select column, and StrToBool.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "LexiconText.h"
#include "SozcukDataSource.h"

using namespace vorn;

namespace {
// a, a, b: the second and third records are shown; the first is not.
const QByteArray kWords =
    "en2tr\t\t01.01.2001\t0\t0\r\n"
    "a\tx\t02.03.2004 05:06:07\t3\t1\r\n"
    "a\ty\t01.01.2001\t0\t0\r\n"
    "b\tz\t01.01.2001\t7\t2\r\n";

// Each case gets its own Fixture, so notifications and modification state never carry over between
// cases.
struct Fixture {
    TSozcukList list;
    // Declared after list so that list is built first; the source is given its address.
    TSozcukDataSource source{&list};
    QList<int> notified;  // ModifyCount at every notification
    Fixture() {
        // qFatal ends the whole run, so no case ever works on a half-loaded list.
        if (!LoadLexiconBytes(list, kWords, "t.txt", Full).ok()) qFatal("fixture");
        // The lambda captures this, so each notification lands in this Fixture's own notified
        // list.
        source.OnModify = [this](TSozcukDataSource* s) { notified << s->ModifyCount(); };
    }
};
}  // namespace

class TestSozcukDataSource : public QObject {
    Q_OBJECT
private slots:
    // Both testers watch every signal while the data changes. Unticking select on row 2 makes the
    // proxy drop a row, and AppendRecord inserts one.
    void modelContract() {
        Fixture f;
        TSecFilterProxy proxy;
        proxy.setSourceModel(&f.source);
        QAbstractItemModelTester t1(&f.source, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(f.source.SetValue(2, ItemSEC, false).ok());
        f.source.AppendRecord();
    }

    // Row 0 is the header record: it holds the language pair, and rows 1 to 3 take their TRANSLANG
    // from it. The IDs here run one above the row.
    void cellValues() {
        Fixture f;
        QCOMPARE(f.source.columnCount(), 11);
        QCOMPARE(f.source.GetValue(2, ItemID).toInt(), 3);
        QCOMPARE(f.source.GetValue(2, ItemNAME).toString(), QString("a"));
        QCOMPARE(f.source.GetValue(2, ItemTRANSLANG).toString(), QString("en2tr"));
        // The shown "a" record's memo gathers the meanings of both "a" records, each after a \r.
        QCOMPARE(f.source.GetValue(2, ItemMemoSTR).toString(), QString("\rx\ry"));
        // TARIH is stored as a double made by EncodeDateTime. The display role formats it day
        // first, and the edit role returns a QDateTime.
        QCOMPARE(f.source.GetValue(1, ItemTARIH).toDouble(), EncodeDateTime(2004, 3, 2, 5, 6, 7));
        QCOMPARE(f.source.GetValue(3, ItemKEZ).toInt(), 7);
        QCOMPARE(f.source.GetValue(3, ItemREVISED).toInt(), 2);
        // Both an item without a field and an item past the last column give an invalid QVariant.
        QVERIFY(!f.source.GetValue(2, ItemRegister).isValid());
        QVERIFY(!f.source.GetValue(2, 42).isValid());
        const QModelIndex date = f.source.index(1, ItemTARIH);
        QCOMPARE(date.data().toString(), QString("02.03.2004 05:06:07"));
        QCOMPARE(date.data(Qt::EditRole).toDateTime(), QDateTime(QDate(2004, 3, 2), QTime(5, 6, 7)));
        // Select is exposed through CheckStateRole: row 2 is shown and row 1 is not.
        QCOMPARE(f.source.index(2, ItemSEC).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(f.source.index(1, ItemSEC).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // For display, the memo "\rx\ry" becomes "x y".
        QCOMPARE(f.source.index(2, ItemMemoSTR).data().toString(), QString("x y"));
    }

    // Only four items report editable flags, and the select item is checkable without being
    // editable. NAME has no edit flag, but SetValue still stores it (see the "word" row).
    void editableColumns() {
        Fixture f;
        QList<int> editable, checkable;
        for (int item = 0; item < ItemCount; ++item) {
            const Qt::ItemFlags fl = f.source.flags(f.source.index(1, item));
            if (fl & Qt::ItemIsEditable) editable << item;
            if (fl & Qt::ItemIsUserCheckable) checkable << item;
        }
        QCOMPARE(editable, (QList<int>{ItemMemoSTR, ItemTARIH, ItemKEZ, ItemREVISED}));
        QCOMPARE(checkable, QList<int>{ItemSEC});
    }

    // Each row is stored into row 2 and then read back through GetValue.
    void storeConverts_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        // Text is trimmed before it is parsed, and a null value stores 0.
        QTest::newRow("times from text") << int(ItemKEZ) << QVariant(" 12 ") << QVariant(12);
        QTest::newRow("times from null") << int(ItemKEZ) << QVariant() << QVariant(0);
        QTest::newRow("revised") << int(ItemREVISED) << QVariant(-4) << QVariant(-4);
        QTest::newRow("id from null") << int(ItemID) << QVariant() << QVariant(0);
        // Dates are read day first, and missing seconds count as 0.
        QTest::newRow("date from text")
            << int(ItemTARIH) << QVariant("3.4.2005 10:11")
            << QVariant(EncodeDateTime(2005, 4, 3, 10, 11));
        QTest::newRow("date from date-time")
            << int(ItemTARIH) << QVariant(QDateTime(QDate(2020, 2, 29), QTime(23, 59, 58)))
            << QVariant(EncodeDateTime(2020, 2, 29, 23, 59, 58));
        // A null date stores 0.0 rather than an invalid value.
        QTest::newRow("cleared date is never") << int(ItemTARIH) << QVariant() << QVariant(0.0);
        QTest::newRow("select from text") << int(ItemSEC) << QVariant("False") << QVariant(false);
        QTest::newRow("select from number") << int(ItemSEC) << QVariant("0") << QVariant(false);
        QTest::newRow("memo") << int(ItemMemoSTR) << QVariant("\rnew") << QVariant("\rnew");
        QTest::newRow("word") << int(ItemNAME) << QVariant("c") << QVariant("c");
    }
    // One accepted store sets Modified and the record's MODIFIED flag, and calls OnModify once
    // with count 1.
    void storeConverts() {
        QFETCH(int, item);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        Fixture f;
        QVERIFY(f.source.SetValue(2, item, value).ok());
        QCOMPARE(f.source.GetValue(2, item), stored);
        QVERIFY(f.source.Modified());
        QVERIFY(f.list.Items(2)->MODIFIED);
        QCOMPARE(f.notified, QList<int>{1});
    }

    // The rows cover a non-digit, a value too large for 32 bits (2^40), a day that does not exist,
    // and a word that is not a boolean.
    void badValueChangesNothing_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("times") << int(ItemKEZ) << QVariant("12a") << "'12a' is not a valid integer value";
        QTest::newRow("too big") << int(ItemREVISED) << QVariant(qlonglong(1) << 40)
                                 << "'1099511627776' is not a valid integer value";
        QTest::newRow("date") << int(ItemTARIH) << QVariant("31.02.2001")
                              << "'31.02.2001' is not a valid date and time";
        QTest::newRow("select") << int(ItemSEC) << QVariant("yes") << "'yes' is not a valid boolean value";
    }
    // A rejected edit makes setData return false and emits valueRejected once, with the message as
    // its first argument. The cell, Modified, ModifyCount, the record flag and the notifications
    // are all left as they were.
    void badValueChangesNothing() {
        QFETCH(int, item);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        Fixture f;
        const QVariant before = f.source.GetValue(3, item);
        QSignalSpy rejected(&f.source, &TSozcukDataSource::valueRejected);
        QVERIFY(!f.source.setData(f.source.index(3, item), value, Qt::EditRole));
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(rejected[0][0].toString(), message);
        QCOMPARE(f.source.GetValue(3, item), before);
        QVERIFY(!f.source.Modified());
        // ModifyCount is 1 right after loading.
        QCOMPARE(f.source.ModifyCount(), 1);
        QVERIFY(!f.list.Items(3)->MODIFIED);
        QVERIFY(f.notified.isEmpty());
    }

    // Starting from a count of 1 after loading, the three records changed here are reported as 1,
    // 2 and 3, and the count ends at 4.
    void modifyCountOncePerRecord() {
        Fixture f;
        QVERIFY(f.source.SetValue(1, ItemKEZ, 5).ok());
        QVERIFY(f.source.SetValue(1, ItemREVISED, 6).ok());  // same record: no second call
        QCOMPARE(f.notified, QList<int>{1});
        QVERIFY(f.source.SetValue(2, ItemKEZ, 5).ok());
        // ItemRegister has no field, yet the store succeeds and counts as a change to record 3.
        QVERIFY(f.source.SetValue(3, ItemRegister, QVariant()).ok());  // no field, still a change
        QCOMPARE(f.notified, (QList<int>{1, 2, 3}));
        QCOMPARE(f.source.ModifyCount(), 4);
    }

    // New records take the next IDs, 5 and 6, whether they are appended or inserted at row 0.
    // AppendRecord returns the new row, which equals the old row count.
    void recordOperations() {
        Fixture f;
        const int rows = f.source.rowCount();
        QCOMPARE(f.source.AppendRecord(), rows);
        QCOMPARE(f.list.Items(rows)->ID, 5);
        QCOMPARE(f.source.InsertRecord(0), 0);
        QCOMPARE(f.list.Items(0)->ID, 6);
        QCOMPARE(f.source.rowCount(), rows + 2);
        f.source.DeleteRecord(0);
        QCOMPARE(f.source.rowCount(), rows + 1);
        QVERIFY(f.source.Modified());
        // Record operations set Modified but do not call OnModify.
        QVERIFY(f.notified.isEmpty());  // only stored values notify
    }

    // A new word taken back while empty: only the last new one, only while nothing is entered in
    // it; the modification state returns unless something else changed meanwhile.
    void dropEmptyNewWord() {
        // Row 1 was read from the file, so it is never dropped, whatever it holds.
        Fixture f;
        QVERIFY(!f.source.Modified());
        const int rows = f.source.rowCount();
        int row = f.source.AppendNewWord("en2tr");
        QVERIFY(f.source.Modified());
        QVERIFY(!f.source.DropEmptyNewWord(1));  // a word that was read
        QVERIFY(f.source.DropEmptyNewWord(row));
        QCOMPARE(f.source.rowCount(), rows);
        // Dropping the only change also brings Modified back to false.
        QVERIFY(!f.source.Modified());
        QVERIFY(!f.source.DropEmptyNewWord(row));  // gone already

        row = f.source.AppendNewWord("en2tr");
        QVERIFY(f.source.SetValue(row, ItemNAME, "zebra").ok());
        QVERIFY(!f.source.DropEmptyNewWord(row));  // its word was entered
        QCOMPARE(f.source.rowCount(), rows + 1);

        // A second Fixture, so that a change to another record happens while the new word is still
        // empty.
        Fixture g;
        row = g.source.AppendNewWord("en2tr");
        QVERIFY(g.source.SetValue(1, ItemKEZ, 9).ok());  // another change meanwhile
        QVERIFY(g.source.DropEmptyNewWord(row));
        // Modified stays true because row 1's KEZ change remains.
        QVERIFY(g.source.Modified());
    }

    // The proxy keeps the header row and the ticked records. It passes edits through to the
    // source.
    void filterShowsSelectedRecords() {
        Fixture f;
        TSecFilterProxy proxy;
        proxy.setSourceModel(&f.source);
        QStringList shown;
        for (int r = 0; r < proxy.rowCount(); ++r) shown << proxy.index(r, ItemNAME).data().toString();
        QCOMPARE(shown, (QStringList{"en2tr", "a", "b"}));
        // The proxy gives no vertical header text.
        QVERIFY(!proxy.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
        // Unticking "Select" hides the word.
        QVERIFY(proxy.setData(proxy.index(1, ItemSEC), Qt::Unchecked, Qt::CheckStateRole));
        // Unticking the first shown "a" through the proxy leaves the header and "b". The store
        // notifies once.
        QCOMPARE(proxy.rowCount(), 2);
        QCOMPARE(proxy.index(1, ItemNAME).data().toString(), QString("b"));
        QCOMPARE(f.notified, QList<int>{1});
    }

    // Case and surrounding spaces are ignored, and -1 and 0 count as numbers. Empty text and "yes"
    // are refused.
    void strToBool_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("value");
        QTest::newRow("TRUE") << "TRUE" << true << true;
        QTest::newRow("false") << " false " << true << false;
        QTest::newRow("-1") << "-1" << true << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("yes") << "yes" << false << false;
    }
    void strToBool() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, value);
        bool out = false;
        QCOMPARE(StrToBool(text, &out), ok);
        // The output is compared only when parsing succeeded.
        if (ok) QCOMPARE(out, value);
    }
};

// No application object is created; the cases need none.
QTEST_APPLESS_MAIN(TestSozcukDataSource)
#include "tst_sozcukdatasource.moc"
