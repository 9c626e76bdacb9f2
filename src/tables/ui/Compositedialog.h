#pragma once
// "Composite Down Hole Assay File": the hole, from and to fields, the composite
// length and the output file of a compositing run.
#include <string>

#include "datafile/CXFile.h"
#include "platform/qt/ValidatingDialog.h"
#include "tables/Composite.h"
#include "ui_Compositedialog.h"

namespace zt {

class TCompositeDlg : public TValidatingDialog {
    Q_OBJECT
public:
    // Without a table: the lists stay empty.
    explicit TCompositeDlg(QWidget* owner = nullptr);
    // On the table the editor shows, with the editor's path of it.
    TCompositeDlg(QWidget* owner, TCXFile* file, const std::string& name);

    void ClearFieldCombos();
    void FillFieldCombos();
    void SetDefaultInterval();
    void SetCompositeFileName(const std::string& path);
    // What the controls hold, as the core takes it.
    TCompositeParams Params() const;

    void BrowseButtonClick();
    // Runs the compositing; a refusal keeps the dialog open.
    void CompositeButtonClick();

    TCXFile* AssayFile = nullptr;
    std::string AssayFileName;
    std::string CompositeFileName;
    Ui::TCompositeDlg ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
};

}  // namespace zt
