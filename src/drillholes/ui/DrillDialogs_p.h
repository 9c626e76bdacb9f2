#pragma once
// Small helpers the drill hole dialogs share.
#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <string>
#include <vector>

#include "platform/FileDialog.h"

namespace zt::drilldlg {

inline QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A push button used as a colour panel: its face shows the colour.
inline void PaintPanel(QWidget* panel, uint32_t colour) {
    panel->setProperty("colour", static_cast<qulonglong>(colour));
    panel->setStyleSheet(QString("background-color: %1;").arg(ToQColor(colour).name()));
}
inline uint32_t PanelColour(const QWidget* panel) {
    return static_cast<uint32_t>(panel->property("colour").toULongLong());
}

inline void FillCombo(QComboBox* box, const std::vector<std::string>& items) {
    box->clear();
    for (const std::string& s : items) box->addItem(QString::fromStdString(s));
    box->setCurrentIndex(-1);
}
// Selects the item equal to text, or none.
inline void SelectText(QComboBox* box, const std::string& text) {
    box->setCurrentIndex(text.empty() ? -1 : box->findText(QString::fromStdString(text), Qt::MatchExactly));
}
inline std::string ComboText(const QComboBox* box) {
    return box->currentIndex() < 0 ? std::string() : box->currentText().toStdString();
}

// The folder part of a path ("" when none).
inline std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
inline std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
inline std::string StemOf(const std::string& path) {
    std::string name = NameOf(path);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

inline constexpr const char* kTableFilter =
    "Calderixon Data File (*.zda)|*.zda|Micromine Data Files (*.dat)|*.dat";
inline constexpr const char* kColourFilter =
    "Calderixon String Colour File (*.zct)|*.zct|Calderixon Numeric Colour File (*.zcr)|*.zcr";

// The folder a browse starts in: that of the file in the box when there is
// one, else the folder of the last file chosen in a drill dialog's browse.
std::string BrowseFolder(const std::string& current);
// The folder of the last file chosen (kept while the program runs).
std::string& LastBrowseFolder();

// The open dialog of a table browse: the block's folder and name, and the
// .dat filter when the file is one.
bool BrowseTable(const std::string& current, std::string& chosen);
// The colour file browse: String files first or Number files.
bool BrowseColourFile(const std::string& current, bool stringMode, std::string& chosen);
// Opens the string or range editor on the file (when it exists), modally.
// The file the editor last saved, or an empty text when it saved none.
std::string EditColourFile(QWidget* owner, const std::string& file, bool stringMode);

}  // namespace zt::drilldlg
