/*
 * Keeps word records' texts lazily and owns the records of a word list. A record read from a file
 * decodes its head word and meaning from code page 1254 bytes in the list's source_ each time they
 * are asked for, until a setter stores its own copy and sets a Has* bit in own_. Memos form a
 * chain through memoPrev_ and memoNext_: MemoSTR walks back to the nearest record with its own
 * memo and appends the gathered meanings. Any change that would alter a follower's derived text
 * freezes that follower first. The list holds raw pointers, builds reader records in place inside
 * fixed blocks, and destroys each record according to inArena_.
 */
#include "Sozcuk.h"

#include <QVarLengthArray>
#include <array>
#include <new>

#include "Cp1254.h"
#include "QivGlobals.h"
#include "TextFile.h"

namespace vorn {

namespace {

// Builds the QString form of every DirectionCodes entry once, on the first call, and returns a
// reference into that static array. The index is not range-checked.
const QString& DirectionText(int index) {
    static const auto texts = [] {
        std::array<QString, DirectionCodes.size()> t;
        for (size_t i = 0; i < DirectionCodes.size(); ++i) t[i] = QLatin1String(DirectionCodes[i]);
        return t;
    }();
    return texts[size_t(index)];
}

// Records per arena block; a new block is allocated only when the current one holds this many.
constexpr size_t kBlockRecords = 4096;

}  // namespace

// The follower freezes its memo while this record's bytes still exist, and the predecessor's
// forward link is cleared so it never points at a destroyed record.
TSozcuk::~TSozcuk() {
    DetachMemoFollower();
    if (memoPrev_) memoPrev_->memoNext_ = nullptr;
}

// Creates the own-text storage on first use, so a record that is never set through a setter
// carries only a null pointer.
TSozcuk::OwnTexts& TSozcuk::Own() {
    if (!texts_) texts_ = std::make_unique<OwnTexts>();
    return *texts_;
}

QString TSozcuk::NAME() const {
    if (own_ & HasName) return texts_->name;
    return cp1254::decode(QByteArrayView(bytes_, nameLength_));
}

QString TSozcuk::DESCRIPTION() const {
    if (own_ & HasDescription) return texts_->description;
    return cp1254::decode(QByteArrayView(bytes_ + descOffset_, descLength_));
}

QString TSozcuk::TRANSLANG() const {
    if (own_ & HasTranslang) return texts_->translang;
    return direction_ < 0 ? QString() : DirectionText(direction_);
}

QString TSozcuk::MemoSTR() const {
    if (own_ & HasMemo) return texts_->memo;
    // The chain back to the start of the run (or to a record that keeps its own memo).
    QVarLengthArray<const TSozcuk*, 64> chain;
    const TSozcuk* r = this;
    // Stops at the first record with HasMemo, or at null at the start of the run; chain holds this
    // record and every one in between, nearest first. Example: A owns memo "x", B gathered "b", C
    // gathered "c"; from C, chain is [C, B] and r is A.
    for (; r && !(r->own_ & HasMemo); r = r->memoPrev_) chain.append(r);
    // Reserves the own memo plus one CR and descLength_ per gathered record; code page 1254 is
    // single-byte, so each byte gives one character.
    qsizetype size = r ? r->texts_->memo.size() : 0;
    for (const TSozcuk* c : chain)
        if (c->gathered_) size += 1 + c->descLength_;
    QString memo;
    memo.reserve(size);
    if (r) memo += r->texts_->memo;
    // Appends farthest first, so the example gives "x\rb\rc".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!(*it)->gathered_) continue;
        memo += QLatin1Char('\r');
        memo += cp1254::decode(QByteArrayView((*it)->bytes_ + (*it)->descOffset_, (*it)->descLength_));
    }
    return memo;
}

void TSozcuk::FreezeMemo() {
    if (own_ & HasMemo) return;
    // MemoSTR must run before HasMemo is set, since afterwards it would return the still-empty own
    // text.
    QString memo = MemoSTR();
    Own().memo = std::move(memo);
    own_ |= HasMemo;
}

