#pragma once
// The parts of a field conversion run that the numerical and the simple conversions share.
#include <cstdint>
#include <vector>

namespace zt {

class TCXFile;

namespace convrun {

// Refuses a table that is not open or has no fields, with the tool's message.
bool CheckTable(TCXFile* file);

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

// Writes the results into the table and raises its change flags by the field's role.
bool Apply(TCXFile& file, int resultField, const TResults& results);

}  // namespace convrun
}  // namespace zt
