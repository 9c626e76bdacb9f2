// Drill hole drawing: the coloured traces, the down-hole graphs and the
// colour legend.
//
// The traces and the graphs' points are built once from the layer's data and
// kept; a frame submits the trace arrays as they are and works out only the
// graphs' window offsets, which follow the view.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "datafile/CXFile.h"
#include "drillholes/Desurvey.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillNumbers_p.h"
#include "drillholes/FixedText.h"
#include "platform/Messages.h"

namespace zt {

namespace {

void Rgb(int32_t colour, uint8_t* out) {
    out[0] = static_cast<uint8_t>(colour & 0xFF);
    out[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
}

// Answers every message without showing it: a graph rebuilt inside a frame
// must not open a box (the failure is told when the settings are applied).
class QuietSink : public MessageSink {
public:
    MsgResult Show(const MessageRequest&) override { return MsgResult::OK; }
};

// Remembers the first message of a build for the graph's record and passes
// every message on.
class FirstMessage : public MessageSink {
public:
    explicit FirstMessage(MessageSink* next) : next_(next) {}
    MsgResult Show(const MessageRequest& r) override {
        if (first.empty()) first = r.text;
        if (next_) return next_->Show(r);
        return MsgResult::OK;
    }
    std::string first;

private:
    MessageSink* next_;
};

// The combined projection and model-view (column-major) and its inverse.
struct WindowTransform {
    double m[16];
    double inv[16];
    double vp[4];
    bool invertible = false;

    WindowTransform(const double mv[16], const double pj[16], const int viewport[4]) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double s = 0;
                for (int k = 0; k < 4; ++k) s += pj[k * 4 + r] * mv[c * 4 + k];
                m[c * 4 + r] = s;
            }
        for (int i = 0; i < 4; ++i) vp[i] = viewport[i];
        invertible = Invert(m, inv);
    }
    // Window x, y and depth; false when the clip w is 0.
    bool Project(double x, double y, double z, double& wx, double& wy, double& wz) const {
        const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (w == 0.0) return false;
        wx = ((m[0] * x + m[4] * y + m[8] * z + m[12]) / w * 0.5 + 0.5) * vp[2] + vp[0];
        wy = ((m[1] * x + m[5] * y + m[9] * z + m[13]) / w * 0.5 + 0.5) * vp[3] + vp[1];
        wz = (m[2] * x + m[6] * y + m[10] * z + m[14]) / w * 0.5 + 0.5;
        return true;
    }
    bool UnProject(double wx, double wy, double wz, double& x, double& y, double& z) const {
        if (!invertible || vp[2] == 0 || vp[3] == 0) return false;
        const double in[4] = {(wx - vp[0]) / vp[2] * 2.0 - 1.0, (wy - vp[1]) / vp[3] * 2.0 - 1.0,
                              wz * 2.0 - 1.0, 1.0};
        double out[4];
        for (int r = 0; r < 4; ++r)
            out[r] = inv[r] * in[0] + inv[4 + r] * in[1] + inv[8 + r] * in[2] + inv[12 + r] * in[3];
        if (out[3] == 0.0) return false;
        x = out[0] / out[3];
        y = out[1] / out[3];
        z = out[2] / out[3];
        return true;
    }

    // Gauss-Jordan with partial pivoting on a column-major 4x4.
    static bool Invert(const double src[16], double dst[16]) {
        double a[4][8];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                a[r][c] = src[c * 4 + r];
                a[r][c + 4] = r == c ? 1.0 : 0.0;
            }
        for (int c = 0; c < 4; ++c) {
            int pivot = c;
            for (int r = c + 1; r < 4; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
            if (a[pivot][c] == 0.0) return false;
            if (pivot != c)
                for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
            const double d = a[c][c];
            for (int k = 0; k < 8; ++k) a[c][k] /= d;
            for (int r = 0; r < 4; ++r) {
                if (r == c || a[r][c] == 0.0) continue;
                const double f = a[r][c];
                for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
            }
        }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) dst[c * 4 + r] = a[r][c + 4];
        return true;
    }
};

