/*
 * Checks the start-up choices made before Qt opens a window, and the seeding of the user's data
 * folder. ChoosePlatform reads an environment and the arguments and returns which platform to set,
 * whether the X11 features are off, a notice, whether there is no display, and whether X11 is
 * opened with nothing to fall back on; DisplayOpenError words a failed display open.
 * ProbeProgramPlace looks at real folders, ChooseDataFolder turns its result and the environment
 * into a working folder and a source to seed from, and SeedDataFolder copies shipped files that
 * are missing or untouched into it. Environments come from EnvOf rather than the process, so
 * platform cases do not depend on the machine; seeding cases use temporary folders and check
 * contents, links and permissions afterwards.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "DesktopStart.h"
#include "TextFile.h"

using namespace vorn;
using namespace vorn::desktop;

namespace {

// Splits on blanks, then at the first '=': "DISPLAY=" sets DISPLAY to empty, "A=b=c" keeps b=c as
// the value, and no value can hold a blank.
QProcessEnvironment EnvOf(const QString& assignments) {  // "A=1 B=2"
    QProcessEnvironment env;
    for (const QString& a : assignments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        env.insert(a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
    return env;
}

bool Write(const QString& path, const QByteArray& bytes) {
    // The parent folders are made first so files can sit deep in a fresh tree; mkpath's result is
    // not checked.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return textfile::writeAtomically(path, bytes).ok();
}

QByteArray Read(const QString& path) {
    QByteArray bytes;
    // A failed read gives a marker no test content equals, so it cannot pass for an empty file.
    return textfile::readAll(path, &bytes).ok() ? bytes : QByteArray("<unreadable>");
}

// A shipped data folder: the files a start needs, a translation, a picture, an empty History.
void MakeShippedData(const QString& dir) {
    // The table file is what the probe looks for, as the probe test shows by removing it.
    Write(dir + "/LexiconData/LexiconList.dat", "table");
    Write(dir + "/LexiconData/LanguageList.txt", "ID\tLocale\r\n");
    Write(dir + "/LexiconData/en2tr.txt", "house\tev\r\n");
    Write(dir + "/Localization/LanguagesANSI.ini", "[Languages]\r\n");
    Write(dir + "/LipsMovs/viseme_0.jpg", "jpeg");
    // History comes with only .gitkeep, which seeding is expected not to copy.
    Write(dir + "/History/.gitkeep", "");
}

}  // namespace

class TestDesktopStart : public QObject {
    Q_OBJECT
private slots:
    void platform_data() {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("setPlatform");
        QTest::addColumn<bool>("withoutX11");
        QTest::addColumn<QString>("noticeHas");  // empty: no notice
        QTest::addColumn<bool>("noDisplay");

        // Only the program name, with no command-line options.
        const QStringList none = {"vornsozluk"};
        QTest::newRow("X11 session") << "DISPLAY=:0 XDG_SESSION_TYPE=x11" << none << QByteArray()
                                     << false << "" << false;
        QTest::newRow("no session type, X only") << "DISPLAY=:1" << none << QByteArray() << false << "" << false;
        // Wayland with a usable DISPLAY sets xcb, so the X11 features work through XWayland and no
        // notice is needed.
        QTest::newRow("Wayland with XWayland") << "WAYLAND_DISPLAY=wayland-0 DISPLAY=:0 XDG_SESSION_TYPE=wayland"
                                               << none << QByteArray("xcb") << false << "" << false;
        QTest::newRow("Wayland socket only, XWayland") << "WAYLAND_DISPLAY=wayland-0 DISPLAY=:0"
                                                       << none << QByteArray("xcb") << false << "" << false;
        QTest::newRow("Wayland session type, XWayland") << "XDG_SESSION_TYPE=wayland DISPLAY=:0"
                                                        << none << QByteArray("xcb") << false << "" << false;
        // Without DISPLAY nothing is set, the X11 features are off and the notice names them;
        // there is still a display, since Wayland can open a window.
        QTest::newRow("Wayland without XWayland") << "WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland"
                                                  << none << QByteArray() << true
                                                  << "Wayland without XWayland: clipboard watch, hot key and screen shot are off" << false;
        // An empty DISPLAY counts as none.
        QTest::newRow("empty DISPLAY is no X server") << "WAYLAND_DISPLAY=wayland-0 DISPLAY="
                                                      << none << QByteArray() << true << "XWayland" << false;
        // A platform asked for by name is kept: nothing is set, the X11 features are off, and the
        // notice says so.
        QTest::newRow("user asks for Wayland") << "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=w DISPLAY=:0"
                                               << none << QByteArray() << true << "hot key" << false;
        // A list that begins with a Wayland platform counts as asking for Wayland, though xcb
        // follows.
        QTest::newRow("user's fallback list") << "QT_QPA_PLATFORM=wayland-egl;xcb WAYLAND_DISPLAY=w DISPLAY=:0"
                                              << none << QByteArray() << true << "Wayland as asked" << false;
        // Asking for xcb needs nothing set and keeps the X11 features; an option after the colon
        // does not change that.
        QTest::newRow("user asks for xcb") << "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=w DISPLAY=:0"
                                           << none << QByteArray() << false << "" << false;
        QTest::newRow("xcb with an option") << "QT_QPA_PLATFORM=xcb:nograb DISPLAY=:0"
                                            << none << QByteArray() << false << "" << false;
        // Offscreen turns the X11 features off without a notice.
        QTest::newRow("offscreen: no notice") << "QT_QPA_PLATFORM=offscreen WAYLAND_DISPLAY=w"
                                              << none << QByteArray() << true << "" << false;
        // An empty QT_QPA_PLATFORM is treated as unset, so xcb is chosen as in the plain XWayland
        // case.
        QTest::newRow("empty QT_QPA_PLATFORM is no choice") << "QT_QPA_PLATFORM= WAYLAND_DISPLAY=w DISPLAY=:0"
                                                            << none << QByteArray("xcb") << false << "" << false;
        QTest::newRow("-platform argument") << "WAYLAND_DISPLAY=w DISPLAY=:0"
                                            << QStringList{"vornsozluk", "-platform", "wayland"}
                                            << QByteArray() << true << "Wayland" << false;
        // The command line wins over the variable.
        QTest::newRow("--platform beats the variable") << "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=w DISPLAY=:0"
                                                       << QStringList{"vornsozluk", "--platform", "xcb"}
                                                       << QByteArray() << false << "" << false;
        // -platform with no name after it is ignored and the usual choice is made.
        QTest::newRow("-platform without a name") << "WAYLAND_DISPLAY=w DISPLAY=:0"
                                                  << QStringList{"vornsozluk", "-platform"}
                                                  << QByteArray("xcb") << false << "" << false;
        // Nowhere to open a window: one line and the end, rather than Qt's abort.
        QTest::newRow("no display at all (ssh)") << "" << none << QByteArray() << false << "" << true;
        // A session type alone, with neither display variable, leaves nowhere to open a window.
        QTest::newRow("terminal of a Wayland login") << "XDG_SESSION_TYPE=wayland" << none
                                                     << QByteArray() << false << "" << true;
        // Asking for xcb, by variable or argument, without DISPLAY also ends in no display, even
        // with a Wayland socket there.
        QTest::newRow("xcb asked without DISPLAY") << "QT_QPA_PLATFORM=xcb:nograb WAYLAND_DISPLAY=w"
                                                   << none << QByteArray() << false << "" << true;
        QTest::newRow("-platform xcb without DISPLAY") << ""
                                                       << QStringList{"vornsozluk", "-platform", "xcb"}
                                                       << QByteArray() << false << "" << true;
        QTest::newRow("offscreen needs no display") << "QT_QPA_PLATFORM=offscreen" << none
                                                    << QByteArray() << true << "" << false;
    }
    void platform() {
        QFETCH(QString, env);
        QFETCH(QStringList, args);
        const PlatformChoice choice = ChoosePlatform(EnvOf(env), args);
        QTEST(choice.setPlatform, "setPlatform");
        QTEST(choice.withoutX11, "withoutX11");
        QFETCH(QString, noticeHas);
        // An empty noticeHas requires no notice at all; otherwise only the fragment must appear,
        // so the rest of the wording may change.
        if (noticeHas.isEmpty()) QVERIFY2(choice.notice.isEmpty(), qPrintable(choice.notice));
        else QVERIFY2(choice.notice.contains(noticeHas), qPrintable(choice.notice));
        QTEST(choice.noDisplay, "noDisplay");
    }

    // Which starts open an X display with nothing to fall back on (those the program tries
    // first), and which display that is.
    void x11Only_data() {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("opensX11Only");
        QTest::addColumn<QString>("display");
        const QStringList none = {"vornsozluk"};
        QTest::newRow("X11 session") << "DISPLAY=:5" << none << true << ":5";
        QTest::newRow("XWayland") << "WAYLAND_DISPLAY=w DISPLAY=:0 XDG_SESSION_TYPE=wayland" << none << true << ":0";
        QTest::newRow("xcb asked") << "QT_QPA_PLATFORM=xcb DISPLAY=host:1" << none << true << "host:1";
        // A -display argument names the X display instead of DISPLAY.
        QTest::newRow("-display beats DISPLAY") << "DISPLAY=:0" << QStringList{"vornsozluk", "-display", ":7"} << true << ":7";
        // A fallback after xcb means X11 is not the only way, though the display is still read
        // from DISPLAY.
        QTest::newRow("xcb with a fallback") << "QT_QPA_PLATFORM=xcb;wayland WAYLAND_DISPLAY=w DISPLAY=:0" << none << false << ":0";
        QTest::newRow("Wayland asked") << "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=w DISPLAY=:0" << none << false << ":0";
        // With no DISPLAY the display name is empty.
        QTest::newRow("Wayland alone") << "WAYLAND_DISPLAY=w XDG_SESSION_TYPE=wayland" << none << false << "";
        QTest::newRow("no display") << "" << none << false << "";
    }
    void x11Only() {
        QFETCH(QString, env);
        QFETCH(QStringList, args);
        const PlatformChoice choice = ChoosePlatform(EnvOf(env), args);
        QTEST(choice.opensX11Only, "opensX11Only");
        QTEST(choice.x11Display, "display");
    }
    void displayOpenErrorSaysWhy() {
        // The second argument picks the reason given, as the three checks show; the message quotes
        // the display name, points to the help and stays on one line.
        const QString refused = DisplayOpenError(":987", 1);
        QVERIFY2(refused.contains("\":987\"") && refused.contains("no X server answers") &&
                     refused.contains("vorn --help") && !refused.contains('\n'),
                 qPrintable(refused));
        QVERIFY(DisplayOpenError("garbage", 5).contains("not a display name"));
        QVERIFY(DisplayOpenError(":0.9", 6).contains("screen does not exist"));
    }

    void dataFolder_data() {
        QTest::addColumn<bool>("holdsData");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("sharedData");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("working");
        QTest::addColumn<QString>("seedFrom");

        // The per-user folder expected under HOME when no XDG_DATA_HOME is given.
        const QString user = "/home/ayse/.local/share/VornSozluk";
        // A writable folder that holds data is used as it is, with nothing to seed from.
        QTest::newRow("portable folder") << true << true << "" << "HOME=/home/ayse"
                                         << "/opt/vs" << "";
        // Data beside the program wins over installed shared data.
        QTest::newRow("portable beside installed data") << true << true << "/usr/share/vornsozluk"
                                                        << "HOME=/home/ayse" << "/opt/vs" << "";
        // An installed program works in the per-user folder, seeded from the shared data.
        QTest::newRow("installed, read-only") << false << false << "/usr/share/vornsozluk"
                                              << "HOME=/home/ayse" << user << "/usr/share/vornsozluk";
        // Root can write everywhere; an install prefix holds no data beside the program.
        QTest::newRow("installed, writable bin") << false << true << "/usr/share/vornsozluk"
                                                 << "HOME=/home/ayse" << user << "/usr/share/vornsozluk";
        // A read-only portable folder is copied into the per-user folder instead.
        QTest::newRow("read-only portable folder") << true << false << "" << "HOME=/home/ayse"
                                                   << user << "/opt/vs";
        // An absolute XDG_DATA_HOME takes the place of HOME/.local/share, its trailing slash not
        // doubled.
        QTest::newRow("XDG_DATA_HOME") << false << false << "/usr/share/vornsozluk"
                                       << "HOME=/home/ayse XDG_DATA_HOME=/data/ayse/"
                                       << "/data/ayse/VornSozluk" << "/usr/share/vornsozluk";
        QTest::newRow("relative XDG_DATA_HOME is ignored") << false << false << "/usr/share/vornsozluk"
                                                           << "HOME=/home/ayse XDG_DATA_HOME=data"
                                                           << user << "/usr/share/vornsozluk";
        // With no data anywhere and no shared copy, the program folder is kept and nothing is
        // seeded.
        QTest::newRow("no data anywhere") << false << false << "" << "HOME=/home/ayse"
                                          << "/opt/vs" << "";
        // Without HOME there is no per-user folder, so the program folder stays although it is not
        // writable.
        QTest::newRow("no home folder") << false << false << "/usr/share/vornsozluk" << ""
                                        << "/opt/vs" << "";
    }
    void dataFolder() {
        QFETCH(bool, holdsData);
        QFETCH(bool, writable);
        QFETCH(QString, sharedData);
        QFETCH(QString, env);
        ProgramPlace place{"/opt/vs", holdsData, writable, sharedData};
        const DataFolder folder = ChooseDataFolder(place, EnvOf(env));
        QTEST(folder.workingFolder, "working");
        QTEST(folder.seedFrom, "seedFrom");
        // Every case has /opt/vs as the program folder, so perUser must be true exactly when the
        // working folder moved away from it.
        QCOMPARE(folder.perUser, folder.workingFolder != "/opt/vs");
    }

    // The probe on real folders: a staged program folder and an install prefix.
    void probeTellsPortableFromInstalled() {
        QTemporaryDir tmp;
        MakeShippedData(tmp.filePath("portable"));
        MakeShippedData(tmp.filePath("prefix/share/vornsozluk"));
        // An empty bin folder with the data under share beside it, as an install prefix lays it
        // out.
        QDir().mkpath(tmp.filePath("prefix/bin"));

        const ProgramPlace portable = ProbeProgramPlace(tmp.filePath("portable"));
        QVERIFY(portable.holdsData);
        QVERIFY(portable.writable);
        QCOMPARE(portable.sharedData, QString());

        // The trailing slash is dropped from programDir, and the data is found in
        // ../share/vornsozluk.
        const ProgramPlace installed = ProbeProgramPlace(tmp.filePath("prefix/bin/"));
        QCOMPARE(installed.programDir, tmp.filePath("prefix/bin"));
        QVERIFY(!installed.holdsData);
        QCOMPARE(installed.sharedData, tmp.filePath("prefix/share/vornsozluk"));

        // A share folder without the dictionary table is not the program's data.
        QFile::remove(tmp.filePath("prefix/share/vornsozluk/LexiconData/LexiconList.dat"));
        QCOMPARE(ProbeProgramPlace(tmp.filePath("prefix/bin")).sharedData, QString());
    }

    void seededOnceNeverOverwritten() {
        QTemporaryDir tmp;
        const QString shipped = tmp.filePath("share/vornsozluk");
        const QString user = tmp.filePath("home/.local/share/VornSozluk");
        MakeShippedData(shipped);
        // Read-only for everyone, so the copy's writability cannot come from the source's mode.
        QFile::setPermissions(shipped + "/LexiconData/en2tr.txt", QFile::ReadOwner | QFile::ReadOther);

        QStringList copied;
        QVERIFY(SeedDataFolder(shipped, user, &copied).ok());
        // Paths are relative to the user folder; History/.gitkeep is not among them, though
        // History itself is made.
        QCOMPARE(copied, (QStringList{"LexiconData/LanguageList.txt", "LexiconData/LexiconList.dat",
                                      "LexiconData/en2tr.txt", "LipsMovs/viseme_0.jpg",
                                      "Localization/LanguagesANSI.ini"}));
        QVERIFY(QFileInfo(user + "/History").isDir());
        // Neither group nor others may read the folder, nor others enter it.
        QCOMPARE(QFileInfo(user).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther),
                 QFile::Permissions());
        // The user's copy of a read-only shipped file can be saved.
        QVERIFY(QFileInfo(user + "/LexiconData/en2tr.txt").permissions() & QFile::WriteOwner);

        // The user changes a word file and records history; the next start keeps both, also
        // when the shipped copy was updated meanwhile.
        QVERIFY(Write(user + "/LexiconData/en2tr.txt", "house\tev, konut\r\n"));
        QVERIFY(Write(user + "/History/hist_en2tr.txt", "house\r\n"));
        // The shipped file is made writable again only so the test can update it.
        QFile::setPermissions(shipped + "/LexiconData/en2tr.txt", QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(Write(shipped + "/LexiconData/en2tr.txt", "shipped anew\r\n"));
        copied.clear();
        QVERIFY(SeedDataFolder(shipped, user, &copied).ok());
        // Nothing is copied on the second start: the changed word file is kept, and the history
        // file has no shipped counterpart.
        QCOMPARE(copied, QStringList());
        QCOMPARE(Read(user + "/LexiconData/en2tr.txt"), QByteArray("house\tev, konut\r\n"));
        QCOMPARE(Read(user + "/History/hist_en2tr.txt"), QByteArray("house\r\n"));

        // A file that is missing (deleted, or new in the shipped data) is copied; a piece left
        // by an interrupted copy is not taken for the file.
        QFile::remove(user + "/Localization/LanguagesANSI.ini");
        // A .seeding file stands for a copy cut short; it must not count as the finished picture.
        QVERIFY(Write(user + "/LipsMovs/viseme_1.jpg.seeding", "half"));
        QVERIFY(Write(shipped + "/LipsMovs/viseme_1.jpg", "jpeg 1"));
        QVERIFY(SeedDataFolder(shipped, user, &copied).ok());
        // Both missing files are copied, and the leftover piece is gone afterwards.
        QCOMPARE(copied, (QStringList{"LipsMovs/viseme_1.jpg", "Localization/LanguagesANSI.ini"}));
        QCOMPARE(Read(user + "/LipsMovs/viseme_1.jpg"), QByteArray("jpeg 1"));
        QVERIFY(!QFile::exists(user + "/LipsMovs/viseme_1.jpg.seeding"));
        // .gitkeep is never copied, not even on a later start.
        QVERIFY(!QFile::exists(user + "/History/.gitkeep"));
    }

    // A new release's version of a shipped file replaces the user's copy only while that copy
    // is exactly what was given; whatever the user or the program changed stays theirs.
    void newReleaseReachesUntouchedCopies() {
        QTemporaryDir tmp;
        const QString shipped = tmp.filePath("shipped"), user = tmp.filePath("user");
        MakeShippedData(shipped);
        // This first seed also writes .vorn-shipped, the record of what was given.
        QVERIFY(SeedDataFolder(shipped, user).ok());
        QVERIFY(Write(user + "/LexiconData/en2tr.txt", "house\tev, konut\r\n"));  // the user's words

        // The release: new translations, word file, table and picture.
        QVERIFY(Write(shipped + "/Localization/LanguagesANSI.ini", "[Languages]\r\n[3082]\r\n"));
        QVERIFY(Write(shipped + "/LexiconData/en2tr.txt", "house\tev\r\nwater\tsu\r\n"));
        QVERIFY(Write(shipped + "/LexiconData/LexiconList.dat", "table 2"));
        QVERIFY(Write(shipped + "/LipsMovs/viseme_0.jpg", "jpeg 2"));
        // A file new in the release has no copy in the user folder yet, so it is copied.
        QVERIFY(Write(shipped + "/VornYardim_1055.txt", "Yard\xFDm"));  // a new translation
        // The table is a link of the user's to a file with what was given; the picture is made
        // write-protected by the user.
        const QString elsewhere = tmp.filePath("elsewhere.dat");
        QVERIFY(Write(elsewhere, "table"));
        QVERIFY(QFile::remove(user + "/LexiconData/LexiconList.dat"));
        // The link's target holds exactly the old shipped table, yet as a link it is left alone.
        QVERIFY(QFile::link(elsewhere, user + "/LexiconData/LexiconList.dat"));
        // The picture still equals what was given, but being write-protected it is not replaced.
        QFile::setPermissions(user + "/LipsMovs/viseme_0.jpg", QFile::ReadOwner);

        QStringList copied, notices;
        QVERIFY(SeedDataFolder(shipped, user, &copied, &notices).ok());
        // Only the untouched ini and the new file come over: the word file differs, the table is a
        // link and the picture is protected.
        QCOMPARE(copied, (QStringList{"Localization/LanguagesANSI.ini", "VornYardim_1055.txt"}));
        // Neither the link nor the protected picture produces a notice.
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
        QCOMPARE(Read(user + "/Localization/LanguagesANSI.ini"), QByteArray("[Languages]\r\n[3082]\r\n"));
        QCOMPARE(Read(user + "/LexiconData/en2tr.txt"), QByteArray("house\tev, konut\r\n"));
        QCOMPARE(Read(elsewhere), QByteArray("table"));
        QVERIFY(QFileInfo(user + "/LexiconData/LexiconList.dat").isSymLink());
        QCOMPARE(Read(user + "/LipsMovs/viseme_0.jpg"), QByteArray("jpeg"));
        copied.clear();
        QVERIFY(SeedDataFolder(shipped, user, &copied).ok());  // nothing new: nothing done
        QCOMPARE(copied, QStringList());

        // A folder seeded before the record was kept: a copy that differs from the shipped file
        // may be the user's and stays; one equal to it is followed from then on.
        QVERIFY(QFile::remove(user + "/.vorn-shipped"));
        // Without the record, a copy that differs from the shipped file cannot be told from the
        // user's own work.
        QVERIFY(Write(user + "/LipsMovs/viseme_1.jpg", "mine"));
        QVERIFY(Write(shipped + "/LipsMovs/viseme_1.jpg", "jpeg 1"));
        QVERIFY(SeedDataFolder(shipped, user, &copied).ok());
        // Nothing is copied: the differing picture stays, and the ini already equals its shipped
        // file, so it is recorded as followed.
        QCOMPARE(copied, QStringList());
        QVERIFY(Write(shipped + "/LipsMovs/viseme_1.jpg", "jpeg 1, second release"));
        QVERIFY(Write(shipped + "/Localization/LanguagesANSI.ini", "[Languages]\r\n[3082]\r\n[1031]\r\n"));
        QVERIFY(SeedDataFolder(shipped, user, &copied).ok());
        // The followed ini takes the second release, while the picture keeps the user's content.
        QCOMPARE(copied, QStringList{"Localization/LanguagesANSI.ini"});
        QCOMPARE(Read(user + "/LipsMovs/viseme_1.jpg"), QByteArray("mine"));
    }

    // Nothing is written through a symbolic link: a link where a shipped file would go is left
    // alone (said when it points nowhere), a link left as the temporary piece is removed, not
    // written through.
    void seedNeverFollowsLinks_data() {
        QTest::addColumn<QString>("rel");          // the shipped file's place in the user's folder
        QTest::addColumn<QString>("linkAt");       // where the link is, relative to that folder
        QTest::addColumn<bool>("targetExists");    // the link's target is a file
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("noticeHas");    // empty: no notice
        QTest::newRow("dangling link as the word file")
            << "LexiconData/en2tr.txt" << "LexiconData/en2tr.txt" << false << false << "symbolic link";
        QTest::newRow("link to a file of the user's")
            << "LexiconData/en2tr.txt" << "LexiconData/en2tr.txt" << true << false << "";
        QTest::newRow("link as the piece of an interrupted copy")
            << "LexiconData/en2tr.txt" << "LexiconData/en2tr.txt.seeding" << true << true << "";
        QTest::newRow("dangling link as the piece")
            << "LipsMovs/viseme_0.jpg" << "LipsMovs/viseme_0.jpg.seeding" << false << true << "";
    }
    void seedNeverFollowsLinks() {
        QFETCH(QString, rel);
        QFETCH(QString, linkAt);
        QFETCH(bool, targetExists);
        QTemporaryDir tmp;
        const QString shipped = tmp.filePath("shipped"), user = tmp.filePath("user");
        MakeShippedData(shipped);
        QVERIFY(QDir().mkpath(QFileInfo(user + "/" + linkAt).absolutePath()));
        // The folder is made private beforehand so the privacy notice cannot be the one notice
        // counted.
        QFile::setPermissions(user, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString elsewhere = tmp.filePath("elsewhere/target.txt");
        QDir().mkpath(tmp.filePath("elsewhere"));
        if (targetExists) QVERIFY(Write(elsewhere, "the user's own"));
        // QFile::link makes the link at the second path, pointing to the first.
        QVERIFY(QFile::link(elsewhere, user + "/" + linkAt));

        QStringList copied, notices;
        const Status s = SeedDataFolder(shipped, user, &copied, &notices);
        QVERIFY2(s.ok(), qPrintable(s.message()));
        // The link's target is never written.
        if (targetExists) QCOMPARE(Read(elsewhere), QByteArray("the user's own"));
        else QVERIFY(!QFileInfo::exists(elsewhere));
        // rel counts as copied only when the link was the piece.
        QTEST(copied.contains(rel), "copied");
        QFETCH(QString, noticeHas);
        if (noticeHas.isEmpty()) {
            QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
        } else {
            QCOMPARE(notices.size(), 1);
            // The single notice must name the path the shipped file would take.
            QVERIFY2(notices[0].contains(noticeHas) && notices[0].contains(user + "/" + rel),
                     qPrintable(notices[0]));
        }
        // A link at the file's own place stays a link; a link as the piece leaves nothing at its
        // place.
        if (linkAt == rel) QVERIFY(QFileInfo(user + "/" + rel).isSymLink());  // left alone
        else QVERIFY(!QFileInfo(user + "/" + linkAt).isSymLink() && !QFileInfo::exists(user + "/" + linkAt));
    }

    // The user's folder is private: one that others can read is made so (said once); one of
    // another user is not used.
    void seedFolderIsPrivate_data() {
        QTest::addColumn<int>("mode");
        // All three let the group or others in; 750 only the group.
        QTest::newRow("755") << 0755;
        QTest::newRow("777") << 0777;
        QTest::newRow("750") << 0750;
    }
    void seedFolderIsPrivate() {
        QFETCH(int, mode);
        QTemporaryDir tmp;
        const QString shipped = tmp.filePath("shipped"), user = tmp.filePath("user");
        MakeShippedData(shipped);
        QVERIFY(QDir().mkpath(user));
        // chmod sets the mode exactly, whatever the umask made of the folder mkpath created.
        QVERIFY(::chmod(QFile::encodeName(user).constData(), mode_t(mode)) == 0);
        QStringList notices;
        QVERIFY(SeedDataFolder(shipped, user, nullptr, &notices).ok());
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].contains(user) && notices[0].contains(QString::number(mode, 8)) &&
                     notices[0].contains("owner only"),
                 qPrintable(notices[0]));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(user).constData(), &st) == 0);
        // Only the owner's bits remain afterwards, 0700, whatever the start mode.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        notices.clear();
        QVERIFY(SeedDataFolder(shipped, user, nullptr, &notices).ok());
        QCOMPARE(notices, QStringList());  // said once
    }
    void seedRefusesAnotherUsersFolder() {
        // Changing a folder's owner needs root, so the test is skipped for other users.
        if (::geteuid() != 0) QSKIP("giving a folder to another user needs root");
        QTemporaryDir tmp;
        const QString shipped = tmp.filePath("shipped"), user = tmp.filePath("user");
        MakeShippedData(shipped);
        QVERIFY(QDir().mkpath(user));
        // The folder is given a different numeric owner and group.
        QVERIFY(::chown(QFile::encodeName(user).constData(), 65534, 65534) == 0);
        const Status s = SeedDataFolder(shipped, user);
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains(user) && s.message().contains("another user"), qPrintable(s.message()));
        // Nothing is written into a refused folder.
        QVERIFY(QDir(user).isEmpty());
    }

    // A path under a regular file cannot become a folder, and the failure must name the folder.
    void seedFailureNamesTheFolder() {
        QTemporaryDir tmp;
        MakeShippedData(tmp.filePath("shipped"));
        QVERIFY(Write(tmp.filePath("file"), "not a folder"));
        const Status s = SeedDataFolder(tmp.filePath("shipped"), tmp.filePath("file/VornSozluk"));
        QVERIFY(!s.ok());
        QVERIFY2(s.message().contains(tmp.filePath("file/VornSozluk")), qPrintable(s.message()));
    }
};

QTEST_GUILESS_MAIN(TestDesktopStart)
#include "tst_desktopstart.moc"
