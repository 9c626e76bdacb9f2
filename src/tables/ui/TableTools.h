#pragma once
// The table editor's way to its tools. Each tool that the editor's Tools and
// File menus open (merge, conversions, aggregation, cutoff, compositing) is
// registered under the object name of its menu item, with a launcher that shows
// the tool modally over the editor's table and answers whether it ended with OK.
// A menu item whose tool is not registered stays disabled.
//
// A tool registers itself in the install function of its family, one call each:
// InstallMergeTools (MergeToolLaunchers.cpp: merge, numerical and simple
// conversions) and InstallIntervalTools (IntervalToolLaunchers.cpp: compositing,
// cutoff files, aggregation). For example:
//   RegisterTableTool("MergeData1", [](const TTableToolContext& c) {
//       TZTMergeDialog dialog(c.Owner, c.TableFile, std::string());
//       return dialog.exec() == QDialog::Accepted;
//   });
// What the editor does after OK (reload the grid, clear the table's change
// flags, or nothing) follows the item and is the editor's business.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace zt {

class TCXFile;

struct TTableToolContext {
    QWidget* Owner = nullptr;   // the editor window
    TCXFile* TableFile = nullptr;
    std::string TableFileName;  // the table's file name when the editor opened
    // Where a tool's new table goes, by default: a table path (folder, name and
    // extension) whose name the tool extends ("/p/assay.zda": "/p/assay_Comp.zda").
    std::string OutputBase;
};

// The output base of a table: in the folder of the owning layer's file, else of
// the table's own file, else the last directory (else the current one), each when
// it exists; named after the table's own file, else after the table's name in its
// layer (a '/' in it becoming '_'), else "Table"; with the extension ".zda". A
// working file of the program's in the temporary folder is not the table's own.
std::string ToolOutputBase(const std::string& ownerFileName, const std::string& tableFileName,
                           const std::string& tableName, const std::string& lastDirectory);

using TTableToolLauncher = std::function<bool(const TTableToolContext&)>;

// The menu items of the editor that open tools, in menu order.
const std::vector<std::string>& TableToolItems();
// Whether OK of the item's tool changes the table in place (the editor then reloads).
bool TableToolChangesTable(std::string_view item);

// Installs (or, with an empty launcher, removes) the tool of a menu item.
void RegisterTableTool(std::string_view item, TTableToolLauncher launcher);
// The registered tool, or null.
const TTableToolLauncher* FindTableTool(std::string_view item);
// Registers every tool that is built; run once before the first lookup.
void InstallTableTools();
// The two families of tools.
void InstallMergeTools();
void InstallIntervalTools();

}  // namespace zt
