#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "DateTime.h"
#include "Status.h"

namespace vorn {

class TSozcukList;

// One word record: one line of a word file.
//
// The texts of a record read from a file are not copied out of the file: the record points at
// its head word and meaning in the file's bytes (code page 1254), which the list keeps, and
// decodes them when asked. A text set through a setter is kept by the record itself.
//
// MemoSTR is not stored either: right after reading, a record's MemoSTR is the MemoSTR of the
// record before it in its run plus its own meaning, so each record only links to that record
// and the text is put together when asked (a head word with n senses costs n links, not n*n/2
// copies). Changing a meaning or a memo, or deleting a record, first fixes the memos that were
// derived from it, so every record keeps showing exactly what it held after reading.
class TSozcuk {
public:
    explicit TSozcuk(qint32 id) : ID(id) {}
    ~TSozcuk();
    TSozcuk(const TSozcuk&) = delete;
    TSozcuk& operator=(const TSozcuk&) = delete;

    qint32 ID;            // running number in the order records were created
    TDateTime TARIH = 0;  // last recorded look-up
    qint32 KEZ = 0;       // recorded look-ups
    qint32 REVISED = 0;   // readings in reading sessions
    bool SEC = false;     // the last record of its run of equal head words: the one shown
    bool MODIFIED = false;  // changed through the grid since it was read

    QString NAME() const;         // head word
    QString DESCRIPTION() const;  // the meaning given on this line
    QString TRANSLANG() const;    // direction code of the section the line belongs to
    QString MemoSTR() const;      // every meaning of the head word so far, each after a CR
    // Each setter stores only a value that differs from the current one.
    void SetNAME(const QString& value);
    void SetDESCRIPTION(const QString& value);
    void SetTRANSLANG(const QString& value);
    void SetMemoSTR(const QString& value);

private:
    friend class TSozcukList;
    friend struct LexiconReader;
    friend struct LexiconWriter;

    // Texts set through the setters (which of them: the Has* bits).
    struct OwnTexts {
        QString name, description, translang, memo;
    };
    enum : quint8 { HasName = 1, HasDescription = 2, HasTranslang = 4, HasMemo = 8 };

    OwnTexts& Own();
    void FreezeMemo();          // keeps the current MemoSTR as the record's own text
    void DetachMemoFollower();  // the record whose memo extends this one's keeps what it shows

    const char* bytes_ = nullptr;  // head word in the list's file bytes; meaning at descOffset_
    quint32 nameLength_ = 0;
    quint32 descOffset_ = 0;
    quint32 descLength_ = 0;
    quint8 own_ = 0;             // Has* bits
    qint8 direction_ = -1;       // index into DirectionCodes, -1: none
    bool gathered_ = false;      // the meaning (as read) ends this record's memo
    bool inArena_ = false;       // allocated by the list's reader
    TSozcuk* memoPrev_ = nullptr;  // the record this one's memo extends
    TSozcuk* memoNext_ = nullptr;  // the record whose memo extends this one's
    std::unique_ptr<OwnTexts> texts_;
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
    ~TSozcukList();
    TSozcukList(const TSozcukList&) = delete;
    TSozcukList& operator=(const TSozcukList&) = delete;

    // A new record carrying the next ID; the counter grows when it is added or inserted.
    std::unique_ptr<TSozcuk> NewRecord() const { return std::make_unique<TSozcuk>(NextID); }
    int Add(std::unique_ptr<TSozcuk> record);
    void Insert(int index, std::unique_ptr<TSozcuk> record);
    void Delete(int index);
    void Clear();
    int Count() const { return int(items_.size()); }
    TSozcuk* Items(int index) const { return items_[size_t(index)]; }

    qint32 NextID = 1;

    LexiconReadState ReadState = LexiconReadState::Complete;
    // With ReadState Partial: the file's bytes from the failing line to its end, written back
    // unchanged after the records when the list is saved.
    QByteArray UnreadTail;
    // With ReadState Partial: the number of the line the reading stopped at (1 = the first).
    qint64 UnreadLine = 0;

    // contentHash of the file as it was last read or written (textfile::absentFileHash() when
    // there was no file): saving refuses to replace a file someone else changed or made
    // meanwhile. Bookkeeping of the file, not of the words. Computed from the bytes read only
    // when it is first asked for (a save), not while reading.
    QByteArray& FileHash() const;
    void SetFileHash(const QByteArray& hash) const { fileHash_ = hash; hashPending_ = false; }

private:
    friend struct LexiconReader;
    friend Status LexiconTextBytes(const TSozcukList& list, QByteArray* out);
    void Destroy(TSozcuk* record);
    TSozcuk* ArenaRecord(qint32 id);  // a record in the list's own blocks (the reader's)

    std::vector<TSozcuk*> items_;
    QByteArray source_;  // the bytes of the file read: the texts of the records read point here
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    size_t blockUsed_ = 0;
    mutable QByteArray fileHash_;
    mutable bool hashPending_ = false;
};

}  // namespace vorn
