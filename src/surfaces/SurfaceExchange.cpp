// GOCAD TSurf and Vestrano surfaces: reading, and writing TSurf text.
#include "surfaces/SurfaceExchange.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/WholeFile.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

namespace {

constexpr int kMaxLine = 512;

// The lines of text in memory, cut as ReadLine cuts them.
class LineSplitter {
public:
    LineSplitter(const char* text, size_t size) : p_(text), end_(text + size) {}
    bool AtEnd() const { return p_ >= end_; }
    // The next line; *cut is true when it stopped at the length limit, so
    // that what follows continues it.
    std::string_view Next(bool* cut) {
        const char* start = p_;
        const char* limit = p_ + std::min<ptrdiff_t>(end_ - p_, kMaxLine);
        const char* q = static_cast<const char*>(std::memchr(start, '\n', size_t(limit - start)));
        if (q == nullptr) q = limit;
        if (const void* cr = std::memchr(start, '\r', size_t(q - start))) q = static_cast<const char*>(cr);
        const std::string_view line(start, size_t(q - start));
        *cut = false;
        if (q == limit && (q >= end_ || (*q != '\n' && *q != '\r'))) {
            *cut = q < end_;
            p_ = q;
            return line;
        }
        if (q < end_ && *q == '\r') {
            ++q;
            if (q < end_ && *q == '\n') ++q;
        } else if (q < end_) {
            ++q;
        }
        p_ = q;
        return line;
    }

private:
    const char* p_;
    const char* end_;
};

bool Starts(std::string_view line, std::string_view word) {
    return line.size() > word.size() && line.compare(0, word.size(), word) == 0 &&
           (line[word.size()] == ' ' || line[word.size()] == '\t');
}

void SkipBlanks(const char*& p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f')) ++p;
}

bool Number(const char*& p, const char* end, double& value) {
    SkipBlanks(p, end);
    if (p < end && *p == '+') ++p;
    const auto r = std::from_chars(p, end, value);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
    return true;
}

// The id token after the word: any characters up to the next blank.
std::string_view Token(const char*& p, const char* end) {
    SkipBlanks(p, end);
    const char* s = p;
    while (p < end && *p != ' ' && *p != '\t') ++p;
    return {s, size_t(p - s)};
}

std::string BadLine(size_t line) {
    return "Invalid GoCad Triangle Or Vertex On Line " + std::to_string(line);
}

}  // namespace

int ReadLine(FileHandle& handle, char* buffer, int max) {
    int stored = 0;
    for (;;) {
        char c = 0;
        if (handle.Read(&c, 1) != 1) break;
        if (c == '\n') break;
        if (c == '\r') {
            char next = 0;
            if (handle.Read(&next, 1) == 1 && next != '\n') handle.Seek(handle.Tell() - 1);
            break;
        }
        buffer[stored++] = c;
        if (max > 0 && stored >= max) break;
    }
    buffer[stored] = '\0';
    return stored;
}

