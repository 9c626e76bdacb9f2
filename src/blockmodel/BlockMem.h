#pragma once
// TCXBlockMem: the in-memory block model. A regular, variable-width 3D grid of
// blocks holding one float value each (or the null value). The header, the
// per-axis arrays and one colour-class byte per block stay in memory; the
// values live in a temporary paging file and are read in windows and chunks.
//
// Block order: block (ix, iy, iz) has index NumBlocksX * (iy + iz * NumBlocksY)
// + ix; x runs fastest, then y (south to north), then z from the bottom up. The
// class bytes, the paging file and the values of a .zbm file all use it.
//
// The members are public: the view and the drawing code read the header, its
// per-axis arrays and the class bytes directly.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/BlockFaces.h"
#include "blockmodel/BlockFileHeader.h"
#include "datafile/CXVector3D.h"
#include "platform/FileHandle.h"

namespace zt {

class TOverlayFont;
class TProgressForm;
class TCXTriangulation;
class TTrianglePlane;
struct TContourCache;

// -1.0e32, bits 0xF49DC5AE.
inline constexpr float kBlockNullValue = -1.0e32f;
// Colour of a null block or an index outside the model; drawing skips it.
inline constexpr int32_t NoColour = 0xF3F5F7;
inline constexpr int kPageBufferSize = 1024;
inline constexpr int kWindowSize = 256;
inline constexpr int kHistogramBins = 2048;
inline constexpr int kInternalSchemeColours = 53;

// A width a block can have: finite and above zero. A file holding any other is damaged.
inline bool BlockWidthUsable(float w) { return std::isfinite(w) && w > 0.0f; }
// A value the model holds as it is; NaN and infinite values are held as null.
inline float BlockValueOf(float v, float null) { return std::isfinite(v) ? v : null; }

// The histogram's bins over the clip range: the width of one (0 when the range
// is empty, reversed or not finite) and the bin of a value, always 0 .. 2047.
double HistogramBinWidth(float clipMin, float clipMax);
int HistogramBin(float v, float clipMin, double width);

// The four internal colour schemes, 53 colours each (0x00BBGGRR), class 0 first.
extern const int32_t InternalColourSchemes[4][kInternalSchemeColours];

// Messages of the model file.
inline constexpr const char* kMsgCannotOpen = "Cannot Open File - ";
inline constexpr const char* kMsgReadHeader = "Cannot Read CXBlock  Header from ";
inline constexpr const char* kMsgReadMesh = "Cannot Read CXBlock Mesh from ";
inline constexpr const char* kMsgReadValues = "Cannot Read CXBlock Dava Values from ";
inline constexpr const char* kMsgModelTooLarge = "Not Enough Memory For CXBlock Model ";
inline constexpr const char* kMsgCannotWrite = "Cannot Write File - ";
inline constexpr const char* kMsgWriteHeader = "Cannot Write CXBlock Header to ";
inline constexpr const char* kMsgWriteMesh = "Cannot Write Block Mesh to ";
inline constexpr const char* kMsgWriteValues = "Cannot Write Data Values to ";
inline constexpr const char* kMsgCannotCreate = "Cannot Create File - ";
inline constexpr const char* kMsgCannotWriteTo = "Cannot Write To File - ";
inline constexpr const char* kMsgFindUBCMesh = "Cannot Find Block Mesh File ";
inline constexpr const char* kMsgReadUBCMesh = "Cannot Read Block Mesh File ";
inline constexpr const char* kMsgFindUBCData = "Cannot Find Block Data File ";
inline constexpr const char* kMsgReadUBCData = "Cannot Read Block Dava File ";
// Messages of the statistics.
inline constexpr const char* kStatisticsCaption = "Statistics Error";
inline constexpr const char* kMsgFewValues =
    "Less Than 3 Data Values In Block File - No Statistics Calculated";
inline constexpr const char* kMsgNoValid = "No Valid Data Values In Block File - No Statistics Calculated";
inline constexpr const char* kMsgFewValid =
    "Less Than 3 Valid Data Values In Block File - No Statistics Calculated";
inline constexpr const char* kMsgLoadValidColourFile = "Load a Valid Colour File";
inline constexpr const char* kInvalidColourFileCaption = "Invalid Colour File";
inline constexpr const char* kMsgTooManyStretchColours =
    "Colour Stretch File Has More Than 53 Colours - Colours Not Changed";
inline constexpr const char* kMsgNoDataValues = "No Data Values In Block File - No Data Values Loaded";
inline constexpr const char* kBlockModelFileErrorCaption = "Block Model File Error";

class TCXBlockMem {
public:
    // From a .zbm file: reads it when it exists. A missing or unreadable file
    // leaves a model that IsLoaded() reports as unusable.
    explicit TCXBlockMem(const char* fileName);
    // An empty model from an origin and the widths of each axis (nx, ny, nz
    // widths); the paging file holds BlockCount null values.
    TCXBlockMem(double x0, double y0, double z0, int nx, const float* wx, int ny, const float* wy, int nz,
                const float* wz);
    ~TCXBlockMem();
    TCXBlockMem(const TCXBlockMem&) = delete;
    TCXBlockMem& operator=(const TCXBlockMem&) = delete;

