// TCXFile: lifetime, opening, creating, header and whole-table copies.
#include "datafile/CXFile.h"

#include <algorithm>
#include <utility>

#include "datafile/CXFileFormat.h"
#include "datafile/RecordCopy_p.h"
#include "platform/TempFile.h"

namespace zt {

TCXFile::TCXFile() : Header(std::make_unique<TCXFileHeader>(TCXFileHeader::Fresh())) {}

TCXFile::TCXFile(const std::string& fileName) : TCXFile() {
    FileName = fileName;
    TempName = MakeTempFileName();
    Open(fileName, TempName);
}

TCXFile::TCXFile(const std::string& tempName, FileHandle&& handle) : TCXFile() {
    TempName = tempName;
    Handle = std::move(handle);
    if (!Handle.IsValid() || !Handle.Seek(0) || !cxformat::ReadBinaryHeader(Handle, *Header, Fields)) {
        DropStructure();
        return;
    }
    IsOpen = MakeLayout();
    workSize_ = Handle.Size();
    if (!IsOpen || workSize_ < 0) DropStructure();
}

TCXFile::~TCXFile() {
    IsOpen = false;
    Handle.Close();
    if (!TempName.empty() && FileExists(TempName)) DeleteFileAt(TempName);
}

void TCXFile::DropStructure() {
    IsOpen = false;
    Header->NumFields = 0;
    Fields.clear();
    RecordBuffer.clear();
    DataStart = RecordLength = 0;
}

bool TCXFile::SetFields(std::vector<TCXFieldDesc> fields) {
    if (IsOpen) return false;
    Fields = std::move(fields);
    Header->NumFields = static_cast<int32_t>(Fields.size());
    return true;
}

int TCXFile::FieldIndex(const std::string& name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].NameText() == name) return static_cast<int>(i);
    return -1;
}

void TCXFile::NoteFieldChanged(int field) {
    if (field < 0 || static_cast<size_t>(field) >= Fields.size()) return;
    const uint8_t role = Fields[static_cast<size_t>(field)].Role;
    if (role == roleNone) return;
    DisplayChanged = true;
    if (role != roleColour) GeometryChanged = true;
}

bool TCXFile::MakeLayout() {
    if (Header->NumFields != static_cast<int64_t>(Fields.size())) return false;
    const int64_t length = cxformat::ComputeLayout(Fields);
    if (length < 0) return false;
    RecordLength = static_cast<uint32_t>(length);
    DataStart = static_cast<uint32_t>(cxformat::BinaryDataStart(int64_t(Fields.size())));
    RecordBuffer.assign(size_t{RecordLength} + 2, ' ');
    RecordBuffer[RecordLength + 1] = '\0';
    return true;
}

bool TCXFile::Open(const std::string& fileName, const std::string& tempName) {
    IsOpen = false;
    FileName = fileName;
    const HeaderForm form = cxformat::FormOf(fileName);
    FileHandle source;
    bool valid = form != HeaderForm::Unknown && source.Open(fileName, false);
    if (valid) {
        valid = form == HeaderForm::Binary ? cxformat::ReadBinaryHeader(source, *Header, Fields)
                                           : cxformat::ReadTextHeader(source, *Header, Fields);
    }
    if (!valid) {
        *Header = TCXFileHeader::Fresh();
        DropStructure();
        return false;
    }
    if (!CreateWorkingFile(tempName)) {
        DropStructure();
        return false;
    }
    // The blank record of the new working copy gives way to the first source record.
    Handle.Seek(DataStart);
    const int64_t copied = CopyRecords(source, Handle, RecordLength, -1);
    if (copied < 0) {
        Handle.Close();
        DropStructure();
        return false;
    }
    workSize_ = std::max(workSize_, RecordPos(copied));
    return Handle.Flush();
}

bool TCXFile::CreateWorkingFile(const std::string& tempName) {
    TempName = tempName;
    return CreateAt(tempName);
}

bool TCXFile::CreateNamedFile(const std::string& fileName) {
    FileName = fileName;
    TempName.clear();
    return CreateAt(fileName);
}

bool TCXFile::CreateAt(const std::string& path) {
    IsOpen = false;
    if (!MakeLayout()) return false;
    if (!Handle.Create(path)) return false;
    if (!cxformat::WriteBinaryHeader(Handle, *Header, Fields)) {
        Handle.Close();
        return false;
    }
    workSize_ = DataStart;
    IsOpen = true;
    ClearRecord();
    if (!WriteRecord(0) || !Handle.Flush()) {
        IsOpen = false;
        Handle.Close();
        return false;
    }
    return true;
}

bool TCXFile::WriteHeader() {
    if (!IsOpen) return false;
    // The header must describe the records already in the file.
    std::vector<TCXFieldDesc> check = Fields;
    if (Header->NumFields != static_cast<int64_t>(Fields.size()) ||
        cxformat::ComputeLayout(check) != int64_t{RecordLength})
        return false;
    Fields = std::move(check);
    return Handle.Seek(0) && cxformat::WriteBinaryHeader(Handle, *Header, Fields) && Handle.Flush();
}

bool TCXFile::CopyFrom(TCXFile* source) {
    if (!source) return false;
    if (source == this) return IsOpen;
    if (!Handle.IsValid()) return false;
    IsOpen = false;
    if (!Handle.Seek(0) || !Handle.SetEnd()) return false;
    workSize_ = 0;
    *Header = *source->Header;
    Fields.clear();
    RecordBuffer.clear();
    DataStart = RecordLength = 0;
    if (source->Fields.empty()) {
        Header->NumFields = 0;
        return false;
    }
    Fields = source->Fields;
    Header->NumFields = static_cast<int32_t>(Fields.size());
    if (!MakeLayout() || !cxformat::WriteBinaryHeader(Handle, *Header, Fields)) {
        DropStructure();
        return false;
    }
    workSize_ = DataStart;
    IsOpen = true;
    const int64_t count = source->CountRecords();
    if (count > 0 && source->RecordLength == RecordLength) {
        source->Handle.Seek(source->DataStart);
        const int64_t copied = CopyRecords(source->Handle, Handle, RecordLength, count);
        if (copied < 0) return false;
        workSize_ = RecordPos(copied);
    }
    return Handle.Flush();
}

int64_t TCXFile::WorkingFileSize() {
    if (!Handle.IsValid()) return -1;
    const int64_t size = Handle.Size();
    Handle.Seek(0);
    return size;
}

}  // namespace zt
