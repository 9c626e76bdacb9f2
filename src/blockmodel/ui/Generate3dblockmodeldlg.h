#pragma once
// "Generate a Zentara 3D Model File From Model Data": the table of X Y Z
// value samples, its four fields, an optional fixed Z block size and the
// block model file to write. OK writes the file; it closes only when the file
// has been written.
#include <string>

#include "platform/qt/ValidatingDialog.h"
#include "ui_Generate3dblockmodeldlg.h"

namespace zt {

inline constexpr const char* kSampleTableFilter =
    "Calderixon Data File (*.zda)|*.zda|Micromine Data File (*.dat)|*.dat";
inline constexpr const char* kGeneratedModelFilter = "Zentara 3D Model File (*.zbm)|*.zbm";

class TGenerate3DModelDlg : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1215;

    explicit TGenerate3DModelDlg(QWidget* owner = nullptr);

    // Full paths; the edits show only the names.
    const std::string& InputFileName() const { return inputFileName_; }
    const std::string& OutputFileName() const { return outputFileName_; }

    void OpenFileButtonClick();
    void SaveFileButtonClick();
    // Empties the four field lists, then fills them from the input file's
    // fields, choosing the easting, northing and RL fields by their names.
    void FillFieldCombos();
    void ClearFieldCombos();
    void OKButtonClick();

    Ui::TGenerate3DModelDlg ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string inputFileName_;
    std::string outputFileName_;
};

}  // namespace zt
