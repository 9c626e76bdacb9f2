// TCXBlockMem: the UBC mesh and model text files.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourBar.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/ReplacingFile.h"

namespace zt {

namespace {

// One width line: consecutive equal widths form a run "count*width"; every item
// is followed by a blank.
template <typename It>
void AppendWidthLine(std::string& out, It first, It last) {
    while (first != last) {
        // Every pass takes at least one width, whatever it holds.
        const float w = *first;
        long long count = 0;
        do {
            ++first;
            ++count;
        } while (first != last && *first == w);
        if (count > 1) out += FormatInt(count) + "*";
        out += FixedPrecisionText(w, 7, 2) + " ";
    }
    out += "\r\n";
}

// A text file that takes the place of `path` only when it is whole.
class UBCTextFile {
public:
    explicit UBCTextFile(const std::string& path) : path_(path) {}

    bool Begin() {
        if (out_.Begin(path_)) return true;
        ErrorDlg(kMsgCannotCreate + ExtractFileName(path_));
        return false;
    }
    bool Write(const std::string& text) {
        if (out_.File().WriteAll(text.data(), text.size())) return true;
        return Fail();
    }
    // Every byte on disk, the target not replaced yet.
    bool Finish() {
        if (out_.Prepare()) return true;
        ErrorDlg(kMsgCannotWriteTo + ExtractFileName(path_));
        return false;
    }
    bool Replace() {
        if (out_.Commit()) return true;
        ErrorDlg(kMsgCannotWriteTo + ExtractFileName(path_));
        return false;
    }
    bool Fail() {
        out_.Abandon();
        ErrorDlg(kMsgCannotWriteTo + ExtractFileName(path_));
        return false;
    }

private:
    std::string path_;
    ReplacingFile out_;
};

}  // namespace

bool TCXBlockMem::ExportUBC(const std::string& meshPath, const std::string& modelPath) {
    const TCXBlockFileHeader& h = Header;
    const int64_t nx = h.NumBlocksX, ny = h.NumBlocksY, nz = h.NumBlocksZ;
    const bool shaped = nx > 0 && ny > 0 && nz > 0 && h.BlockWidthX.size() == static_cast<size_t>(nx) &&
                        h.BlockWidthY.size() == static_cast<size_t>(ny) &&
                        h.BlockWidthZ.size() == static_cast<size_t>(nz) && BlockCount == nx * ny * nz &&
                        std::all_of(h.BlockWidthX.begin(), h.BlockWidthX.end(), BlockWidthUsable) &&
                        std::all_of(h.BlockWidthY.begin(), h.BlockWidthY.end(), BlockWidthUsable) &&
                        std::all_of(h.BlockWidthZ.begin(), h.BlockWidthZ.end(), BlockWidthUsable);

    UBCTextFile mesh(meshPath);
    if (!mesh.Begin()) return false;
    // A model without blocks has nothing to describe.
    if (!shaped) return mesh.Fail();
    double top = h.OriginZ;
    for (float w : h.BlockWidthZ) top += w;
    std::string text = FormatInt(nx) + " " + FormatInt(ny) + " " + FormatInt(nz) + "\r\n";
    text += FixedPrecisionText(h.OriginX, 15, 2) + " " + FixedPrecisionText(h.OriginY, 15, 2) + " " +
            FixedPrecisionText(top, 15, 2) + "\r\n";
    AppendWidthLine(text, h.BlockWidthX.begin(), h.BlockWidthX.end());
    AppendWidthLine(text, h.BlockWidthY.begin(), h.BlockWidthY.end());
    // The mesh lists the layers from the top down.
    AppendWidthLine(text, h.BlockWidthZ.rbegin(), h.BlockWidthZ.rend());
    if (!mesh.Write(text) || !mesh.Finish()) return false;

    UBCTextFile model(modelPath);
    if (!model.Begin()) return false;
    std::vector<float> values;
    try {
        values.resize(static_cast<size_t>(BlockCount));
    } catch (const std::bad_alloc&) {
        return model.Fail();
    }
    if (!RewindPagingFile()) return model.Fail();
    for (int64_t done = 0; done < BlockCount;) {
        const int n = static_cast<int>(std::min<int64_t>(BlockCount - done, kPageBufferSize));
        if (!ReadValues(n)) return model.Fail();
        std::copy(PageBuffer, PageBuffer + n, values.begin() + done);
        done += n;
    }
    // z fastest from the top down, then x, then y; written a column at a time.
    std::string line;
    for (int64_t y = 0; y < ny; ++y) {
        for (int64_t x = 0; x < nx; ++x) {
            line.clear();
            for (int64_t z = nz - 1; z >= 0; --z)
                line += FormatC("%.6E\r\n",
                                static_cast<double>(values[static_cast<size_t>((z * ny + y) * nx + x)]));
            if (!model.Write(line)) return false;
        }
    }
    // Both files are whole before either replaces its target: a failure never leaves a
    // new mesh beside an old model.
    return model.Finish() && mesh.Replace() && model.Replace();
}

}  // namespace zt
