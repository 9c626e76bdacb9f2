#include "tables/ui/TableTools.h"

#include <map>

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

void InstallTableTools() {
    InstallMergeTools();
    InstallIntervalTools();
}

}  // namespace zt
