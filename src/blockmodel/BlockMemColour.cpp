// TCXBlockMem: statistics, histogram, colour stretches, class assignment and colours.
#include <algorithm>
#include <cmath>
#include <limits>

#include "blockmodel/BlockMem_p.h"
#include "blockmodel/ColourStretchFile.h"
#include "platform/Messages.h"

namespace zt {

const int32_t InternalColourSchemes[4][kInternalSchemeColours] = {
    // rainbow
    {0x600000, 0x800000, 0xA00000, 0xC00000, 0xE00000, 0xFF0000, 0xFF2000, 0xFF4000, 0xFF6000,
     0xFF8000, 0xFFA000, 0xFFC000, 0xFFE000, 0xFFFF00, 0xE0FF00, 0xC0FF00, 0xA0FF00, 0x80FF00,
     0x60FF00, 0x40FF00, 0x20FF00, 0x00FF00, 0x00FF20, 0x00FF40, 0x00FF60, 0x00FF80, 0x00FFA0,
     0x00FFC0, 0x00FFE0, 0x00FFFF, 0x00E0FF, 0x00C0FF, 0x00A0FF, 0x0080FF, 0x0060FF, 0x0040FF,
     0x0020FF, 0x0000FF, 0x2000FF, 0x4000FF, 0x6000FF, 0x8000FF, 0xA000FF, 0xC000FF, 0xE000FF,
     0xFF00FF, 0xFF20FF, 0xFF40FF, 0xFF60FF, 0xFF80FF, 0xFFA0FF, 0xFFC0FF, 0xFFE0FF},
    // rainbow reversed
    {0xFFE0FF, 0xFFC0FF, 0xFFA0FF, 0xFF80FF, 0xFF60FF, 0xFF40FF, 0xFF20FF, 0xFF00FF, 0xE000FF,
     0xC000FF, 0xA000FF, 0x8000FF, 0x6000FF, 0x4000FF, 0x2000FF, 0x0000FF, 0x0020FF, 0x0040FF,
     0x0060FF, 0x0080FF, 0x00A0FF, 0x00C0FF, 0x00E0FF, 0x00FFFF, 0x00FFE0, 0x00FFC0, 0x00FFA0,
     0x00FF80, 0x00FF60, 0x00FF40, 0x00FF20, 0x00FF00, 0x20FF00, 0x40FF00, 0x60FF00, 0x80FF00,
     0xA0FF00, 0xC0FF00, 0xE0FF00, 0xFFFF00, 0xFFE000, 0xFFC000, 0xFFA000, 0xFF8000, 0xFF6000,
     0xFF4000, 0xFF2000, 0xFF0000, 0xE00000, 0xC00000, 0xA00000, 0x800000, 0x600000},
    // blue to magenta
    {0x882828, 0xA02828, 0xB82828, 0xD02828, 0xE82828, 0xFF4028, 0xFF5828, 0xFF7028, 0xFF8828,
     0xFFA028, 0xFFB828, 0xFFD028, 0xFFE828, 0xFFFF28, 0xE8FF28, 0xD0FF28, 0xB8FF28, 0xA0FF28,
     0x88FF28, 0x70FF28, 0x58FF28, 0x40FF28, 0x28FF28, 0x28FF40, 0x28FF58, 0x28FF70, 0x28FF88,
     0x28FFA0, 0x28FFB8, 0x28FFD0, 0x28FFE8, 0x28FFFF, 0x28E8FF, 0x28D0FF, 0x28B8FF, 0x28A0FF,
     0x2888FF, 0x2870FF, 0x2858FF, 0x2840FF, 0x2828FF, 0x4028FF, 0x5828FF, 0x7028FF, 0x8828FF,
     0xA028FF, 0xB828FF, 0xD028FF, 0xE828FF, 0xFF28FF, 0xFF40FF, 0xFF58FF, 0xFF70FF},
    // grey scale
    {0x585858, 0x5B5B5B, 0x5F5F5F, 0x606060, 0x646464, 0x686868, 0x6B6B6B, 0x6F6F6F, 0x707070,
     0x747474, 0x787878, 0x7B7B7B, 0x7F7F7F, 0x808080, 0x848484, 0x888888, 0x8B8B8B, 0x8F8F8F,
     0x909090, 0x949494, 0x989898, 0x9B9B9B, 0x9F9F9F, 0xA0A0A0, 0xA4A4A4, 0xA8A8A8, 0xABABAB,
     0xAFAFAF, 0xB0B0B0, 0xB4B4B4, 0xB8B8B8, 0xBBBBBB, 0xBFBFBF, 0xC0C0C0, 0xC4C4C4, 0xC8C8C8,
     0xCBCBCB, 0xCFCFCF, 0xD0D0D0, 0xD4D4D4, 0xD8D8D8, 0xDBDBDB, 0xDFDFDF, 0xE0E0E0, 0xE4E4E4,
     0xE8E8E8, 0xEBEBEB, 0xEFEFEF, 0xF0F0F0, 0xF4F4F4, 0xF8F8F8, 0xFBFBFB, 0xFFFFFF},
};

namespace {

void StatisticsError(const char* text) { MessageBoxPlain(text, kStatisticsCaption, MsgButtons::OKCancel); }

// The four ways the clip range can lie against the data range.
enum class ClipCase { Inside, AboveMin, Covers, BelowMax };

ClipCase CaseOf(const TCXBlockFileHeader& h) {
    if (h.ClipMin > h.DataMin) return h.ClipMax < h.DataMax ? ClipCase::Inside : ClipCase::AboveMin;
    return h.ClipMax >= h.DataMax ? ClipCase::Covers : ClipCase::BelowMax;
}

}  // namespace

double HistogramBinWidth(float clipMin, float clipMax) {
    const double w = (static_cast<double>(clipMax) - clipMin) / kHistogramBins;
    return std::isfinite(w) && w > 0.0 ? w : 0.0;
}

int HistogramBin(float v, float clipMin, double width) {
    const double f = (static_cast<double>(v) - clipMin) / width;
    if (!(f > 0.0)) return 0;  // NaN too
    return f >= kHistogramBins ? kHistogramBins - 1 : static_cast<int>(f);
}

bool TCXBlockMem::CalcStatistics() {
    ValidCount = 0;
    if (BlockCount < 3) {
        StatisticsError(kMsgFewValues);
        return false;
    }
    float lo = 1.0e32f, hi = -1.0e32f;
    int64_t count = 0;
    const float null = NullValue;
    ScanVisible([&](float v) {
        // Written without branches so that the pass runs at the speed of the reads.
        const bool valid = v != null;
        lo = valid && v < lo ? v : lo;
        hi = valid && v > hi ? v : hi;
        count += valid;
    });
    return SetStatistics(count, lo, hi);
}

bool TCXBlockMem::SetStatistics(int64_t valid, float lo, float hi) {
    ValidCount = valid;
    if (BlockCount < 3) {
        ValidCount = 0;
        StatisticsError(kMsgFewValues);
        return false;
    }
    Header.DataMin = Header.ClipMin = lo;
    Header.DataMax = Header.ClipMax = hi;
    if (ValidCount == 0) {
        StatisticsError(kMsgNoValid);
        return false;
    }
    Modified = true;
    return true;
}

bool TCXBlockMem::CountClipValues() {
    ValidCount = 0;
    if (BlockCount < 3) {
        StatisticsError(kMsgFewValues);
        return false;
    }
    const float null = NullValue, cmin = Header.ClipMin, cmax = Header.ClipMax;
    int64_t count = 0;
    if (KnownClipCount >= 0 && KnownClipMin == cmin && KnownClipMax == cmax) {
        count = KnownClipCount;
        KnownClipCount = -1;
    } else {
        ScanVisible([&](float v) { count += (v != null) & (v >= cmin) & (v <= cmax); });
    }
    ValidCount = count;
    if (ValidCount == 0) {
        StatisticsError(kMsgNoValid);
        return false;
    }
    return true;
}

bool TCXBlockMem::CalcHistogram() {
    if (ValidCount < 3) {
        StatisticsError(kMsgFewValid);
        return false;
    }
    std::fill(std::begin(Histogram), std::end(Histogram), 0);
    const float cmin = Header.ClipMin, cmax = Header.ClipMax;
    // In double: the span of two floats can lie beyond the float range.
    const double width = HistogramBinWidth(cmin, cmax);
    BinWidth = static_cast<float>(width);
    if (!(width > 0.0)) return true;
    const float null = NullValue;
    ScanVisible([&](float v) {
        if (v == null || !(v >= cmin && v <= cmax)) return;
        ++Histogram[HistogramBin(v, cmin, width)];
    });
    for (int j = 1; j < kHistogramBins; ++j) Histogram[j] += Histogram[j - 1];
    return true;
}

bool TCXBlockMem::LinearStretch() {
    const int n = Header.NumClasses;
    if (n < 3 || n > kMaxClassBounds) return false;
    const double dmin = Header.DataMin, dmax = Header.DataMax, cmin = Header.ClipMin, cmax = Header.ClipMax;
    const double step = (dmax - dmin) / n;
    double lo = 0.0, hi = 0.0;
    switch (CaseOf(Header)) {
        case ClipCase::Inside:
            lo = cmin;
            hi = cmax;
            break;
        case ClipCase::AboveMin:
            lo = cmin;
            hi = dmax - (dmax - cmin) / (n - 1);
            break;
        case ClipCase::Covers:
            lo = dmin + step;
            hi = dmax - step;
            break;
        case ClipCase::BelowMax:
            hi = cmax;
            lo = dmin + (cmax - dmin) / (n - 1);
            break;
    }
    for (int i = 0; i <= n - 2; ++i) Header.ClassBounds[i] = static_cast<float>(lo + i * (hi - lo) / (n - 2));
    Header.ClassBounds[n - 1] = Header.DataMax;
    Modified = true;
    return true;
}

bool TCXBlockMem::LogLinearStretch() {
    const int n = Header.NumClasses;
    if (n < 3 || n > kMaxClassBounds) return false;
    const double dmin = Header.DataMin, dmax = Header.DataMax, cmin = Header.ClipMin, cmax = Header.ClipMax;
    const double c = dmin > 0.0 ? 0.0 : 0.001 - dmin;
    // Never below the shift: with values of huge magnitude x + c can round to 0.
    auto L = [c](double x) { return std::log(std::max(x + c, 0.001)); };
    const double step = (L(dmax) - L(dmin)) / n;
    double lo = 0.0, hi = 0.0;
    switch (CaseOf(Header)) {
        case ClipCase::Inside:
            lo = L(cmin);
            hi = L(cmax);
            break;
        case ClipCase::AboveMin:
            lo = L(cmin);
            hi = L(dmax) - (L(dmax) - lo) / (n - 1);
            break;
        case ClipCase::Covers:
            lo = L(dmin) + step;
            hi = L(dmax) - step;
            break;
        case ClipCase::BelowMax:
            hi = L(cmax);
            lo = L(dmin) + (hi - L(dmin)) / (n - 1);
            break;
    }
    for (int i = 0; i <= n - 2; ++i)
        Header.ClassBounds[i] = static_cast<float>(std::exp(lo + i * (hi - lo) / (n - 2)) - c);
    Header.ClassBounds[n - 1] = Header.DataMax;
    Modified = true;
    return true;
}

bool TCXBlockMem::EqualAreaStretch() {
    const int n = Header.NumClasses;
    if (n < 3 || n > kMaxClassBounds) return false;
    const double V = static_cast<double>(ValidCount);
    const double w = HistogramBinWidth(Header.ClipMin, Header.ClipMax);
    BinWidth = static_cast<float>(w);
    const ClipCase cc = CaseOf(Header);
    double d = V / (n - 1);
    double lo = 0.0, hi = V, base = Header.ClipMin;
    switch (cc) {
        case ClipCase::Inside:
            break;
        case ClipCase::AboveMin:
            hi = V - d;
            break;
        case ClipCase::BelowMax:
            lo = d;
            break;
        case ClipCase::Covers:
            d = V / n;
            lo = d;
            hi = V - d;
            break;
    }
    if (cc == ClipCase::Covers || cc == ClipCase::BelowMax) {
        base = Header.DataMin;
        for (int i = 0; i < kHistogramBins; ++i) {
            if (std::trunc(d) <= Histogram[i]) {
                // An empty bin (fewer values than one class holds) adds no offset.
                const double frac = Histogram[i] > 0 ? d / Histogram[i] : 0.0;
                base = i * w + Header.DataMin + frac * w;
                break;
            }
        }
    }
    double prev = 0.0;
    int start = 0;
    const double step = (hi - lo) / (n - 2);
    for (int k = 0; k <= n - 2; ++k) {
        const double target = lo + k * step;
        for (int j = start; j < kHistogramBins; ++j) {
            if (std::trunc(target) <= Histogram[j]) {
                // A bin holding no more values than the one below it is placed at its low edge.
                const double span = Histogram[j] - prev;
                const double frac = span != 0.0 ? (target - prev) / span : 0.0;
                Header.ClassBounds[k] = static_cast<float>(j * w + base + frac * w);
                start = j;
                if (j > 0) prev = Histogram[j - 1];
                break;
            }
        }
    }
    Header.ClassBounds[n - 1] = Header.DataMax;
    Modified = true;
    return true;
}

namespace {

// The class of a value: the first k with v <= bounds[k], else the last class.
// Ascending finite bounds are looked up through a fine grid over their span
// that gives the class at each cell's start, then corrected by comparing with
// the neighbouring bounds, so the result is the same as the plain search.
class ClassFinder {
public:
    ClassFinder(const float* bounds, int n) : b_(bounds), n_(n) {
        if (n_ < 2 || std::any_of(b_, b_ + n_, [](float x) { return !std::isfinite(x); }) ||
            !std::is_sorted(b_, b_ + n_) || !(b_[n_ - 1] > b_[0]))
            return;
        lo_ = b_[0];
        scale_ = kCells / (static_cast<double>(b_[n_ - 1]) - lo_);
        int k = 0;
        for (int c = 0; c < kCells; ++c) {
            const double x = lo_ + c / scale_;
            while (k < n_ - 1 && b_[k] < x) ++k;
            start_[c] = static_cast<uint8_t>(k);
        }
        grid_ = true;
    }

