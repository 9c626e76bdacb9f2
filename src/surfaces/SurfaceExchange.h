#pragma once
// Surfaces in the formats of other programs: GOCAD TSurf text (".ts"), read
// and written, and Vestrano binary triangulations (".trn"), read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/CXVector3D.h"

namespace zt {

class FileHandle;
class TProgressForm;
class TCXTriangulation;
class TCXExTriangulation;

// One line of text: bytes up to LF, CR or CR LF (the end not stored), at most
// max characters when max > 0 (the rest is read as the next line); the buffer
// holds max + 1 bytes and is NUL-terminated. The count stored: 0 for an empty
// line and at the end of the file.
int ReadLine(FileHandle& handle, char* buffer, int max);

// A surface as an outside file gives it: positions and 0-based corners, every
// corner a position.
struct TSurfaceData {
    std::vector<TCXVector3D> Points;
    std::vector<std::array<int32_t, 3>> Triangles;
};

// Reads a GOCAD TSurf file into `out`. Vertices come from VRTX and PVRTX lines
// (an ATOM or PATOM line repeats the vertex it names), in file order, and
// triangles from TRGL lines, whose corners name vertex ids; every TFACE of the
// file joins the one surface. Shows the import's messages (information type)
// and false when the file is missing, cannot be opened, holds fewer than three
// vertices or no triangle, or has a triangle naming an id no vertex has.
// `firstCaption` is the progress window's caption while the lines are counted.
bool ReadGocadFile(const std::string& path, TSurfaceData& out, TProgressForm* progress,
                   const std::string& firstCaption);
// The same over text in memory (no progress, no messages); the text for a
// refusal in *failure ("" when it is only empty).
bool ParseGocadText(const char* text, size_t size, TSurfaceData& out, std::string* failure,
                    TProgressForm* progress = nullptr);

// Reads a Vestrano triangulation file. False when nothing is to be added: the
// file is missing, cannot be opened, is not a Vestrano file, is cut short or
// names a corner it does not hold (each told, error type), or holds fewer than
// three points or no triangle (not told).
bool ReadVestranoFile(const std::string& path, TSurfaceData& out);

// Fills an empty surface with the data and its triangle normals.
void FillSurface(TCXTriangulation& surface, const TSurfaceData& data);
void FillSurface(TCXExTriangulation& surface, const TSurfaceData& data);

// Writes GOCAD TSurf text named after the file (without folder and
// extension); the target is replaced only once the whole text is on disk.
// Shows "Cannot Create File - " or "Cannot Write To File - " and the path on failure.
bool WriteGocadFile(const std::string& path, const TSurfaceData& data);

// The path with its extension (when it has one) replaced by ext (".ztr").
std::string ChangeFileExt(const std::string& path, const std::string& ext);

}  // namespace zt
