#include "drillholes/DrillImport.h"

#include "drillholes/FixedText.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Progress.h"

namespace zt {

std::string DrillLayerFileName(const std::string& collarPath) {
    const size_t slash = collarPath.find_last_of('/');
    const size_t dot = collarPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return collarPath + ".zdl";
    return collarPath.substr(0, dot) + ".zdl";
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
    return layer;
}

}  // namespace zt
