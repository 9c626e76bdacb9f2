#include "tables/ui/CXTableModel.h"

#include <algorithm>
#include <cstring>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "tables/TableEditCommands.h"

namespace zt {

TCXTableModel::TCXTableModel(TCXFile* file, QObject* parent) : QAbstractTableModel(parent), file_(file) {
    recordCount_ = file_ && file_->IsOpen ? std::max(file_->RecordCount(), 0) : 0;
}

int TCXTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !file_ || !file_->IsOpen) return 0;
    return std::max(recordCount_, 1);
}

int TCXTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !file_ || !file_->IsOpen) return 0;
    return static_cast<int>(file_->Fields.size()) + kFirstFieldColumn;
}

int TCXTableModel::FieldOfColumn(int column) const {
    if (!file_ || !file_->IsOpen) return -1;
    const int field = column - kFirstFieldColumn;
    return field >= 0 && static_cast<size_t>(field) < file_->Fields.size() ? field : -1;
}

const char* TCXTableModel::CachedRecord(int record) const {
    if (!file_ || !file_->IsOpen || record < 0 || record >= recordCount_) return nullptr;
    const int first = record - record % kBlockRecords;
    const size_t length = file_->RecordLength;
    Block* slot = nullptr;
    for (Block& b : blocks_) {
        if (b.First == first) {
            slot = &b;
            break;
        }
    }
    if (!slot) {
        slot = &*std::min_element(blocks_.begin(), blocks_.end(),
                                  [](const Block& a, const Block& b) { return a.Used < b.Used; });
        slot->First = first;
        slot->Count = std::min(kBlockRecords, recordCount_ - first);
        slot->Bytes.assign(length * static_cast<size_t>(slot->Count), ' ');
        for (int i = 0; i < slot->Count; ++i) {
            if (!file_->ReadRecord(first + i)) continue;
            std::memcpy(slot->Bytes.data() + length * static_cast<size_t>(i), file_->RecordBuffer.data(), length);
        }
    }
    slot->Used = ++clock_;
    return slot->Bytes.data() + length * static_cast<size_t>(record - first);
}

void TCXTableModel::ForgetRecord(int record) {
    for (Block& b : blocks_)
        if (b.First >= 0 && record >= b.First && record < b.First + kBlockRecords) b.First = -1;
}

std::string TCXTableModel::FieldText(int record, int field) const {
    if (FieldOfColumn(field + kFirstFieldColumn) < 0) return {};
    const char* bytes = CachedRecord(record);
    if (!bytes) return {};
    const TCXFieldDesc& f = file_->Fields[static_cast<size_t>(field)];
    if (f.Offset < 0 || f.Width <= 0 || int64_t{f.Offset} + f.Width > int64_t{file_->RecordLength}) return {};
    return std::string(cxformat::TrimControl(std::string_view(bytes + f.Offset, static_cast<size_t>(f.Width))));
}

QVariant TCXTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !file_ || !file_->IsOpen) return {};
    const int row = index.row();
    const int column = index.column();
    if (column == 0) {
        if (role == Qt::DisplayRole) return row + 1;
        return {};
    }
    if (column == kMarkColumn) {
        if (role == Qt::BackgroundRole) return IsMarked(row) ? MarkedColour() : UnmarkedColour();
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return QString::fromLatin1(FieldText(row, column - kFirstFieldColumn).c_str());
    }
    return {};
}

QVariant TCXTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !file_ || !file_->IsOpen) return QAbstractTableModel::headerData(section, orientation, role);
    const int field = FieldOfColumn(section);
    if (role == Qt::DisplayRole) {
        if (section == 0) return QStringLiteral("Record");
        if (field < 0) return QString();
        return QString::fromLatin1(file_->Fields[static_cast<size_t>(field)].NameText().c_str());
    }
    if (role == Qt::BackgroundRole && field >= 0 && file_->Fields[static_cast<size_t>(field)].Protected)
        return DesignatedHeaderColour();
    return {};
}

Qt::ItemFlags TCXTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = FieldOfColumn(index.column());
    if (field >= 0 && file_->Fields[static_cast<size_t>(field)].Protected == 0) f |= Qt::ItemIsEditable;
    return f;
}

bool TCXTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const int field = FieldOfColumn(index.column());
    if (field < 0 || file_->Fields[static_cast<size_t>(field)].Protected) return false;
    return StoreFieldText(index.row(), field, value.toString().toStdString());
}

bool TCXTableModel::StoreFieldText(int record, int field, const std::string& text) {
    if (FieldOfColumn(field + kFirstFieldColumn) < 0 || record < 0) return false;
    // A refusal's message takes the focus from the cell editor, which then
    // offers its text again: that second offer is not taken.
    if (storing_) return false;
    storing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{storing_};
    const std::string trimmed(cxformat::TrimControl(text));
    if (!CheckNumberFits(file_->Fields[static_cast<size_t>(field)], trimmed)) return false;
    const int count = std::max(file_->RecordCount(), 0);
    if (record < count) {
        if (!file_->ReadRecord(record)) return false;
    } else if (record == count) {
        file_->ClearRecord();  // the first record of a table that has none
    } else {
        return false;
    }
    file_->SetFieldText(trimmed, field);
    if (!file_->WriteRecord(record)) return false;
    ForgetRecord(record);
    if (record >= recordCount_) {
        const int before = rowCount();
        recordCount_ = std::max(file_->RecordCount(), 0);
        if (rowCount() > before) {
            beginInsertRows(QModelIndex(), before, rowCount() - 1);
            endInsertRows();
        }
    }
    const QModelIndex cell = this->index(record, field + kFirstFieldColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    emit FieldStored(record, field);
    return true;
}

void TCXTableModel::Reload() {
    beginResetModel();
    for (Block& b : blocks_) b.First = -1;
    recordCount_ = file_ && file_->IsOpen ? std::max(file_->RecordCount(), 0) : 0;
    endResetModel();
}

void TCXTableModel::Detach() {
    beginResetModel();
    file_ = nullptr;
    recordCount_ = 0;
    for (Block& b : blocks_) {
        b.First = -1;
        b.Bytes.clear();
    }
    endResetModel();
}

void TCXTableModel::MarksChanged(int first, int last) {
    if (rowCount() == 0) return;
    first = std::clamp(first, 0, rowCount() - 1);
    last = std::clamp(last, 0, rowCount() - 1);
    emit dataChanged(index(std::min(first, last), kMarkColumn), index(std::max(first, last), kMarkColumn),
                     {Qt::BackgroundRole});
}

void TCXTableModel::ToggleMark(int record) {
    if (markedSet_.erase(record)) {
        marked_.erase(std::remove(marked_.begin(), marked_.end(), record), marked_.end());
    } else {
        markedSet_.insert(record);
        marked_.push_back(record);
    }
    MarksChanged(record, record);
}

void TCXTableModel::ClearMarks() {
    if (marked_.empty()) return;
    const auto [lo, hi] = std::minmax_element(marked_.begin(), marked_.end());
    const int first = *lo, last = *hi;
    marked_.clear();
    markedSet_.clear();
    MarksChanged(first, last);
}

void TCXTableModel::MarkRange(int first, int last) {
    const int step = first <= last ? 1 : -1;
    for (int r = first;; r += step) {
        if (markedSet_.insert(r).second) marked_.push_back(r);
        if (r == last) break;
    }
    MarksChanged(first, last);
}

}  // namespace zt
