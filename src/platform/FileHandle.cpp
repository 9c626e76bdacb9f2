/*
 * Implements buffered file access over one locked descriptor. Read and Write move the logical
 * position pos_, while system transfers use pread and pwrite with explicit offsets, so the
 * kernel's own file offset plays no part. Small writes gather in wbuf_ until FlushWrite sends
 * them, and small reads are served from rbuf_, which PatchRead keeps in step with writes not yet
 * flushed. A failed flush sets writeFailed_, which Write, Flush and Close report afterwards.
 * Writes and syncs pass through InjectedFault, whose counters are shared by all handles; path
 * helpers follow at the end.
 */
#include "platform/FileHandle.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/FileFaults.h"

namespace zt {

namespace {
// Capacity of each buffer, and the size from which transfers bypass them: a 65,536-byte write goes
// straight to the file, a 65,535-byte one is buffered.
constexpr size_t kBufSize = 64 * 1024;

// Write faults of the tests (platform/FileFaults.h).
std::atomic<long> gWriteCalls{0};
// Number of the first call that fails; 0 or less turns faults off.
std::atomic<long> gFailFrom{0};
std::atomic<bool> gShortFirst{false};

// True when this call is to fail; `part` then holds the bytes it may still write.
bool InjectedFault(size_t n, size_t& part) {
    const long call = ++gWriteCalls;
    const long from = gFailFrom.load();
    if (from <= 0 || call < from) return false;
    // With from = 3, the short flag set and n = 100, call 3 gives part = 50 and call 4 gives 0. An
    // n of 0 or 1 also halves to 0, which is a full failure.
    part = call == from && gShortFirst.load() ? n / 2 : 0;
    return true;
}

ssize_t SystemWrite(int fd, const char* buf, size_t n, int64_t pos) {
    size_t part = 0;
    if (InjectedFault(n, part)) {
        // Half the bytes really reach the file, so the caller's loop sees a short count; its retry
        // is a later call and fails with ENOSPC.
        if (part > 0) return ::pwrite(fd, buf, part, pos);
        errno = ENOSPC;
        return -1;
    }
    return ::pwrite(fd, buf, n, pos);
}

// The flock belongs to this one open of the file, so a second OpenLocked on it fails even within
// the same process. LOCK_NB makes that failure immediate instead of waiting for the holder.
int OpenLocked(const std::string& path, int flags) {
    if (path.empty()) return -1;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

FileHandle::~FileHandle() { Close(); }

// The default member values are in place before the assignment runs, so its Close finds no
// descriptor and null buffers.
FileHandle::FileHandle(FileHandle&& o) noexcept { *this = std::move(o); }

FileHandle& FileHandle::operator=(FileHandle&& o) noexcept {
    if (this != &o) {
        // The target's own pending writes go out before its state is replaced. Their result is not
        // reported from here; a caller that needs it calls Close first.
        Close();
        fd_ = o.fd_;
        path_ = std::move(o.path_);
        pos_ = o.pos_;
        rbuf_ = o.rbuf_;
        rbufStart_ = o.rbufStart_;
        rbufLen_ = o.rbufLen_;
        wbuf_ = o.wbuf_;
        wbufStart_ = o.wbufStart_;
        wbufLen_ = o.wbufLen_;
        writeFailed_ = o.writeFailed_;
        // The source gives up the descriptor and both buffers, so its destructor neither closes
        // nor frees what this handle now owns.
        o.fd_ = -1;
        o.rbuf_ = o.wbuf_ = nullptr;
        o.rbufLen_ = o.wbufLen_ = 0;
        o.pos_ = 0;
    }
    return *this;
}

bool FileHandle::Create(const std::string& path) {
    Close();
    // Lock before truncating, so a file held by another handle is never cut.
    int fd = OpenLocked(path, O_RDWR | O_CREAT);
    if (fd < 0) return false;
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    pos_ = 0;
    return true;
}

bool FileHandle::Open(const std::string& path, bool forWrite) {
    Close();
    int fd = OpenLocked(path, forWrite ? O_RDWR : O_RDONLY);
    if (fd < 0) return false;
    struct stat st {};
    // Opening a directory read-only succeeds, so the type has to be checked after the open.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    pos_ = 0;
    return true;
}

// Create and Open call this first, so it also resets the position, path and failure mark for the
// next file. Closing a handle that is not open returns true.
bool FileHandle::Close() {
    bool ok = true;
    if (fd_ >= 0) {
        ok = FlushWrite() && !writeFailed_;
        ::close(fd_);  // also releases the lock
        fd_ = -1;
    }
    delete[] rbuf_;
    delete[] wbuf_;
    rbuf_ = wbuf_ = nullptr;
    rbufLen_ = wbufLen_ = 0;
    pos_ = 0;
    writeFailed_ = false;
    path_.clear();
    return ok;
}

// A length of 0 marks the read-ahead as empty; its memory stays allocated for the next fill.
void FileHandle::DropRead() { rbufLen_ = 0; }

void FileHandle::PatchRead(const char* in, size_t n) {
    // The read-ahead copy of bytes being written takes the new bytes.
    if (!rbufLen_) return;
    // Finds the overlap of the write and the read-ahead. With pos_ = 90, n = 20 and bytes [100,
    // 200) held, lo = 100 and hi = 110, so 10 bytes go from in + 10 to the start of rbuf_.
    const int64_t lo = std::max(pos_, rbufStart_);
    const int64_t hi = std::min(pos_ + static_cast<int64_t>(n), rbufStart_ + static_cast<int64_t>(rbufLen_));
    if (lo < hi) std::memcpy(rbuf_ + (lo - rbufStart_), in + (lo - pos_), static_cast<size_t>(hi - lo));
}

bool FileHandle::FlushWrite() {
    if (wbufLen_ == 0) return true;
    size_t done = 0;
    while (done < wbufLen_) {
        // The offset comes from wbufStart_, not pos_, because the position may have moved since
        // the bytes were buffered. A short write continues at done.
        ssize_t n = SystemWrite(fd_, wbuf_ + done, wbufLen_ - done, wbufStart_ + static_cast<int64_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            writeFailed_ = true;
            // The unwritten rest is dropped, so the next FlushWrite finds nothing pending and
            // returns true. That is why Flush and Close test writeFailed_ as well.
            wbufLen_ = 0;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    wbufLen_ = 0;
    return true;
}

int64_t FileHandle::CopyFrom(FileHandle& src, int64_t n, CopyWay way) {
    if (fd_ < 0 || src.fd_ < 0 || n <= 0 || writeFailed_) return 0;
    // Bytes still buffered must be in both files before the kernel moves them.
    if (!FlushWrite() || !src.FlushWrite()) return 0;
    // The copied bytes do not pass through PatchRead, so a read-ahead kept here could show old
    // contents.
    DropRead();
    int64_t done = 0;
    if (way == CopyWay::Kernel) {
        while (done < n) {
            // Both offsets are worked out again from done on each pass, so an interrupted or short
            // copy resumes at the right place.
            off64_t in = src.pos_ + done, out = pos_ + done;
            size_t chunk = static_cast<size_t>(std::min<int64_t>(n - done, int64_t{1} << 30));
            size_t part = 0;
            if (InjectedFault(chunk, part)) {
                // A full failure leaves the loop, and the buffered path below then fails too,
                // because its SystemWrite calls have higher numbers.
                if (part == 0) break;
                chunk = part;
            }
            const ssize_t r = ::copy_file_range(src.fd_, &in, fd_, &out, chunk, 0);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;  // not possible between these files, or the source ended: read it
            done += r;
        }
    }
    if (done < n) {
        std::vector<char> buf(static_cast<size_t>(std::min<int64_t>(n - done, int64_t{1} << 20)));
        while (done < n) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(n - done, static_cast<int64_t>(buf.size())));
            const ssize_t r = ::pread(src.fd_, buf.data(), want, src.pos_ + done);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            size_t put = 0;
            while (put < static_cast<size_t>(r)) {
                const ssize_t w = SystemWrite(fd_, buf.data() + put, static_cast<size_t>(r) - put,
                                              pos_ + done + static_cast<int64_t>(put));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                put += static_cast<size_t>(w);
            }
            // Bytes written before a failure still count, so both positions advance by exactly
            // what was copied, not by what was read.
            done += static_cast<int64_t>(put);
            if (put < static_cast<size_t>(r)) break;
        }
    }
    src.pos_ += done;
    pos_ += done;
    return done;
}

bool FileHandle::Flush() {
    if (fd_ < 0) return false;
    return FlushWrite() && !writeFailed_;
}

bool FileHandle::Sync() {
    if (!Flush()) return false;
    size_t part = 0;
    // A sync counts as one call. Its size of 0 gives part = 0, so the short-write option cannot
    // turn this failure into a partial success.
    if (InjectedFault(0, part)) {
        writeFailed_ = true;
        return false;
    }
    if (::fsync(fd_) != 0) {
        writeFailed_ = true;
        return false;
    }
    return true;
}

bool FileHandle::Seek(int64_t pos) {
    if (fd_ < 0 || pos < 0) return false;
    // Nothing is flushed and the end of the file is not checked. The next Write decides whether
    // its bytes still continue the pending block.
    pos_ = pos;
    return true;
}

bool FileHandle::SeekToEnd() {
    int64_t s = Size();
    if (s < 0) return false;
    pos_ = s;
    return true;
}

int64_t FileHandle::Size() {
    if (fd_ < 0) return -1;
    // Pending bytes may lie past the current end, so they must be in the file before its size is
    // taken.
    if (!FlushWrite()) return -1;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool FileHandle::SetEnd() {
    if (fd_ < 0) return false;
    // Pending bytes go out before the cut; flushed afterwards, they could lengthen the file again.
    // The read-ahead goes too, as it may hold bytes past the new end.
    if (!FlushWrite()) return false;
    DropRead();
    return ::ftruncate(fd_, pos_) == 0;
}

size_t FileHandle::Read(void* buf, size_t n) {
    if (fd_ < 0 || n == 0) return 0;
    char* out = static_cast<char*>(buf);
    size_t got = 0;
    while (got < n) {
        // Each pass copies from the read-ahead or transfers more. With bytes [1000, 1100) held, a
        // 30-byte read at 1090 takes 10 here, refills at 1100, and takes the other 20 on the next
        // pass.
        if (rbufLen_ && pos_ >= rbufStart_ && pos_ < rbufStart_ + static_cast<int64_t>(rbufLen_)) {
            size_t off = static_cast<size_t>(pos_ - rbufStart_);
            size_t take = std::min(n - got, rbufLen_ - off);
            std::memcpy(out + got, rbuf_ + off, take);
            got += take;
            pos_ += static_cast<int64_t>(take);
            continue;
        }
        size_t want = n - got;
        // Pending writes that this transfer would cover must reach the file first;
        // others stay buffered, so reading ahead of a run of writes costs nothing.
        const int64_t reach = pos_ + static_cast<int64_t>(std::max(want, kBufSize));
        // A small read fills the whole read-ahead, so reach spans at least kBufSize. A 16-byte
        // read at 0 with a write pending at 1000 therefore flushes; otherwise the buffer would
        // pick up the old bytes there.
        if (wbufLen_ && pos_ < wbufStart_ + static_cast<int64_t>(wbufLen_) && wbufStart_ < reach) {
            if (!FlushWrite()) break;
        }
        if (want >= kBufSize) {
            // Large block: straight into the caller's memory.
            ssize_t r = ::pread(fd_, out + got, want, pos_);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += static_cast<size_t>(r);
            pos_ += r;
            continue;
        }
        if (!rbuf_) rbuf_ = new char[kBufSize];
        ssize_t r = ::pread(fd_, rbuf_, kBufSize, pos_);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            rbufLen_ = 0;
            break;
        }
        rbufStart_ = pos_;
        rbufLen_ = static_cast<size_t>(r);
    }
    return got;
}

size_t FileHandle::ReadAt(int64_t pos, void* buf, size_t n) const {
    if (fd_ < 0 || pos < 0) return 0;
    char* out = static_cast<char*>(buf);
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, out + got, n - got, pos + static_cast<int64_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

size_t FileHandle::Write(const void* buf, size_t n) {
    // Once buffered bytes failed to reach the file, later writes report failure too,
    // so a write-behind error is never lost.
    if (fd_ < 0 || n == 0 || writeFailed_) return 0;
    const char* in = static_cast<const char*>(buf);
    // Continue the pending block only when this write follows it directly.
    if (wbufLen_ && pos_ != wbufStart_ + static_cast<int64_t>(wbufLen_)) {
        if (!FlushWrite()) return 0;
    }
    if (n >= kBufSize) {
        // Large blocks skip PatchRead and the write buffer, so the read-ahead is dropped and the
        // block pending just before pos_ goes out first.
        DropRead();
        if (!FlushWrite()) return 0;
        size_t done = 0;
        while (done < n) {
            ssize_t w = SystemWrite(fd_, in + done, n - done, pos_);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += static_cast<size_t>(w);
            pos_ += w;
        }
        return done;
    }
    if (!wbuf_) wbuf_ = new char[kBufSize];
    // With 65,000 bytes pending, a write of 1,000 flushes them and starts a new block at pos_. As
    // n is below kBufSize here, it fits in the emptied buffer.
    if (wbufLen_ + n > kBufSize) {
        if (!FlushWrite()) return 0;
    }
    if (wbufLen_ == 0) wbufStart_ = pos_;
    // PatchRead takes pos_ as the start of this write, so it must run before pos_ moves on.
    PatchRead(in, n);
    std::memcpy(wbuf_ + wbufLen_, in, n);
    wbufLen_ += n;
    pos_ += static_cast<int64_t>(n);
    return n;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

namespace faults {
void CountWrites() {
    gFailFrom = 0;
    gShortFirst = false;
    gWriteCalls = 0;
}
void FailWritesFrom(long first, bool shortFirst) {
    // The short flag is set before gFailFrom arms the fault, so a write on another thread cannot
    // meet the new start with the old flag. The count is left as it is.
    gShortFirst = shortFirst;
    gFailFrom = first;
}
long WriteCalls() { return gWriteCalls.load(); }
}  // namespace faults

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFileAt(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool RenameOver(const std::string& source, const std::string& target) {
    return ::rename(source.c_str(), target.c_str()) == 0;
}

std::string ExtractFileDir(const std::string& path) {
    // "a/b/c" gives "a/b", "/a" gives "/" and "name" gives an empty string.
    auto p = path.find_last_of('/');
    if (p == std::string::npos) return "";
    if (p == 0) return "/";
    return path.substr(0, p);
}

std::string ExtractFileName(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string LowerExtension(const std::string& path) {
    // The folder is cut off first so that a dot in it is not taken for an extension: "v1.2/data"
    // gives "", while "a.tar.GZ" gives ".gz".
    std::string name = ExtractFileName(path);
    auto p = name.find_last_of('.');
    if (p == std::string::npos) return "";
    std::string ext = name.substr(p);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes above 127 can be where char is signed.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace zt
