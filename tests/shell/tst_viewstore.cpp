/*
 * Checks that view settings survive a round trip through their text form, and how they are stored
 * and restored. ViewProps is written to bytes with ViewPropsBytes and read back with
 * ParseViewProps. The typed helpers turn single values into ints, bools, bytes and column lists,
 * and refuse bad text. TViewPropsStore joins these: registered components and properties decide
 * what store() writes and what restore() exposes. Each test that touches the disk uses its own
 * QTemporaryDir, so no test depends on another.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "TextFile.h"
#include "ViewStore.h"

using namespace vorn;

namespace {

// A marker string instead of empty bytes makes a failed read show up plainly in a QCOMPARE
// message, rather than looking like an empty file.
QByteArray fileBytes(const QString& path) {
    QByteArray bytes;
    if (!textfile::readAll(path, &bytes).ok()) return "<unreadable>";
    return bytes;
}

}  // namespace

class TestViewStore : public QObject {
    Q_OBJECT
private slots:
    // Each value is chosen to stress the writer: leading blanks, '=', ';', a newline, a tab, a
    // backslash, non-ASCII letters and an empty string must all come back unchanged.
    void valuesComeBackAsTheyWere() {
        ViewProps props;
        props.set("Tf_VornSozluk_00", "Width", "1024");
        props.set("Tf_VornSozluk_00", "WindowState", "wsNormal");
        // Raw bytes, including a NUL, are stored as text through ViewBytesText, because a value is
        // a string.
        props.set("Tf_VornSozluk_00.WordGrid", "Header", ViewBytesText(QByteArray("\0\xff\x01", 3)));
        props.set("odd values", "Caption", "  two leading blanks, = sign; semicolon");
        props.set("odd values", "Multi", "line one\nline two\twith tab \\ backslash");
        props.set("odd values", "Unicode", "Sözlük İğ");
        props.set("odd values", "Empty", "");
        // Setting an existing key overwrites it without adding a new one. That is why the first
        // section still holds two values, Width and WindowState, and why Width=800 follows its
        // header directly.
        props.set("Tf_VornSozluk_00", "Width", "800");  // replaced in place
        QCOMPARE(props.sections().size(), size_t(3));
        QCOMPARE(props.sections()[0].values.size(), size_t(2));

        const QByteArray bytes = ViewPropsBytes(props);
        // The writer puts its own header section with Version=1 ahead of every section the caller
        // set.
        QVERIFY(bytes.startsWith("[ViewProps]\nVersion=1\n"));
        QVERIFY(bytes.contains("[Tf_VornSozluk_00]\nWidth=800\n"));
        ViewProps back;
        QVERIFY(ParseViewProps(bytes, "ViewProps.ini", &back).ok());
        QCOMPARE(back, props);
        QCOMPARE(*back.value("odd values", "Caption"), "  two leading blanks, = sign; semicolon");
        // A missing key, or a missing section, gives nullptr, so callers can tell "absent" from
        // "empty".
        QCOMPARE(back.value("odd values", "Nope"), nullptr);
        QCOMPARE(back.value("no section", "Width"), nullptr);

        // GLib checks an "Encoding" key in a file's first section; whatever came first in the
        // file read, what is written reads back.
        QVERIFY(ParseViewProps("[T]\n\x14=\n[d]\nEncoding=\n", "V.ini", &props).ok());
        // The parse replaces what props held before, and an empty value is kept as an empty
        // string, not dropped.
        QCOMPARE(*props.value("d", "Encoding"), "");
        QVERIFY(ParseViewProps(ViewPropsBytes(props), "V.ini", &back).ok());
        QCOMPARE(back, props);
    }

    // One line that is not a key=value pair fails the whole parse.
    void brokenFiles() {
        ViewProps props;
        props.set("left", "over", "x");
        const Status st = ParseViewProps("[Main]\nWidth=800\nthis line is no pair\n", "V.ini", &props);
        // The message names the file and quotes the bad line, and props ends up empty. This holds
        // even though it held an entry before and a valid pair came before the error.
        QVERIFY(!st.ok());
        QVERIFY2(st.message().startsWith("V.ini: ") && st.message().contains("this line is no pair"),
                 qPrintable(st.message()));
        QVERIFY(props.isEmpty());

        // A value that is not UTF-8 or holds a broken escape is passed over; the rest is read.
        QVERIFY(ParseViewProps("[Main]\nWidth=800\nCaption=S\xF6zl\xFCk\nBad=a\\qb\nHeight=600\n", "V.ini",
                               &props).ok());
        // Only the two bad values are skipped. Width and Height on either side of them are still
        // read, and the parse reports success.
        QCOMPARE(*props.value("Main", "Width"), "800");
        QCOMPARE(*props.value("Main", "Height"), "600");
        QCOMPARE(props.value("Main", "Caption"), nullptr);
        QCOMPARE(props.value("Main", "Bad"), nullptr);
    }

    void typedValues() {
        // Integers are trimmed of blanks and checked against the inclusive bounds. Text out of
        // range, too large for int, with trailing characters, or empty gives nullopt.
        QCOMPARE(ViewIntValue(u" 250 ", 0, 1000), 250);
        QCOMPARE(ViewIntValue(u"-3", -10, 10), -3);
        QCOMPARE(ViewIntValue(u"1001", 0, 1000), std::nullopt);
        QCOMPARE(ViewIntValue(u"99999999999999999999", INT_MIN, INT_MAX), std::nullopt);
        QCOMPARE(ViewIntValue(u"12px", 0, 1000), std::nullopt);
        QCOMPARE(ViewIntValue(u"", 0, 1000), std::nullopt);
        // Bools accept True/true/false and "1". Other words such as "yes" are refused instead of
        // being read as false.
        QCOMPARE(ViewBoolValue(u"True"), true);
        QCOMPARE(ViewBoolValue(u"false"), false);
        QCOMPARE(ViewBoolValue(u"1"), true);
        QCOMPARE(ViewBoolValue(u"yes"), std::nullopt);
        QCOMPARE(ViewBoolValue(ViewBoolText(false)), false);
        // Binary state with NUL and 0xff bytes must come back byte for byte, and text that is not
        // valid base64 is refused.
        const QByteArray state("\x00\x00\x00\xff geometry", 13);
        QCOMPARE(ViewBytesValue(ViewBytesText(state)), state);
        QCOMPARE(ViewBytesValue(u"not base64!"), std::nullopt);
    }

    // A list is refused when it would hide every column, even when duplicates or extra indices
    // make it look longer. For example, with 3 columns "0,1,2,7" covers 0 to 2 and is refused. A
    // column count of 0 means the count is not known yet, so any list is taken.
    void hiddenColumns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("hidden");  // "refused" or the list taken
        QTest::newRow("none hidden") << "" << 11 << "";
        QTest::newRow("some hidden") << "0,4,10" << 11 << "0,4,10";
        QTest::newRow("all but one") << "0,2,3,4,5,6,7,8,9,10" << 11 << "0,2,3,4,5,6,7,8,9,10";
        QTest::newRow("every column") << "0,1,2,3,4,5,6,7,8,9,10" << 11 << "refused";
        QTest::newRow("every column, out of order, twice") << "3,2,1,0,0" << 4 << "refused";
        QTest::newRow("every column and more") << "0,1,2,7" << 3 << "refused";
        QTest::newRow("columns not known yet") << "0,1,2" << 0 << "0,1,2";
        QTest::newRow("not a list") << "0;1" << 11 << "refused";
        QTest::newRow("negative") << "-1" << 11 << "refused";
    }
    void hiddenColumns() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(QString, hidden);
        const std::optional<QList<int>> v = ViewHiddenColumnsValue(text, columns);
        // "refused" rows expect nullopt. Other rows expect the list joined back with commas, so
        // both order and content are checked.
        if (hidden == "refused") {
            QCOMPARE(v, std::nullopt);
            return;
        }
        QVERIFY(v);
        QStringList parts;
        for (int c : *v) parts << QString::number(c);
        QCOMPARE(parts.join(','), hidden);
    }

    // The stored choice is the section that matches the predicate and has down=True. It is
    // returned only when it is not among the offered names. en2tr also has down=True but does not
    // start with "Language", so it never counts.
    void storedChoiceNotOffered_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("kept");
        const QByteArray german = "[LanguageOriginal]\ndown=False\n[Language_1055]\ndown=False\n"
                                  "[Language_1031]\ndown=True\n[en2tr]\ndown=True\n";
        QTest::newRow("offered") << german << QStringList{"LanguageOriginal", "Language_1031"} << "";
        QTest::newRow("file without German")
            << german << QStringList{"LanguageOriginal", "Language_1055"} << "Language_1031";
        QTest::newRow("no language file") << german << QStringList{"LanguageOriginal"} << "Language_1031";
        QTest::newRow("nothing chosen") << QByteArray("[Language_1031]\ndown=False\n[en2tr]\ndown=True\n")
                                        << QStringList{"LanguageOriginal"} << "";
        QTest::newRow("no file") << QByteArray() << QStringList{"LanguageOriginal"} << "";
    }
    void storedChoiceNotOffered() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, offered);
        QFETCH(QString, kept);
        ViewProps props;
        // An empty byte array parses as a valid, empty set of values, which is the "no file" row.
        QVERIFY(ParseViewProps(file, "V.ini", &props).ok());
        const auto isLanguage = [](const QString& name) { return name.startsWith("Language"); };
        QCOMPARE(StoredChoiceNotOffered(props, isLanguage, offered), kept);
    }

    // The status starts as a failure, so the test proves that ViewPropsFolder sets it to ok
    // itself.
    void foldersPerWorkingFolder() {
        QTemporaryDir dir;
        Status st = Status::Fail("not set");
        const QString name = ViewPropsFolder("ViewProps.ini", "Tf_VornSozluk_00", 0, &st, dir.path());
        QVERIFY(st.ok());
        QCOMPARE(name, dir.path() + "/IniSozluk/FormViews/Tf_VornSozluk_00_0/ViewProps.ini");
        QVERIFY(QFileInfo(dir.filePath("IniSozluk/FormViews/Tf_VornSozluk_00_0")).isDir());
        QVERIFY(!QFileInfo::exists(name));

        QVERIFY(QDir(dir.path()).mkdir("other"));
        const QString other = ViewPropsFolder("ViewProps.ini", "Tf_VornSozluk_00", 12, &st,
                                              dir.filePath("other"));
        QVERIFY(st.ok());
        QCOMPARE(other, dir.filePath("other/IniSozluk/FormViews/Tf_VornSozluk_00_12/ViewProps.ini"));

        // A file where the folder should be: the name still comes back, with the reason.
        QFile blocker(dir.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString blocked = ViewPropsFolder("ViewProps.ini", "W", 0, &st, dir.filePath("blocked"));
        QCOMPARE(blocked, dir.filePath("blocked/IniSozluk/FormViews/W_0/ViewProps.ini"));
        QCOMPARE(st.message(), "Cannot create " + dir.filePath("blocked/IniSozluk/FormViews/W_0"));
    }

    void storeAndRestore() {
        QTemporaryDir dir;
        TViewPropsStore store;
        // Registering "Main" again merges into the first entry. Width is not repeated, and
        // WindowState is appended after Height.
        store.registerProperties("Main", {"Width", "Height"});
        store.registerProperties("cbShowHistory", {"Checked"});
        store.registerProperties("Main", {"Width", "WindowState"});  // added to the first entry
        QCOMPARE(store.entries().size(), size_t(2));
        QCOMPARE(store.entries()[0].properties, (QStringList{"Width", "Height", "WindowState"}));

        store.setStorageName(dir.filePath("ViewProps.ini"));
        QVERIFY(!store.storageExists());
        // A missing file is not an error; there is simply nothing to restore.
        QVERIFY(store.restore().ok());  // no file yet: nothing restored, no error
        QCOMPARE(store.storedValue("Main", "Width"), nullptr);

        // An old file with a value nobody registers any more is written anew.
        QVERIFY(textfile::writeAtomically(store.storageName(), "[Gone]\nWidth=1\n").ok());
        QVERIFY(store.store([](const QString& component, const QString& property) -> std::optional<QString> {
                         if (property == "WindowState") return std::nullopt;  // the widget lacks it
                         return component + "." + property;
                     }).ok());
        QCOMPARE(fileBytes(store.storageName()),
                 "[ViewProps]\nVersion=1\n\n[Main]\nWidth=Main.Width\nHeight=Main.Height\n\n"
                 "[cbShowHistory]\nChecked=cbShowHistory.Checked\n");

        // A fresh store with fewer registrations exposes only what it registered. Height and
        // cbShowHistory stay in the file but read back as nullptr.
        TViewPropsStore next;
        next.registerProperties("Main", {"Width"});
        next.setStorageName(store.storageName());
        QVERIFY(next.storageExists());
        QVERIFY(next.restore().ok());
        QCOMPARE(*next.storedValue("Main", "Width"), "Main.Width");
        QCOMPARE(next.storedValue("Main", "Height"), nullptr);  // stored, but not registered here
        QCOMPARE(next.storedValue("cbShowHistory", "Checked"), nullptr);

        // A broken file restores nothing and says where it is.
        QVERIFY(textfile::writeAtomically(store.storageName(), "[Main\nWidth=5\n").ok());
        const Status broken = next.restore();
        QVERIFY(!broken.ok());
        QVERIFY2(broken.message().startsWith(store.storageName() + ": "), qPrintable(broken.message()));
        QCOMPARE(next.storedValue("Main", "Width"), nullptr);

        // A folder that is gone: the store fails with the file's name and keeps nothing half written.
        next.setStorageName(dir.filePath("gone/ViewProps.ini"));
        const Status failed = next.store([](const QString&, const QString&) { return QString("1"); });
        QVERIFY(!failed.ok());
        QVERIFY2(failed.message().contains(dir.filePath("gone/ViewProps.ini")), qPrintable(failed.message()));
    }
};

QTEST_GUILESS_MAIN(TestViewStore)
#include "tst_viewstore.moc"
