#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "DateTime.h"

namespace vorn {

// One word record: one line of a word file.
struct TSozcuk {
    explicit TSozcuk(qint32 id) : ID(id) {}

    qint32 ID;            // running number in the order records were created
    QString NAME;         // head word
    QString DESCRIPTION;  // the meaning given on this line
    QString TRANSLANG;    // direction code of the section the line belongs to
    QString MemoSTR;      // every meaning of the head word so far, each after a CR
    TDateTime TARIH = 0;  // last recorded look-up
    bool SEC = false;     // the last record of its run of equal head words: the one shown
    qint32 KEZ = 0;       // recorded look-ups
    qint32 REVISED = 0;   // readings in reading sessions
    bool MODIFIED = false;  // changed through the grid since it was read
};

// Grid item numbers of the fields (the column positions of the word view).
enum SozcukItem : int {
    ItemID = 0,
    ItemNAME = 1,
    ItemTRANSLANG = 2,
    ItemDESCRIPTION = 3,
    ItemMemoSTR = 4,
    ItemTARIH = 5,
    ItemSEC = 6,
    ItemKEZ = 7,
    ItemRegister = 8,  // a button column without data
    ItemREVISED = 9,
    ItemMODIFIED = 10,
    ItemCount = 11,
};

// How much of the word file a list holds. A list that does not hold the whole file must never
// replace the file with what it holds.
enum class LexiconReadState {
    Complete,    // every line was read
    Partial,     // reading stopped at a bad line; the unread lines are kept as bytes
    Unreadable,  // the file exists but could not be read at all
    Missing,     // there was no file
};

// The ordered word list of the open dictionary. Owns its records.
class TSozcukList {
public:
    TSozcukList() = default;
    TSozcukList(const TSozcukList&) = delete;
    TSozcukList& operator=(const TSozcukList&) = delete;

    // A new record carrying the next ID; the counter grows when it is added or inserted.
    std::unique_ptr<TSozcuk> NewRecord() const { return std::make_unique<TSozcuk>(NextID); }
    int Add(std::unique_ptr<TSozcuk> record);
    void Insert(int index, std::unique_ptr<TSozcuk> record);
    void Delete(int index);
    void Clear();
    int Count() const { return int(items_.size()); }
    TSozcuk* Items(int index) const { return items_[size_t(index)].get(); }

    qint32 NextID = 1;

    LexiconReadState ReadState = LexiconReadState::Complete;
    // With ReadState Partial: the file's bytes from the failing line to its end, written back
    // unchanged after the records when the list is saved.
    QByteArray UnreadTail;
    // contentHash of the file as it was last read or written: saving refuses to replace a file
    // someone else changed meanwhile. Bookkeeping of the file, not of the words.
    mutable QByteArray FileHash;

private:
    std::vector<std::unique_ptr<TSozcuk>> items_;
};

}  // namespace vorn
