// The cost of big word files, each figure beside a floor measured in the same run on the same
// bytes: reading, writing, looking up, opening in the window, memory, start-up, and how reading
// grows with the size of the file. Run by bench/run.sh, which prepares the program folder.
//   bench_scale FOLDER            FOLDER: a program folder (vornsozluk and its data) whose
//                                 LexiconData holds en2tr, en2en, synth1m, synth10k, synth100k
//   bench_scale --rss FILE        (a child run) reads FILE; prints resident bytes before and after
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

#include "Cp1254.h"
#include "LexiconText.h"
#include "TextFile.h"
#include "VornSozluk00.h"
#include "WordSearch.h"

using namespace vorn;

namespace {

// A step whose failure makes the figures meaningless ends the run.
void Must(const Status& s) {
    if (s.ok()) return;
    std::fprintf(stderr, "bench_scale: %s\n", qPrintable(s.message()));
    std::exit(1);
}

qint64 ResidentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

double Median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Milliseconds of a and b, median of `runs` alternating runs after one warm-up of each;
// untimed runs after a (to free what a made).
std::pair<double, double> Alternate(int runs, const std::function<void()>& a,
                                    const std::function<void()>& b,
                                    const std::function<void()>& untimed = {}) {
    QList<double> ta, tb;
    for (int i = -1; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        const double da = t.nsecsElapsed() / 1e6;
        if (untimed) untimed();
        t.restart();
        b();
        const double db = t.nsecsElapsed() / 1e6;
        if (i >= 0) ta << da, tb << db;
    }
    return {Median(ta), Median(tb)};
}

struct Row {
    QString measure, file;
    double value, base;
    const char* unit;
    double target;     // on the ratio; 0: none
    double limit = 0;  // on the figure itself (in unit); 0: none
};
std::vector<Row> rows;

void Print(const Row& r) {
    const double ratio = r.base > 0 ? r.value / r.base : 0;
    char target[32] = "";
    if (r.target > 0)
        std::snprintf(target, sizeof target, "<= %.1fx %s", r.target, ratio <= r.target ? "holds" : "MISSED");
    else if (r.limit > 0)
        std::snprintf(target, sizeof target, "<= %g %s %s", r.limit, r.unit, r.value <= r.limit ? "holds" : "MISSED");
    std::printf("%-34s %-10s %11.2f %-3s %11.2f %-3s %7.2fx  %s\n", qPrintable(r.measure),
                qPrintable(r.file), r.value, r.unit, r.base, r.unit, ratio, target);
    std::fflush(stdout);
}
void Add(Row r) {
    Print(r);
    rows.push_back(std::move(r));
}

qint64 CountLines(const QByteArray& data) {
    qint64 n = 0;
    const char* p = data.constData();
    const char* end = p + data.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))))) ++n, ++p;
    return n;
}

// The floor of reading: the file's bytes into memory and its lines counted.
void PlainRead(const QString& path) {
    QByteArray data;
    (void)textfile::readAll(path, &data);
    volatile qint64 n = CountLines(data);
    (void)n;
}

// Resident memory of a fresh process after reading file into a word list, beyond what it held
// before.
qint64 ChildResident(const QString& file) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rss"), file});
    p.waitForFinished(-1);
    const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
    return v.size() == 2 ? v[1].toLongLong() - v[0].toLongLong() : -1;
}

int RssChild(const QString& file) {
    const qint64 before = ResidentBytes();
    TSozcukList list;
    if (Status s = LoadLexiconText(list, file, Full); !s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 1;
    }
    std::printf("%lld %lld\n", before, ResidentBytes());
    return 0;
}

