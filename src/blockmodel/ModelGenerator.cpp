#include "blockmodel/ModelGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_set>

#include "blockmodel/BlockMem.h"
#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "platform/TempFile.h"

namespace zt {

namespace {

// Largest model (blocks) and fixed-layer sample store (entries) a run makes.
constexpr int64_t kMaxBlocks = int64_t{1} << 28;
constexpr int64_t kMaxStoreEntries = int64_t{1} << 26;

void InputFieldError(const char* text) { MessageBoxPlain(text, kInputFieldErrorCaption, MsgButtons::OK); }
void ArrayError() { MessageBoxPlain(kMsgIndexExceeds, kArrayErrorCaption, MsgButtons::OK); }

std::string Trim(const std::string& s) { return std::string(cxformat::TrimControl(s)); }

std::string LowerCase(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// A coordinate or value text as a number; empty, not a number, or not finite: false.
bool Number(const std::string& text, double& v) {
    if (text.empty() || !ParseDouble(text, v)) return false;
    return std::isfinite(v);
}

// The distinct values of one axis, in the order first seen, up to one past
// the regular limit.
struct DistinctValues {
    std::vector<double> values;
    std::unordered_set<double> seen;
    bool regular = true;

    void Add(double v) {
        if (!regular) return;
        if (!seen.insert(v).second) return;
        values.push_back(v);
        if (values.size() > size_t(kMaxAxisValues)) {
            // 513 values seen: irregular, and nothing more is collected.
            regular = false;
            seen.clear();
        }
    }
};

// Index of the last field whose trimmed name is the trimmed text; -1 when none.
int FieldOf(const TCXFile& file, const std::string& listText) {
    const std::string want = Trim(listText);
    int found = -1;
    for (size_t i = 0; i < file.Fields.size(); ++i)
        if (Trim(file.Fields[i].NameText()) == want) found = static_cast<int>(i);
    return found;
}

std::vector<double> Edges(const TAxisMesh& a) {
    std::vector<double> e(a.Widths.size() + 1);
    e[0] = a.Origin;
    for (size_t i = 0; i < a.Widths.size(); ++i) e[i + 1] = e[i] + a.Widths[i];
    return e;
}

// The temporary value file, closed and deleted on every way out.
struct ValueFile {
    std::string name;
    FileHandle handle;
    ~ValueFile() {
        if (handle.IsValid()) handle.Close();
        if (!name.empty() && FileExists(name)) DeleteFileAt(name);
    }
};

}  // namespace

void SizeAxis(std::vector<double> c, double singleWidth, TAxisMesh& out) {
    std::sort(c.begin(), c.end());
    const size_t n = c.size();
    out.Centres = c;
    out.Widths.assign(n, 0.0f);
    out.Origin = n ? c[0] : 0.0;
    if (n == 0) return;
    if (n == 1) {
        const double w = singleWidth > 0.0 && std::isfinite(singleWidth) ? singleWidth : 1.0;
        out.Widths[0] = static_cast<float>(w);
        out.Origin = c[0] - w / 2;
        return;
    }
    double smallest = 1.0e36;
    size_t k = 1;
    for (size_t i = 1; i < n; ++i)
        if (c[i] - c[i - 1] < smallest) {
            smallest = c[i] - c[i - 1];
            k = i;
        }
    std::vector<double> w(n);
    double m = (c[k] + c[k - 1]) / 2;
    for (size_t i = k; i-- > 0;) {
        w[i] = 2 * (m - c[i]);
        m -= w[i];
    }
    double origin = m;
    m = (c[k] + c[k - 1]) / 2;
    for (size_t i = k; i < n; ++i) {
        w[i] = 2 * (c[i] - m);
        m += w[i];
    }
    bool sound = true;
    for (double v : w) sound = sound && static_cast<float>(v) > 0.0f;
    if (!sound) {
        // Centres too unevenly spaced to sit in the middle of their blocks:
        // edges halfway between neighbours, the end blocks as wide as their
        // gap to the next centre.
        std::vector<double> e(n + 1);
        e[0] = c[0] - (c[1] - c[0]) / 2;
        for (size_t i = 1; i < n; ++i) e[i] = (c[i - 1] + c[i]) / 2;
        e[n] = c[n - 1] + (c[n - 1] - c[n - 2]) / 2;
        origin = e[0];
        for (size_t i = 0; i < n; ++i) w[i] = e[i + 1] - e[i];
    }
    out.Origin = origin;
    for (size_t i = 0; i < n; ++i) out.Widths[i] = static_cast<float>(w[i]);
}

int BlockOf(const std::vector<double>& edges, double c) {
    const int n = static_cast<int>(edges.size()) - 1;
    if (n < 2) return 0;
    // The first edge 1 .. n above c closes the block.
    const auto it = std::upper_bound(edges.begin() + 1, edges.end(), c);
    if (it == edges.end()) return n - 1;
    return static_cast<int>(it - edges.begin()) - 1;
}

float FixedLayerValue(const TCXZVal* s, int n, double zc, double w) {
    if (n <= 0) return kBlockNullValue;
    if (zc < s[0].z) return 0.0f;  // below the lowest sample: 0, not null, as files have always held
    if (zc > s[n - 1].z) return s[n - 1].z + 0.25 * w >= zc ? s[n - 1].value : kBlockNullValue;
    if (n == 1) return s[0].value;  // the layer centre is the sample's height
    for (int i = 1; i < n; ++i) {
        if (zc > s[i].z) continue;
        const double d1 = zc - s[i - 1].z, d2 = s[i].z - zc;
        if (d1 == 0.0) return s[i - 1].value;
        if (d2 == 0.0) return s[i].value;
        if (0.75 * w >= d1 || 0.75 * w >= d2)
            return static_cast<float>((s[i - 1].value / d1 + s[i].value / d2) / (1.0 / d1 + 1.0 / d2));
        return 0.0f;
    }
    return 0.0f;
}

bool GenerateBlockModelFile(const TGenerateModelParams& p, TProgressForm* progress) {
    // 1. The input file.
    if (p.InputFileName.empty() || !FileExists(p.InputFileName)) {
        ErrorDlg(kMsgNoSampleFile);
        return false;
    }
    TCXFile file(p.InputFileName);
    if (!file.IsOpen) {
        ErrorDlg(kMsgNotSampleFile);
        return false;
    }
    // 2. The four fields, every missing one told.
    const int fx = FieldOf(file, p.XField), fy = FieldOf(file, p.YField), fz = FieldOf(file, p.ZField),
              fv = FieldOf(file, p.ValueField);
    if (fx < 0) InputFieldError(kMsgUnknownX);
    if (fy < 0) InputFieldError(kMsgUnknownY);
    if (fz < 0) InputFieldError(kMsgUnknownZ);
    if (fv < 0) InputFieldError(kMsgUnknownValue);
    if (fx < 0 || fy < 0 || fz < 0 || fv < 0) return false;
    // 3. The output name.
    if (p.OutputFileName.empty() || LowerCase(p.OutputFileName) == ".zbm") {
        InputFieldError(kMsgInvalidFileName);
        return false;
    }
    // 4. The fixed Z size: a number turns the fixed-layer mode on; it must be above 0.
    double fixedZ = 0.0;
    const bool fixedLayers = ParseDouble(p.FixedZSizeText, fixedZ);
    if (fixedLayers && !(fixedZ > 0.0 && std::isfinite(fixedZ))) {
        InputFieldError(kMsgInvalidFixedZ);
        return false;
    }

    // 5, 6. The distribution of the samples.
    ProgressRun run(nullptr, progress);
    const int records = std::max(file.RecordCount(), 0);
    run.Phase("Establishing Data Distribution", records);
    DistinctValues xs, ys, zs;
    zs.regular = !fixedLayers;
    double zMin = std::numeric_limits<double>::infinity(), zMax = -zMin;
    for (int r = 0; r < records; ++r) {
        run.Item(r);
        if (!file.ReadRecord(r)) continue;
        double x, y, z;
        if (!Number(file.GetFieldText(fx), x) || !Number(file.GetFieldText(fy), y) ||
            !Number(file.GetFieldText(fz), z))
            continue;
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
        xs.Add(x);
        ys.Add(y);
        zs.Add(z);
    }
    // 7. Z first.
    if (!zs.regular && !fixedLayers) {
        MessageDlg(kMsgIrregularZ, MsgType::Warning, MsgButtons::OK);
        return false;
    }
    // 8, 9. The mesh.
    run.Phase("Sorting X, Y and Z Coords", 3);
    if (!xs.regular) {
        MessageDlg(kMsgIrregularX, MsgType::Warning, MsgButtons::OK);
        return false;
    }
    if (!ys.regular) {
        MessageDlg(kMsgIrregularY, MsgType::Warning, MsgButtons::OK);
        return false;
    }
    if (xs.values.empty()) {
        ErrorDlg(kMsgNoSamples);
        return false;
    }
    // A single block along an axis takes the smallest block width of the others.
    auto smallestGap = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        double g = 0.0;
        for (size_t i = 1; i < v.size(); ++i)
            if (g == 0.0 || v[i] - v[i - 1] < g) g = v[i] - v[i - 1];
        return g;
    };
    double single = 0.0;
    for (double g :
         {smallestGap(xs.values), smallestGap(ys.values), fixedLayers ? fixedZ : smallestGap(zs.values)})
        if (g > 0.0 && (single == 0.0 || g < single)) single = g;
    TAxisMesh ax, ay, az;
    SizeAxis(xs.values, single, ax);
    SizeAxis(ys.values, single, ay);
    int64_t capacity = 0;
    if (!fixedLayers) {
        SizeAxis(zs.values, single, az);
    } else {
        const double nz = std::trunc((zMax - zMin) / fixedZ + 1.5);
        // Room for three samples a layer height in every column, and for one
        // at least (samples all at one height leave a single layer).
        const double cap = std::max(std::trunc((zMax - zMin) / fixedZ * 3), 1.0);
        if (!(nz >= 1 && nz <= double(kMaxBlocks) && cap <= double(kMaxStoreEntries))) {
            ArrayError();
            return false;
        }
        az.Widths.assign(static_cast<size_t>(nz), static_cast<float>(fixedZ));
        az.Origin = zMin - fixedZ / 2;
        capacity = static_cast<int64_t>(cap);
    }
    const int NX = static_cast<int>(ax.Widths.size()), NY = static_cast<int>(ay.Widths.size()),
              NZ = static_cast<int>(az.Widths.size());
    const int64_t NXY = int64_t{NX} * NY;
    if (NXY * NZ > kMaxBlocks || (fixedLayers && NXY * capacity > kMaxStoreEntries)) {
        ArrayError();
        return false;
    }

