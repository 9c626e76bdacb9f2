#pragma once
// "Merge Data From a Calderixon File": the source file, up to three key fields on
// each side, up to twenty field pairs, the match mode and the overwrite rule of a
// merge into the table shown in the editor.
#include <QComboBox>
#include <string>

#include "platform/qt/ValidatingDialog.h"
#include "tables/MergeTool.h"
#include "ui_Ztmergedlg.h"

namespace zt {

class TCXFile;

inline constexpr const char* kMergeSourceFilter =
    "Calderixon Data File (*.zda)|*.zda|Micromine Data File (*.dat)|*.dat|Micromine String File (*.str)|*.str";

class TZTMergeDialog : public TValidatingDialog {
    Q_OBJECT
public:
    explicit TZTMergeDialog(QWidget* owner = nullptr);
    // The editor's table and its name (only shown).
    TZTMergeDialog(QWidget* owner, TCXFile* target, const std::string& targetName);

    // Target key boxes list every field, target field boxes the unprotected ones.
    void FillTargetCombos();
    void ClearTargetCombos();
    void ClearSourceCombos();
    // Chooses the source file and lists its fields in the source boxes.
    void BrowseButtonClick();
    // Merges; a failed check keeps the dialog open.
    void MergeFilesButtonClick();
    // The choices as the boxes hold them.
    TMergeParams Params() const;

    QComboBox* SourceKeyBox(int k) const { return sourceKeys_[k]; }
    QComboBox* TargetKeyBox(int k) const { return targetKeys_[k]; }
    QComboBox* SourceFieldBox(int q) const { return sourceFields_[q]; }
    QComboBox* TargetFieldBox(int q) const { return targetFields_[q]; }

    TCXFile* TargetFile = nullptr;  // the editor's table; not owned
    std::string TargetFileName;
    std::string SourceFileName;  // full path of the last chosen source
    Ui::TZTMergeDialog ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* sourceKeys_[kMergeKeys];
    QComboBox* targetKeys_[kMergeKeys];
    QCheckBox* numeric_[kMergeKeys];
    QComboBox* sourceFields_[kMergePairs];
    QComboBox* targetFields_[kMergePairs];
};

}  // namespace zt
