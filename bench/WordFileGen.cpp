/*
 * Builds a repeatable synthetic dictionary text in memory from one 64-bit Mersenne Twister seeded
 * by the caller. It works in two passes. First it draws unique head words, each with a power-law
 * sense count, until the planned line total reaches the requested count, then sorts them. Then it
 * writes one tab-separated line per sense: random meanings, followed by either a random look-up
 * trace or the reset trace. Every draw comes from that single generator, so the output follows
 * from the seed and the line count alone.
 */
#include "WordFileGen.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace vorn::bench {

namespace {

// Syllables of the pseudo words; the last ones hold code page 1254 letters (ç ğ ı ö ş ü).
const char* const kSyllables[] = {
    "a",  "ba", "ca", "da", "de", "el", "en", "er", "fi", "ga", "ha", "in", "ka", "ke", "la",
    "le", "li", "ma", "me", "mi", "na", "ne", "no", "or", "pa", "pe", "ra", "re", "ri", "ro",
    "sa", "se", "si", "ta", "te", "ti", "to", "tu", "un", "va", "ve", "ya", "za", "st", "tr",
    "ing", "ion", "er", "ly", "ment", "\xE7" "a", "\xF0" "i", "\xFD" "k", "\xF6" "r", "\xFE" "e", "\xFC" "n"};
// Counts all 56 entries; the split "\xE7" "a" style literals keep each hex escape from swallowing
// the letter after it.
constexpr int kSyllableCount = int(sizeof kSyllables / sizeof *kSyllables);

std::string Word(std::mt19937_64& rng, int minSyllables, int maxSyllables, bool turkish) {
    std::uniform_int_distribution<int> count(minSyllables, maxSyllables);
    // For non-Turkish words the upper bound kSyllableCount - 7 is the last index before the six
    // trailing syllables, so only ASCII syllables are drawn.
    std::uniform_int_distribution<int> syl(0, turkish ? kSyllableCount - 1 : kSyllableCount - 7);
    std::string w;
    for (int n = count(rng); n > 0; --n) w += kSyllables[syl(rng)];
    return w;
}

}  // namespace

QByteArray MakeWordFile(qint64 lines, quint64 seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Senses per head word: P(k) ~ k^-2.5, at most 150 (mean about 2.5, like the shipped en2tr).
    const auto senses = [&] {
        const double u = unit(rng);
        // Inverse-transform sampling: P(X >= x) = x^-1.5, so the density falls like k^-2.5; u =
        // 0.5 gives 1.587 -> 1 sense, u = 0.9 gives 4.64 -> 4, and u near 1 is capped at 150.
        return std::min(150, int(std::floor(std::pow(1.0 - u, -1.0 / 1.5))));
    };
    struct Head {
        std::string word;
        int senses;
    };
    std::vector<Head> heads;
    // Counts planned output lines, starting at 1 so the header line is included and the total
    // comes out exactly at lines.
    qint64 planned = 1;  // the section mark
    std::unordered_set<std::string> used;  // each head word once: one run per head word
    while (planned < lines) {
        std::string w = Word(rng, 1, 4, true);
        if (unit(rng) < 0.12) w += ' ' + Word(rng, 1, 3, false);  // "a la carte"
        // A repeated head word is dropped but its draws stay consumed, so the sequence still
        // depends only on the seed.
        if (!used.insert(w).second) continue;
        const int n = int(std::min<qint64>(senses(), lines - planned));
        heads.push_back({std::move(w), n});
        planned += n;
    }
    // Byte-wise order, so a space sorts before any letter and the code page 1254 bytes sort after
    // ASCII.
    std::sort(heads.begin(), heads.end(), [](const Head& a, const Head& b) { return a.word < b.word; });

    QByteArray out;
    // Rough guess of 70 bytes per line to avoid regrowth.
    out.reserve(lines * 70);
    out += "en2tr\t\t01.01.2001\t0\t0\r\n";
    std::uniform_int_distribution<int> meaningWords(1, 12), day(1, 28), month(1, 12), year(2012, 2026),
        hour(0, 23), minute(0, 59), count(1, 30);
    char date[32];
    for (const Head& h : heads) {
        for (int s = 0; s < h.senses; ++s) {
            out += h.word.c_str();
            out += '\t';
            const int n = meaningWords(rng);
            for (int k = 0; k < n; ++k) {
                if (k) out += unit(rng) < 0.15 ? ", " : " ";
                out += Word(rng, 1, 3, true).c_str();
            }
            out += '\t';
            if (unit(rng) < 0.15) {
                // The longest result, 19 date characters plus a tab, two digits, a tab and one
                // digit, fits in 32; count / 4 maps 1..30 to 0..7, e.g. 13 -> 3.
                std::snprintf(date, sizeof date, "%02d.%02d.%04d %02d:%02d:%02d\t%d\t%d", day(rng),
                              month(rng), year(rng), hour(rng), minute(rng), minute(rng), count(rng),
                              count(rng) / 4);
                out += date;
            } else {
                out += "01.01.2001\t0\t0";
            }
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace vorn::bench