constexpr const char* kNotIndexed = "Down Hole Table Not Indexed! - Please Index Table";
constexpr const char* kDepthNotNumeric = "Non Numeric Values in Depth Fields in Table";

}  // namespace

void GraphWindowOffset(double px, double py, double prevX, double prevY, double k, int side, double& wx,
                       double& wy) {
    const double dx = px - prevX, dy = py - prevY;
    const double len = std::sqrt(dx * dx + dy * dy);
    double a = k, b = 0.0;
    if (len != 0.0) {
        a = k * dy / len;
        b = k * dx / len;
    }
    if (a < 0.0) {
        a = -a;
        b = -b;
    }
    if (side == 1) {
        wx = px - a;
        wy = py + b;
    } else {
        wx = px + a;
        wy = py - b;
    }
}

// ---- traces ----------------------------------------------------------------------

const TDrillTraceArrays& TCXDrillHoleLayer::TraceArrays() {
    TDrillTraceArrays& a = traceArrays_;
    if (a.Revision == TraceRevision) return a;
    a = TDrillTraceArrays();
    a.Revision = TraceRevision;
    const size_t n = TracePoints.size();
    if (!Collars.empty()) {
        a.Origin[0] = std::floor(Collars[0].East);
        a.Origin[1] = std::floor(Collars[0].North);
        a.Origin[2] = std::floor(Collars[0].RL);
    } else if (n > 0) {
        a.Origin[0] = std::floor(TracePoints[0].East);
        a.Origin[1] = std::floor(TracePoints[0].North);
        a.Origin[2] = std::floor(TracePoints[0].Z);
    }
    for (double& o : a.Origin)
        if (!std::isfinite(o)) o = 0.0;
    a.Positions.resize(n * 3);
    a.Colours.resize(n * 3);
    for (size_t i = 0; i < n; ++i) {
        const TDrillTracePoint& p = TracePoints[i];
        a.Positions[i * 3] = static_cast<float>(p.East - a.Origin[0]);
        a.Positions[i * 3 + 1] = static_cast<float>(p.North - a.Origin[1]);
        a.Positions[i * 3 + 2] = static_cast<float>(p.Z - a.Origin[2]);
        Rgb(p.Colour, &a.Colours[i * 3]);
    }
    for (size_t c = 0; c < Collars.size(); ++c) {
        size_t first, count;
        if (!HoleTrace(c, first, count)) continue;
        a.First.push_back(static_cast<int>(first));
        a.Count.push_back(static_cast<int>(count));
        a.Hole.push_back(static_cast<int>(c));
        double box[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
        for (size_t i = first; i < first + count; ++i) {
            const double v[3] = {TracePoints[i].East, TracePoints[i].North, TracePoints[i].Z};
            for (int k = 0; k < 3; ++k) {
                box[k] = std::min(box[k], v[k]);
                box[k + 3] = std::max(box[k + 3], v[k]);
            }
        }
        a.Boxes.insert(a.Boxes.end(), box, box + 6);
    }
    return a;
}

void TCXDrillHoleLayer::DrawTraces() {
    const TDrillTraceArrays& a = TraceArrays();
    if (a.StripCount() == 0) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, a.Positions.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, a.Colours.data());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(a.Origin[0], a.Origin[1], a.Origin[2]);
    glMultiDrawArrays(GL_LINE_STRIP, a.First.data(), a.Count.data(), static_cast<GLsizei>(a.StripCount()));
    glPopMatrix();
    glPopClientAttrib();
}

void TCXDrillHoleLayer::DrawTracesImmediate() const {
    for (size_t c = 0; c < Collars.size(); ++c) {
        size_t first, count;
        if (!HoleTrace(c, first, count)) continue;
        glBegin(GL_LINE_STRIP);
        for (size_t i = first; i < first + count; ++i) {
            const TDrillTracePoint& p = TracePoints[i];
            uint8_t rgb[3];
            Rgb(p.Colour, rgb);
            glColor3ub(rgb[0], rgb[1], rgb[2]);
            glVertex3d(p.East, p.North, p.Z);
        }
        glEnd();
    }
}

