#pragma once
// Operating-system file handle: exclusive access, 64-bit positions, whole-block I/O.
//
// A handle keeps a small read-ahead / write-behind buffer so that record-sized
// reads and writes at neighbouring positions do not cost one system call each.
// Pending writes reach the file before a read that covers them, and on Size, SetEnd,
// Flush and Close; a read-ahead copy takes the bytes written over it. A write that fails
// to reach the file makes every later Write, Flush and Close fail.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zt {

class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;

    // Creates path (replacing an existing file) for reading and writing,
    // exclusive. False when the file cannot be created or is locked by another.
    bool Create(const std::string& path);
    // Opens an existing file, exclusive; forWrite adds write access.
    bool Open(const std::string& path, bool forWrite);
    bool IsValid() const { return fd_ >= 0; }
    // Flushes and closes; true when every pending write reached the file.
    bool Close();

    bool Seek(int64_t pos);
    bool SeekToEnd();
    int64_t Tell() const { return pos_; }
    int64_t Size();
    // Cuts (or extends) the file at the current position.
    bool SetEnd();

    // Reads up to n bytes at the current position; returns the count read.
    size_t Read(void* buf, size_t n);
    // Writes n bytes at the current position; returns the count written.
    size_t Write(const void* buf, size_t n);
    // Whole-block forms: true only when all n bytes were transferred.
    bool ReadAll(void* buf, size_t n) { return Read(buf, n) == n; }
    bool WriteAll(const void* buf, size_t n) { return Write(buf, n) == n; }
    // Pushes buffered writes to the file.
    bool Flush();
    // Flush, then every byte of the file to the disk (fsync).
    bool Sync();
    // Reads up to n bytes at pos straight from the file, leaving the position and
    // the buffers alone; returns the count read. Several threads may call it at
    // once. Bytes still in the write-behind buffer are not seen: Flush first.
    size_t ReadAt(int64_t pos, void* buf, size_t n) const;
    // Copies n bytes from src's position to this file's position and moves
    // both on by the bytes copied, which it returns (fewer than n when src
    // ends or a transfer fails). The copy is made in the kernel when it can
    // be (copy_file_range), otherwise, or from where that fails, through a
    // buffer; Buffered skips the kernel copy.
    enum class CopyWay { Kernel, Buffered };
    int64_t CopyFrom(FileHandle& src, int64_t n, CopyWay way = CopyWay::Kernel);

    // Raw descriptor, for callers that must hand it on (never -1 when valid).
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }
    // Once a failed write has been seen (and reported), lets later writes try again:
    // for a caller that puts back what it had changed before the failure.
    void ClearWriteFailure() { writeFailed_ = false; }

private:
    bool FlushWrite();
    void DropRead();
    void PatchRead(const char* in, size_t n);

    int fd_ = -1;
    std::string path_;
    int64_t pos_ = 0;  // logical position
    // read-ahead buffer: bytes [rbufStart_, rbufStart_ + rbufLen_) of the file
    char* rbuf_ = nullptr;
    int64_t rbufStart_ = 0;
    size_t rbufLen_ = 0;
    // write-behind buffer: bytes to be written at wbufStart_
    char* wbuf_ = nullptr;
    int64_t wbufStart_ = 0;
    size_t wbufLen_ = 0;
    bool writeFailed_ = false;
};

// Small helpers over the file system.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool DeleteFileAt(const std::string& path);
// Atomically replaces target by source (same folder); false on failure.
bool RenameOver(const std::string& source, const std::string& target);
// Folder part of a path ("" when none) and the lower-cased extension with its dot.
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string LowerExtension(const std::string& path);

// A file-size limit (ulimit -f) makes the system stop a program at the first write past
// it (SIGXFSZ). The program ignores that signal from its start: the write fails instead,
// and the save reports it and removes its temporary file.
void IgnoreFileSizeSignal();

}  // namespace zt
