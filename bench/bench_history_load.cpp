// Times loading a large, odd history file into both history lists of the main window (as
// opening a dictionary does) and drawing the first screen of rows: 100,000 words, a line of
// 1,000,000 characters, lone CR and LF, bytes outside code page 1254, a NUL near the end.
// Runs offscreen on a copy of the shipped data.
//   bench_history_load [ROUNDS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include <QTableView>

#include "VornSozluk00.h"

using namespace vorn;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkpath("LexiconData");
    d.mkpath("History");
    const QString data = QStringLiteral(VORN_SOURCE_DIR "/data/LexiconData/");
    for (const char* f : {"LanguageList.txt", "LexiconList.dat", "en2tr.txt", "tr2en.txt"})
        QFile::copy(data + f, dir.filePath(QStringLiteral("LexiconData/") + f));
    QByteArray bytes = QByteArray(1000000, 'x') + "\r\na\rb\nc\r\n\x81\x8d\x90\x9d\r\n";
    for (int i = 0; i < 100000; ++i) bytes += "word" + QByteArray::number(i * 7919 % 100000) + "\r\n";
    bytes += QByteArray("\0after\r\n", 8);
    QFile hist(dir.filePath("History/hist_en2tr.txt"));
    if (!hist.open(QIODevice::WriteOnly) || hist.write(bytes) != bytes.size()) return 1;
    hist.close();
    QDir::setCurrent(dir.path());

    TWindowEnv env;
    env.programDir = dir.path();
    auto w = TfmBaseForm::Create<Tf_VornSozluk_00>(env);
    w->resize(1200, 800);
    w->show();
    QCoreApplication::processEvents();
    if (w->FirstShowFailed()) return 1;

    QList<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (Status s = w->hist_Load(); !s) {
            fprintf(stderr, "%s\n", qPrintable(s.message()));
            return 1;
        }
        w->HistChro->viewport()->repaint();
        ms << t.nsecsElapsed() / 1e6;
    }
    // Recording a look-up of a word new to the long history (it takes its alphabetical place).
    QList<double> rec;
    for (int i = 0; i < rounds; ++i) {
        w->cxGrid->setCurrentIndex(w->FFilter->index(1000 + i, ItemNAME));
        QElapsedTimer t;
        t.start();
        w->HistKayit();
        rec << t.nsecsElapsed() / 1e6;
    }
    std::sort(rec.begin(), rec.end());
    std::sort(ms.begin(), ms.end());
    printf("history of %d words (%lld bytes): load + first screen median %.1f ms, best %.1f ms, "
           "worst %.1f ms (%d rounds)\n",
           int(w->HistChro->count()), qint64(bytes.size()), ms[ms.size() / 2], ms.front(),
           ms.back(), rounds);
    printf("recording a look-up into it: median %.1f ms\n", rec[rec.size() / 2]);
    return 0;
}