    // 10, 11. The model, the value file, the edges and the sample store.
    TCXBlockMem model(ax.Origin, ay.Origin, az.Origin, NX, ax.Widths.data(), NY, ay.Widths.data(), NZ,
                      az.Widths.data());
    if (!model.IsLoaded()) return false;  // its paging file has been reported
    ValueFile values;
    values.name = MakeTempFileName();
    if (values.name.empty()) return false;  // reported by the name helper
    if (!values.handle.Create(values.name)) {
        FileErrorBox(kMsgCannotCreate + values.name);
        return false;
    }
    const std::vector<double> ex = Edges(ax), ey = Edges(ay), ez = Edges(az);
    std::vector<float> regular;    // the regular mode: one value a block
    std::vector<TCXZVal> samples;  // the fixed-layer mode: capacity slots a column
    std::vector<int> counts;
    try {
        if (fixedLayers) {
            samples.assign(static_cast<size_t>(NXY * capacity), TCXZVal{0.0, kBlockNullValue});
            counts.assign(static_cast<size_t>(NXY), 0);
        } else {
            regular.assign(static_cast<size_t>(NXY * NZ), kBlockNullValue);
        }
    } catch (const std::bad_alloc&) {
        ArrayError();
        return false;
    }

    // 12. Every sample into its block.
    run.Phase("Extracting Data To ZBM File", records);
    for (int r = 0; r < records; ++r) {
        run.Item(r);
        if (!file.ReadRecord(r)) continue;
        double x, y, z, v;
        if (!Number(file.GetFieldText(fx), x) || !Number(file.GetFieldText(fy), y) ||
            !Number(file.GetFieldText(fz), z) || !Number(file.GetFieldText(fv), v))
            continue;
        const float value = static_cast<float>(v);
        if (!std::isfinite(value)) continue;  // beyond the range a block can hold
        const int64_t c = int64_t{BlockOf(ey, y)} * NX + BlockOf(ex, x);
        if (!fixedLayers) {
            // A later sample in the same block replaces an earlier one.
            regular[static_cast<size_t>(int64_t{BlockOf(ez, z)} * NXY + c)] = value;
            continue;
        }
        const int64_t entry = int64_t{counts[static_cast<size_t>(c)]} * NXY + c;
        if (entry >= NXY * capacity) {  // the column's slots are all taken
            ArrayError();
            return false;
        }
        samples[static_cast<size_t>(entry)] = {z, value};
        ++counts[static_cast<size_t>(c)];
    }

