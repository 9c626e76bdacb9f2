#pragma once
// "Enter Block Colour File ": edits a colour stretch file (.zcs) in a grid of
// red, green and blue numbers, one colour a row, and saves it itself.
#include "platform/qt/ValidatingDialog.h"
#include <string>

#include "blockmodel/ColourStretchFile.h"
#include "ui_ColourFileEditForm.h"

namespace zt {

class TColourFileEditForm : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kDataRows = 99;  // grid rows 1 .. 99
    // Grid columns.
    enum Column { ColNumber = 0, ColRed = 1, ColGreen = 2, ColBlue = 3, ColGap = 4, ColSwatch = 5 };
    static constexpr const char* kFilter = "Colour Stretch File (*.zcs)|*.zcs";
    static constexpr const char* kNoValidData = "No Valid Data in Colour Stretch File";
    static constexpr const char* kCouldNotSave = "Could Not Save Colour Stretch File";

    explicit TColourFileEditForm(QWidget* owner = nullptr);

    // The buttons.
    void NewButtonClick();
    void LoadButtonClick();
    bool SaveButtonClick();    // true when the file was written
    bool SaveAsButtonClick();  // true when the file was written
    void OKButtonClick();
    // Close query: answers with the may-close flag and sets it again.

    // Grid rows 1 .. 99, columns Red, Green, Blue.
    std::string CellText(int row, int col) const;
    void SetCellText(int row, int col, const std::string& text);
    // The swatch colour of a row (0x00BBGGRR).
    uint32_t SwatchColour(int row) const;
    // The record Save would write.
    TColourStretchData GridToRecord() const;

    const std::string& Path() const { return path_; }
    bool Changed() const { return changed_; }
    // The current cell as grid row (1 .. 99) and column.
    int CurrentRow() const;
    int CurrentCol() const;

    Ui::TColourFileEditForm ui;  // the controls, under their own names

public slots:

private:
    // The "Save File <path>?" question; false when the caller must stop.
    bool AskToSave();
    bool SaveTo(const std::string& path);
    void ClearGrid();
    void RedrawSwatches();
    void GoToFirstCell();
    void SwatchClick(int row);
    void CellSelected(int row, int col);
    void MarkChanged() { changed_ = true; }

    std::string path_;
    bool changed_ = false;
    bool redrawing_ = false;
    TColourStretchData data_;

    friend class ColourCellDelegate;
};

}  // namespace zt
