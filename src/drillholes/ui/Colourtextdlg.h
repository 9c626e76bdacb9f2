#pragma once
// "Enter String Colour File ": the 32 texts (or text prefixes ending in '*') of
// a string colour file (.zct) with their colours, saved by the editor itself.
#include "drillholes/ColourTextFile.h"
#include "drillholes/ui/ColourGridEditor.h"
#include "ui_Colourtextdlg.h"

namespace zt {

class TColourTextEditForm : public TColourGridEditor {
    Q_OBJECT
public:
    enum Column { ColString = 2 };
    explicit TColourTextEditForm(QWidget* owner = nullptr, const std::string& fileName = std::string());

    const TColourTextData& Record() const { return data_; }
    Ui::TColourTextEditForm ui;

protected:
    void ClearRecord() override;
    bool GridToRecord() override;
    void RecordToGrid() override;
    bool WriteRecord(const std::string& fileName) override;
    std::string ReadRecord(const std::string& fileName) override;

private:
    TColourTextData data_;
};

}  // namespace zt
