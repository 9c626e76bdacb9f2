#pragma once
// What the program does with a column data file once it is open, for the
// column data harnesses: every record read field by field, edited, and the
// table saved in both forms and as a copy, then opened again.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"

namespace zt::fuzz {

inline void TouchTable(TCXFile& t) {
    if (!t.IsOpen) return;
    const int n = t.RecordCount();
    // Enough records to cover every path without making big inputs slow.
    const int shown = std::min(n, 2000);
    for (int i = 0; i < shown; ++i) {
        if (!t.ReadRecord(i)) break;
        for (size_t f = 0; f < t.Fields.size(); ++f) t.GetFieldText(static_cast<int>(f));
    }
    t.Rewind();
    while (t.ReadNextRecord()) {
    }
    for (const TCXFieldDesc& f : t.Fields) t.FieldIndex(f.NameText());
    // Edits of the working copy.
    t.ClearRecord();
    t.SetFieldNumber(12.5, 0);
    t.SetFieldText("x", static_cast<int>(t.Fields.size()) - 1);
    t.WriteRecord(n);
    t.InsertBlankRecords(0, 2);
    t.DeleteRecords(1, 1);
    t.AppendBlankRecords(1);

    for (const char* ext : {".zda", ".dat"}) {
        const std::string saved = ScratchPath(std::string("saved") + ext);
        if (t.SaveCopyAs(saved)) {
            TCXFile again(saved);
            if (again.IsOpen) again.RecordCount();
        }
    }
    TCXFile copy;
    copy.CopyFrom(&t);
    t.SaveAs(ScratchPath("renamed.zda"));
}

}  // namespace zt::fuzz
