#pragma once
// A column data table held in a working copy.
//
// Opening a file converts it into a working copy: a temporary file in the binary
// header form that the object owns, edits in place and deletes when it is destroyed.
// Records are read into and written from one record buffer by record number; fields
// are addressed by their index in Fields.
//
// Building a new table:
//   TCXFile t;
//   t.SetFields({TCXFieldDesc::Make("EAST", 'N', 12, 3), ...});
//   t.Header->SetDescription("...");  t.Title = "Default Graphics Table";
//   t.CreateWorkingFile(MakeTempFileName());   // or CreateNamedFile(path)
//   t.ClearRecord(); t.SetFieldNumber(1.5, 0); t.WriteRecord(0);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXFieldDesc.h"
#include "datafile/CXFileHeader.h"
#include "datafile/FieldRole.h"
#include "platform/FileHandle.h"

namespace zt {

class TCXFile {
public:
    static constexpr const char* kInvalidExtensionMessage = "Invalid File Extension - File Not Saved";

    // An empty table about to be built: fresh header, no fields, not open.
    TCXFile();
    // Opens fileName (".zda", ".dat", ".str", ".sec") into a new temporary working
    // copy. Success shows only in IsOpen; the file itself is only read.
    explicit TCXFile(const std::string& fileName);
    // Wraps a working copy that an owner has just written (a table embedded in a layer
    // file): takes the handle, reads the binary header from byte 0. IsOpen tells
    // whether the header was valid. tempName is deleted with the object.
    TCXFile(const std::string& tempName, FileHandle&& handle);
    // Closes the working copy and deletes TempName when it exists (a table made by
    // CreateNamedFile has none and stays on disk).
    ~TCXFile();
    TCXFile(const TCXFile&) = delete;
    TCXFile& operator=(const TCXFile&) = delete;

    // Installs the descriptors of a table being built (Header->NumFields follows).
    // Refused while the table is open.
    bool SetFields(std::vector<TCXFieldDesc> fields);
    // Index of the field whose name equals name exactly; -1 when none.
    int FieldIndex(const std::string& name) const;
    // For the tools that change a field's values: a field with a role sets
    // DisplayChanged, and one whose role is not roleColour sets GeometryChanged too.
    void NoteFieldChanged(int field);

    // Opening and creating.
    bool Open(const std::string& fileName, const std::string& tempName);
    bool CreateWorkingFile(const std::string& tempName);
    bool CreateNamedFile(const std::string& fileName);
    // Rewrites header, descriptors and CR LF at the start of the working copy (after
    // an owner changed roles or protected bytes).
    bool WriteHeader();
    // Replaces this table's structure and records by the source's. A source without
    // fields leaves an empty working copy and the object not open (false).
    bool CopyFrom(TCXFile* source);

    // Records.
    int RecordCount();  // -1 while not open; leaves the working copy at its end
    bool Rewind();
    bool ReadRecord(int index);
    bool ReadNextRecord();
    bool ReadRecordFrom(FileHandle& file);
    // index == RecordCount() appends; beyond it is refused.
    bool WriteRecord(int index);
    bool WriteRecordTo(FileHandle& file);
    void ClearRecord();
    bool AppendBlankRecords(int count);
    bool InsertBlankRecords(int start, int count);
    bool DeleteRecords(int start, int count);

    // Fields of the record buffer. The setters refuse an index outside the field list.
    bool SetFieldText(const std::string& text, int field);
    bool SetFieldText(const char* text, int field);
    bool SetFieldNumber(double value, int field);
    std::string GetFieldTextRaw(int field) const;
    // Blanks and control characters removed at both ends.
    std::string GetFieldText(int field) const;

    // Saving: the form follows the lower-cased extension. The file is written to a
    // temporary file in the target's folder and renamed over it, so a failed save
    // leaves an existing target as it was.
    bool SaveAs(const std::string& fileName);
    // As SaveAs, but a ".zda" copy has every Protected and Role byte 0, and FileName
    // is not changed.
    bool SaveCopyAs(const std::string& fileName);
    // Byte size of the working copy, left positioned at byte 0 for an owner that
    // copies it through Handle.
    int64_t WorkingFileSize();

    std::string FileName;  // source, last SaveAs, or the file of CreateNamedFile
    std::string TempName;  // the working copy; empty for CreateNamedFile
    FileHandle Handle;     // the working copy, read and write, exclusive
    bool IsOpen = false;
    std::string Title;  // built tables only ("Default Graphics Table"); never stored
    uint32_t DataStart = 0;
    uint32_t RecordLength = 0;
    std::unique_ptr<TCXFileHeader> Header;
    std::vector<TCXFieldDesc> Fields;
    // The current record: RecordLength characters, a blank and a NUL.
    std::vector<char> RecordBuffer;
    bool GeometryChanged = false;
    bool DisplayChanged = false;

private:
    bool CreateAt(const std::string& path);
    bool MakeLayout();
    void DropStructure();
    int64_t RecordSpan() const { return int64_t{RecordLength} + 2; }
    int64_t RecordPos(int64_t index) const { return int64_t{DataStart} + index * RecordSpan(); }
    int64_t CountRecords() const;
    bool FieldInBuffer(int field) const;
    bool WriteBufferAt(FileHandle& file);
    bool WriteBlank(int64_t first, int64_t count);
    bool MoveRecords(int64_t from, int64_t to, int64_t count);
    bool Save(const std::string& fileName, bool copy);

    int64_t workSize_ = 0;  // size of the working copy; every write goes through this object
};

}  // namespace zt