    // False when the model was meant to come from a file and it did not load
    // (missing, unreadable or damaged file), or its paging file could not be
    // made: such a model must not become a layer or be drawn.
    bool IsLoaded() const { return !LoadFailed; }

    // --- Persistence (BlockMemFile.cpp) ---
    void ResetHeader();
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path);
    bool ReadHeader(FileHandle& h);
    bool WriteHeader(FileHandle& h);
    bool ReadMesh(FileHandle& h);
    bool WriteMesh(FileHandle& h);
    void CalcBoundingBox();
    // Whether the statistics read with the header can be those of the values:
    // finite, and a clip range that holds some of them (always true for a model
    // without valid values, whose colouring reports it).
    bool StoredStatisticsUsable();

    // --- Paging file (BlockMemPaging.cpp) ---
    bool ReadValues(int count);
    void FillNull();
    // Loads up to 256 values from block `first` into buffer; bytes read, 0 on failure.
    int LoadWindow(int64_t first, void* buffer);
    bool RewindPagingFile();
    bool WriteValue(float v);
    bool CopyValuesFrom(FileHandle& src);
    bool WriteValues(FileHandle& dst);
    // Takes the values over from src, then statistics and colours; false when
    // src did not hold BlockCount values.
    bool LoadValues(FileHandle& src);

    // --- Statistics, classes and colours (BlockMemColour.cpp) ---
    bool CalcStatistics();
    bool CountClipValues();
    bool CalcHistogram();
    bool LinearStretch();
    bool EqualAreaStretch();
    bool LogLinearStretch();
    bool AssignClasses();
    bool ApplyColourStretch();
    int32_t GetBlockColour(int64_t index) const;
    void ApplyColourScheme();
    void SetColourScheme(uint8_t scheme);
    bool LoadColourStretchFile(const std::string& path);

    // --- Accessors and setters (BlockMem.cpp) ---
    float GetDataMin() const { return Header.DataMin; }
    float GetDataMax() const { return Header.DataMax; }
    float GetClipMin() const { return Header.ClipMin; }
    float GetClipMax() const { return Header.ClipMax; }
    float GetCutoff() const { return Header.CutoffValue; }
    float GetSliceWidth() const { return Header.SliceWidth; }
    uint8_t GetColourScheme() const { return Header.ColourScheme; }
    uint8_t GetSliceFace() const { return Header.SliceFace; }
    uint8_t GetStretchMode() const { return Header.StretchMode; }
    uint8_t GetColourSource() const { return Header.ColourSource; }
    uint8_t GetDisplayMode() const { return Header.DisplayMode; }
    int32_t GetContourColour() const { return Header.ContourColour; }
    float GetContourValue() const { return Header.ContourValue; }
    bool SetStretchMode(uint8_t m);
    void SetClipValues(float min, float max);
    void SetCutoff(float v);
    void SetSliceWidth(float w);
    void SetSliceFace(uint8_t f);
    uint8_t SetDisplayMode(uint8_t m);
    void SetContourValue(float v);
    void SetContourColour(int32_t c);

    // --- Block iterator ---
    bool ResetIterator();
    bool StepIterator();

    // --- Trimming, visible range, extents, inversion (BlockMemTrim.cpp) ---
    // Every trim 0 and the visible range the whole model; resets the iterator.
    void ResetTrim();
    void GetDimensions(int* nx, int* ny, int* nz) const;
    void SetTrim(int west, int east, int south, int north, int bottom, int top);
    void GetTrim(int* west, int* east, int* south, int* north, int* bottom, int* top) const;
    bool SetVisibleRange(int xlo, int xhi, int ylo, int yhi, int zlo, int zhi);
    void GetVisibleRange(int* xlo, int* xhi, int* ylo, int* yhi, int* zlo, int* zhi) const;
    void GetVisibleExtent(double ext[6]) const;
    void GetVisibleBox(TCXVector3D corners[8]) const;
    bool InvertValues();
    bool CopyTrimmedValues(TCXBlockMem* target, int x0, int nx, int y0, int ny, int z0, int nz);

