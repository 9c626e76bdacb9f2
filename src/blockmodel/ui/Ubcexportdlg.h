#pragma once
// "Export Model To UBC Format": the names of the mesh file and the model
// (data) file a block model is written to.
#include "platform/qt/ValidatingDialog.h"
#include <string>

#include "ui_Ubcexportdlg.h"

namespace zt {

inline constexpr const char* kUBCExportFilter = "UBC Model Mesh File (*.*)|*.*|UBC Model Data File (*.*)|*.*";
inline constexpr const char* kMsgTwoFileNames = "You Must Enter Two File Names";

class TUBCExportForm : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1260;

    explicit TUBCExportForm(QWidget* owner = nullptr);

    // The full paths; the edits show their file parts.
    void SetMeshFileName(const std::string& path);
    void SetDataFileName(const std::string& path);
    const std::string& MeshFileName() const { return meshFileName_; }
    const std::string& DataFileName() const { return dataFileName_; }

    void UBCMeshBrowseButtonClick();
    void UBCDataBrowseButtonClick();
    void ExportButtonClick();

    Ui::TUBCExportForm ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Browse(std::string& path);

    std::string meshFileName_ = "fdmesh";
    std::string dataFileName_;
};

}  // namespace zt
