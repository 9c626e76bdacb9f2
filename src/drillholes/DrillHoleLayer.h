#pragma once
// The drill hole layer: the collars of a set of holes, the attached collar,
// survey and down-hole tables, the desurveyed and coloured trace points, the
// colour files used for colouring, the two down-hole graph settings, and its
// ".zdl" layer file.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "datafile/CXVector3D.h"
#include "datafile/TableEntry.h"
#include "drillholes/ColourRangeFile.h"
#include "drillholes/ColourTextFile.h"
#include "drillholes/DrillHoleDraw.h"

namespace zt {

class FileHandle;
class TCXFile;
struct TCollarImportParams;
struct TSurveyImportParams;
struct TDownHoleImportParams;
struct TTraceColourParams;
struct TSurveyStation;

inline constexpr int kMaxDownHoleTables = 10;
inline constexpr int kMaxDrillTables = 12;  // collar, survey and 10 down-hole tables
inline constexpr int32_t kNoDataColour = 0x808080;
inline constexpr uint8_t kSteppedPointFlag = 0x80;
// The most trace points a layer builds: 2 GB in its array and as many in its
// file, and some 500,000 km of hole at one point every 10 m. A build that
// would need more is refused before it starts.
inline constexpr int64_t kMaxTracePoints = 50'000'000;

// A hole's records in one table: the first record and the count.
struct TDrillRowRange {
    int32_t First = 0;
    int32_t Count = 0;
};

// One hole, 200 bytes in the layer file.
struct TCXDrillHoleCollar {
    static constexpr size_t kSize = 200;

    int32_t Sequence = 0;  // number in load order
    int16_t Reserved1 = 0;
    uint8_t Reserved2[2] = {};
    double East = 0;
    double North = 0;
    double RL = 0;
    float TotalDepth = 0;
    float Azimuth = 0;  // degrees clockwise from north: the default, then the first survey row's
    float Dip = -90.0f; // degrees from the horizontal, negative down
    char HoleId[16] = {};
    int32_t Colour = 0;  // of the collar's trace point
    int16_t SymbolKind = 1;
    uint8_t Reserved3[2] = {};
    float SymbolSize = 1.5f;
    int32_t Reserved4 = 0;
    float Reserved5 = 0.35f;
    int32_t CollarRow = 0;
    int32_t CollarRowCount = 0;
    int32_t FirstSurveyRow = 0;
    int32_t SurveyRowCount = 0;
    int32_t FirstTracePoint = 0;
    int32_t TracePointCount = 0;
    TDrillRowRange DownHoleRows[kMaxDownHoleTables] = {};
    uint8_t Reserved6[16] = {};

    // The values of a new collar (the reserved bytes too).
    void Init() { *this = TCXDrillHoleCollar(); }
    // Every named field; the reserved bytes stay as they are.
    void Assign(const TCXDrillHoleCollar& other);
    std::string HoleText() const;  // at most 15 characters
    void SetHole(const std::string& hole);

    void Encode(uint8_t* out) const;
    static TCXDrillHoleCollar Decode(const uint8_t* in);
};

// One point of a trace, 40 bytes in the layer file.
struct TDrillTracePoint {
    static constexpr size_t kSize = 40;

    uint8_t Flags = 0;  // 0x80: placed by the fixed 10 m stepping
    uint8_t Reserved1[3] = {};
    float Depth = 0;  // along the hole, metres
    double East = 0;
    double North = 0;
    double Z = 0;
    int32_t Colour = 0;  // 0x00BBGGRR of the segment that ends here; 0x808080 no data
    uint8_t Reserved2[4] = {};

    void Clear() { Flags = 0, Depth = 0, East = North = Z = 0, Colour = 0; }
    // Flags, position and colour; not the depth.
    void Assign(const TDrillTracePoint& other);
    TCXVector3D Position() const { return {East, North, Z}; }

