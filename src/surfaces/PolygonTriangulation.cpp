#include "surfaces/PolygonTriangulation.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "surfaces/CXTriangulation.h"

namespace zt {

// --- TPolygon ---

TPolygon::TPolygon(int n) {
    if (n > 2) {
        Vertices.resize(static_cast<size_t>(n));
        Capacity = n;
    }
}

void TPolygon::Assign(const TPolygon& other) {
    Vertices.clear();
    Count = 0;
    Capacity = 0;
    if (other.Count > 2) {
        Vertices.resize(static_cast<size_t>(other.Count));
        Capacity = other.Count;
        for (int32_t i = 0; i < other.Count; ++i) Vertices[i] = other.Vertices[i];
        Count = other.Count;
    }
    Plane = other.Plane;
    Centroid = other.Centroid;
}

bool TPolygon::Push(double x, double y, double z) {
    if (Count >= Capacity) return false;
    Vertices[static_cast<size_t>(Count++)] = {x, y, z};
    return true;
}

bool TPolygon::FitPlane() {
    if (Count < 3) return false;
    double best = 0;
    int bi = -1, bj = -1, bk = -1;
    // A short outline tries every triple. A long one (every triple would
    // cost n^3) takes the two vertices farthest apart found by two sweeps and
    // the vertex making the largest triangle with them: a triangle close to
    // the largest, whose corners in outline order turn as the outline does.
    const TCXVector3D* v = Vertices.data();
    auto area2 = [v](int i, int j, int k) {
        const TCXVector3D a = v[j] - v[i], b = v[k] - v[i];
        const double cx = a.y * b.z - a.z * b.y, cy = a.z * b.x - a.x * b.z, cz = a.x * b.y - a.y * b.x;
        return cx * cx + cy * cy + cz * cz;
    };
    if (Count <= 60) {
        for (int i = 0; i < Count; ++i)
            for (int j = i + 1; j < Count; ++j)
                for (int k = j + 1; k < Count; ++k) {
                    const double a = area2(i, j, k);
                    if (a > best) best = a, bi = i, bj = j, bk = k;
                }
    } else {
        // The far pair from vertex 0's farthest vertex, then the best third corner.
        auto far = [&](int from) {
            int f = from;
            double d = -1;
            for (int i = 0; i < Count; ++i) {
                const TCXVector3D q = v[i] - v[from];
                const double dd = q.x * q.x + q.y * q.y + q.z * q.z;
                if (dd > d) d = dd, f = i;
            }
            return f;
        };
        const int p = far(0), q = far(p);
        int i = std::min(p, q), j = std::max(p, q);
        for (int k = 0; k < Count; ++k) {
            if (k == i || k == j) continue;
            int t[3] = {i, j, k};
            std::sort(t, t + 3);
            const double a = area2(t[0], t[1], t[2]);
            if (a > best) best = a, bi = t[0], bj = t[1], bk = t[2];
        }
    }
    if (!(best > 0)) return false;
    Plane.SetPoints(v[bi], v[bj], v[bk]);
    Plane.ComputePlane();
    return true;
}

bool TPolygon::CalculateCentroid() {
    if (Count <= 0) return false;
    TCXVector3D s;
    for (int i = 0; i < Count; ++i) s = s + Vertices[i];
    Centroid = {s.x / Count, s.y / Count, s.z / Count};
    return true;
}

bool TPolygon::SideOfPlane(const TPolygon& other) const {
    if (other.Count <= 0) return false;
    return Plane.IsOnPositiveSide(other.Vertices[0]);
}

void TPolygon::Reverse() { std::reverse(Vertices.begin(), Vertices.begin() + Count); }

// --- Pairs and bands ---

namespace {

struct Key {
    double x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        auto bits = [](double d) {
            if (d == 0) d = 0;  // -0.0 equals 0.0
            uint64_t u;
            std::memcpy(&u, &d, 8);
            return u;
        };
        uint64_t h = bits(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= bits(k.y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
        h ^= bits(k.z) + 0x8CB92BA72F3D8DD7ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// Where each vertex position occurs: (polygon, first position in it).
using Occurrences = std::vector<std::pair<int32_t, int32_t>>;

// The outline positions of the line vertices: only a vertex some line passes
// through can join outlines, so only those are looked for (a small table the
// sweep over every outline vertex finds its way in quickly).
struct VertexIndex {
    std::unordered_map<Key, Occurrences, KeyHash> map;

    VertexIndex(const std::vector<TPolygon>& polygons, const TOutlineStack& stack) {
        for (const auto* lines : {&stack.TieLines, &stack.SplitLines})
            for (const auto& line : *lines)
                for (const TCXVector3D& v : line) map.try_emplace({v.x, v.y, v.z});
        if (map.empty()) return;
        for (int32_t p = 0; p < static_cast<int32_t>(polygons.size()); ++p)
            for (int32_t i = 0; i < polygons[p].Count; ++i) {
                const TCXVector3D& v = polygons[p].Vertices[i];
                auto it = map.find({v.x, v.y, v.z});
                if (it == map.end()) continue;
                Occurrences& o = it->second;
                if (o.empty() || o.back().first != p) o.emplace_back(p, i);
            }
    }
const Occurrences* Find(const TCXVector3D& v) const {
        auto it = map.find({v.x, v.y, v.z});
        return it == map.end() ? nullptr : &it->second;
    }
};

int32_t PositionIn(const Occurrences* o, int32_t polygon) {
    if (!o) return -1;
    for (const auto& [p, i] : *o)
        if (p == polygon) return i;
    return -1;
}

// One step of a line, from vertex a to vertex b.
struct Step {
    const Occurrences* a;
    const Occurrences* b;
    uint8_t split;
};

// Per pair (i < j), the steps of the lines that touch both, in reading order
// (split lines first, then tie lines).
using PairSteps = std::map<std::pair<int32_t, int32_t>, std::vector<Step>>;

// Whether the step from a to b joins i and j: the state after a is i when a
// lies on i, else j when on j; b then joins on the other one.
bool Joins(const Occurrences* a, const Occurrences* b, int32_t i, int32_t j) {
    const bool aI = PositionIn(a, i) >= 0, aJ = PositionIn(a, j) >= 0;
    const bool bI = PositionIn(b, i) >= 0, bJ = PositionIn(b, j) >= 0;
    if (aI) return bJ;
    if (aJ) return bI;
    return false;
}

void CollectSteps(const VertexIndex& index, const std::vector<std::vector<TCXVector3D>>& lines, uint8_t split,
                  PairSteps& steps, std::vector<std::pair<int32_t, int32_t>>* joined) {
    for (const auto& line : lines) {
        for (size_t k = 1; k < line.size(); ++k) {
            const Occurrences* a = index.Find(line[k - 1]);
            const Occurrences* b = index.Find(line[k]);
            if (!a || !b) continue;
            for (const auto& [pa, ia] : *a)
                for (const auto& [pb, ib] : *b) {
                    if (pa == pb) continue;
                    const std::pair<int32_t, int32_t> key{std::min(pa, pb), std::max(pa, pb)};
                    auto& list = steps[key];
                    // A step touching the pair twice (vertices on both) is read once.
                    if (!list.empty() && list.back().a == a && list.back().b == b && list.back().split == split)
                        continue;
                    list.push_back({a, b, split});
                    if (joined && Joins(a, b, key.first, key.second)) joined->push_back(key);
                }
        }
    }
}

struct Band {
    const TPolygon* first;
    const TPolygon* second;
    bool firstReversed, secondReversed;
    int32_t firstBase, secondBase;

    int Index(int32_t x, bool isFirst) const {
        const int32_t n = isFirst ? first->Count : second->Count;
        if (x >= n) x -= n;
        if (isFirst ? firstReversed : secondReversed) x = n - 1 - x;
        return x + (isFirst ? firstBase : secondBase);
    }
};

void AddBand(TCXTriangulation& out, const Band& b, int32_t s, int32_t f, int32_t H, int32_t I) {
    if (H == 0 && I == 0) return;
    const double r = H > 0 ? double(I) / H : 0.0;
    int32_t kPrev = 0;
    for (int32_t o = 0; o <= H; ++o) {
        const int32_t k = o < H ? static_cast<int32_t>(o * r + r / 2 + 0.5) : I;
        for (int32_t q = kPrev; q < k; ++q)
            out.AddTriangle(b.Index(s + o, true), b.Index(f + q, false), b.Index(f + q + 1, false));
        if (o < H) out.AddTriangle(b.Index(s + o, true), b.Index(f + k, false), b.Index(s + o + 1, true));
        kPrev = k;
    }
}

std::vector<TPolygonPair> PairsOf(const VertexIndex& index, const TOutlineStack& stack) {
    PairSteps steps;
    std::vector<std::pair<int32_t, int32_t>> tied, split;
    CollectSteps(index, stack.TieLines, 0, steps, &tied);
    CollectSteps(index, stack.SplitLines, 1, steps, &split);
    std::sort(tied.begin(), tied.end());
    tied.erase(std::unique(tied.begin(), tied.end()), tied.end());
    std::sort(split.begin(), split.end());
    split.erase(std::unique(split.begin(), split.end()), split.end());
    std::vector<TPolygonPair> pairs;
    for (const auto& [i, j] : tied) pairs.push_back({i, j});
    for (const auto& p : split)
        if (!std::binary_search(tied.begin(), tied.end(), p)) pairs.push_back({p.first, p.second});
    return pairs;
}

}  // namespace

std::vector<TPolygonPair> TiedPairs(const TOutlineStack& stack) {
    return PairsOf(VertexIndex(stack.Polygons, stack), stack);
}

std::unique_ptr<TCXTriangulation> TriangulateOutlines(TOutlineStack& stack, uint32_t colour) {
    std::vector<TPolygon>& polygons = stack.Polygons;
    if (polygons.size() < 2) return nullptr;
    for (TPolygon& p : polygons) p.FitPlane();

    auto out = std::make_unique<TCXTriangulation>();
    out->SetColour(static_cast<int>(colour));
    std::vector<int32_t> base(polygons.size());
    for (size_t p = 0; p < polygons.size(); ++p) {
        base[p] = out->GetNumPoints();
        for (int32_t i = 0; i < polygons[p].Count; ++i) out->AddPointXYZ(polygons[p].Vertices[i]);
    }

    const VertexIndex index(polygons, stack);
    // Split lines are read before tie lines for the links of a pair.
    PairSteps steps;
    CollectSteps(index, stack.SplitLines, 1, steps, nullptr);
    CollectSteps(index, stack.TieLines, 0, steps, nullptr);

    for (const TPolygonPair& pair : PairsOf(index, stack)) {
        const TPolygon& A = polygons[static_cast<size_t>(pair.A)];
        const TPolygon& B = polygons[static_cast<size_t>(pair.B)];
        Band band{};
        int32_t firstIndex, secondIndex;
        if (B.SideOfPlane(A)) {
            firstIndex = pair.A, secondIndex = pair.B;
            band.firstReversed = A.SideOfPlane(B);
        } else {
            firstIndex = pair.B, secondIndex = pair.A;
            band.secondReversed = !A.SideOfPlane(B);
        }
        band.first = &polygons[static_cast<size_t>(firstIndex)];
        band.second = &polygons[static_cast<size_t>(secondIndex)];
        band.firstBase = base[static_cast<size_t>(firstIndex)];
        band.secondBase = base[static_cast<size_t>(secondIndex)];
        const int32_t nF = band.first->Count, nS = band.second->Count;
        auto posFirst = [&](const Occurrences* o) {
            const int32_t x = PositionIn(o, firstIndex);
            return x < 0 ? -1 : band.firstReversed ? nF - 1 - x : x;
        };
        auto posSecond = [&](const Occurrences* o) {
            const int32_t x = PositionIn(o, secondIndex);
            return x < 0 ? -1 : band.secondReversed ? nS - 1 - x : x;
        };

        // Links: a step from one work polygon to the other.
        std::vector<TTieLink> links;
        auto it = steps.find({std::min(pair.A, pair.B), std::max(pair.A, pair.B)});
        if (it != steps.end()) {
            for (const Step& st : it->second) {
                const int32_t aF = posFirst(st.a), aS = posSecond(st.a);
                const int32_t bF = posFirst(st.b), bS = posSecond(st.b);
                if (aF >= 0) {
                    if (bS >= 0) links.push_back({aF, bS, st.split});
                } else if (aS >= 0 && bF >= 0) {
                    links.push_back({bF, aS, st.split});
                }
            }
        }
        // Selection sort by the first position: the first smallest of the rest moves up.
        for (size_t i = 0; i < links.size(); ++i) {
            size_t m = i;
            for (size_t j = i + 1; j < links.size(); ++j)
                if (links[j].First < links[m].First) m = j;
            std::swap(links[i], links[m]);
        }

        for (size_t l = 0; l < links.size(); ++l) {
            const TTieLink& L = links[l];
            const TTieLink& M = links[(l + 1) % links.size()];
            if (links.size() == 1) {
                AddBand(*out, band, L.First, L.Second, nF, nS);
            } else if (L.Split && M.Split && L.First == M.First) {
                const int32_t b1 = L.Second, b2 = M.Second;
                const int32_t lo = std::min(b1, b2), hi = std::max(b1, b2);
                const bool adjacent = hi - lo == 1;
                out->AddTriangle(band.Index(L.First, true), band.Index(adjacent ? lo : hi, false),
                                 band.Index(adjacent ? hi : lo, false));
            } else if (L.Split && M.Split && L.Second == M.Second) {
                out->AddTriangle(band.Index(std::max(L.First, M.First), true), band.Index(L.Second, false),
                                 band.Index(std::min(L.First, M.First), true));
            } else {
                const int32_t H = ((M.First - L.First) % nF + nF) % nF;
                const int32_t I = ((M.Second - L.Second) % nS + nS) % nS;
                AddBand(*out, band, L.First, L.Second, H, I);
            }
        }
    }
    out->CalculateNormals();
    return out;
}

}  // namespace zt