namespace {

// Vertex ids as the corners name them: whole integers (the usual case, looked
// up in a table) or any other text.
class VertexIds {
public:
    // The reference a token makes: an integer, or a text coded below every
    // integer a file writes (such integers are taken as text).
    int64_t Ref(std::string_view token) {
        int64_t v = 0;
        const char* first = token.data() + (token.size() > 1 && token[0] == '+' ? 1 : 0);
        const char* last = token.data() + token.size();
        const auto r = std::from_chars(first, last, v);
        if (r.ec == std::errc() && r.ptr == last && v > kTextBase) return v;
        texts_.push_back(token);
        return kTextBase - static_cast<int64_t>(texts_.size());
    }
    void Add(int64_t ref, int32_t index) {
        if (ref > kTextBase)
            ints_.push_back({ref, index});
        else
            textIndex_[texts_[size_t(kTextBase - ref - 1)]] = index;
    }
    // After every Add: the table of the integer ids (a later vertex of an id wins).
    void Seal() {
        if (ints_.empty()) return;
        int64_t lo = ints_[0].first, hi = lo;
        for (const auto& [id, index] : ints_) lo = std::min(lo, id), hi = std::max(hi, id);
        if (lo >= 0 && hi < int64_t(ints_.size()) * 2 + 1024) {
            dense_.assign(size_t(hi) + 1, -1);
            for (const auto& [id, index] : ints_) dense_[size_t(id)] = index;
        } else {
            sparse_.reserve(ints_.size());
            for (const auto& [id, index] : ints_) sparse_[id] = index;
        }
        ints_.clear();
        ints_.shrink_to_fit();
    }
    // The vertex index of a reference; -1 when no vertex has that id.
    int32_t Find(int64_t ref) const {
        if (ref <= kTextBase) {
            const auto it = textIndex_.find(texts_[size_t(kTextBase - ref - 1)]);
            return it == textIndex_.end() ? -1 : it->second;
        }
        if (!dense_.empty()) return ref >= 0 && ref < int64_t(dense_.size()) ? dense_[size_t(ref)] : -1;
        const auto it = sparse_.find(ref);
        return it == sparse_.end() ? -1 : it->second;
    }

private:
    static constexpr int64_t kTextBase = INT64_MIN / 2;
    std::vector<std::pair<int64_t, int32_t>> ints_;
    std::vector<int32_t> dense_;
    std::unordered_map<int64_t, int32_t> sparse_;
    std::vector<std::string_view> texts_;
    std::unordered_map<std::string_view, int32_t> textIndex_;
};

}  // namespace

bool ParseGocadText(const char* text, size_t size, TSurfaceData& out, std::string* failure,
                    TProgressForm* progress) {
    out.Points.clear();
    out.Triangles.clear();
    failure->clear();
    const long long interval = std::max<long long>(1, static_cast<long long>(size / 600));
    VertexIds ids;
    struct Atom {
        int32_t index;
        int64_t ref;
        size_t line;
    };
    std::vector<Atom> atoms;
    std::vector<int64_t> corners;  // three per triangle
    std::vector<uint32_t> cornerLines;
    auto refuse = [&](size_t line) {
        out.Points.clear();
        out.Triangles.clear();
        *failure = BadLine(line);
        return false;
    };
    LineSplitter lines(text, size);
    size_t number = 0;
    bool continued = false;
    while (!lines.AtEnd()) {
        bool cut = false;
        const std::string_view line = lines.Next(&cut);
        ++number;
        if (progress && number % size_t(interval) == 0) progress->StepIt();
        // The rest of a line cut at the length limit is never a record of its own.
        const bool piece = continued;
        continued = cut;
        if (piece || line.size() < 5) continue;
        const char* p = line.data();
        const char* end = p + line.size();
        if (Starts(line, "VRTX") || Starts(line, "PVRTX")) {
            p += line[0] == 'P' ? 5 : 4;
            const std::string_view id = Token(p, end);
            double x = 0, y = 0, z = 0;
            if (!Number(p, end, x) || !Number(p, end, y) || !Number(p, end, z)) return refuse(number);
            ids.Add(ids.Ref(id), static_cast<int32_t>(out.Points.size()));
            out.Points.push_back({x, y, z});
        } else if (Starts(line, "ATOM") || Starts(line, "PATOM")) {
            // The vertex it repeats is filled in once every id is known.
            p += line[0] == 'P' ? 5 : 4;
            const std::string_view id = Token(p, end);
            const std::string_view ref = Token(p, end);
            if (ref.empty()) return refuse(number);
            const int32_t index = static_cast<int32_t>(out.Points.size());
            ids.Add(ids.Ref(id), index);
            atoms.push_back({index, ids.Ref(ref), number});
            out.Points.push_back({});
        } else if (Starts(line, "TRGL")) {
            p += 4;
            for (int k = 0; k < 3; ++k) {
                const std::string_view t = Token(p, end);
                if (t.empty()) return refuse(number);
                corners.push_back(ids.Ref(t));
            }
            cornerLines.push_back(static_cast<uint32_t>(std::min<size_t>(number, UINT32_MAX)));
        }
    }
    if (out.Points.size() < 3 || corners.empty()) {
        out.Points.clear();
        return false;
    }
    ids.Seal();
    for (const Atom& a : atoms) {
        const int32_t from = ids.Find(a.ref);
        if (from < 0 || from == a.index) return refuse(a.line);
        out.Points[size_t(a.index)] = out.Points[size_t(from)];
    }
    const size_t n = corners.size() / 3;
    out.Triangles.resize(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < 3; ++k) {
            const int32_t v = ids.Find(corners[3 * i + k]);
            if (v < 0) return refuse(cornerLines[i]);
            out.Triangles[i][k] = v;
        }
    return true;
}

