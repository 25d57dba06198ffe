#pragma once

#include <QByteArray>

namespace vorn::bench {

// A synthetic word file of `lines` lines (code page 1254, CR LF), the same for the same seed.
// It looks like a real dictionary that a learner has used for a while: a section mark first;
// head words in alphabetical order, some of several words, some with Turkish letters; the number
// of senses per head word falls off like a power law (most have one or two, a few have over a
// hundred), meanings of one to a dozen words; most lines carry the reset trace, about one in
// seven a look-up date and time with small counts.
QByteArray MakeWordFile(qint64 lines, quint64 seed = 1);

}  // namespace vorn::bench
