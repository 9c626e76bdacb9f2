#pragma once
// What the dialogs of the down-hole interval tools share: their field lists, the
// output browse and the placing of the progress window over the dialog.
#include <QComboBox>
#include <QDialog>
#include <string>

#include "datafile/CXFile.h"
#include "tables/DownHoleIntervals.h"

namespace zt {

// Every field name of an open table with fields, in field order; the list then
// selects the first name that starts, lower-cased, with prefix (none when prefix is
// empty or no name does).
void FillFieldList(QComboBox* list, const TCXFile* file, std::string_view prefix);

// The save dialog of an output table, starting from path: its folder when that
// exists, its name when that file exists, the filter of the form its extension
// names. True with the chosen path.
bool BrowseOutputFile(std::string& path);

// The progress window of a run, centred over the dialog.
TToolProgress ProgressOver(QDialog* dialog);

QString FilePart(const std::string& path);

}  // namespace zt
