#pragma once
// The arithmetic of printing the view and saving it as a bitmap: how the
// window's picture fits the page, the divisor that keeps the image within the
// largest viewport, the resolutions offered, the tiles of the image and where
// each lands on the page, and the camera scale for the page. No window, no GL.
#include <string>
#include <vector>

#include "view/core/ViewParams.h"

namespace zt {

// Blank border around the printed image, in page pixels.
inline constexpr int kPrintMargin = 8;
// Side of the square off-screen tile the image is drawn in, in pixels.
inline constexpr int kPrintTileSize = 1024;
// The largest divisor offered in the resolution choice (beyond the minimum).
inline constexpr int kPrintMaxOfferedDivisor = 6;

struct TPrintImageSize {
    int Width = 0;
    int Height = 0;
};

// The image keeps the window's aspect and fills the page, less the margin on
// every side, in one direction (ratios in single precision, sizes truncated).
// Never smaller than 1 x 1.
TPrintImageSize FitPrintImage(int pageWidth, int pageHeight, int windowWidth, int windowHeight);

// Smallest divisor that brings the image within the largest viewport: 1 when it
// fits, else the ceiling of the larger ratio (single precision).
int MinimumPrintDivisor(int imageWidth, int imageHeight, int maxViewportWidth, int maxViewportHeight);

// The divisors offered for one print, from the minimum up to 6 (only the
// minimum itself when it is 6 or more, so the list is never empty), each shown
// as dpi / divisor, and the item selected at first: the second when there is
// one, else the first.
struct TPrintResolutionChoice {
    std::vector<int> Divisors;
    std::vector<std::string> Items;
    int Selected = 0;
    // The divisor of an item index read back from the dialog; an index outside
    // the list (a choice with nothing selected) stands for the first item.
    int DivisorOf(int index) const;
};
TPrintResolutionChoice PrintResolutionChoices(int dpi, int minimumDivisor);

// The image drawn at 1 / divisor of its page size (each at least 1 pixel), cut
// into tiles of kPrintTileSize; the progress step of one tile.
struct TPrintTiles {
    int Width = 0;  // of the reduced image
    int Height = 0;
    int Columns = 0;
    int Rows = 0;
    int ProgressStep = 0;
};
TPrintTiles PrintTileGrid(int imageWidth, int imageHeight, int divisor);

// Top left corner on the page of tile (column, row), row 0 at the bottom of
// the image, for the reduced image height; the tile covers
// kPrintTileSize x divisor page pixels each way from there.
struct TPagePoint {
    int X = 0;
    int Y = 0;
};
TPagePoint PrintTileOrigin(int column, int row, int divisor, int reducedHeight);

// The camera for the page: the same world extent across the image width as
// the window shows across its own, in printer pixels.
TViewParams PrintPageParams(const TViewParams& view, int imageWidth, int windowWidth,
                            double screenPixelsPerMillimetreX, double printerPixelsPerMillimetreX,
                            double printerPixelsPerMillimetreY);
// The same camera for drawing at 1 / divisor: widths the layers derive from
// the pixels per world unit (drill traces, down-hole graphs) shrink with the image.
TViewParams PrintTileParams(const TViewParams& page, int divisor);

// Width of a saved screen bitmap: the window width rounded down to a multiple
// of 4, or the width itself for a window narrower than 4 pixels.
int SaveBitmapWidth(int windowWidth);

}  // namespace zt
