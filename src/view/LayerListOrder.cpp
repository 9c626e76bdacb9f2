// The layer manager's changes to the layer list: the drawing order and the
// marks of each entry.
#include <algorithm>

#include "view/LayerList.h"

namespace zt {

namespace {

bool Toggle(TLayerRecords& records, size_t index, uint8_t TLayerRecord::*mark) {
    if (index >= records.size() || !records[index]) return false;
    TLayerRecord& r = *records[index];
    r.*mark = r.*mark ? 0 : 1;
    return true;
}

}  // namespace

bool TLayerList::MoveLater(size_t index) {
    if (records_.size() < 2 || index >= records_.size() - 2) return false;
    std::swap(records_[index], records_[index + 1]);
    return true;
}

bool TLayerList::MoveEarlier(size_t index) {
    if (index == 0 || index + 1 >= records_.size()) return false;
    std::swap(records_[index], records_[index - 1]);
    return true;
}

bool TLayerList::MoveTo(long from, long to) {
    const long last = static_cast<long>(records_.size()) - 2;  // the last entry that may move
    if (last < 0) return false;
    to = std::clamp(to, 0L, last);
    if (from < 0 || from > last || from == to) return false;
    auto entry = std::move(records_[static_cast<size_t>(from)]);
    records_.erase(records_.begin() + from);
    records_.insert(records_.begin() + to, std::move(entry));
    return true;
}

bool TLayerList::ToggleVisible(size_t index) { return Toggle(records_, index, &TLayerRecord::Visible); }

bool TLayerList::ToggleEditTarget(size_t index) {
    if (index >= records_.size() || !records_[index]) return false;
    const bool on = records_[index]->EditTarget != 0;
    for (auto& r : records_)
        if (r) r->EditTarget = 0;
    if (!on) records_[index]->EditTarget = 1;
    return true;
}

bool TLayerList::TogglePickable(size_t index) { return Toggle(records_, index, &TLayerRecord::Pickable); }

bool TLayerList::ToggleLocked(size_t index) { return Toggle(records_, index, &TLayerRecord::Locked); }

}  // namespace zt
