#include "tables/MergeTool.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "tables/FieldUpdate.h"

namespace zt {

std::string ValueTooWideMessage(long long sourceRecord, const std::string& field) {
    return "Value Of Source Record " + FormatInt(sourceRecord) + " Too Wide For Field " + field +
           " - Nothing Merged";
}

namespace {

// The keys taking part, as field numbers of one table, and how each compares.
struct KeySet {
    int fields[kMergeKeys] = {-1, -1, -1};
    bool numeric[kMergeKeys] = {false, false, false};
    int count = 0;  // the first `count` entries take part
};

// One record's keys, encoded so that two records match exactly when their encodings
// are equal: a text key by its trimmed characters, a numeric key by its value.
struct KeyCode {
    bool converted = false;  // every numeric key read as a number
    bool key1Comparable = false;
    bool allComparable = false;
    std::string all;   // every taking key
    std::string key1;  // key 1 alone
};

// Each key's kind is the same on both sides, so a text needs only its length in front
// (7 bits a byte) and a number its 8 bytes: short keys stay within a string's own room.
void AppendText(std::string& out, std::string_view text) {
    size_t n = text.size();
    do {
        out.push_back(static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
        n >>= 7;
    } while (n);
    out.append(text.data(), text.size());
}

void AppendNumber(std::string& out, double v) {
    if (v == 0.0) v = 0.0;  // -0 equals 0
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Encodes the key texts; false when a numeric key does not read as a number (an
// empty text included). A numeric key that reads as NaN equals nothing.
bool Encode(const KeySet& keys, const std::string_view texts[kMergeKeys], KeyCode& code) {
    code.all.clear();
    code.key1.clear();
    code.converted = false;
    code.key1Comparable = code.allComparable = true;
    for (int k = 0; k < keys.count; ++k) {
        if (keys.numeric[k]) {
            double v = 0.0;
            if (!ParseDouble(texts[k], v)) return false;
            if (std::isnan(v)) {
                code.allComparable = false;
                if (k == 0) code.key1Comparable = false;
            }
            AppendNumber(code.all, v);
        } else {
            AppendText(code.all, texts[k]);
        }
        if (k == 0) code.key1 = code.all;
    }
    code.converted = true;
    return true;
}

void KeyTexts(const TCXFile& file, const KeySet& keys, const char* record, std::string_view texts[kMergeKeys]) {
    for (int k = 0; k < keys.count; ++k) texts[k] = FieldTextAt(file, keys.fields[k], record);
}

// Text cut at the field's width and read back as the table reads a field.
std::string_view ReadBack(std::string_view text, int width) {
    if (width < 0) width = 0;
    return cxformat::TrimControl(text.substr(0, std::min(text.size(), size_t(width))));
}

class MergeRun {
public:
    MergeRun(TCXFile& target, TCXFile& source, const TMergeParams& p, const KeySet& tkeys, const KeySet& skeys,
             std::vector<std::pair<int, int>> pairs)
        : target_(target), source_(source), p_(p), tkeys_(tkeys), skeys_(skeys), pairs_(std::move(pairs)) {
        // Each distinct target field gets a slot; pairs may share one.
        for (auto& [t, s] : pairs_) {
            int slot = -1;
            for (size_t f = 0; f < slotFields_.size(); ++f)
                if (slotFields_[f] == t) slot = int(f);
            if (slot < 0) {
                slot = int(slotFields_.size());
                slotFields_.push_back(t);
            }
            pairSlot_.push_back(slot);
        }
        // A pair that writes a key field changes what later source records match;
        // then the target's keys are kept as live texts and scanned.
        for (int t : slotFields_)
            for (int k = 0; k < tkeys_.count; ++k)
                if (tkeys_.fields[k] == t) live_ = true;
    }

    // False when the merge was refused (message shown) or a read or write failed.
    bool Run(TProgressForm* progress) {
        T_ = target_.RecordCount();
        S_ = source_.RecordCount();
        if (T_ < 0 || S_ < 0) return false;
        if (!ReadTarget()) return ReadFailed(target_);
        const int64_t interval = std::max(1, S_ / 25 + 1);
        int64_t mark = 0;
        const bool read = ForEachRecord(source_, [&](int i, const char* record) {
            if (progress && i > mark) {
                progress->StepIt();
                mark += interval;
            }
            return SourceRecord(i, record);
        });
        if (refused_) return false;
        if (readFailed_) return ReadFailed(target_);
        if (!read) return ReadFailed(source_);
        return Write();
    }

private:
    struct Ref {
        int64_t off = -1;  // -1: not written
        uint32_t len = 0;
    };

    bool ReadFailed(TCXFile& file) {
        FileErrorBox("Cannot Read File - " + (file.TempName.empty() ? file.FileName : file.TempName));
        return false;
    }

    int Slots() const { return int(slotFields_.size()); }
    int SlotWidth(int slot) const { return target_.Fields[size_t(slotFields_[size_t(slot)])].Width; }

    bool ReadTarget() {
        groupOf_.assign(size_t(T_), -1);
        overlayOf_.assign(size_t(T_), -1);
        if (!p_.Overwrite) filled_.assign(size_t(T_) * size_t(Slots()), 0);
        if (!live_ && p_.MatchMode == mergeAllMatches) next_.assign(size_t(T_), -1);
        if (!live_) index_.reserve(size_t(T_));
        if (live_) {
            for (int k = 0; k < tkeys_.count; ++k) liveTexts_[k].resize(size_t(T_));
            liveCodes_.resize(size_t(T_));
        }
        KeyCode code;
        return ForEachRecord(target_, [&](int j, const char* record) {
            if (!p_.Overwrite)
                for (int f = 0; f < Slots(); ++f)
                    filled_[size_t(j) * size_t(Slots()) + size_t(f)] =
                        !FieldTextAt(target_, slotFields_[size_t(f)], record).empty();
            std::string_view texts[kMergeKeys];
            KeyTexts(target_, tkeys_, record, texts);
            if (live_) {
                for (int k = 0; k < tkeys_.count; ++k) liveTexts_[k][size_t(j)] = std::string(texts[k]);
                Encode(tkeys_, texts, liveCodes_[size_t(j)]);
                return true;
            }
            if (!Encode(tkeys_, texts, code)) return true;
            if (code.allComparable) {
                auto [it, fresh] = index_.try_emplace(code.all, int32_t(groupFirst_.size()));
                const int32_t g = it->second;
                if (fresh) {
                    groupFirst_.push_back(j);
                    groupLast_.push_back(j);
                } else if (p_.MatchMode == mergeAllMatches) {
                    next_[size_t(groupLast_[size_t(g)])] = j;
                    groupLast_[size_t(g)] = j;
                }
                groupOf_[size_t(j)] = g;
            }
            return true;
        });
    }

    // The last target record whose key 1 reads as the source's, for One Match Only
    // when no record matches every key; made at the first such source record.
    bool FindKey1Last(int32_t& j) {
        if (!key1Made_) {
            key1Made_ = true;
            KeyCode code;
            if (!ForEachRecord(target_, [&](int t, const char* record) {
                    std::string_view texts[kMergeKeys];
                    KeyTexts(target_, tkeys_, record, texts);
                    if (Encode(tkeys_, texts, code) && code.key1Comparable) key1Last_[code.key1] = t;
                    return true;
                })) {
                readFailed_ = true;
                return false;
            }
        }
        const auto it = key1Last_.find(scode_.key1);
        if (it == key1Last_.end()) return false;
        j = it->second;
        return true;
    }

    bool SourceRecord(int i, const char* record) {
        std::string_view texts[kMergeKeys];
        KeyTexts(source_, skeys_, record, texts);
        if (!Encode(skeys_, texts, scode_)) return true;
        sourceIndex_ = i;
        sourceRecord_ = record;
        sourceSlot_ = -1;
        if (nextTry_ >= T_) nextTry_ = 0;
        return live_ ? ScanLive() : Indexed();
    }

    bool Indexed() {
        int32_t g = -1;
        if (scode_.allComparable) {
            const auto it = index_.find(scode_.all);
            if (it != index_.end()) g = it->second;
        }
        switch (p_.MatchMode) {
        case mergeOneMatchOnly:
            if (T_ >= 1 && g >= 0 && groupOf_[size_t(nextTry_)] == g) {
                if (!Copy(nextTry_)) return false;
                ++nextTry_;
            } else if (g >= 0) {
                const int32_t j = groupFirst_[size_t(g)];
                if (!Copy(j)) return false;
                nextTry_ = j + 1;
            } else if (scode_.key1Comparable && tkeys_.count > 1) {
                // No record matched every key: the scan ends on the last record whose key 1 matched.
                int32_t j = 0;
                if (FindKey1Last(j)) nextTry_ = j;
                if (readFailed_) return false;
            }
            return true;
        case mergeFirstMatchOnly:
            return g < 0 || Copy(groupFirst_[size_t(g)]);
        default:
            // All matches: the group's records are chained in record order.
            for (int32_t j = g >= 0 ? groupFirst_[size_t(g)] : -1; j >= 0; j = next_[size_t(j)])
                if (!Copy(j)) return false;
            return true;
        }
    }

    bool Key1Matches(int j) const {
        const KeyCode& t = liveCodes_[size_t(j)];
        return t.key1Comparable && scode_.key1Comparable && t.key1 == scode_.key1;
    }
    bool AllMatch(int j) const {
        const KeyCode& t = liveCodes_[size_t(j)];
        return t.allComparable && scode_.allComparable && t.all == scode_.all;
    }

    // The record-by-record scan over the target's current keys.
    bool ScanLive() {
        if (p_.MatchMode == mergeOneMatchOnly && T_ >= 1 && liveCodes_[size_t(nextTry_)].converted &&
            AllMatch(nextTry_)) {
            if (!Copy(nextTry_)) return false;
            ++nextTry_;
            return true;
        }
        for (int j = 0; j < T_; ++j) {
            if (!liveCodes_[size_t(j)].converted) continue;
            if (Key1Matches(j)) nextTry_ = j;
            if (!AllMatch(j)) continue;
            if (!Copy(j)) return false;
            nextTry_ = j + 1;
            if (p_.MatchMode != mergeAllMatches) break;
        }
        return true;
    }

    // Copies the pairs of the source record in hand into target record j.
    bool Copy(int j) {
        if (sourceSlot_ < 0) {
            sourceSlot_ = int64_t(pairRefs_.size());
            for (auto& [t, s] : pairs_) {
                const std::string_view text = FieldTextAt(source_, s, sourceRecord_);
                pairRefs_.push_back({int64_t(arena_.size()), uint32_t(text.size())});
                arena_.append(text);
            }
        }
        int32_t& ov = overlayOf_[size_t(j)];
        if (ov < 0) {
            ov = int32_t(overlays_.size() / size_t(Slots()));
            overlays_.resize(overlays_.size() + size_t(Slots()));
        }
        bool keyChanged = false;
        for (size_t q = 0; q < pairs_.size(); ++q) {
            const int slot = pairSlot_[q];
            Ref& cell = overlays_[size_t(ov) * size_t(Slots()) + size_t(slot)];
            if (!p_.Overwrite) {
                const bool holds = cell.off >= 0 ? !ReadBack(Text(cell), SlotWidth(slot)).empty()
                                                 : filled_[size_t(j) * size_t(Slots()) + size_t(slot)] != 0;
                if (holds) continue;
            }
            const Ref& value = pairRefs_[size_t(sourceSlot_) + q];
            if (!CutKeepsValue(Text(value), SlotWidth(slot))) {
                ErrorDlg(ValueTooWideMessage(sourceIndex_ + 1, target_.Fields[size_t(slotFields_[size_t(slot)])].NameText()));
                refused_ = true;
                return false;
            }
            cell = value;
            if (live_)
                for (int k = 0; k < tkeys_.count; ++k)
                    if (tkeys_.fields[k] == slotFields_[size_t(slot)]) {
                        liveTexts_[k][size_t(j)] = std::string(ReadBack(Text(value), SlotWidth(slot)));
                        keyChanged = true;
                    }
        }
        if (keyChanged) {
            std::string_view texts[kMergeKeys];
            for (int k = 0; k < tkeys_.count; ++k) texts[k] = liveTexts_[k][size_t(j)];
            Encode(tkeys_, texts, liveCodes_[size_t(j)]);
        }
        return true;
    }

    std::string_view Text(const Ref& r) const { return std::string_view(arena_).substr(size_t(r.off), r.len); }

    bool Write() {
        std::vector<int32_t> records;
        for (int j = 0; j < T_; ++j)
            if (overlayOf_[size_t(j)] >= 0) records.push_back(j);
        const bool ok = PatchRecords(target_, records, slotFields_, [&](size_t k, char* record) {
            const size_t ov = size_t(overlayOf_[size_t(records[k])]);
            for (int f = 0; f < Slots(); ++f) {
                const Ref& cell = overlays_[ov * size_t(Slots()) + size_t(f)];
                if (cell.off < 0) continue;
                const TCXFieldDesc& d = target_.Fields[size_t(slotFields_[size_t(f)])];
                const std::string_view text = Text(cell);
                cxformat::FormatTextField(record + d.Offset, d.Width, text.data(), text.size());
            }
        });
        if (!ok) return false;
        for (auto& [t, s] : pairs_) target_.NoteFieldChanged(t);
        return true;
    }

    TCXFile& target_;
    TCXFile& source_;
    const TMergeParams& p_;
    KeySet tkeys_, skeys_;
    std::vector<std::pair<int, int>> pairs_;  // target field, source field
    std::vector<int> slotFields_;              // distinct target fields
    std::vector<int> pairSlot_;
    bool live_ = false;
    bool refused_ = false;
    bool readFailed_ = false;  // the target could not be read again
    bool key1Made_ = false;
    int T_ = 0, S_ = 0;
    int nextTry_ = 0;

    // The target's keys: groups of records with equal keys, in record order.
    std::unordered_map<std::string, int32_t> index_;
    std::unordered_map<std::string, int32_t> key1Last_;
    std::vector<int32_t> groupOf_, groupFirst_, groupLast_, next_;
    std::vector<std::string> liveTexts_[kMergeKeys];
    std::vector<KeyCode> liveCodes_;
    std::vector<uint8_t> filled_;  // target field held text at the start (Overwrite No)

    // What the merge writes: per written target record one Ref per slot.
    std::vector<int32_t> overlayOf_;
    std::vector<Ref> overlays_;
    std::string arena_;          // source texts of the records that wrote something
    std::vector<Ref> pairRefs_;  // per writing source record, one per pair

    KeyCode scode_;
    int sourceIndex_ = 0;
    const char* sourceRecord_ = nullptr;
    int64_t sourceSlot_ = -1;
};

}  // namespace

TMergeOutcome MergeTables(TCXFile* target, const TMergeParams& p, TProgressForm* progress) {
    const auto refuse = [](void (*dlg)(const std::string&), const char* message) {
        dlg(message);
        return TMergeOutcome::Refused;
    };
    if (cxformat::TrimControl(ExtractFileName(p.SourceFileName)).empty() || !FileExists(p.SourceFileName))
        return refuse(ErrorDlg, kMsgInvalidSourceName);
    if (!target || !target->IsOpen) return refuse(InfoDlg, kMsgInvalidTargetFile);
    if (target->Fields.empty()) return refuse(ErrorDlg, kMsgNoTargetFields);
    int tkey[kMergeKeys], tfield[kMergePairs];
    for (int k = 0; k < kMergeKeys; ++k) tkey[k] = FindFieldByBoxText(*target, p.TargetKeys[k]);
    for (int q = 0; q < kMergePairs; ++q) tfield[q] = FindFieldByBoxText(*target, p.TargetFields[q]);
    if (tkey[0] < 0) return refuse(ErrorDlg, kMsgNoKey1);

    TCXFile source(p.SourceFileName);
    if (!source.IsOpen) return refuse(InfoDlg, kMsgInvalidSourceFile);
    if (source.Fields.empty()) return refuse(ErrorDlg, kMsgNoSourceFields);
    int skey[kMergeKeys], sfield[kMergePairs];
    for (int k = 0; k < kMergeKeys; ++k) skey[k] = FindFieldByBoxText(source, p.SourceKeys[k]);
    for (int q = 0; q < kMergePairs; ++q) sfield[q] = FindFieldByBoxText(source, p.SourceFields[q]);
    if (skey[0] < 0) return refuse(ErrorDlg, kMsgNoKey1);
    const char* questions[kMergeKeys] = {nullptr, kMsgKey2NotMatched, kMsgKey3NotMatched};
    for (int k = 1; k < kMergeKeys; ++k)
        if ((tkey[k] < 0) != (skey[k] < 0) &&
            MessageDlg(questions[k], MsgType::Warning, MsgButtons::YesNo) != MsgResult::Yes)
            return TMergeOutcome::Declined;

    KeySet tkeys, skeys;
    for (int k = 0; k < kMergeKeys; ++k) {
        if (tkey[k] < 0 || skey[k] < 0) continue;
        tkeys.fields[tkeys.count] = tkey[k];
        skeys.fields[skeys.count] = skey[k];
        tkeys.numeric[tkeys.count++] = p.NumericMatch[k];
        skeys.numeric[skeys.count++] = p.NumericMatch[k];
    }
    std::vector<std::pair<int, int>> pairs;
    for (int q = 0; q < kMergePairs; ++q)
        if (tfield[q] >= 0 && sfield[q] >= 0) pairs.emplace_back(tfield[q], sfield[q]);
    if (pairs.empty()) return refuse(InfoDlg, kMsgNoFieldsToMerge);

    WaitCursor wait;
    if (progress) {
        progress->SetStep(4);
        progress->Show();
    }
    MergeRun run(*target, source, p, tkeys, skeys, std::move(pairs));
    const bool merged = run.Run(progress);
    if (progress) progress->Hide();
    return merged ? TMergeOutcome::Merged : TMergeOutcome::Refused;
}

}  // namespace zt