// ---- down-hole graphs ----------------------------------------------------------------

TDownHoleGraphPoints::Key TCXDrillHoleLayer::GraphKey(const TDownHoleGraphParams& g) {
    TDownHoleGraphPoints::Key k;
    k.Revision = TraceRevision;
    k.Table = FieldText(g.Table);
    k.Field = FieldText(g.Field);
    k.Scale = g.Scale;
    k.Offset = g.Offset;
    k.Tables = Tables.size();
    const std::string_view wanted = TrimBlanks(k.Table);
    for (size_t i = 2; i < Tables.size(); ++i)
        if (TrimBlanks(Tables[i]->NameText()) == wanted) {
            if (TCXFile* f = Tables[i]->File) {
                k.TableFile = f;
                k.TableRecords = f->RecordCount();
            }
            break;
        }
    if (Tables.size() > 1)
        if (TCXFile* s = Tables[1]->File) {
            k.SurveyFile = s;
            k.SurveyRecords = s->RecordCount();
        }
    return k;
}

bool TCXDrillHoleLayer::BuildDownHoleGraph(const TDownHoleGraphParams& g, TDownHoleGraphPoints& out) {
    auto fail = [](const char* text) {
        ErrorDlg(text);
        return false;
    };
    if (!(g.Scale > 0)) return fail("You Must Have a Valid Scale for the Graph.");
    if (Tables.size() < 3) return fail("No Down Hole Tables Loaded");
    const std::string tableName = FieldText(g.Table);
    const std::string_view wanted = TrimBlanks(tableName);
    size_t position = 2;
    while (position < Tables.size() && TrimBlanks(Tables[position]->NameText()) != wanted) ++position;
    if (position == Tables.size()) return fail("Invalid Table Index");
    TCXFile* table = Tables[position]->File;
    if (!table) return fail("Down Hole File is Not Attached");
    if (!table->IsOpen) return fail("Invalid Down Hole Table File");
    if (table->Fields.empty()) return fail("No Fields in Down Hole Table");
    const int valueField = table->FieldIndex(FieldText(g.Field));
    if (valueField < 0) return fail("Invalid Field Index in Down Hole Table");
    if (!ValidateSurveyTable()) return fail("Invalid Survey Table Attached");
    TCXFile* survey = Tables[1]->File;
    if (!survey) return fail("No Survey Table Attached");
    if (!survey->IsOpen) return fail("Invalid Survey Table Attached");
    const int t = static_cast<int>(position) - 2;
    if (t >= kMaxDownHoleTables || !ValidateDownHoleTable(t)) return fail("Invalid Table Index");
    if (Collars.empty()) return fail("No Valid Collars Loaded");

    FitRowIndexes(t);
    const THoleRowIndex& rows = DownHoleIndex[t];
    const bool indexed = rows.Fits(table, table->RecordCount(), Collars.size());
    const TDownHoleFields f = DownHoleFields[t];
    const bool fromTo = FromTo[t] != 0;
    std::vector<TSurveyStation> stations;
    TDesurveyedHole hole;
    for (size_t c = 0; c < Collars.size(); ++c) {
        const TCXDrillHoleCollar& collar = Collars[c];
        const int32_t n = indexed ? rows.Start[c + 1] - rows.Start[c] : 0;
        if (n <= 0) continue;
        if (const char* failure = ReadStations(c, stations)) return fail(failure);
        const TCXVector3D top(collar.East, collar.North, collar.RL);
        hole.Set(top, stations.data(), static_cast<int>(stations.size()));
        const std::string holeText = collar.HoleText();
        const std::string_view holeId = TrimBlanks(holeText);
        out.First.push_back(static_cast<int>(out.Metres.size()));
        out.Count.push_back(0);
        out.StripStart.insert(out.StripStart.end(), {collar.East, collar.North, collar.RL});
        for (int32_t r = 0; r < n; ++r) {
            if (!table->ReadRecord(rows.Rows[static_cast<size_t>(rows.Start[c] + r)]) ||
                drill::FieldView(*table, f.Hole) != holeId)
                return fail(kNotIndexed);
            double mid = 0;
            if (fromTo) {
                float from, to;
                if (!drill::ParseFloat(drill::FieldView(*table, f.From), from) ||
                    !drill::ParseFloat(drill::FieldView(*table, f.To), to))
                    return fail(kDepthNotNumeric);
                mid = (static_cast<double>(from) + to) / 2.0;
            } else {
                float depth;
                if (!drill::ParseFloat(drill::FieldView(*table, f.Depth), depth))
                    return fail(kDepthNotNumeric);
                mid = depth;
                if (depth == 0.0f) {
                    const TDrillTracePoint above = StraightTracePoint(top, stations.front(), -1.0);
                    out.Befores.push_back(
                        {static_cast<int>(out.Metres.size()), above.East, above.North, above.Z});
                }
            }
            double value = 0;
            if (!drill::ParseNumber(drill::FieldView(*table, valueField), value)) value = 0;
            const TCXVector3D p = hole.PointAt(mid);
            out.Points.insert(out.Points.end(), {p.x, p.y, p.z});
            out.Metres.push_back(static_cast<float>(value / g.Scale + g.Offset));
            ++out.Count.back();
        }
    }
    return true;
}

