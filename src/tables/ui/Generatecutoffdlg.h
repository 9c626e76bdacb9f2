#pragma once
// "Generate Down Hole Cutoff File": the hole, from, to and assay fields, the cutoff
// grade, top cut and maximum waste, and the output file of a cutoff run.
#include <string>

#include "datafile/CXFile.h"
#include "platform/qt/ValidatingDialog.h"
#include "tables/CutoffFile.h"
#include "ui_Generatecutoffdlg.h"

namespace zt {

class TGenerateCutoffFileForm : public TValidatingDialog {
    Q_OBJECT
public:
    // Without a table: the lists stay empty and there is no output name.
    explicit TGenerateCutoffFileForm(QWidget* owner = nullptr);
    // On the table the editor shows, with the editor's path of it.
    TGenerateCutoffFileForm(QWidget* owner, TCXFile* file, const std::string& fileName);

    void SetDefaults();
    void ClearFieldCombos();
    void FillFieldCombos();
    void SetCutoffFileName(const std::string& path);
    TCutoffParams Params() const;

    void BrowseButtonClick();
    // Generates the cutoff file; a refusal keeps the dialog open.
    void CutoffButtonClick();

    TCXFile* AssayFile = nullptr;
    std::string AssayFileName;
    std::string CutoffFileName;
    Ui::TGenerateCutoffFileForm ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
};

}  // namespace zt
