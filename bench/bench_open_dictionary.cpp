// Times opening a dictionary in the main window the way the "Dictionaries" menu does:
// reading the word file into a new word list, resetting the grid's data source and filtering
// the shown records. Runs offscreen on the shipped data (or the folder given as argument).
//   bench_open_dictionary [PROGRAM_FOLDER] [ROUNDS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "LexiconText.h"
#include "VornSozluk00.h"

using namespace vorn;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(VORN_SOURCE_DIR "/data");
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    if (!QDir::setCurrent(folder)) {
        fprintf(stderr, "cannot enter %s\n", qPrintable(folder));
        return 1;
    }
    TWindowEnv env;
    env.programDir = folder;
    auto w = TfmBaseForm::Create<Tf_VornSozluk_00>(env);
    w->resize(1200, 800);
    w->show();
    QCoreApplication::processEvents();
    if (w->FirstShowFailed()) return 1;

    QList<double> en, tr;
    for (int i = 0; i < rounds; ++i) {
        for (const char* name : {"tr2en", "en2tr"}) {
            const QString caption = QString::fromLatin1(name);
            QElapsedTimer t;
            t.start();
            if (Status s = w->Yukle_DataBase(caption, caption); !s) {
                fprintf(stderr, "%s\n", qPrintable(s.message()));
                return 1;
            }
            w->cxGrid->viewport()->repaint();  // the first screen of rows drawn
            (caption == "en2tr" ? en : tr) << t.nsecsElapsed() / 1e6;
        }
    }
    // The share of reading the word file alone.
    QList<double> read;
    for (int i = 0; i < rounds; ++i) {
        TSozcukList list;
        QElapsedTimer t;
        t.start();
        if (!LoadLexiconText(list, QStringLiteral("LexiconData/en2tr.txt"), Full).ok()) return 1;
        read << t.nsecsElapsed() / 1e6;
    }
    std::sort(read.begin(), read.end());
    std::sort(en.begin(), en.end());
    std::sort(tr.begin(), tr.end());
    printf("en2tr: %d records, %d head words shown\n", w->WordList()->Count(),
           int(w->FFilter->rowCount()));
    printf("open en2tr: median %.1f ms, best %.1f ms, worst %.1f ms (%d rounds)\n",
           en[en.size() / 2], en.front(), en.back(), rounds);
    printf("  of which reading the word file: median %.1f ms\n", read[read.size() / 2]);
    printf("open tr2en: median %.1f ms\n", tr[tr.size() / 2]);
    return 0;
}