bool TCXDrillHoleLayer::ApplyDownHoleGraph(int side) {
    const TDownHoleGraphParams& g = side == 1 ? LeftGraph : RightGraph;
    TDownHoleGraphPoints& points = graphPoints_[side == 1 ? 1 : 0];
    points = TDownHoleGraphPoints();
    points.Built = GraphKey(g);
    FirstMessage first(GetMessageSink());
    {
        ScopedMessageSink scope(&first);
        points.Ok = BuildDownHoleGraph(g, points);
    }
    points.Failure = first.first;
    return points.Ok;
}

void TCXDrillHoleLayer::MakeGraphVertices(TDownHoleGraphPoints& g, const double mv[16], const double pj[16],
                                          const int viewport[4], double ppu, int side) const {
    const WindowTransform w(mv, pj, viewport);
    const double* origin = traceArrays_.Origin;
    g.Vertices.clear();
    g.VertexFirst.clear();
    g.VertexCount.clear();
    g.Vertices.reserve(g.Metres.size() * 3);
    size_t before = 0;
    for (size_t s = 0; s < g.First.size(); ++s) {
        double prev[3] = {0, 0, 0};
        const double* start = &g.StripStart[s * 3];
        if (!w.Project(start[0], start[1], start[2], prev[0], prev[1], prev[2])) prev[0] = prev[1] = 0;
        g.VertexFirst.push_back(static_cast<int>(g.Vertices.size() / 3));
        int made = 0;
        const int first = g.First[s], end = g.First[s] + g.Count[s];
        for (int i = first; i < end; ++i) {
            while (before < g.Befores.size() && g.Befores[before].Point < i) ++before;
            if (before < g.Befores.size() && g.Befores[before].Point == i) {
                const auto& b = g.Befores[before];
                w.Project(b.X, b.Y, b.Z, prev[0], prev[1], prev[2]);
            }
            const double* p = &g.Points[static_cast<size_t>(i) * 3];
            double px, py, pz;
            if (!w.Project(p[0], p[1], p[2], px, py, pz)) continue;
            double wx, wy;
            GraphWindowOffset(px, py, prev[0], prev[1], ppu * g.Metres[static_cast<size_t>(i)], side, wx, wy);
            double x, y, z;
            if (w.UnProject(wx, wy, pz, x, y, z)) {
                g.Vertices.push_back(static_cast<float>(x - origin[0]));
                g.Vertices.push_back(static_cast<float>(y - origin[1]));
                g.Vertices.push_back(static_cast<float>(z - origin[2]));
                ++made;
            }
            prev[0] = px;
            prev[1] = py;
            prev[2] = pz;
        }
        g.VertexCount.push_back(made);
    }
}

