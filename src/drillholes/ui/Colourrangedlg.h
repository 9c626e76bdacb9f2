#pragma once
// "Enter Numeric Range Colour File ": the 32 value ranges of a colour range file
// (.zcr) with their colours, saved by the editor itself.
#include "drillholes/ColourRangeFile.h"
#include "drillholes/ui/ColourGridEditor.h"
#include "ui_Colourrangedlg.h"

namespace zt {

class TColourRangeEditForm : public TColourGridEditor {
    Q_OBJECT
public:
    enum Column { ColMinimum = 2, ColMaximum = 3 };
    explicit TColourRangeEditForm(QWidget* owner = nullptr, const std::string& fileName = std::string());

    const TColourRangeData& Record() const { return data_; }
    Ui::TColourRangeEditForm ui;

protected:
    void ClearRecord() override;
    bool GridToRecord() override;
    void RecordToGrid() override;
    bool WriteRecord(const std::string& fileName) override;
    std::string ReadRecord(const std::string& fileName) override;

private:
    TColourRangeData data_;
};

}  // namespace zt
