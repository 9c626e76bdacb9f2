// File dialog filters in Qt's form.
#include <gtest/gtest.h>

#include <string>

#include "platform/FileDialog.h"

using namespace zt;

TEST(FileDialogFilter, EachPatternIsShownOnce) {
    const struct {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"Zentara Block Model File (*.zbm)|*.zbm", "Zentara Block Model File (*.zbm)"},
        {"Mesh File|*.*", "Mesh File (*.*)"},
        {"Tables|*.zda;*.dat", "Tables (*.zda *.dat)"},
        {"Tables (*.zda;*.dat)|*.zda;*.dat", "Tables (*.zda *.dat)"},
        // No blank before the parentheses; a name that shows other patterns gets its own.
        {"IP Data File(*.chg)|*.chg|All Data File(*.*)|*.*", "IP Data File(*.chg);;All Data File(*.*)"},
        {"Old Files (*.old)|*.zbm", "Old Files (*.old) (*.zbm)"},
        {"UBC Model Mesh File (*.*)|*.*|UBC Model Data File (*.*)|*.*",
         "UBC Model Mesh File (*.*);;UBC Model Data File (*.*)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FilterToQt(c.filter), c.qt) << c.filter;
}
