/*
 * Serves a TSozcukList to Qt views as a table with one column per SozcukItem, plus a proxy that
 * shows only SEC records. Views edit through setData, which turns check states into booleans and
 * passes everything to SetValue. SetValue converts first with ToInt, ToBool or ToDateTime, stores
 * through the record's setters, then updates modified_, the record's MODIFIED flag and the
 * DoModify counter. Row operations wrap the list change in begin/end insert or remove calls so
 * attached views stay in step. Records added by AppendNewWord are tracked in new_, so only their
 * word and meaning cells are editable, and the latest one can be taken back while empty.
 */
#include "SozcukDataSource.h"

#include "LexiconText.h"
#include "QivSozlUtils.h"

namespace vorn {

bool StrToBool(QStringView text, bool* out) {
    // Blanks are trimmed first. "TRUE" matches any case, "2" gives true, "0" gives false, and
    // "yes" fails and leaves *out untouched.
    const QString t = TrimBlanks(text);
    if (t.compare(u"true", Qt::CaseInsensitive) == 0) return *out = true, true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0) return *out = false, true;
    qint32 n = 0;
    if (!StrToInt32(t, &n)) return false;
    *out = n != 0;
    return true;
}

namespace {

QString InvalidBooleanMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid boolean value").arg(text);
}

// Null gives 0. Integer variants are range-checked into qint32, so a LongLong 3000000000 fails;
// every other type goes through its text.
Status ToInt(const QVariant& v, qint32* out) {
    if (v.isNull()) return *out = 0, Status::Ok();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            if (ok && n >= std::numeric_limits<qint32>::min() &&
                n <= std::numeric_limits<qint32>::max())
                return *out = qint32(n), Status::Ok();
            return Status::Fail(InvalidIntegerMessage(v.toString()));
        }
        default: break;
    }
    const QString text = v.toString();
    if (!StrToInt32(text, out)) return Status::Fail(InvalidIntegerMessage(text));
    return Status::Ok();
}

Status ToBool(const QVariant& v, bool* out) {
    // Only a real bool variant skips text parsing; setData already turns check states into bool.
    if (v.typeId() == QMetaType::Bool) return *out = v.toBool(), Status::Ok();
    const QString text = v.toString();
    if (!StrToBool(text, out)) return Status::Fail(InvalidBooleanMessage(text));
    return Status::Ok();
}

// An invalid QDateTime is treated like null. A QDate becomes its start of day, a Double or Float
// is taken as the TDateTime number itself, and anything else is parsed as text.
Status ToDateTime(const QVariant& v, TDateTime* out) {
    // A cleared date editor gives no value: the record then holds "never".
    if (v.isNull()) return *out = 0, Status::Ok();
    switch (v.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid()) return *out = 0, Status::Ok();
            return *out = FromQDateTime(dt), Status::Ok();
        }
        case QMetaType::QDate: return *out = FromQDateTime(v.toDate().startOfDay()), Status::Ok();
        case QMetaType::Double:
        case QMetaType::Float: return *out = v.toDouble(), Status::Ok();
        default: break;
    }
    const QString text = v.toString();
    if (!StrToDateTime(text, out)) return Status::Fail(InvalidDateTimeMessage(text));
    return Status::Ok();
}

// CRs separating the meanings become spaces, and trimming drops the one from the leading CR:
// "\rfirst\rsecond" gives "first second".
QString MemoOneLine(const QString& memo) {
    QString s = memo;
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s.trimmed();
}

}  // namespace