void ReadAndWrite(const QString& folder, const QString& name, int runs) {
    const QString path = folder + QStringLiteral("/LexiconData/") + name + QStringLiteral(".txt");
    std::unique_ptr<TSozcukList> read;
    const auto [readMs, plainRead] = Alternate(
        runs,
        [&] { Must(LoadLexiconText(*(read = std::make_unique<TSozcukList>()), path, Full)); },
        [&] { PlainRead(path); }, [&] { read.reset(); });  // freeing is not reading
    Add({QStringLiteral("read into the list / read+count"), name, readMs, plainRead, "ms", 4});

    TSozcukList list;
    Must(LoadLexiconText(list, path, Full));
    QByteArray bytes;
    Must(LexiconTextBytes(list, &bytes));
    const QString out = folder + QStringLiteral("/bench-") + name + QStringLiteral(".txt");
    Must(textfile::writeAtomically(out, bytes));
    QByteArray hash = textfile::contentHash(bytes);
    const auto [write, plainWrite] = Alternate(
        runs,
        [&] {
            list.SetFileHash(hash);
            Must(SaveLexiconText(list, out));
        },
        [&] { Must(textfile::writeKnownFile(out, bytes, hash)); });
    Add({QStringLiteral("save the list / write same bytes"), name, write, plainWrite, "ms", 3});
    QFile::remove(out);
}

void LookUps(const QString& folder, const QString& name) {
    TSozcukList list;
    Must(LoadLexiconText(list, folder + QStringLiteral("/LexiconData/") + name + QStringLiteral(".txt"), Full));
    SearchRows search(CaseRulesFor(name));
    std::vector<QByteArray> plain;
    for (int i = 0; i < list.Count(); ++i) {
        if (!list.Items(i)->SEC) continue;
        search.append(list.Items(i)->NAME());
        plain.push_back(cp1254::encode(list.Items(i)->NAME()));
    }
    const int n = search.size();
    // Queries from the file itself: a word three quarters down, found exactly; that word with an
    // ending (found by containment after a full pass); the start of a long word with another
    // ending (shared start); a text that starts with no row's first letter (a miss).
    QString word = search.text(n * 3 / 4), longWord;
    for (int i = n / 2; i < n && longWord.size() < 8; ++i) longWord = search.text(i);
    const std::pair<const char*, QString> queries[] = {
        {"exact", word},
        {"contained", word + QStringLiteral("lerimizden")},
        {"shared start", longWord.left(longWord.size() * 2 / 3) + QStringLiteral("qqj")},
        {"miss", QStringLiteral("#qq")},
    };
    for (const auto& [kind, q] : queries) {
        const QByteArray qb = cp1254::encode(q);
        volatile int sink = 0;
        const int rounds = 20;
        const auto [look, pass] = Alternate(
            7,
            [&] {
                for (int k = 0; k < rounds; ++k)
                    sink = sink + search.findBest(q, n, -1, [](int i) { return i; });
            },
            [&] {
                for (int k = 0; k < rounds; ++k) {
                    int found = -1;
                    for (int i = 0; i < n && found < 0; ++i) {
                        const QByteArray& cell = plain[size_t(i)];
                        if (cell.size() == qb.size() &&
                            std::memcmp(cell.constData(), qb.constData(), size_t(qb.size())) == 0)
                            found = i;
                    }
                    sink = sink + found;
                }
            });
        // A figure to watch beside its floor; the target is the time itself on a million lines.
        Add({QStringLiteral("FindBest %1 / byte pass").arg(QLatin1String(kind)), name, look / rounds,
             pass / rounds, "ms", 0, name == QLatin1String("synth1m") ? 1.0 : 0});
    }
}

void OpenInWindow(const QString& folder, const QStringList& names) {
    TWindowEnv env;
    env.programDir = folder;
    auto w = TfmBaseForm::Create<Tf_VornSozluk_00>(env);
    w->resize(1200, 800);
    w->show();
    QCoreApplication::processEvents();
    std::map<QString, QList<double>> times, plain;
    for (int round = 0; round < 3; ++round) {
        for (const QString& name : names) {
            QElapsedTimer t;
            t.start();
            Must(w->Yukle_DataBase(name, name));
            w->cxGrid->viewport()->repaint();  // the first screen of rows drawn
            times[name] << t.nsecsElapsed() / 1e6;
            t.restart();
            PlainRead(folder + QStringLiteral("/LexiconData/") + name + QStringLiteral(".txt"));
            plain[name] << t.nsecsElapsed() / 1e6;
        }
    }
    for (const QString& name : names)
        Add({QStringLiteral("open in window / read+count"), name, Median(times[name]),
             Median(plain[name]), "ms", 0});
}

