#include "support/qt/ScriptedColourDialog.h"

namespace zt::test {

ScriptedColourDialog::ScriptedColourDialog() {
    SetColourDialogHandler([this](TColourDialog& d) {
        shown.push_back(d);
        if (!confirm) return false;
        d.Color = answer;
        return true;
    });
}

ScriptedColourDialog::~ScriptedColourDialog() { SetColourDialogHandler(nullptr); }

std::vector<uint32_t> ScriptedColourDialog::Offered() const {
    std::vector<uint32_t> colours;
    for (const TColourDialog& d : shown) colours.push_back(d.Color);
    return colours;
}

}  // namespace zt::test
