#pragma once

#include <QList>
#include <QStringList>

namespace vorn {

// "Remove duplicates" over the alphabetical list: walking it from the top, a word equal (letter
// case counts) to the word before it is a copy (an empty word at the top counts as one, compared
// with the empty text before the first word). A run of copies goes in one pass. Gives the
// positions to remove, in walk order, each as it stands when its turn comes.
QList<int> DuplicateRemovals(const QStringList& sorted);

}  // namespace vorn
