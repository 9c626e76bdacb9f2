#pragma once
// What the two point triangulation dialogs share: a column data file of
// points, the three coordinate fields, the colour and the output ".ztr" file;
// OK reads the points, drops repeated ones, triangulates, and writes the file.
// The two differ in which points count as repeated and how the triangles are made.
#include <QComboBox>
#include <QLineEdit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/ValidatingDialog.h"
#include "surfaces/CXTriangulation.h"

class QPushButton;

namespace zt {

inline constexpr const char* kPointInputFilter =
    "Calderixon Data File (*.zda)|*.zda|Micromine Data File (*.dat)|*.dat";
inline constexpr const char* kTriangulationOutputFilter = "Calderixon Triangulation File (*.ztr)|*.ztr";
inline constexpr const char* kMsgPointFileMissing = "Calderixon File Does Not Exist";
inline constexpr const char* kMsgNotAPointFile = "File Is Not A Calderixon File";
inline constexpr const char* kMsgUnknownXField = "Unknown X Input Field";
inline constexpr const char* kMsgUnknownYField = "Unknown Y Input Field";
inline constexpr const char* kMsgUnknownZField = "Unknown Z Input Field";
inline constexpr const char* kCaptionInputFieldError = "Input Field Error";
inline constexpr const char* kMsgInvalidOutputName = "Invalid File Name";
inline constexpr const char* kMsgNoPointMemory = "Not Enough Memory";
inline constexpr const char* kCaptionNoPointMemory = "TCXTriangulation";
// A surface without triangles is not written: the dialog stays open and says why.
inline constexpr const char* kMsgTooFewPoints =
    "No Triangulation Made - Fewer Than 3 Distinct Points Were Read From The File";
inline constexpr const char* kMsgNoTriangles =
    "No Triangulation Made - The Points Lie On One Line Or Too Far Apart For The Radius";

inline constexpr const char* kPhaseLoading = "Loading Data For Surface";
inline constexpr const char* kPhaseFindingDuplicates = "Finding Duplicate Points - Wait";
inline constexpr const char* kPhaseDeletingDuplicates = "Deleting Duplicate Points - Wait";
inline constexpr const char* kPhaseAddingPoints = "Adding Points To Triangulation";
inline constexpr const char* kPhaseTriangulating = "Triangulating Surface - Wait";
inline constexpr const char* kPhaseNormals = "Calculating Normals";
inline constexpr const char* kPhaseWriting = "Writing Triangulation File";

class TPointTriangulationDialog : public TValidatingDialog {
public:
    static constexpr int kHelpContext = 1516;
    static constexpr uint32_t kRed = 0x000000FF;

    // Full paths; empty at start.
    std::string OutputFileName;
    std::string InputFileName;

    void CXInButtonClick();
    void TrianBrowseButtonClick();
    void ColourPanelClick();
    void OKButtonClick();
    void FillFieldCombos();
    void ClearFieldCombos();

    uint32_t PanelColour() const { return panelColour_; }
    void SetPanelColour(uint32_t colour);

protected:
    explicit TPointTriangulationDialog(QWidget* owner);
    // Called by the form's constructor once its controls exist.
    struct Controls {
        QLineEdit* InputEdit;
        QPushButton* InputButton;
        QComboBox* X;
        QComboBox* Y;
        QComboBox* Z;
        QLineEdit* OutputEdit;
        QPushButton* OutputButton;
        QWidget* ColourPanel;
        QPushButton* OKButton;
    };
    void Bind(const Controls& controls);

    // Reads the form's own settings before the points are loaded.
    virtual void ReadSettings() {}
    // Marks (1) each point that repeats an earlier one.
    virtual std::vector<uint8_t> MarkRepeats(const std::vector<TCXTriangulationPoint>& points) const = 0;
    virtual void Triangulate(TCXTriangulation& surface) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Controls c_{};
    uint32_t panelColour_ = kRed;
};

}  // namespace zt
