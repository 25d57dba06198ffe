#pragma once

#include <QDateTime>
#include <QString>
#include <future>
#include <memory>

#include "LexiconText.h"

namespace vorn {

// A word file read on a worker thread while the program does something else (builds its window),
// for the one reading that will ask for it. Take hands over the list when it is for the same file
// and mode, the reading succeeded and the file has not changed since (size and modification
// time); anything else (another file, a failure, a file written meanwhile, nothing started)
// answers nothing, and the caller reads the file itself, errors and all.
class WordFileReadAhead {
public:
    WordFileReadAhead() = default;
    WordFileReadAhead(const WordFileReadAhead&) = delete;
    WordFileReadAhead& operator=(const WordFileReadAhead&) = delete;
    ~WordFileReadAhead();  // waits for a reading still under way

    void Start(const QString& fileName, int mode);
    // The list read ahead of fileName in mode, once (the reading is waited for); null otherwise.
    std::unique_ptr<TSozcukList> Take(const QString& fileName, int mode);
    void Wait() const;  // until the reading started is done

private:
    struct Read {
        std::unique_ptr<TSozcukList> list;
        Status status;
        qint64 size = -1;  // the file as it was before it was read
        QDateTime modified;
    };
    QString fileName_;
    int mode_ = Full;
    std::future<Read> reading_;
};

// The word file the program opens first in a program folder: that of the first active dictionary
// of LexiconData/LexiconList.dat with a plain name, relative to the folder (as the window names
// it); empty when the table cannot be read or names none.
QString FirstDictionaryWordFile(const QString& programDir);

}  // namespace vorn