bool TCXDrillHoleLayer::DrawDownHoleGraph(TDownHoleGraphParams* graph, double ppu, int side) {
    if (!graph) return false;
    TDownHoleGraphPoints& points = graphPoints_[side == 1 ? 1 : 0];
    const TDownHoleGraphPoints::Key key = GraphKey(*graph);
    if (!(points.Built == key)) {
        // Changed since the settings were applied (a table edited, traces
        // rebuilt): built again here without a word.
        points = TDownHoleGraphPoints();
        points.Built = key;
        QuietSink quiet;
        ScopedMessageSink scope(&quiet);
        points.Ok = BuildDownHoleGraph(*graph, points);
    }
    if (points.First.empty()) return points.Ok;
    TraceArrays();  // the origin the vertices are relative to
    double mv[16], pj[16];
    int vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pj);
    glGetIntegerv(GL_VIEWPORT, vp);
    MakeGraphVertices(points, mv, pj, vp, ppu, side);
    if (!points.Vertices.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, points.Vertices.data());
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        const double* o = traceArrays_.Origin;
        glTranslated(o[0], o[1], o[2]);
        glMultiDrawArrays(GL_LINE_STRIP, points.VertexFirst.data(), points.VertexCount.data(),
                          static_cast<GLsizei>(points.VertexFirst.size()));
        glPopMatrix();
        glPopClientAttrib();
    }
    return points.Ok;
}

// ---- legend ----------------------------------------------------------------------

std::vector<TLegendRow> TCXDrillHoleLayer::LegendRows(int x, int y) const {
    std::vector<TLegendRow> rows;
    const double h = LegendRowHeight;
    const bool strings = ColourMode == 1;
    const int count =
        strings ? (TextFile ? TextFile->Data.ItemCount() : 0) : (RangeFile ? RangeFile->Data.ItemCount() : 0);
    if (count == 0) return rows;
    size_t widest = 0;
    if (!strings)
        for (int i = 0; i < count; ++i)
            widest = std::max(widest, FieldText(RangeFile->Data.Items[i].MinimumText).size());
    const double quadBase = y / 2.0 - (h / 2.0) * count;
    const double textBase = y / 2.0 - (h / 2.0) * (count - 1);
    for (int i = 0; i < count; ++i) {
        TLegendRow r;
        r.QuadLeft = static_cast<float>(x + 20);
        r.QuadRight = static_cast<float>(x + 40);
        r.QuadBottom = static_cast<float>(quadBase + i * h);
        r.QuadTop = static_cast<float>(quadBase + i * h + h);
        r.TextX = x + 50;
        r.TextY = static_cast<int>(textBase + i * h);
        if (strings) {
            const TColourTextItem& item = TextFile->Data.Items[i];
            r.Colour = item.Colour;
            r.Text = FieldText(item.Text);
        } else {
            const TColourRangeItem& item = RangeFile->Data.Items[i];
            r.Colour = item.Colour;
            r.Text = FieldText(item.MinimumText);
            r.Text.resize(widest + 1, ' ');
            r.Text += "- " + FieldText(item.MaximumText);
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

void TCXDrillHoleLayer::DrawLegendColours(int x, int y) const {
    const std::vector<TLegendRow> rows = LegendRows(x, y);
    if (rows.empty()) return;
    glBegin(GL_QUADS);
    for (const TLegendRow& r : rows) {
        uint8_t rgb[3];
        Rgb(r.Colour, rgb);
        glColor3ub(rgb[0], rgb[1], rgb[2]);
        glVertex3f(r.QuadLeft, r.QuadBottom, 0.0f);
        glVertex3f(r.QuadRight, r.QuadBottom, 0.0f);
        glVertex3f(r.QuadRight, r.QuadTop, 0.0f);
        glVertex3f(r.QuadLeft, r.QuadTop, 0.0f);
    }
    glEnd();
}

void TCXDrillHoleLayer::DrawLegendText(int x, int y, int colour, TDrillLegendFont* font) const {
    uint8_t rgb[3];
    Rgb(colour, rgb);
    glColor3ub(rgb[0], rgb[1], rgb[2]);
    if (!font) return;
    for (const TLegendRow& r : LegendRows(x, y)) {
        glRasterPos2i(r.TextX, r.TextY);
        font->Printf(1, r.Text);
    }
}

}  // namespace zt