    void Encode(uint8_t* out) const;
    static TDrillTracePoint Decode(const uint8_t* in);
};

// Settings of one down-hole graph (memory only).
struct TDownHoleGraphParams {
    uint8_t Show = 0;
    char Table[16] = {};  // down-hole table name, at most 15 characters
    char Field[21] = {};  // field name, at most 20 characters
    float Scale = 0;      // field units per metre of offset
    float Offset = 0;     // metres
    uint8_t ShowAxes = 0;
    int32_t Colour = 0;
};

// The 3,668-byte settings block of the layer file. Only the trace width (a
// float at bytes 24-27) is used; every other byte is carried as read.
struct TDrillLayerSettings {
    static constexpr size_t kSize = 3668;
    uint8_t Bytes[kSize] = {};
    float TraceWidth() const;
    void SetTraceWidth(float metres);
};

// Field indices that a table's role bytes designate; -1 none.
struct TCollarFields {
    int Hole = -1, East = -1, North = -1, RL = -1, TotalDepth = -1;
};
struct TSurveyFields {
    int Hole = -1, Depth = -1, Azimuth = -1, Dip = -1;
};
struct TDownHoleFields {
    int Hole = -1, Depth = -1, From = -1, To = -1;
};

// The records of every hole in one table, in file order: collar i's records
// are Rows[Start[i]] .. Rows[Start[i + 1] - 1]. Built by indexing; it belongs
// to the table it was built from while that table keeps its record count.
struct THoleRowIndex {
    const TCXFile* Table = nullptr;
    int RecordCount = -1;
    std::vector<int32_t> Start;
    std::vector<int32_t> Rows;

    bool Fits(const TCXFile* table, int recordCount, size_t collars) const {
        return Table && Table == table && RecordCount == recordCount && Start.size() == collars + 1;
    }
    void Clear() { *this = THoleRowIndex(); }
};

class TCXDrillHoleLayer {
public:
    static constexpr const char* kNewVersion = "1.0.0";

    // A new layer for an import: Init, 10 collar slots, IsNew.
    TCXDrillHoleLayer();
    // Init, then LoadFromFile. A file that cannot be read leaves an empty layer
    // bound to no file (Loaded() false; IsNew, so that a save asks for a name).
    explicit TCXDrillHoleLayer(const std::string& fileName);
    // Closes every table editor open on a table, then deletes the tables (their
    // working copies go with them), from the last to the first.
    ~TCXDrillHoleLayer();
    TCXDrillHoleLayer(const TCXDrillHoleLayer&) = delete;
    TCXDrillHoleLayer& operator=(const TCXDrillHoleLayer&) = delete;

    bool Init();

    // The ".zdl" file. A damaged file is refused with its message and leaves
    // the layer as it was before the call; a missing file reads as an empty layer.
    bool LoadFromFile(const std::string& fileName);
    // Written beside the old file, which it replaces only once whole; a failed
    // save is reported and leaves the old file, FileName and the flags as they were.
    bool SaveToFile(const std::string& fileName);
    bool Loaded() const { return loaded_; }

    // Collars.
    void ClearCollars();
    bool AddCollar(const TCXDrillHoleCollar& collar);
    int CollarCount() const { return static_cast<int>(Collars.size()); }

    // Tables.
    TCXTableList* GetAttachedTables() { return &Tables; }
    // Names of the down-hole tables (item i is down-hole table i).
    const std::vector<std::string>& GetTableNames();
    // Field names of down-hole table `table` into out (cleared first); errors
    // are reported. True whenever out exists.
    bool GetFieldNames(int table, std::vector<std::string>* out);

    float GetTraceWidth() const { return Settings.TraceWidth(); }
    void SetTraceWidth(float metres);

