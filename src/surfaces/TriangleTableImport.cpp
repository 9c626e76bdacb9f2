// Importing a surface from a points table and a triangles table.
#include "surfaces/TriangleTableImport.h"

#include <array>
#include <cctype>
#include <cmath>
#include <memory>

#include "datafile/CXFile.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceExchange.h"

namespace zt {

namespace {

// The cast to unsigned char is needed because std::tolower has undefined behaviour for a negative
// char, which bytes above 127 are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The index of the last field named exactly `name`; -1 when none.
int FieldNamed(const TCXFile& table, const std::string& name) {
    // The loop runs on after a match, so a repeated name gives the later field: fields A, B, A
    // searched for A give 2.
    int found = -1;
    for (size_t i = 0; i < table.Fields.size(); ++i)
        if (table.Fields[i].NameText() == name) found = static_cast<int>(i);
    return found;
}

}  // namespace

// The order of the names decides, not the order of the prefixes: with the prefixes of corner 1,
// the names "Point1", "Corner1" give 0. Only the name is lower-cased, so a prefix holding a
// capital letter can't match. A name shorter than the prefix compares unequal.
int PreselectedField(const std::vector<std::string>& names, const std::vector<std::string>& prefixes) {
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string lower = Lower(names[i]);
        for (const std::string& p : prefixes)
            if (lower.compare(0, p.size(), p) == 0) return static_cast<int>(i);
    }
    return -1;
}

// Corner 2 gives "corner2", "id2", "point2", in lower case as PreselectedField needs them.
std::vector<std::string> CornerPrefixes(int corner) {
    const std::string k = std::to_string(corner);
    return {"corner" + k, "id" + k, "point" + k};
}

// Both tables are read into a local TSurfaceData first, and the target is touched only once that
// holds at least three points and one triangle. This is how a refusal can leave the target
// unchanged.
bool ImportTriangleTables(const TTriangleTablesParams& params, TCXTriangulation* plain,
                          TCXExTriangulation* extended) {
    WaitCursor wait;
    if (!FileExists(params.PointsFileName) || !FileExists(params.TrianglesFileName)) {
        ErrorDlg("Invalid Calderixon Input File");
        return false;
    }
    // Nothing is written to this name here; it only becomes the FileName of the filled surface.
    if (params.OutputFileName.empty()) {
        ErrorDlg("Invalid Zentara Triangulation File");
        return false;
    }
    auto points = std::make_unique<TCXFile>(params.PointsFileName);
    if (!points->IsOpen) {
        InfoDlg("Unable to open Calderixon Points File");
        return false;
    }
    const int east = FieldNamed(*points, params.EastingField);
    const int north = FieldNamed(*points, params.NorthingField);
    const int rl = FieldNamed(*points, params.RLField);
    if (east < 0 || north < 0 || rl < 0) {
        ErrorDlg("You Must Have Easting, Northing and RL Fields");
        return false;
    }
    auto triangles = std::make_unique<TCXFile>(params.TrianglesFileName);
    if (!triangles->IsOpen) {
        InfoDlg("Unable to open Calderixon Triangles File");
        return false;
    }
    int corner[3];
    for (int k = 0; k < 3; ++k) corner[k] = FieldNamed(*triangles, params.CornerFields[k]);
    if (corner[0] < 0 || corner[1] < 0 || corner[2] < 0) {
        ErrorDlg("You Must Have Three Corner Fields");
        return false;
    }

    const int nP = points->RecordCount(), nT = triangles->RecordCount();
    TSurfaceData data;
    if (nP >= 3 && nT >= 1) {
        // A skipped points record takes no vertex number: record numbers map
        // to the vertices made, and a corner naming a skipped record is left out.
        std::vector<int32_t> vertexOf(static_cast<size_t>(nP), -1);
        // A failed read ends the loop but not the import: the records not reached keep -1 in
        // vertexOf, so triangles that name them are dropped.
        for (int r = 0; r < nP; ++r) {
            if (!points->ReadRecord(r)) break;
            double x = 0, y = 0, z = 0;
            if (!ParseDouble(points->GetFieldText(east), x) || !ParseDouble(points->GetFieldText(north), y) ||
                !ParseDouble(points->GetFieldText(rl), z))
                continue;
            // The number must be taken before the push, while the size is still the index of the
            // coming point. With four records of which record 1 doesn't parse, vertexOf becomes 0,
            // -1, 1, 2.
            vertexOf[size_t(r)] = static_cast<int32_t>(data.Points.size());
            data.Points.push_back({x, y, z});
        }
        const int base = params.ZeroBased ? 0 : 1;
        for (int t = 0; t < nT; ++t) {
            if (!triangles->ReadRecord(t)) break;
            long long c[3];
            bool ok = true;
            for (int k = 0; k < 3 && ok; ++k) {
                double v = 0;
                // The finite and 4e9 tests keep the cast below within what long long can hold;
                // casting NaN or a huge double is undefined.
                ok = ParseDouble(triangles->GetFieldText(corner[k]), v) && std::isfinite(v) &&
                     std::fabs(v) < 4e9;
                c[k] = ok ? static_cast<long long>(std::trunc(v)) : 0;
            }
            // The test of ok must come first: the loop stops at the first bad corner, so later
            // entries of c may be unset. A triangle that names one point twice has no area and is
            // left out.
            if (!ok || c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
            std::array<int32_t, 3> tri{};
            for (int k = 0; k < 3 && ok; ++k) {
                // With numbers counted from 1, corner "3" gives r = 2 and so the vertex made from
                // the third record; corner "0" gives -1 and drops the triangle.
                const long long r = c[k] - base;
                ok = r >= 0 && r < nP && vertexOf[size_t(r)] >= 0;
                if (ok) tri[size_t(k)] = vertexOf[size_t(r)];
            }
            if (ok) data.Triangles.push_back(tri);
        }
    }
    // Both tables are released before the result is judged, so neither is still held while a
    // message shows or the surface is filled.
    points.reset();
    triangles.reset();
    if (data.Points.size() < 3 || data.Triangles.empty()) {
        InfoDlg("No Triangles Found In The Calderixon Files");
        return false;
    }
    if (plain) {
        FillSurface(*plain, data);
        plain->SetColour(static_cast<int>(params.Colour));
        plain->FileName = params.OutputFileName;
    } else if (extended) {
        FillSurface(*extended, data);
        extended->SetColour(static_cast<int>(params.Colour));
        extended->FileName = params.OutputFileName;
        extended->Prepare();
    }
    return true;
}

}  // namespace zt
