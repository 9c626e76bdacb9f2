#pragma once
// Answers the colour dialog while it lives: confirms with answer, or cancels
// when confirm is false. Every dialog shown is kept as it was offered.
#include <cstdint>
#include <vector>

#include "platform/qt/ColourDialog.h"

namespace zt::test {

class ScriptedColourDialog {
public:
    ScriptedColourDialog();
    ~ScriptedColourDialog();
    ScriptedColourDialog(const ScriptedColourDialog&) = delete;
    ScriptedColourDialog& operator=(const ScriptedColourDialog&) = delete;

    // The preset colour of each dialog shown, in order.
    std::vector<uint32_t> Offered() const;

    bool confirm = true;
    uint32_t answer = 0;  // 0x00BBGGRR
    std::vector<TColourDialog> shown;
};

}  // namespace zt::test
