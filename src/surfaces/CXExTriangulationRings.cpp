// TCXExTriangulation: the ring of triangle edges around every point, kept in
// the neighbour file and its index, and the vertex normals made from them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/Messages.h"
#include "surfaces/CXExTriangulation.h"

namespace zt {

namespace {

// Chains the edges opposite a point (in triangle order) into its ring: each
// walk over the edges left attaches those that continue the ring at its end or
// lead into its start; a walk that attaches none lets the next start a chain.
void ChainRing(std::vector<EDGE>& left, std::deque<EDGE>& ring, bool& closed) {
    ring.clear();
    int chains = 0;
    bool attached = false;
    while (!left.empty()) {
        bool joined = false;
        size_t keep = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            const EDGE e = left[i];
            if (!attached) {
                ring.push_back(e);
                ++chains;
                attached = true;
            } else if (e.P1 == ring.back().P2) {
                ring.push_back(e);
                joined = true;
            } else if (e.P2 == ring.front().P1) {
                ring.push_front(e);
                joined = true;
            } else {
                left[keep++] = e;
            }
        }
        left.resize(keep);
        if (!joined) attached = false;
    }
    closed = !ring.empty() && chains == 1 && ring.front().P1 == ring.back().P2;
}

}  // namespace

bool TCXExTriangulation::BuildNeighbourFile() {
    if (!NeighbourFile.IsValid()) MakeRingFile(NeighbourFileName, NeighbourFile, false);
    if (!RingIndexFile.IsValid()) MakeRingFile(RingIndexFileName, RingIndexFile, false);
    if (!NeighbourFile.IsValid() || !RingIndexFile.IsValid()) {
        ErrorDlg("Cannot Create File - " + NeighbourFileName);
        NeighbourFileName.clear();
        Modified = true;
        return false;
    }
    if (!NeighbourFile.Seek(0) || !RingIndexFile.Seek(0)) {
        MessageBoxPlain(std::strerror(errno), "GetLastError", MsgButtons::OK);
        return false;
    }
    const size_t n = points_.size();
    // The edges opposite each point, gathered in one pass over the triangles
    // (counted first, then placed), each in triangle order.
    std::vector<uint32_t> start(n + 1, 0);
    auto corner = [n](int32_t p) { return p >= 0 && static_cast<size_t>(p) < n; };
    for (const TCXTExTriangulationTriangle& t : triangles_) {
        if (corner(t.P1)) ++start[size_t(t.P1) + 1];
        if (corner(t.P2) && t.P2 != t.P1) ++start[size_t(t.P2) + 1];
        if (corner(t.P3) && t.P3 != t.P1 && t.P3 != t.P2) ++start[size_t(t.P3) + 1];
    }
    for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    std::vector<EDGE> edges(start[n]);
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const TCXTExTriangulationTriangle& t : triangles_) {
        // The first corner that is the point decides its edge.
        if (corner(t.P1)) edges[fill[size_t(t.P1)]++] = {t.P2, t.P3};
        if (corner(t.P2) && t.P2 != t.P1) edges[fill[size_t(t.P2)]++] = {t.P3, t.P1};
        if (corner(t.P3) && t.P3 != t.P1 && t.P3 != t.P2) edges[fill[size_t(t.P3)]++] = {t.P1, t.P2};
    }

    bool ok = true;
    uint8_t word[4];
    PutLE(word, 0, static_cast<int32_t>(n));
    ok = NeighbourFile.WriteAll(word, 4) && ok;
    std::vector<EDGE> left;
    std::deque<EDGE> ring;
    std::vector<uint8_t> block;
    int64_t position = 4;
    for (size_t i = 0; i < n; ++i) {
        left.assign(edges.begin() + start[i], edges.begin() + start[i + 1]);
        bool closed = false;
        ChainRing(left, ring, closed);
        PutLE(word, 0, static_cast<int32_t>(position));
        ok = RingIndexFile.WriteAll(word, 4) && ok;
        block.resize(9 + 8 * ring.size());
        PutLE(block.data(), 0, static_cast<int32_t>(i));
        PutLE(block.data(), 4, static_cast<int32_t>(ring.size()));
        block[8] = closed ? 1 : 0;
        for (size_t k = 0; k < ring.size(); ++k) {
            PutLE(block.data(), 9 + 8 * k, ring[k].P1);
            PutLE(block.data(), 13 + 8 * k, ring[k].P2);
        }
        ok = NeighbourFile.WriteAll(block.data(), block.size()) && ok;
        position += static_cast<int64_t>(block.size());
    }
    const bool ended = NeighbourFile.SetEnd() && RingIndexFile.SetEnd();
    Modified = true;
    return ok && ended;
}