    // 13. The layers, from the bottom up.
    run.Phase("Collecting Data To Write to File", NZ);
    std::vector<float> layer(static_cast<size_t>(NXY));
    std::vector<TCXZVal> column;
    std::vector<std::vector<TCXZVal>> columns;
    if (fixedLayers) {
        // Each column's samples, sorted by height.
        columns.resize(static_cast<size_t>(NXY));
        for (int64_t c = 0; c < NXY; ++c) {
            std::vector<TCXZVal>& col = columns[static_cast<size_t>(c)];
            const int n = counts[static_cast<size_t>(c)];
            col.reserve(static_cast<size_t>(n));
            for (int s = 0; s < n; ++s) col.push_back(samples[static_cast<size_t>(s * NXY + c)]);
            std::stable_sort(col.begin(), col.end(),
                             [](const TCXZVal& a, const TCXZVal& b) { return a.z < b.z; });
        }
        samples.clear();
        samples.shrink_to_fit();
    }
    double below = az.Origin;  // low edge of layer k
    for (int k = 0; k < NZ; ++k) {
        run.Item(k);
        const double w = az.Widths[static_cast<size_t>(k)];
        if (fixedLayers) {
            const double zc = below + w / 2;
            for (int64_t c = 0; c < NXY; ++c) {
                const std::vector<TCXZVal>& col = columns[static_cast<size_t>(c)];
                layer[static_cast<size_t>(c)] =
                    FixedLayerValue(col.data(), static_cast<int>(col.size()), zc, w);
            }
        } else {
            std::copy_n(regular.begin() + k * NXY, NXY, layer.begin());
        }
        below += w;
        const size_t bytes = layer.size() * sizeof(float);
        if (values.handle.Write(layer.data(), bytes) != bytes) {
            FileErrorBox(kMsgCannotWriteTo + values.name);
            return false;
        }
    }

    // 14. The model takes the values over and is saved.
    if (!values.handle.Flush() || !values.handle.Seek(0)) {
        FileErrorBox(kMsgCannotWriteTo + values.name);
        return false;
    }
    if (!model.LoadValues(values.handle)) {
        FileErrorBox(kMsgReadValues + values.name);
        return false;
    }
    return model.SaveToFile(p.OutputFileName);  // a failed save has been reported
}

}  // namespace zt