    // --- Block faces and block drawing (BlockMemDraw.cpp) ---
    // The next block of the visible range with an exposed face: a non-null
    // block (NextExposedBlock) or one whose class lies above the class of
    // threshold (NextCutoffBlock). Corners in the face table's order, the
    // block's colour and its face mask; false, iterator reset, at the end.
    bool NextExposedBlock(TCXVector3D corners[8], int32_t* colour, uint8_t* faces);
    bool NextCutoffBlock(float threshold, TCXVector3D corners[8], int32_t* colour, uint8_t* faces);
    // Quads between block centres on one side of the visible box: FaceStart...
    // writes the side's fixed coordinate, NextFaceQuad... the next quad.
    void FaceStartWest(TCXVector3D quad[4]) const;
    void FaceStartEast(TCXVector3D quad[4]) const;
    void FaceStartSouth(TCXVector3D quad[4]) const;
    void FaceStartNorth(TCXVector3D quad[4]) const;
    void FaceStartBottom(TCXVector3D quad[4]) const;
    bool NextFaceQuadWest(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid);
    bool NextFaceQuadEast(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid);
    bool NextFaceQuadSouth(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid);
    bool NextFaceQuadNorth(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid);
    bool NextFaceQuadBottom(TCXVector3D quad[4], int32_t colours[4], uint8_t* valid);
    // Draws the model in its display mode from the kept arrays; a model that
    // did not load draws nothing.
    void Draw();
    // The same picture sent vertex by vertex.
    void DrawImmediate();
    // The arrays Draw submits, built again when the model, its range, its
    // display mode, classes or colours changed since they were built.
    const TBlockDrawCache& BlockDrawCache();
    // The same arrays built by two walks of the block iterators (a count,
    // then the fill), as a reference for the one pass BlockDrawCache makes.
    void BuildBlockDrawArraysByWalk(TBlockDrawCache& out);
    // Makes the next draw build its arrays again (after the values or classes
    // were changed in place).
    void InvalidateDrawing() { ++DrawGeneration; }

    // --- Sections (BlockMemDrawSection.cpp) ---
    bool PlaneCutsModel(TTrianglePlane* plane);
    // The next block of the visible range, null or not: corners in the
    // marching-cubes order and its index; false, iterator reset, at the end.
    bool NextSectionBlock(TCXVector3D corners[8], int64_t* index);
    // Fills the cut of every visible non-null block by the plane; false,
    // drawing nothing, when the plane misses the visible box.
    bool DrawSection(TTrianglePlane* plane);
    bool DrawSectionImmediate(TTrianglePlane* plane);
    // The triangles DrawSection submits for plane.
    const TBlockDrawCache& SectionDrawCache(TTrianglePlane* plane);

    // --- Contour surfaces (BlockMemContour.cpp) ---
    // The triangles of the contour at ContourValue, nine doubles each (three
    // points in the marching-cubes table's order), kept until the value or the
    // model changes: drawing and picking it again costs no walk.
    const std::vector<double>& ContourSurface();
    // The triangles of the contour at any value, not kept. The values are
    // read once per change of the model and held, so a new value needs no
    // walk over the paging file. With progress, its bar is stepped about ten
    // times over the layers. False when the values could not be read.
    bool ContourTriangles(float value, std::vector<double>& out, TProgressForm* progress = nullptr);
    // Draws the contour at ContourValue in ContourColour; degenerate
    // triangles are left out.
    void DrawContour();
    // A new triangulated surface of the contour at value, owned by the
    // caller: points shared where neighbouring cubes cut the same edge (equal
    // coordinates), triangles with a repeated point dropped, normals
    // calculated. The caller shows the progress window; its bar is stepped
    // about ten times over the layers.
    std::unique_ptr<TCXTriangulation> ContourToTriangulation(float value, TProgressForm* progress);
    // n = the unit vector of (tri[1] - tri[0]) x (tri[2] - tri[0]); false, n
    // unchanged, when that vector has length 0.
    static bool TriangleNormal(const TCXVector3D tri[3], TCXVector3D* n);

    // --- Picking (BlockMemPick.cpp) ---
    // The point under window position (x, y) (origin bottom left) with the
    // view's matrices as gluProject takes them (column-major model-view and
    // projection, viewport x, y, width, height). True with the world point and
    // its window depth (0..1) of the nearest hit; on false both outputs are
    // untouched. PickBlock serves every face display (block, cutoff, slice,
    // interpolated faces); PickSection the cut by plane. A model that did not
    // load is never hit. Both leave the block iterator reset. PickBlock tests
    // only the blocks along the line under the mouse (with their neighbours),
    // in the walk's order, and gives the answer of PickBlockByWalk, which
    // tests every drawn block; it falls back on that walk when the visible
    // box reaches behind the eye.
    bool PickBlock(const double modelView[16], const double projection[16], const int viewport[4], int x,
                   int y, TCXVector3D* point, double* depth);
    bool PickBlockByWalk(const double modelView[16], const double projection[16], const int viewport[4],
                         int x, int y, TCXVector3D* point, double* depth);
    bool PickSection(TTrianglePlane* plane, const double modelView[16], const double projection[16],
                     const int viewport[4], int x, int y, TCXVector3D* point, double* depth);
    // The nearest triangle of the contour at ContourValue under (x, y).
    bool PickContour(const double modelView[16], const double projection[16], const int viewport[4], int x,
                     int y, TCXVector3D* point, double* depth);
    // Whether (x, y) lies inside the window polygon of n points (3 or 4) taken
    // from pts through row face of BlockFaceCorners (only x and y are used),
    // by the crossing count of a horizontal ray to the right (points on the
    // ray count as above it).
    static bool PointInScreenPolygon(int face, const TCXVector3D pts[], int n, int x, int y);