    // Attaching tables from the import blocks: the named file is opened as a
    // working copy, its fields designated through their role bytes, and the
    // collars loaded (collar table) or the holes' records indexed (survey and
    // down-hole tables). Each reports its own errors.
    bool AttachCollarTable(const TCollarImportParams* params);
    bool AttachSurveyTable(const TSurveyImportParams* params);
    bool AttachDownHoleTable(const TDownHoleImportParams* params);
    bool DeleteDownHoleTable(const std::string& tableName);
    // Designations from the role bytes; false, with messages, when one is missing.
    bool ValidateCollarTable();
    bool ValidateSurveyTable();
    bool ValidateDownHoleTable(int table);
    // One collar per collar table record with a hole name.
    bool LoadCollars(float defaultAzimuth, float defaultDip);
    // Every hole mapped to all its records (a blank hole name is skipped, a hole
    // whose records come in several blocks keeps them all).
    bool IndexSurveyTable();
    bool IndexDownHoleTable(int table);
    bool ReindexDownHoleTables();

    // Builds every hole's trace from the table and colour file the block names
    // (the named field gets the colour role).
    bool ColourTraces(const TTraceColourParams* params);
    // Desurveys every hole and places its trace points, coloured from the field
    // of the down-hole table at list position `position`. A failure is reported
    // and leaves the layer as it was.
    bool BuildTraces(int position, int colourField, bool stringMode, const std::string& colourFile);
    // Traces from the collars (and the survey table when one is attached) with
    // no down-hole table: every point in the no-data grey.
    bool BuildPlainTraces();
    // The survey index and that of down-hole table t made to fit their tables
    // again (rebuilt when a table changed since it was indexed); the tables'
    // fields must have been validated.
    void FitRowIndexes(int t);
    // Collar c's survey stations in table order, or one station of the collar's
    // own angles when it has no survey records. Null, or the message of the
    // failure (records that are not the hole's, angles that are not numbers).
    const char* ReadStations(size_t c, std::vector<TSurveyStation>& stations);
    // Collar c's trace points TracePoints[first, first + count): false, with
    // count 0, when the range is empty or does not lie within the points.
    bool HoleTrace(size_t c, size_t& first, size_t& count) const;

    // True when the last LoadCollars stopped on a coordinate or depth that is
    // not a number (an import then adds no layer).
    bool CollarLoadStopped() const { return collarLoadStopped_; }

    TDownHoleGraphParams* GetRightGraph() { return &RightGraph; }
    TDownHoleGraphParams* GetLeftGraph() { return &LeftGraph; }

    // --- Drawing (DrillHoleDraw.cpp) ---
    // Every hole's trace as a line strip, each vertex in its point's colour,
    // from arrays kept until the traces change. The caller sets line width,
    // blending, smoothing and clip planes.
    void DrawTraces();
    // The arrays DrawTraces submits, brought up to date first.
    const TDrillTraceArrays& TraceArrays();
    // The same picture vertex by vertex (for comparison in tests and benchmarks).
    void DrawTracesImmediate() const;
    // Builds the points of the right (side 0) or left (side 1) graph from its
    // settings, reporting the first failure; the render pass then draws them.
    bool ApplyDownHoleGraph(int side);
    // The graph's field plotted beside each trace, `pixelsPerUnit` pixels per
    // metre of offset, with the current GL matrices; the caller sets the colour.
    // Draws the points kept for these settings (built here, without a word,
    // when the settings or the layer changed since); false when the graph
    // could not be built, with whatever was built before the failure drawn.
    bool DrawDownHoleGraph(TDownHoleGraphParams* graph, double pixelsPerUnit, int side);
    // The points of a graph as last built (tests).
    const TDownHoleGraphPoints& GraphPoints(int side) const { return graphPoints_[side == 1 ? 1 : 0]; }
    // The window-space vertices of a graph for the given matrices, into the
    // graph's vertex arrays (relative to the trace arrays' origin).
    void MakeGraphVertices(TDownHoleGraphPoints& graph, const double modelView[16],
                           const double projection[16], const int viewport[4], double pixelsPerUnit,
                           int side) const;
    // The colour legend: rows of LegendRowHeight pixels centred on y / 2, the
    // items of the string colours (ColourMode 1) or of the colour ranges.
    std::vector<TLegendRow> LegendRows(int x, int y) const;
    void DrawLegendColours(int x, int y) const;
    void DrawLegendText(int x, int y, int colour, TDrillLegendFont* font) const;

