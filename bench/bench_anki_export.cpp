// Times exporting a history of 1,000 words of the shipped en2tr as an Anki deck with a sound and
// a transcription for each word (what `vorn anki --audio` and the window's export do), beside its
// floor: espeak-ng speaking the same words into memory, nothing written. Also the deck without
// sounds, and the package's size. With --row, only the row of bench/run.sh's table.
//   bench_anki_export [--row] [WORDS] [ROUNDS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "AnkiDeck.h"
#include "EspeakSynth.h"
#include "HistoryDeck.h"
#include "LexiconText.h"
#include "Sozcuk.h"
#include "WordRecorder.h"

using namespace vorn;
using namespace vorn::review;

namespace {

// Takes a copy so sorting leaves the caller's list as is; for an even count it picks the upper
// middle ({1,2,3,4} -> 3), and 0 for an empty list.
double Median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Removed first so --row may stand anywhere, before the positional WORDS and ROUNDS are read.
    const bool row = args.removeAll(QStringLiteral("--row")) > 0;
    // A non-numeric or zero argument parses as 0 and is raised to 1.
    const int count = args.size() > 0 ? std::max(1, args[0].toInt()) : 1000;
    const int rounds = args.size() > 1 ? std::max(1, args[1].toInt()) : 3;
    QString why;
    // Checked before the slow dictionary load so a missing speech engine fails fast with its
    // reason.
    if (!WordRecorder::available(&why)) {
        fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    TSozcukList list;
    if (Status s = LoadLexiconText(list, QStringLiteral(VORN_SOURCE_DIR "/data/LexiconData/en2tr.txt"), Full); !s) {
        fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 1;
    }
    // The history: head words spread over the dictionary, newest first.
    QStringList shown;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->SEC && !list.Items(i)->NAME().isEmpty()) shown << list.Items(i)->NAME();
    QStringList history;
    // Picks evenly spaced entries: with 50,000 shown names and 1,000 words, indices 0, 50, 100,
    // ...; qsizetype keeps i * size from overflowing int.
    for (int i = 0; i < count && i < shown.size(); ++i) history << shown[qsizetype(i) * shown.size() / count];
    const QList<DeckWord> words =
        HistoryDeckWords(history, ShownRecordFinder(list, QStringLiteral("en2tr")), QStringLiteral("en2tr"));
    const QString voice = WordRecorder::voiceFor(QString(), QStringLiteral("409"));
    const QString voiceTr = WordRecorder::voiceFor(QString(), QStringLiteral("041f"));
    QList<WordRecorder::Planned> plan;
    // Words marked secondary are spoken with the second voice, the rest with the first.
    for (const DeckWord& w : words) plan << WordRecorder::Planned{w.word, w.secondary ? voiceTr : voice};

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("en2tr.apkg"));
    QList<double> withAudio, speechOnly, withoutAudio;
    qint64 size = 0, sizeWithout = 0;
    for (int r = 0; r < rounds; ++r) {
        {
            QElapsedTimer t;
            t.start();
            // A fresh recorder per round restarts the plan. The speaker ignores its argument and
            // takes the next recording, so it matches only while the deck is written one word at a
            // time in the order of words.
            WordRecorder recorder;
            recorder.plan(plan);
            const WordSpeaker speak = [&](const DeckWord&) -> WordSound {
                const RecordedWord rec = recorder.next();
                return {rec.ipa, WavBytes(rec.samples, EspeakSynth::sampleRate())};
            };
            if (Status s = WriteAnkiDeck(HistoryDeckSource("en2tr", "English-Turkish", words, speak), file); !s) {
                fprintf(stderr, "%s\n", qPrintable(s.message()));
                return 1;
            }
            withAudio << t.nsecsElapsed() / 1e9;
            // Each round overwrites the same file; the reported size is that of the last round.
            size = QFileInfo(file).size();
        }
        {
            QElapsedTimer t;
            t.start();
            WordRecorder recorder;
            recorder.plan(plan);
            qint64 samples = 0;
            // Drains exactly one recording per word, the same speech work the deck round did,
            // without building sounds or writing anything.
            for (qsizetype i = 0; i < words.size(); ++i) samples += recorder.next().samples.size();
            speechOnly << t.nsecsElapsed() / 1e9;
            if (samples == 0) return 1;
        }
        {
            QElapsedTimer t;
            t.start();
            // An empty speaker writes the deck with no sounds or transcriptions into the same
            // file.
            if (Status s = WriteAnkiDeck(HistoryDeckSource("en2tr", "English-Turkish", words, {}), file); !s) return 1;
            withoutAudio << t.nsecsElapsed() / 1e9;
            sizeWithout = QFileInfo(file).size();
        }
    }
    if (row) {  // as bench_scale prints its rows
        printf("%-34s %-10s %11.2f %-3s %11.2f %-3s %7.2fx  %s\n",
               qPrintable(QStringLiteral("Anki %1 words+audio / speaking").arg(words.size())),
               "en2tr", Median(withAudio) * 1000, "ms", Median(speechOnly) * 1000, "ms",
               Median(withAudio) / Median(speechOnly), "");
        return 0;
    }
    printf("%lld history words of en2tr, median of %d rounds\n", qlonglong(words.size()), rounds);
    printf("%-44s %9.2f s\n", "deck with sounds and transcriptions", Median(withAudio));
    printf("%-44s %9.2f s\n", "floor: espeak-ng speaking the words", Median(speechOnly));
    printf("%-44s %9.2f x\n", "ratio", Median(withAudio) / Median(speechOnly));
    printf("%-44s %9.3f s\n", "deck without sounds", Median(withoutAudio));
    // Divides by 1,048,576 (2^20) to turn bytes into MiB.
    printf("%-44s %9.1f MiB (without sounds %.2f MiB)\n", "package size", size / 1048576.0,
           sizeWithout / 1048576.0);
    return 0;
}
