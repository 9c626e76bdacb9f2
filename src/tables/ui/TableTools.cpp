#include "tables/ui/TableTools.h"

#include <unistd.h>

#include <map>

#include "platform/FileHandle.h"
#include "platform/TempFile.h"

namespace zt {

namespace {

std::map<std::string, TTableToolLauncher, std::less<>>& Registry() {
    static std::map<std::string, TTableToolLauncher, std::less<>> registry;
    return registry;
}

void EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallTableTools();
}

}  // namespace

const std::vector<std::string>& TableToolItems() {
    static const std::vector<std::string> items = {
        "MergeData1",          "SimpleConversions1",  "NumericalConversions1",
        "AggregateDownHoleFile1", "GenerateCutoffFile1", "CompositeDownHoleFile1",
    };
    return items;
}

bool TableToolChangesTable(std::string_view item) {
    return item == "MergeData1" || item == "SimpleConversions1" || item == "NumericalConversions1";
}

void RegisterTableTool(std::string_view item, TTableToolLauncher launcher) {
    if (launcher)
        Registry()[std::string(item)] = std::move(launcher);
    else if (auto it = Registry().find(item); it != Registry().end())
        Registry().erase(it);
}

const TTableToolLauncher* FindTableTool(std::string_view item) {
    EnsureInstalled();
    auto it = Registry().find(item);
    return it == Registry().end() ? nullptr : &it->second;
}

namespace {

std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// A working file of the program ("AAA..." in the temporary folder) is no file of
// the user's: a table made there is known by its name in its layer only.
bool IsWorkingFile(const std::string& path) {
    return !path.empty() && ExtractFileName(path).rfind("AAA", 0) == 0 &&
           WithoutTrailingSlash(ExtractFileDir(path)) == WithoutTrailingSlash(TempFolder());
}

}  // namespace

std::string ToolOutputBase(const std::string& ownerFileName, const std::string& givenTableFileName,
                           const std::string& tableName, const std::string& lastDirectory) {
    const std::string tableFileName = IsWorkingFile(givenTableFileName) ? std::string() : givenTableFileName;
    std::string folder;
    for (const std::string& candidate :
         {ExtractFileDir(ownerFileName), ExtractFileDir(tableFileName), lastDirectory})
        if (!candidate.empty() && DirectoryExists(candidate)) {
            folder = candidate;
            break;
        }
    if (folder.empty()) {
        char here[4096];
        if (getcwd(here, sizeof here)) folder = here;
    }
    std::string name = ExtractFileName(tableFileName);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    if (name.empty()) {
        const size_t first = tableName.find_first_not_of(' ');
        const size_t last = tableName.find_last_not_of(' ');
        if (first != std::string::npos) name = tableName.substr(first, last - first + 1);
        for (char& c : name)
            if (c == '/') c = '_';
        if (name == "." || name == "..") name.clear();
    }
    if (name.empty()) name = "Table";
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name + ".zda";
}

void InstallTableTools() {
    InstallMergeTools();
    InstallIntervalTools();
}

}  // namespace zt