bool ReadGocadFile(const std::string& path, TSurfaceData& out, TProgressForm* progress,
                   const std::string& firstCaption) {
    if (!FileExists(path)) {
        InfoDlg("CoCad Triangulation File Does Not Exist");
        return false;
    }
    FileHandle file;
    if (progress) {
        progress->SetPosition(0);
        progress->SetCaption(firstCaption);
        progress->Show();
    }
    struct HideAtEnd {
        TProgressForm* p;
        ~HideAtEnd() {
            if (p) p->Hide();
        }
    } hide{progress};
    if (!file.Open(path, false)) {
        InfoDlg("Invalid GoCad Triangulation File");
        return false;
    }
    const int64_t size = file.Size();
    std::string text;
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        if (!file.ReadAll(text.data(), text.size())) {
            InfoDlg("Invalid GoCad Triangulation File");
            return false;
        }
    }
    file.Close();
    if (progress) {
        progress->SetPosition(0);
        progress->SetCaption("Importing GoCad Triangulation");
    }
    std::string failure;
    if (!ParseGocadText(text.data(), text.size(), out, &failure, progress)) {
        InfoDlg(failure.empty() ? "Empty GoCad Triangulation File" : failure);
        return false;
    }
    return true;
}

bool ReadVestranoFile(const std::string& path, TSurfaceData& out) {
    out.Points.clear();
    out.Triangles.clear();
    if (!FileExists(path)) {
        ErrorDlg("Cannot Find File - " + path);
        return false;
    }
    FileHandle file;
    if (!file.Open(path, false)) {
        ErrorDlg("Cannot Open File - " + path);
        return false;
    }
    const int64_t size = file.Size();
    char tag[16] = {};
    if (!file.Seek(400) || !file.ReadAll(tag, 16) || std::memcmp(tag, "$$$$$$$$DATAPTS:", 16) != 0) {
        ErrorDlg(path + " is not a Vestrano File");
        return false;
    }
    uint8_t word[4] = {};
    if (!file.ReadAll(word, 4)) {
        ErrorDlg("File Is Invalid Length");
        return false;
    }
    const int32_t n = GetLE<int32_t>(word, 0);
    if (n <= 2) return false;
    // Counts are bounded by what the file holds before anything is read.
    const int64_t pointsEnd = 420 + int64_t(24) * n;
    if (pointsEnd + 20 > size || !file.Seek(pointsEnd + 16) || !file.ReadAll(word, 4)) {
        ErrorDlg("File Is Invalid Length");
        return false;
    }
    const int32_t m = GetLE<int32_t>(word, 0);
    if (m <= 0) return false;
    if (pointsEnd + 20 + int64_t(12) * m > size) {
        ErrorDlg("File Is Invalid Length");
        return false;
    }
    std::vector<uint8_t> bytes(size_t(24) * size_t(n));
    if (!file.Seek(420) || !file.ReadAll(bytes.data(), bytes.size())) {
        ErrorDlg("File Is Invalid Length");
        return false;
    }
    out.Points.resize(size_t(n));
    for (size_t i = 0; i < size_t(n); ++i) {
        const uint8_t* r = bytes.data() + 24 * i;
        out.Points[i] = {GetLE<double>(r, 8), GetLE<double>(r, 0), GetLE<double>(r, 16)};
    }
    bytes.resize(size_t(12) * size_t(m));
    if (!file.Seek(pointsEnd + 20) || !file.ReadAll(bytes.data(), bytes.size())) {
        out.Points.clear();
        ErrorDlg("File Is Invalid Length");
        return false;
    }
    out.Triangles.resize(size_t(m));
    for (size_t i = 0; i < size_t(m); ++i) {
        for (size_t k = 0; k < 3; ++k) {
            const int32_t c = GetLE<int32_t>(bytes.data(), 12 * i + 4 * k);
            if (c < 1 || c > n) {
                out.Points.clear();
                out.Triangles.clear();
                ErrorDlg(InvalidCornerMessage(i));
                return false;
            }
            out.Triangles[i][k] = c - 1;
        }
    }
    return true;
}

