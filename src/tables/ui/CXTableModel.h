#pragma once
// The table editor's grid model over a table's working copy: column 0 the record
// number (from 1), column 1 the mark column, columns 2 onward one per field.
// Records are read when the view asks for them, a few blocks kept at a time;
// an edit goes straight into the working copy. A table without records shows
// one empty row, and an edit there stores the table's first record.
#include <QAbstractTableModel>
#include <QColor>
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

namespace zt {

class TCXFile;

class TCXTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFirstFieldColumn = 2;
    static constexpr int kMarkColumn = 1;
    // Windows colours 0x00BBGGRR of the marks and the designated field headers.
    static QColor MarkedColour() { return QColor(0, 0, 0); }
    static QColor UnmarkedColour() { return QColor(0xFF, 0xEF, 0xD0); }
    static QColor DesignatedHeaderColour() { return QColor(0xD0, 0xFF, 0xD0); }

    explicit TCXTableModel(TCXFile* file, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed edit: the trimmed text into the field of that record, written at once.
    // Refused for designated fields and for a number too wide for its field (message).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    TCXFile* File() const { return file_; }
    // Records in the table as last counted.
    int RecordCount() const { return recordCount_; }
    // Field of a grid column, or -1.
    int FieldOfColumn(int column) const;
    // The trimmed text of a field (from the cache).
    std::string FieldText(int record, int field) const;
    // Writes text into one field of one record (the record is appended when it is
    // the table's first); false when refused (message shown) or not written.
    bool StoreFieldText(int record, int field, const std::string& text);

    // After the file changed under the model: recount, forget the cache, refresh.
    void Reload();
    // The table goes away: the model shows nothing and never touches it again.
    void Detach();

    // Row marks, in the order marked; a record is marked at most once.
    const std::vector<int>& MarkedRecords() const { return marked_; }
    bool IsMarked(int record) const { return markedSet_.count(record) != 0; }
    void ToggleMark(int record);
    void ClearMarks();
    void MarkRange(int first, int last);

signals:
    // A field of a record was written into the table (typed, or stored by a command).
    void FieldStored(int record, int field);

private:
    struct Block {
        int First = -1;
        std::vector<char> Bytes;  // Count records of RecordLength characters
        int Count = 0;
        unsigned Used = 0;
    };
    static constexpr int kBlockRecords = 128;
    static constexpr size_t kBlocks = 8;

    const char* CachedRecord(int record) const;
    void ForgetRecord(int record);
    void MarksChanged(int first, int last);

    TCXFile* file_ = nullptr;
    bool storing_ = false;
    int recordCount_ = 0;
    mutable std::array<Block, kBlocks> blocks_;
    mutable unsigned clock_ = 0;
    std::vector<int> marked_;
    std::unordered_set<int> markedSet_;
};

}  // namespace zt