TSozcukDataSource::TSozcukDataSource(TSozcukList* list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

TSozcuk* TSozcukDataSource::Record(int row) const {
    // Every method relies on this to turn a row outside the list into nullptr.
    return row >= 0 && row < list_->Count() ? list_->Items(row) : nullptr;
}

void TSozcukDataSource::DoModify(bool value) {
    // The callback runs before the state changes, so it still sees the previous modified_ and
    // modifyCount_.
    if (OnModify) OnModify(this);
    modified_ = value;
    ++modifyCount_;
}

int TSozcukDataSource::AppendRecord() {
    // The new row's index is the old count. The record takes NextID, and Add then increments it.
    const int row = list_->Count();
    beginInsertRows({}, row, row);
    list_->Add(list_->NewRecord());
    endInsertRows();
    modified_ = true;
    return row;
}

int TSozcukDataSource::AppendNewWord(const QString& transLang) {
    auto record = list_->NewRecord();
    // The record is filled in before it is inserted, so views see a complete row on insertion.
    record->SetTRANSLANG(transLang);
    record->TARIH = ResetDate();
    record->SEC = true;
    new_.insert(record.get());
    lastNew_ = record.get();
    // A snapshot taken before modified_ becomes true, restored by DropEmptyNewWord.
    modifiedBeforeNew_ = modified_;
    modifyCountBeforeNew_ = modifyCount_;
    const int row = list_->Count();
    beginInsertRows({}, row, row);
    list_->Add(std::move(record));
    endInsertRows();
    modified_ = true;
    return row;
}

bool TSozcukDataSource::IsNew(int row) const {
    const TSozcuk* r = Record(row);
    return r && new_.contains(r);
}

bool TSozcukDataSource::DropEmptyNewWord(int row) {
    const TSozcuk* r = Record(row);
    if (!r || r != lastNew_ || !r->NAME().isEmpty() || !r->DESCRIPTION().isEmpty() ||
        !r->MemoSTR().isEmpty())
        return false;
    // DeleteRecord leaves modifyCount_ alone. Example: append with modified_ false and count 1,
    // then drop at once: the count is still 1, so modified_ returns to false. A record's first
    // change in between keeps it true.
    const bool unchangedSince = modifyCount_ == modifyCountBeforeNew_;
    DeleteRecord(row);
    lastNew_ = nullptr;
    if (unchangedSince) modified_ = modifiedBeforeNew_;
    return true;
}

int TSozcukDataSource::InsertRecord(int index) {
    // An out-of-range index is clamped: -3 becomes 0, and Count()+5 becomes Count().
    index = std::clamp(index, 0, list_->Count());
    beginInsertRows({}, index, index);
    list_->Insert(index, list_->NewRecord());
    endInsertRows();
    modified_ = true;
    return index;
}

void TSozcukDataSource::DeleteRecord(int index) {
    if (!Record(index)) return;
    // new_ and lastNew_ hold raw pointers, so they forget the record before the list destroys it.
    new_.remove(Record(index));
    if (Record(index) == lastNew_) lastNew_ = nullptr;
    beginRemoveRows({}, index, index);
    list_->Delete(index);
    endRemoveRows();
    modified_ = true;
}

QVariant TSozcukDataSource::GetValue(int row, int item) const {
    const TSozcuk* r = Record(row);
    if (!r) return {};
    switch (item) {
        case ItemID: return r->ID;
        case ItemNAME: return r->NAME();
        case ItemTRANSLANG: return r->TRANSLANG();
        case ItemDESCRIPTION: return r->DESCRIPTION();
        case ItemMemoSTR: return r->MemoSTR();
        case ItemTARIH: return r->TARIH;
        case ItemSEC: return r->SEC;
        case ItemKEZ: return r->KEZ;
        case ItemREVISED: return r->REVISED;
        case ItemMODIFIED: return r->MODIFIED;
        default: return {};
    }
}

Status TSozcukDataSource::SetValue(int row, int item, const QVariant& value) {
    TSozcuk* r = Record(row);
    // Unknown rows and items fail before anything is converted.
    if (!r) return Status::Fail(QStringLiteral("There is no word record at row %1").arg(row));
    if (item < 0 || item >= ItemCount)
        return Status::Fail(QStringLiteral("There is no field with item number %1").arg(item));
    // Convert first: a value that does not convert leaves the record and the state untouched.
    qint32 n = 0;
    bool b = false;
    TDateTime d = 0;
    Status s;
    // Text items and the Register column skip conversion.
    switch (item) {
        case ItemID: case ItemKEZ: case ItemREVISED: s = ToInt(value, &n); break;
        case ItemSEC: case ItemMODIFIED: s = ToBool(value, &b); break;
        case ItemTARIH: s = ToDateTime(value, &d); break;
        default: break;
    }
    if (!s) return s;
    switch (item) {
        case ItemID: r->ID = n; break;
        case ItemNAME: r->SetNAME(value.toString()); break;
        case ItemTRANSLANG: r->SetTRANSLANG(value.toString()); break;
        case ItemDESCRIPTION: r->SetDESCRIPTION(value.toString()); break;
        case ItemMemoSTR: r->SetMemoSTR(value.toString()); break;
        case ItemTARIH: r->TARIH = d; break;
        case ItemSEC: r->SEC = b; break;
        case ItemKEZ: r->KEZ = n; break;
        case ItemREVISED: r->REVISED = n; break;
        case ItemMODIFIED: r->MODIFIED = b; break;
        default: break;  // the Register button column holds no data
    }
    // Set even when a setter ignored an equal value.
    modified_ = true;
    // Only a record's first change since it was read reaches DoModify, so editing one record twice
    // raises ModifyCount once.
    if (!r->MODIFIED) {
        DoModify(true);
        r->MODIFIED = true;
    }
    emit dataChanged(index(row, item), index(row, item));
    // MODIFIED may have just turned true, so its cell is refreshed too.
    if (item != ItemMODIFIED) emit dataChanged(index(row, ItemMODIFIED), index(row, ItemMODIFIED));
    return Status::Ok();
}

int TSozcukDataSource::rowCount(const QModelIndex& parent) const {
    // A flat table: valid parents have no rows or columns.
    return parent.isValid() ? 0 : list_->Count();
}

int TSozcukDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ItemCount;
}

