// Writes a synthetic word file of any size (see WordFileGen.h).
//   make_wordfile LINES OUT [SEED]
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "TextFile.h"
#include "WordFileGen.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: make_wordfile LINES OUT [SEED]\n", stderr);
        return 2;
    }
    // atoll yields 0 for a LINES argument that is not a number, so the check below rejects it
    // along with zero and negative counts.
    const qint64 lines = std::atoll(argv[1]);
    // With no third argument the seed is 1; strtoull reads it in base ten.
    const quint64 seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    if (lines < 1) {
        std::fputs("make_wordfile: LINES must be at least 1\n", stderr);
        return 2;
    }
    const QByteArray text = vorn::bench::MakeWordFile(lines, seed);
    // The whole file is built in memory before writing. A write failure exits with 1, apart from
    // the 2 used for bad arguments.
    if (vorn::Status s = vorn::textfile::writeAtomically(QString::fromLocal8Bit(argv[2]), text); !s) {
        std::fprintf(stderr, "make_wordfile: %s\n", qPrintable(s.message()));
        return 1;
    }
    return 0;
}