int TCXExTriangulation::ReadNeighbourRing(int point, std::vector<EDGE>& ring) {
    ring.clear();
    if (!NeighbourFile.IsValid() || !RingIndexFile.IsValid()) {
        ErrorDlg("Invalid Natural Neighbour or Index File");
        return 0;
    }
    uint8_t word[4] = {};
    int32_t n = 0;
    if (NeighbourFile.Seek(0) && NeighbourFile.ReadAll(word, 4)) n = GetLE<int32_t>(word, 0);
    if (point < 0 || !RingIndexFile.Seek(int64_t(4) * point)) {
        ErrorDlg("Could Not Set Pointer in Index File");
        return 0;
    }
    if (!RingIndexFile.ReadAll(word, 4) || point >= n) {
        ErrorDlg("Could Not Read Index File");
        return 0;
    }
    const int32_t offset = GetLE<int32_t>(word, 0);
    if (offset < 0 || !NeighbourFile.Seek(offset)) {
        ErrorDlg("Could Not Set Pointer in Neighbour File");
        return 0;
    }
    uint8_t head[9];
    if (!NeighbourFile.ReadAll(head, sizeof head)) return 0;
    const int32_t k = GetLE<int32_t>(head, 4);
    if (k <= 0) return 0;
    // Never more edges than the file holds after this point.
    const int64_t left = NeighbourFile.Size() - NeighbourFile.Tell();
    NeighbourFile.Seek(int64_t(offset) + 9);
    bool whole = true;
    ring.reserve(static_cast<size_t>(std::min<int64_t>(k, left / 8)));
    uint8_t e[8];
    for (int32_t i = 0; i < k; ++i) {
        if (!NeighbourFile.ReadAll(e, 8)) {
            whole = false;
            break;
        }
        ring.push_back({GetLE<int32_t>(e, 0), GetLE<int32_t>(e, 4)});
    }
    return whole ? k : 0;
}

void TCXExTriangulation::CalculateVertexNormals() {
    // The rings are read in file order, one after the other, as each point's
    // ring read through the index would give them.
    const int n = GetNumPoints();
    if (!NeighbourFile.IsValid() || !RingIndexFile.IsValid()) {
        for (int i = 0; i < n; ++i) ErrorDlg("Invalid Natural Neighbour or Index File");
        return;
    }
    uint8_t word[4] = {};
    if (!NeighbourFile.Seek(0) || !NeighbourFile.ReadAll(word, 4)) return;
    const int32_t stored = GetLE<int32_t>(word, 0);
    const int count = std::min(n, stored);
    std::vector<uint8_t> edges;
    for (int i = 0; i < count; ++i) {
        uint8_t head[9];
        if (!NeighbourFile.ReadAll(head, sizeof head)) return;
        const int32_t k = GetLE<int32_t>(head, 4);
        if (k <= 0) continue;
        edges.resize(size_t(k) * 8);
        if (!NeighbourFile.ReadAll(edges.data(), edges.size())) return;
        const TCXPExTriangulationPoint& at = points_[size_t(i)];
        double s[3] = {0, 0, 0};
        double total = 0;
        int counted = 0;
        for (int32_t j = 0; j < k; ++j) {
            const int32_t a = GetLE<int32_t>(edges.data(), size_t(j) * 8);
            const int32_t b = GetLE<int32_t>(edges.data(), size_t(j) * 8 + 4);
            if (a < 0 || a >= n || b < 0 || b >= n) continue;
            const TCXPExTriangulationPoint& pa = points_[size_t(a)];
            const TCXPExTriangulationPoint& pb = points_[size_t(b)];
            const double u[3] = {pa.X - at.X, pa.Y - at.Y, pa.Z - at.Z};
            const double v[3] = {pb.X - at.X, pb.Y - at.Y, pb.Z - at.Z};
            double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            if (len == 0.0) continue;
            for (double& x : c) x /= len;
            const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
            const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (lu * lv == 0.0) continue;
            const double cosine = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv);
            const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
            for (int m = 0; m < 3; ++m) s[m] += angle * c[m];
            total += angle;
            ++counted;
        }
        if (total == 0.0 || counted == 0) continue;
        for (double& x : s) x /= total;
        const double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        if (len == 0.0) continue;
        TCXPExTriangulationPoint& p = points_[size_t(i)];
        p.NX = static_cast<float>(s[0] / len);
        p.NY = static_cast<float>(s[1] / len);
        p.NZ = static_cast<float>(s[2] / len);
    }
    ++revision_;
}

}  // namespace zt
