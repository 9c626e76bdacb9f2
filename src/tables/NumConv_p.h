#pragma once
// The parts of a field conversion run that the numerical and the simple conversions share.
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class TCXFile;

namespace convrun {

// The input and result fields the dialog's boxes name. False, with the tool's
// message, for a table that is not open or has no fields, or for a name that
// is no field.
bool FindFields(TCXFile* file, const std::string& inputText, const std::string& resultText, int& input,
                int& result);

// A result field of width 0 holds no result: false, with the tool's message.
bool CheckResultWidth(const TCXFile& file, int result);

// The new field images of the records a run changes, in record order.
struct TResults {
    // Room for up to `records` results is set aside at once.
    TResults(int width, int records) : width(width > 0 ? size_t(width) : 0) {
        const size_t n = records > 0 ? size_t(records) : 0;
        this->records.reserve(n);
        texts.reserve(n * this->width);
    }
    // Room for the field image of record index.
    char* Add(int index) {
        records.push_back(index);
        texts.resize(texts.size() + width);
        return texts.data() + texts.size() - width;
    }
    size_t width;
    std::vector<int32_t> records;
    std::vector<char> texts;
};

// The end of a run over the records: a result too wide for its field (tooWide,
// the record index, or -1) and a read that broke off are refused with their
// messages, the table unchanged; otherwise the results are written into the
// table and its change flags raised by the field's role.
bool Finish(TCXFile& file, int resultField, const TResults& results, long long tooWide, bool read);

}  // namespace convrun
}  // namespace zt