    // --- Picking and extents (DrillHolePick.cpp), window positions y upwards ---
    // The nearest projected trace point within 5 pixels on both axes.
    bool PickTracePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                        int y, std::string& hole, float* depth, double* distance);
    bool PickVertex(const double modelView[16], const double projection[16], const int viewport[4], int x,
                    int y, TCXVector3D* point, std::string& hole, float* depth, double* distance);
    // The nearest point on a projected trace segment within 5 pixels.
    bool PickEdgePoint(const double modelView[16], const double projection[16], const int viewport[4], int x,
                       int y, TCXVector3D* point, std::string& hole, double* distance);
    // The foot of p on the window segment a-b (x and y; z interpolated).
    static bool ClosestPointOnSegment(const TCXVector3D* p, const TCXVector3D& a, const TCXVector3D& b,
                                      TCXVector3D& out);
    // Min x, y, z, max x, y, z of collar 0 and every trace point; false without
    // collars (out untouched) or without trace points (out holds collar 0).
    bool GetExtents(double out[6]) const;

    // Counts every change of the trace points, so that what is kept for
    // drawing and picking is rebuilt.
    uint64_t TraceRevision = 0;

    // Members read by the view and the dialogs.
    std::vector<TCXDrillHoleCollar> Collars;
    std::vector<TDrillTracePoint> TracePoints;
    std::vector<std::string> TableNames;
    std::string Version = kNewVersion;
    TCXTableList Tables;
    TCollarFields CollarFields;
    TSurveyFields SurveyFields;
    TDownHoleFields DownHoleFields[kMaxDownHoleTables];
    uint8_t FromTo[kMaxDownHoleTables] = {};
    TDrillLayerSettings Settings;
    uint8_t ColourMode = 0;  // 1 traces coloured by strings, 0 by numbers
    std::unique_ptr<TColourRangeFile> RangeFile;
    std::unique_ptr<TColourTextFile> TextFile;
    float LegendRowHeight = 18.0f;
    TDownHoleGraphParams RightGraph;
    TDownHoleGraphParams LeftGraph;
    std::string FileName;
    bool Modified = false;
    bool IsNew = false;
    // The most trace points a build may place (counts are 32-bit in the layer
    // and its file); a build never places more than kMaxTracePoints, nor more
    // than the machine's memory holds, whatever it says.
    int32_t TracePointLimit = INT32_MAX;
    // Threads that build the holes' traces: 0 as many as the layer's size makes
    // worth it (one for a small layer). The traces are the same for any number.
    unsigned TraceThreads = 0;
    // The holes' records in the survey table and in each down-hole table.
    THoleRowIndex SurveyIndex;
    THoleRowIndex DownHoleIndex[kMaxDownHoleTables];

private:
    struct FileContents;
    bool ReadContents(FileHandle& handle, FileContents& out);
    bool WriteContents(FileHandle& handle);
    // Maps every hole of the table to its records. With applyToCollars the
    // collars take their ranges in it (downHole >= 0: of that down-hole table,
    // else of the survey table, whose first record of each hole also gives the
    // collar's azimuth and dip).
    bool BuildRowIndex(TCXFile* table, int holeField, THoleRowIndex& index, bool applyToCollars, int downHole,
                       int azimuthField = -1, int dipField = -1);

    bool loaded_ = true;
    bool collarLoadStopped_ = false;

    // Drawing state kept between frames.
    bool BuildDownHoleGraph(const TDownHoleGraphParams& graph, TDownHoleGraphPoints& out);
    TDownHoleGraphPoints::Key GraphKey(const TDownHoleGraphParams& graph);
    TDrillTraceArrays traceArrays_;
    TDownHoleGraphPoints graphPoints_[2];
};

}  // namespace zt
