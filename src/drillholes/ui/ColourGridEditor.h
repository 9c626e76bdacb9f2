#pragma once
// The grid editor both colour file editors are made of: 32 item rows with a
// colour swatch each, a default colour, and the file commands (New, New Colour,
// Load, Save, Save As) with the save question when the grid was changed.
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <string>

#include "platform/qt/ValidatingDialog.h"

class QCheckBox;

namespace zt {

class TColourGridEditor : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kItemRows = 32;
    static constexpr int kSwatchColumn = 1;

    // The buttons.
    void NewButtonClick();
    void NewColourButtonClick();
    void LoadButtonClick();
    bool SaveButtonClick();
    bool SaveAsButtonClick();
    void OKButtonClick();

    // Item rows 1 .. 32, text columns from 2.
    std::string CellText(int row, int col) const;
    void SetCellText(int row, int col, const std::string& text);
    uint32_t RowColour(int row) const { return colours_[static_cast<size_t>(row - 1)]; }
    void SetRowColour(int row, uint32_t colour);
    uint32_t DefaultColour() const { return defaultColour_; }
    void SetDefaultColour(uint32_t colour);

    const std::string& FileName() const { return fileName_; }
    // The file the editor last saved the grid to; empty until a save succeeds.
    const std::string& SavedFile() const { return savedFile_; }
    bool Modified() const { return modified_; }
    // Saves the grid to the file: false, told, when there is nothing valid to
    // save or the write failed (the file on disk is then as it was).
    bool SaveToFile(const std::string& fileName);
    // Loads the file into the grid; false, told, when it cannot be read.
    bool LoadFromFile(const std::string& fileName);
    // The swatch clicked: the colour dialog on that row's colour.
    void SwatchClick(int row);
    void DefaultPanelClick();
    void done(int result) override;

protected:
    struct Texts {
        const char* Filter;
        const char* DefaultExt;
        const char* CaptionPrefix;
        const char* NoValidData;
        const char* CouldNotSave;
    };
    TColourGridEditor(QWidget* owner, const Texts& texts);
    // Set-up once the form's controls exist.
    void InitGrid(QTableWidget* grid, QCheckBox* useDefault, QPushButton* defaultPanel, int textColumns,
                  const QStringList& headers, const std::vector<int>& widths);
    // The form's buttons (both forms name them alike) to their commands.
    template <class Form>
    void ConnectButtons(Form& form) {
        connect(form.NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
        connect(form.NewColourButton, &QPushButton::clicked, this, [this] { NewColourButtonClick(); });
        connect(form.LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
        connect(form.SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
        connect(form.SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
        connect(form.OKButton, &QPushButton::clicked, this, [this] {
            OKButtonClick();
            accept();
        });
        connect(form.CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    }
    void OpenInitial(const std::string& fileName);
    bool UseDefault() const;
    void SetUseDefault(bool on);

    // The record behind the grid.
    virtual void ClearRecord() = 0;
    // Grid to record; false when no row is valid. Rows that were dropped lose
    // their colour; the grid shows the record again afterwards.
    virtual bool GridToRecord() = 0;
    virtual void RecordToGrid() = 0;
    virtual bool WriteRecord(const std::string& fileName) = 0;
    // Empty text when read, else the message.
    virtual std::string ReadRecord(const std::string& fileName) = 0;

    // After a grid to record: the row colours become those of the record's
    // items (dropped rows lose theirs, the kept ones move up), the rest black.
    template <class Record>
    void KeepItemColours(const Record& record) {
        colours_.fill(0);
        for (int i = 0; i < record.ItemCount(); ++i)
            colours_[static_cast<size_t>(i)] = static_cast<uint32_t>(record.Items[i].Colour);
    }
    // Part of a record to grid: every row's colour, Use Default and the default colour.
    template <class Record>
    void RecordColoursToGrid(const Record& record) {
        for (int r = 1; r <= kItemRows; ++r)
            colours_[static_cast<size_t>(r - 1)] =
                static_cast<uint32_t>(record.Items[r - 1].Colour) & 0xFFFFFF;
        SetUseDefault(record.UseDefault != 0);
        SetDefaultColour(record.DefaultColour);
    }

    std::array<uint32_t, kItemRows> colours_{};

private:
    bool AskToSave();
    void SetCaption();
    void GoToFirstCell();
    void ShowRecord();
    void RepaintSwatches();

    Texts texts_;
    QTableWidget* grid_ = nullptr;
    QCheckBox* useDefault_ = nullptr;
    QPushButton* defaultPanel_ = nullptr;
    uint32_t defaultColour_ = 0;
    std::string fileName_;
    std::string savedFile_;
    bool modified_ = false;
    bool showing_ = false;
};

}  // namespace zt
