// The best-match search over 150,000 shown rows, side by side with one plain pass over the same
// rows that only compares bytes (the floor any search over the rows must pay).
//   bench_findbest [ROWS]
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "WordSearch.h"

using namespace vorn;

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 150000;
    QRandomGenerator rng(42);
    std::vector<QString> words;
    words.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        QString w;
        const int len = 3 + int(rng.bounded(10));
        for (int k = 0; k < len; ++k) w += QChar(u'a' + rng.bounded(26));
        words.push_back(w);
    }
    std::sort(words.begin(), words.end());  // a dictionary's order
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(rows));
    for (const QString& w : words) bytes.push_back(w.toLatin1());
    // Texts not in the list, so both passes read every row.
    const QStringList texts = {"zzzzzzzzzzzzzq", "housekeeping", "qwertyuiopasd", "m", "interestingly"};
    const int rounds = 20;

    SearchRows index;
    index.reserve(rows);
    for (const QString& w : words) index.append(w);

    volatile int sink = 0;
    const auto plainPass = [&](const QString& s) {
        const QByteArray b = s.toLatin1();
        for (int i = 0; i < rows; ++i) {
            const QByteArray& cell = bytes[size_t(i)];
            if (cell.size() == b.size() &&
                std::memcmp(cell.constData(), b.constData(), size_t(b.size())) == 0)
                return i;
        }
        return -1;
    };
    const auto lookUp = [&](const QString& s) {
        return index.findBest(s, rows, -1, [](int i) { return i; });
    };
    // Milliseconds per look-up, the best of several alternating runs (the first ones warm up).
    const auto timed = [&](auto&& pass) {
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < rounds; ++r)
            for (const QString& s : texts) sink = sink + pass(s);
        return double(t.nsecsElapsed()) / (rounds * texts.size()) / 1e6;
    };
    double plain = 1e9, best = 1e9;
    for (int run = 0; run < 7; ++run) {
        plain = std::min(plain, timed(plainPass));
        best = std::min(best, timed(lookUp));
    }

    std::printf("rows: %d\nplain byte comparison pass: %.3f ms\nFindBest look-up:           %.3f ms\n"
                "ratio: %.2f (goal: at most 3)\n",
                rows, plain, best, best / plain);
    return 0;
}