    // Classes of m values; a null value gets 255.
    void Classify(const float* in, uint8_t* out, int m, float null) const {
        if (!grid_) {
            for (int i = 0; i < m; ++i) out[i] = in[i] == null ? 255 : Plain(in[i]);
            return;
        }
        // Locals, so that the byte stores cannot make the compiler reload them.
        const float* b = b_;
        const int last = n_ - 1;
        const float first = b[0], top = b[last];
        const double lo = lo_, scale = scale_;
        const uint8_t* start = start_;
        for (int i = 0; i < m; ++i) {
            const float v = in[i];
            // Values at or below the first bound look up the first cell, those
            // above the top one the last: the steps below then give class 0
            // and the last class, without a branch that the data could foil.
            const float t = v > first ? (v < top ? v : top) : first;
            int k = start[std::min(static_cast<int>((t - lo) * scale), kCells - 1)];
            while (k > 0 && v <= b[k - 1]) --k;
            // Mostly no bound or one lies between the cell start and v:
            // one step without a branch, then the rare rest.
            k += static_cast<int>((k < last) & (b[k] < v));
            while (k < last && b[k] < v) ++k;
            uint8_t c = static_cast<uint8_t>(k);
            if (std::isnan(v)) c = static_cast<uint8_t>(last);
            out[i] = v == null ? uint8_t{255} : c;
        }
    }

private:
    uint8_t Plain(float v) const {
        if (n_ <= 0) return 255;
        for (int k = 0; k < n_; ++k)
            if (v <= b_[k]) return static_cast<uint8_t>(k);
        return static_cast<uint8_t>(n_ - 1);
    }