void FillSurface(TCXTriangulation& surface, const TSurfaceData& data) {
    for (const TCXVector3D& p : data.Points) surface.AddPointXYZ(p);
    for (const auto& t : data.Triangles) surface.AddTriangle(t[0], t[1], t[2]);
    surface.CalculateNormals();
}

void FillSurface(TCXExTriangulation& surface, const TSurfaceData& data) {
    for (const TCXVector3D& p : data.Points) surface.AddPointXYZ(p);
    for (const auto& t : data.Triangles) surface.AddTriangle(t[0], t[1], t[2]);
    surface.CalculateNormals();
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

bool WriteGocadFile(const std::string& path, const TSurfaceData& data) {
    std::string name = ExtractFileName(path);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return SaveReplacing(path, [&](FileHandle& file) {
        std::string text = "GOCAD TSurf 1\r\nHDR name:" + name + "\r\nTFACE\r\n";
        bool ok = true;
        auto flush = [&](bool always) {
            if (text.size() >= (1u << 20) || (always && !text.empty())) {
                ok = ok && file.WriteAll(text.data(), text.size());
                text.clear();
            }
        };
        char buf[32];
        auto number = [&](double v) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
            // Fifteen digits can round a value near the limit of the doubles
            // beyond it; such a value is written in the shortest text that
            // reads back as itself, so the file reads back finite.
            double back = 0.0;
            if (std::isfinite(v) && std::from_chars(buf, r.ptr, back).ec != std::errc())
                r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
            text.append(buf, r.ptr);
        };
        for (size_t i = 0; i < data.Points.size() && ok; ++i) {
            text += "VRTX " + std::to_string(i + 1);
            for (double v : {data.Points[i].x, data.Points[i].y, data.Points[i].z}) {
                text += ' ';
                number(v);
            }
            text += "\r\n";
            flush(false);
        }
        for (size_t i = 0; i < data.Triangles.size() && ok; ++i) {
            const auto& t = data.Triangles[i];
            text += "TRGL " + std::to_string(int64_t(t[0]) + 1) + ' ' + std::to_string(int64_t(t[1]) + 1) + ' ' +
                    std::to_string(int64_t(t[2]) + 1) + "\r\n";
            flush(false);
        }
        text += "END\r\n";
        flush(true);
        return ok;
    });
}

// --- The surfaces' exports ---

bool TCXTriangulation::ExportGOCAD(const std::string& path) {
    Header->NumPoints = GetNumPoints();
    Header->NumTriangles = GetNumTriangles();
    TSurfaceData data;
    data.Points.reserve(points_.size());
    for (const TCXTriangulationPoint& p : points_) data.Points.push_back(p.Position());
    data.Triangles.reserve(triangles_.size());
    for (const TCXTriangulationIndices& t : triangles_) data.Triangles.push_back({t.P1, t.P2, t.P3});
    return WriteGocadFile(path, data);
}

bool TCXExTriangulation::ExportGOCAD(const std::string& path) {
    Header->NumPoints = GetNumPoints();
    Header->NumTriangles = GetNumTriangles();
    TSurfaceData data;
    data.Points.reserve(points_.size());
    for (const TCXPExTriangulationPoint& p : points_) data.Points.push_back(p.Position());
    data.Triangles.reserve(triangles_.size());
    for (const TCXTExTriangulationTriangle& t : triangles_) data.Triangles.push_back({t.P1, t.P2, t.P3});
    return WriteGocadFile(path, data);
}

}  // namespace zt