void StartUp(const QString& folder, int runs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("VORN_QUIT_ON_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("VORN_INSTANCE_LOCK"), folder + QStringLiteral("/bench.lock"));
    env.insert(QStringLiteral("VORN_SPEECH_OUTPUT"), QStringLiteral("null"));
    const auto launch = [&](const QString& program) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder);
        p.start(program, {});
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            std::fprintf(stderr, "%s did not end cleanly\n", qPrintable(program));
    };
    const QString minimal = QCoreApplication::applicationDirPath() + QStringLiteral("/minimal_window");
    const auto [program, floor] = Alternate(
        runs, [&] { launch(folder + QStringLiteral("/vornsozluk")); }, [&] { launch(minimal); });
    Add({QStringLiteral("start-up to painted grid / minimal Qt"), QStringLiteral("en2tr"), program,
         floor, "ms", 1.5});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--rss") == 0) {
        QCoreApplication app(argc, argv);
        return RssChild(QString::fromLocal8Bit(argv[2]));
    }
    if (argc < 2) {
        std::fputs("usage: bench_scale FOLDER (see bench/run.sh)\n", stderr);
        return 2;
    }
    const bool haveDisplay = qEnvironmentVariableIsSet("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");  // this process; start-up runs on the display
    QApplication app(argc, argv);
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!QDir::setCurrent(folder)) {
        std::fprintf(stderr, "cannot enter %s\n", argv[1]);
        return 1;
    }
    const QStringList files = {QStringLiteral("en2tr"), QStringLiteral("en2en"), QStringLiteral("synth1m")};
    std::printf("%-34s %-10s %15s %15s %8s  %s\n", "measure", "file", "figure", "floor", "ratio", "target");
    for (const QString& f : files) ReadAndWrite(folder, f, f == QLatin1String("synth1m") ? 5 : 9);
    for (const QString& f : files) LookUps(folder, f);
    OpenInWindow(folder, files);
    for (const QString& f : QStringList{QStringLiteral("en2tr"), QStringLiteral("en2en"),
                                        QStringLiteral("synth10k"), QStringLiteral("synth100k"),
                                        QStringLiteral("synth1m")}) {
        const QString path = folder + QStringLiteral("/LexiconData/") + f + QStringLiteral(".txt");
        const double mb = double(QFileInfo(path).size()) / (1 << 20);
        Add({QStringLiteral("resident after reading / file size"), f,
             double(ChildResident(path)) / (1 << 20), mb, "MiB", 3});
    }
    // Growth: reading time per line should stay flat from 10k to 1M lines.
    for (const QString& f : QStringList{QStringLiteral("synth10k"), QStringLiteral("synth100k"),
                                        QStringLiteral("synth1m")}) {
        const QString path = folder + QStringLiteral("/LexiconData/") + f + QStringLiteral(".txt");
        std::unique_ptr<TSozcukList> kept;
        const auto [read, plain] = Alternate(
            5, [&] { Must(LoadLexiconText(*(kept = std::make_unique<TSozcukList>()), path, Full)); },
            [&] { PlainRead(path); }, [&] { kept.reset(); });
        TSozcukList list;
        Must(LoadLexiconText(list, path, Full));
        Add({QStringLiteral("read, ns per line / read+count"), f, read * 1e6 / list.Count(),
             plain * 1e6 / list.Count(), "ns", 4});
    }
    if (haveDisplay) StartUp(folder, 7);
    else std::printf("(no DISPLAY: start-up not measured; bench/run.sh starts Xvfb)\n");
    return 0;
}