void TSozcuk::DetachMemoFollower() {
    if (!memoNext_) return;
    TSozcuk* next = memoNext_;
    // The follower freezes while its memoPrev_ link still reaches this record; only then are both
    // links cut.
    next->FreezeMemo();
    next->memoPrev_ = nullptr;
    memoNext_ = nullptr;
}

void TSozcuk::SetNAME(const QString& value) {
    if (NAME() == value) return;
    Own().name = value;
    own_ |= HasName;
}

void TSozcuk::SetDESCRIPTION(const QString& value) {
    if (DESCRIPTION() == value) return;
    // The memos derived from the meaning as read keep it.
    if (gathered_) {
        DetachMemoFollower();
        // This record's own memo ends with the meaning as read, so it is frozen as well.
        FreezeMemo();
    }
    Own().description = value;
    own_ |= HasDescription;
}

void TSozcuk::SetTRANSLANG(const QString& value) {
    if (TRANSLANG() == value) return;
    Own().translang = value;
    own_ |= HasTranslang;
}

void TSozcuk::SetMemoSTR(const QString& value) {
    if (MemoSTR() == value) return;
    // A record with its own memo no longer extends its predecessor: its follower freezes first,
    // then both sides of the back link are cut.
    DetachMemoFollower();
    if (memoPrev_) {
        memoPrev_->memoNext_ = nullptr;
        memoPrev_ = nullptr;
    }
    Own().memo = value;
    own_ |= HasMemo;
}

// ---------------------------------------------------------------------------------------------

TSozcukList::~TSozcukList() { Clear(); }

void TSozcukList::Destroy(TSozcuk* record) {
    // An arena record only has its destructor run, because its memory belongs to blocks_ and Clear
    // releases it. Other records came from a unique_ptr through Add or Insert.
    if (record->inArena_) record->~TSozcuk();
    else delete record;
}

// Does not add the record to items_. The 4097th record opens a second block at offset 0; earlier
// blocks stay where they are, since the vector holds only pointers to them.
TSozcuk* TSozcukList::ArenaRecord(qint32 id) {
    if (blocks_.empty() || blockUsed_ == kBlockRecords) {
        // Not zeroed: every record is constructed in place.
        blocks_.emplace_back(new std::byte[kBlockRecords * sizeof(TSozcuk)]);
        blockUsed_ = 0;
    }
    void* place = blocks_.back().get() + blockUsed_++ * sizeof(TSozcuk);
    auto* r = new (place) TSozcuk(id);
    r->inArena_ = true;
    return r;
}

// Takes ownership from the unique_ptr and bumps NextID whatever ID the record carries.
int TSozcukList::Add(std::unique_ptr<TSozcuk> record) {
    items_.push_back(record.release());
    ++NextID;
    return int(items_.size()) - 1;
}

void TSozcukList::Insert(int index, std::unique_ptr<TSozcuk> record) {
    items_.insert(items_.begin() + index, record.release());
    ++NextID;
}

// The index is not checked; the record's destructor repairs the memo chain around it.
void TSozcukList::Delete(int index) {
    TSozcuk* r = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    Destroy(r);
}

void TSozcukList::Clear() {
    // Last to first: no memo needs fixing when its own record goes first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        (*it)->memoNext_ = nullptr;
        // With memoNext_ cleared, the destructor skips the follower and only resets the
        // predecessor's link, which has not been destroyed yet.
        Destroy(*it);
    }
    items_.clear();
    // Blocks are released only after every arena record's destructor has run, and source_ only
    // after no record's texts point into it.
    blocks_.clear();
    blockUsed_ = 0;
    source_.clear();
}

QByteArray& TSozcukList::FileHash() const {
    // The hash is computed from source_ once, and only while hashPending_ is set; later calls
    // return the cached value.
    if (hashPending_) {
        fileHash_ = textfile::contentHash(source_);
        hashPending_ = false;
    }
    return fileHash_;
}

}  // namespace vorn