    static constexpr int kCells = 4096;
    const float* b_;
    int n_;
    bool grid_ = false;
    double lo_ = 0.0, scale_ = 0.0;
    uint8_t start_[kCells] = {};
};

}  // namespace

bool TCXBlockMem::AssignClasses() {
    const int n = std::min<int>(Header.NumClasses, kMaxClassBounds);
    if (static_cast<int64_t>(ClassIndex.size()) != BlockCount) return false;
    const ClassFinder classOf(Header.ClassBounds, n);
    const float null = NullValue;
    int64_t done = 0;
    const bool ok = ScanValueChunks([&](float* v, int64_t first, int64_t m) {
        classOf.Classify(v, ClassIndex.data() + first, static_cast<int>(m), null);
        done = first + m;
        return false;
    });
    // Values that could not be read have no class.
    std::fill(ClassIndex.begin() + done, ClassIndex.end(), uint8_t{255});
    // The kept drawing arrays hold the old classes.
    InvalidateDrawing();
    return ok;
}

bool TCXBlockMem::ApplyColourStretch() {
    const int n = Header.NumClasses;
    if (n == 0) {
        MessageBoxPlain(kMsgLoadValidColourFile, kInvalidColourFileCaption, MsgButtons::OK);
        return false;
    }
    switch (Header.StretchMode) {
        case smLinear:
            if (CountClipValues()) LinearStretch();
            break;
        case smEqualArea:
            if (CountClipValues() && CalcHistogram()) EqualAreaStretch();
            break;
        case smLogLinear:
            if (CountClipValues()) LogLinearStretch();
            break;
        default:
            return false;
    }
    if (Header.DisplayMode == dmCutoff && n > 1 && n <= kMaxClassBounds) {
        float* b = Header.ClassBounds;
        const float cutoff = Header.CutoffValue;
        if (cutoff > Header.DataMin) {
            for (int k = 0; k <= n - 2; ++k) {
                if (b[k] >= cutoff) {
                    b[k] = cutoff;
                    break;
                }
            }
        }
        if (b[n - 2] < cutoff) b[n - 2] = cutoff;
    }
    AssignClasses();
    return true;
}

int32_t TCXBlockMem::GetBlockColour(int64_t index) const {
    if (index < 0 || index >= BlockCount || static_cast<size_t>(index) >= ClassIndex.size()) return NoColour;
    const uint8_t c = ClassIndex[static_cast<size_t>(index)];
    // A class without a colour (the colours changed but the classes could
    // not be reassigned) is not drawn.
    if (c == 255 || c >= ColourArray.size()) return NoColour;
    return ColourArray[c];
}

void TCXBlockMem::SetColourScheme(uint8_t scheme) {
    Header.ColourScheme = scheme > scGreyScale ? uint8_t{scRainbow} : scheme;
    Header.NumClasses = kInternalSchemeColours;
    const int32_t* row = InternalColourSchemes[Header.ColourScheme];
    ColourArray.assign(row, row + kInternalSchemeColours);
    Header.ColourSource = csInternalArray;
    ApplyColourStretch();
    Modified = true;
}

bool TCXBlockMem::LoadColourStretchFile(const std::string& path) {
    TColourStretchData data;
    switch (ReadColourStretchFile(path, data, true)) {
        case StretchFileResult::CannotOpen:
            return false;
        case StretchFileResult::NotFound:
        case StretchFileResult::Invalid:
            Header.ColourScheme = scRainbow;
            Header.ColourSource = csInternalArray;
            return false;
        case StretchFileResult::Ok:
            break;
    }
    if (!StretchCountUsable(data.count, kMaxStretchColours)) {
        Header.ColourScheme = scRainbow;
        Header.ColourSource = csInternalArray;
        return false;
    }
    // A file may hold more colours than the header holds class bounds: such a
    // file is refused with a message, and the model keeps the colours it shows.
    if (data.count > kMaxClassBounds) {
        ErrorDlg(kMsgTooManyStretchColours);
        return false;
    }
    Header.NumClasses = data.count;
    ColourArray.assign(data.colour, data.colour + data.count);
    ApplyColourStretch();
    Header.SetColourFile(path);
    Header.ColourSource = csExternalArray;
    Modified = true;
    return true;
}

void TCXBlockMem::ApplyColourScheme() {
    if (Header.ColourSource == csInternalArray) {
        SetColourScheme(Header.ColourScheme);
    } else if (!LoadColourStretchFile(Header.ColourFile())) {
        SetColourScheme(scRainbow);
    }
}

}  // namespace zt
