#include "drillholes/DrillImport.h"

#include <algorithm>

#include <string_view>
#include <unordered_map>

#include "drillholes/FixedText.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"

namespace zt {

std::string DrillLayerFileName(const std::string& collarPath) {
    const size_t slash = collarPath.find_last_of('/');
    const size_t dot = collarPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return collarPath + ".zdl";
    return collarPath.substr(0, dot) + ".zdl";
}

std::string RepeatedHolesWarning(const std::vector<TCXDrillHoleCollar>& collars) {
    constexpr size_t kNamesShown = 5;
    std::vector<std::string> names(collars.size());
    std::unordered_map<std::string_view, int> seen;
    seen.reserve(collars.size());
    std::vector<std::string_view> repeated;
    for (size_t i = 0; i < collars.size(); ++i) {
        names[i] = std::string(TrimBlanks(collars[i].HoleText()));
        if (++seen[names[i]] == 2) repeated.push_back(names[i]);
    }
    if (repeated.empty()) return {};
    if (repeated.size() == 1) return "Hole " + std::string(repeated[0]) + " Appears More Than Once In The Collar Table";
    std::string text = std::to_string(repeated.size()) + " Holes Appear More Than Once In The Collar Table: ";
    for (size_t i = 0; i < std::min(repeated.size(), kNamesShown); ++i) {
        if (i > 0) text += ", ";
        text += repeated[i];
    }
    if (repeated.size() > kNamesShown) text += " and " + std::to_string(repeated.size() - kNamesShown) + " More";
    return text;
}

std::unique_ptr<TCXDrillHoleLayer> ImportDrillHoles(const TDrillImportParams& params, TProgressForm* progress) {
    auto phase = [progress](const char* caption) {
        if (!progress) return;
        if (caption) {
            progress->SetCaption(caption);
            // Each new stage lets the windows repaint.
            ProcessMessages();
        }
        progress->StepIt();
        progress->Repaint();
    };
    if (progress) {
        progress->SetCaption("Loading Collar File");
        progress->SetPosition(0);
    }
    phase(nullptr);
    auto layer = std::make_unique<TCXDrillHoleLayer>();
    const std::string collar = FieldText(params.Collar.File);
    if (FileExists(collar)) {
        phase(nullptr);
        layer->AttachCollarTable(&params.Collar);
        if (layer->CollarLoadStopped()) return nullptr;
        layer->FileName = DrillLayerFileName(collar);
        phase(nullptr);
    }
    if (FileExists(FieldText(params.Survey.File))) {
        phase("Loading Survey File");
        layer->AttachSurveyTable(&params.Survey);
        phase(nullptr);
    }
    if (FileExists(FieldText(params.DownHole.File))) {
        phase("Loading Downhole File");
        layer->AttachDownHoleTable(&params.DownHole);
        phase(nullptr);
    }
    phase("Colouring Traces");
    // Collars without a down-hole table still get their traces, uncoloured.
    if (layer->GetAttachedTables()->size() < 3 && layer->CollarCount() > 0)
        layer->BuildPlainTraces();
    else
        layer->ColourTraces(&params.Colour);
    if (progress) progress->SetPosition(100);
    // Each name's records go to one of its collars: the user is told which
    // holes that touched.
    const std::string repeated = RepeatedHolesWarning(layer->Collars);
    if (!repeated.empty()) MessageDlg(repeated, MsgType::Warning, MsgButtons::OK);
    return layer;
}

}  // namespace zt
