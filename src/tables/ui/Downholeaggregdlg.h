#pragma once
// "Aggregate Down Hole File Intervals": the hole, from, to and value fields and the
// output file of an aggregation run.
#include <string>

#include "datafile/CXFile.h"
#include "platform/qt/ValidatingDialog.h"
#include "tables/DownHoleAggreg.h"
#include "ui_Downholeaggregdlg.h"

namespace zt {

class TDownHoleAggregForm : public TValidatingDialog {
    Q_OBJECT
public:
    // On the table the editor shows (none: the lists stay empty), with the editor's
    // path of it.
    TDownHoleAggregForm(QWidget* owner, const std::string& fileName, TCXFile* file);

    void FillFieldCombos();
    void SetAggregateFileName(const std::string& path);
    TAggregParams Params() const;

    void BrowseButtonClick();
    // Aggregates; a refusal keeps the dialog open.
    void AggregateButtonClick();

    TCXFile* DownHoleFile = nullptr;
    std::string DownHoleFileName;
    std::string AggregateFileName;
    Ui::TDownHoleAggregForm ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zt
