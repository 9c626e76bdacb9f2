/*
 * Moves a colour stretch between its file bytes, a record in memory and the text rows of an
 * editor. Reading and writing share one byte layout, so the encode and decode loops must change
 * together. Neither direction judges the count: a caller tests it with one of the two count checks
 * before using it to index colours or bounds.
 */
#include "blockmodel/ColourStretchFile.h"

#include <algorithm>

#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/ReplacingFile.h"

namespace zt {

void EncodeColourStretchData(const TColourStretchData& data, unsigned char (&bytes)[kColourStretchFileSize]) {
    PutLE(bytes, 0, data.count);
    // All 100 slots are written whatever the count; slot 99 starts at byte 400 and ends the 404.
    for (int i = 0; i < kColourStretchSlots; ++i) PutLE(bytes, 4 + 4 * i, data.colour[i]);
}

TColourStretchData DecodeColourStretchData(const unsigned char (&bytes)[kColourStretchFileSize]) {
    TColourStretchData d;
    d.count = GetLE<int32_t>(bytes, 0);
    for (int i = 0; i < kColourStretchSlots; ++i) d.colour[i] = GetLE<uint32_t>(bytes, 4 + 4 * i);
    return d;
}

StretchFileResult ReadColourStretchFile(const std::string& path, TColourStretchData& out, bool report) {
    if (!FileExists(path)) {
        if (report) ErrorDlg(kStretchFileNotFound);
        return StretchFileResult::NotFound;
    }
    FileHandle f;
    if (!f.Open(path, false)) return StretchFileResult::CannotOpen;
    unsigned char bytes[kColourStretchFileSize];
    bool whole = f.ReadAll(bytes, sizeof bytes);
    // Closed before the result is looked at, so the file is not held open while the error dialog
    // shows.
    f.Close();
    if (!whole) {
        if (report) ErrorDlg(kStretchFileInvalid);
        return StretchFileResult::Invalid;
    }
    out = DecodeColourStretchData(bytes);
    return StretchFileResult::Ok;
}

bool WriteColourStretchFile(const std::string& path, const TColourStretchData& data) {
    unsigned char bytes[kColourStretchFileSize];
    EncodeColourStretchData(data, bytes);
    // Never written in place: a failed save keeps the old file whole. A folder that takes
    // no new file is reported like any other failure.
    ReplacingFile out;
    // The chain stops at the first failure, so Commit is reached only after every byte was
    // written.
    return out.Begin(path) && out.File().WriteAll(bytes, kColourStretchFileSize) && out.Commit();
}

bool StretchCountUsable(int32_t count, int boundCapacity) {
    // With 40 bounds a count of 40 passes and 41 fails; with none, every count fails.
    return count >= 1 && count <= std::min(kMaxStretchColours, boundCapacity);
}

bool StretchCountEditable(int32_t count) { return count >= 0 && count <= kMaxStretchColours; }

int SwatchComponent(std::string_view text, bool& clamped) {
    clamped = false;
    long long v = 0;
    // Text that does not parse leaves clamped false, so the editor does not overwrite it.
    if (!ParseInt(text, v)) return 0;
    if (v < 0 || v > 255) {
        clamped = true;
        return v < 0 ? 0 : 255;
    }
    return static_cast<int>(v);
}

TColourStretchData RowsToStretchData(const std::vector<TColourRowText>& rows) {
    TColourStretchData d;
    for (const auto& row : rows) {
        if (d.count == kColourStretchSlots) break;
        long long c[3];
        bool ok = true;
        // The range test keeps each number within its own byte when shifted below: 255, 128, 0
        // gives 0x000080FF.
        for (int i = 0; i < 3 && ok; ++i) ok = ParseInt(row[i], c[i]) && c[i] >= 0 && c[i] < 256;
        if (!ok) continue;
        d.colour[d.count++] = static_cast<uint32_t>(c[0] | c[1] << 8 | c[2] << 16);
    }
    return d;
}

TColourRowText ColourToRowText(uint32_t colour) {
    return {FormatInt(colour & 0xFF), FormatInt((colour >> 8) & 0xFF), FormatInt((colour >> 16) & 0xFF)};
}

}  // namespace zt
