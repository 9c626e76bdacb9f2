#pragma once
// "Import a UBC 3D Mesh File": the mesh and model (data) files to read, the
// air (null) rule of the data and the name of the new block model.
#include "platform/qt/ValidatingDialog.h"
#include <string>

#include "ui_Importmeshfiledlg.h"

namespace zt {

inline constexpr const char* kMeshFileFilter = "Mesh File|*.*";
inline constexpr const char* kUBCDataFileFilter =
    "IP Data File(*.chg)|*.chg|Conductivity Data File(*.con)|*.con|Susceptibility Data File(*.sus)|*.sus|"
    "Density Data File(*.den)|*.den|Ore Model File (*.ore)|*.ore|All Data File(*.*)|*.*";
inline constexpr const char* kImportModelFilter = "Calderixon Block Model File (*.zbm)|*.zbm";
inline constexpr const char* kMsgMissingFileName = "Missing File Name";
inline constexpr const char* kMsgInvalidInputFile = "Invalid Input File";

class TImportMeshFileForm : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1210;

    explicit TImportMeshFileForm(QWidget* owner = nullptr);

    const std::string& MeshFileName() const { return meshFileName_; }
    const std::string& DataFileName() const { return dataFileName_; }
    const std::string& OutputFileName() const { return outputFileName_; }
    // 0: values equal to the null value are null; 1: values up to it.
    int NullTest() const { return nullTest_; }
    float NullValue() const { return nullValue_; }

    void MeshFileButtonClick();
    void DataFileButtonClick();
    void OutputFileButtonClick();
    void OKButtonClick();

    Ui::TImportMeshFileForm ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string meshFileName_;
    std::string dataFileName_;
    std::string outputFileName_;
    int nullTest_ = 0;
    float nullValue_ = 0.0f;
};

}  // namespace zt