    // --- Colour bar (ColourBar.cpp) ---
    // In window coordinates: the class colours as a bar near the right edge,
    // then the minimum, maximum and some class bounds beside it.
    void DrawColourBar(int width, int height);
    void DrawColourBarLabels(int width, int height, int32_t colour, TOverlayFont* font);

    // --- UBC mesh and model files (BlockMemUBC.cpp, BlockMemUBCImport.cpp) ---
    // Writes the whole model (trims and display settings aside) as a UBC mesh
    // file and a UBC model file; true when both were written. Both are
    // written whole beside their targets before either replaces its target.
    bool ExportUBC(const std::string& meshPath, const std::string& modelPath);
    // From a UBC mesh file and a UBC model file: a new, modified model to be
    // saved under name. Values equal to nullValue (nullTest 0) or not above it
    // (nullTest 1) become null. A file that is missing or cannot be read is
    // reported and leaves a model that IsLoaded() refuses. The progress window
    // is stepped, never shown or hidden.
    TCXBlockMem(const std::string& meshPath, const std::string& modelPath, const std::string& name,
                float nullValue, int nullTest, TProgressForm* progress);
    // The mesh: counts, origin and widths. maxBlocks bounds the block count
    // (the values the model file can hold) before anything is allocated.
    bool ReadUBCMesh(const std::string& path, int64_t maxBlocks);
    // The values, into the paging file in block order.
    bool ReadUBCModel(const std::string& path, float nullValue, int nullTest);

    // --- Members ---
    std::string PagingFileName;  // "" when the paging file could not be made
    FileHandle PagingFile;
    float NullValue = kBlockNullValue;
    float BinWidth = 0.0f;
    std::vector<int32_t> ColourArray;  // empty until colours are applied
    float PageBuffer[kPageBufferSize] = {};
    int32_t Histogram[kHistogramBins] = {};
    std::vector<uint8_t> ClassIndex;  // one byte per block; 255 for null
    int64_t BlockCount = 0;
    int64_t ValidCount = 0;
    int64_t WindowFirst = 0;
    int64_t WindowEnd = 0;
    int32_t IteratorX = 0, IteratorY = 0, IteratorZ = 0;
    float LegendHeight = 300.0f;
    TCXBlockFileHeader Header;
    std::string FileName;
    bool Modified = false;
    bool NewModel = false;
    bool LoadFailed = false;
    // Drawing arrays kept between frames.
    uint64_t DrawGeneration = 0;
    TBlockDrawCache BlockCache;
    TBlockDrawCache SectionCache;
    // Values, centres and the last surface of the contour display.
    std::shared_ptr<TContourCache> ContourCache;

private:
    // The contour's held values and centres, read again when the model changed.
    TContourCache& ContourState();
    // The values' bytes copied from src into the paging file as they are.
    bool CopyValueBytes(FileHandle& src);
    // After the values were copied from a file: one pass that turns values
    // that are not finite into null (written back) and finds the statistics
    // of the visible range, then keeps the stored statistics or takes the
    // new ones as CalcStatistics would.
    void ScanOpenedValues();
    // The end of CalcStatistics: the count and range of the valid values.
    bool SetStatistics(int64_t valid, float lo, float hi);
    // Visits the paging file in large chunks from the start: chunk(values,
    // first, count) returns true when it changed the values, which are then
    // written back. False when a chunk could not be read or written.
    template <typename Chunk>
    bool ScanValueChunks(Chunk&& chunk);
    // The count of valid values inside the clip range ClipCountMin..Max,
    // known from the pass that just read them (-1 when not known): the next
    // CountClipValues for that range takes it instead of reading again.
    int64_t KnownClipCount = -1;
    float KnownClipMin = 0.0f, KnownClipMax = 0.0f;
    void CreatePagingFile();
    // Allocates the per-axis arrays and the class bytes for the header's counts.
    bool AllocateArrays();
    // Rebuilds the low edges of every axis from the origin and the widths.
    void BuildEdges();
    // Visits the values of the visible range through the read window.
    template <typename Visit>
    bool ScanVisible(Visit&& visit);
};

}  // namespace zt