QVariant TSozcukDataSource::data(const QModelIndex& index, int role) const {
    const TSozcuk* r = Record(index.row());
    if (!r) return {};
    const int item = index.column();
    // Only SEC and MODIFIED show check boxes; other columns give no check state.
    if (role == Qt::CheckStateRole) {
        if (item == ItemSEC) return r->SEC ? Qt::Checked : Qt::Unchecked;
        if (item == ItemMODIFIED) return r->MODIFIED ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (item) {
            case ItemMemoSTR: return MemoOneLine(r->MemoSTR());
            case ItemTARIH: return DateTimeToStr(r->TARIH);
            // Check-box columns show no text beside the box, and Register has no data.
            case ItemSEC: case ItemMODIFIED: case ItemRegister: return {};
            default: return GetValue(index.row(), item);
        }
    }
    if (role == Qt::EditRole) {
        // The date is edited as a QDateTime, which ToDateTime converts back on store.
        if (item == ItemTARIH) return ToQDateTime(r->TARIH);
        return GetValue(index.row(), item);
    }
    if (role == Qt::ToolTipRole && item == ItemMemoSTR) return MemoOneLine(r->MemoSTR());
    return {};
}

bool TSozcukDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole) {
        if (index.column() != ItemSEC && index.column() != ItemMODIFIED) return false;
        // A check state becomes a bool, true only for Qt::Checked.
        v = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    }
    // A value that does not convert is reported through valueRejected and leaves the record as it
    // was.
    if (Status s = SetValue(index.row(), index.column(), v); !s) {
        emit valueRejected(s.message());
        return false;
    }
    return true;
}

Qt::ItemFlags TSozcukDataSource::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // ID, TRANSLANG, MODIFIED and Register stay read-only. SEC is checkable but not editable, and
    // word and meaning are editable only for rows added by AppendNewWord.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
        case ItemMemoSTR: case ItemTARIH: case ItemKEZ: case ItemREVISED:
            f |= Qt::ItemIsEditable;
            break;
        case ItemSEC: f |= Qt::ItemIsUserCheckable; break;
        case ItemNAME: case ItemDESCRIPTION:
            if (IsNew(index.row())) f |= Qt::ItemIsEditable;
            break;
        default: break;
    }
    return f;
}

QString TSozcukDataSource::ColumnCaption(int item) {
    // Indexed by SozcukItem, so the order must match the enum.
    static const char* const captions[ItemCount] = {
        "id", "Word", "TransLang.", "Description", "Memo", "Date",
        "Select", "Times", "Register", "Revised", "Modified"};
    return item >= 0 && item < ItemCount ? QString::fromLatin1(captions[item]) : QString();
}

QVariant TSozcukDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return ColumnCaption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------------------------

bool TSecFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // The record is read directly from the source model; any other model type admits no rows.
    const auto* source = qobject_cast<const TSozcukDataSource*>(sourceModel());
    const TSozcuk* r = source ? source->Record(sourceRow) : nullptr;
    return r && r->SEC;
}

QVariant TSecFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    // An empty vertical caption leaves the row indicator without numbers.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && captions_.contains(section))
        return captions_.value(section);
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool TSecFilterProxy::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role) {
    // Only horizontal display or edit captions with a non-negative section are stored. Sections
    // beyond the column count are accepted.
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0)
        return false;
    captions_.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

}  // namespace vorn

#include "moc_SozcukDataSource.cpp"
