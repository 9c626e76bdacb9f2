// Attaching, validating and indexing the drill hole layer's tables.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/DrillNumbers_p.h"
#include "drillholes/FixedText.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"

namespace zt {

namespace {

void Warning(const std::string& text) { MessageDlg(text, MsgType::Warning, MsgButtons::OK); }
void Notice(const std::string& text) { MessageDlg(text, MsgType::Confirmation, MsgButtons::OK); }
// No and Cancel count alike: only Yes replaces.
bool AskReplace(const std::string& text) {
    return MessageDlg(text, MsgType::Confirmation, MsgButtons::YesNoCancel) == MsgResult::Yes;
}

// Clears every role and protected byte, then gives each named field its role
// (names compared exactly), and writes the header back into the working copy.
void SetRoles(TCXFile* table, std::initializer_list<std::pair<std::string, uint8_t>> roles) {
    // Old roles must go first, or a field designated earlier could still be found by
    // FieldWithRole. A name that matches no field is passed over here and shows up as a missing
    // role in validation.
    for (TCXFieldDesc& f : table->Fields) f.Role = roleNone, f.Protected = 0;
    // Later pairs win: a field named for both the from and the to role ends with the to role, and
    // the from role is then missing.
    for (const auto& [name, role] : roles)
        for (TCXFieldDesc& f : table->Fields)
            if (f.NameText() == name) f.Role = role;
    table->WriteHeader();
}

// Index of the last field with the role; -1 when none.
int FieldWithRole(const TCXFile* table, uint8_t role) {
    int found = -1;
    for (size_t i = 0; i < table->Fields.size(); ++i)
        if (table->Fields[i].Role == role) found = static_cast<int>(i);
    return found;
}

std::string ConversionError(const std::string& text) { return "'" + text + "' is not a valid floating point value"; }

// The table's working copy; nullptr, after the message, when the file is no table.
TCXFile* OpenTable(const std::string& path, const char* invalidMessage) {
    // The caller takes over the returned object and hands it to a table entry, which the attach
    // methods do straight away.
    auto* table = new TCXFile(path);
    if (table->IsOpen) return table;
    delete table;
    ErrorDlg(invalidMessage);
    return nullptr;
}

// True when the entry is free, or the user lets its table go for a new one.
bool MayReplace(TCXTableEntry& entry, const char* question) {
    // A refusal leaves the entry as it was. After a Yes the old table is already gone when the
    // caller opens the new one.
    if (!entry.File) return true;
    if (!AskReplace(question)) return false;
    entry.SetFile(nullptr);
    return true;
}

// What an attached table is told when it is missing, not open, without records
// or without fields.
struct TTableMessages {
    std::string NotAttached, NotOpen, NoRecords, NoFields;
};

// The first of those the table fails is shown; true when it fails none.
bool TableUsable(TCXFile* table, const TTableMessages& say) {
    // The order of the tests matters: the pointer is checked before it is used, and the file is
    // known to be open before its records are counted. One message at most is shown.
    const std::string* failed = nullptr;
    if (!table)
        failed = &say.NotAttached;
    else if (!table->IsOpen)
        failed = &say.NotOpen;
    else if (table->RecordCount() <= 0)
        failed = &say.NoRecords;
    else if (table->Fields.empty())
        failed = &say.NoFields;
    if (failed) ErrorDlg(*failed);
    return !failed;
}

// Every field without its role is shown, in order; true when all have one.
bool AllDesignated(std::initializer_list<std::pair<int, const char*>> checks) {
    bool ok = true;
    // The loop does not stop at the first gap, so a table lacking two roles gives two messages and
    // the user can mend both at once. Field 0 is a valid index; only negative ones are missing.
    for (const auto& [field, message] : checks)
        if (field < 0) ErrorDlg(message), ok = false;
    return ok;
}

// The collar table is valid and has given collars; otherwise the message of
// the check that failed.
bool CollarsLoaded(TCXDrillHoleLayer& layer, const char* invalidMessage, const char* noneMessage) {
    // Validation also looks up CollarFields afresh, so the field numbers match the attached table
    // when this returns true.
    if (!layer.ValidateCollarTable()) {
        ErrorDlg(invalidMessage);
        return false;
    }
    if (layer.Collars.empty()) {
        ErrorDlg(noneMessage);
        return false;
    }
    return true;
}

}  // namespace

// ---- collar table --------------------------------------------------------------

bool TCXDrillHoleLayer::AttachCollarTable(const TCollarImportParams* params) {
    const std::string path = FieldText(params->File);
    // Tested before the question about replacing, so a mistyped path does not cost the user the
    // table already attached.
    if (!FileExists(path)) {
        ErrorDlg("FileName Does Not Exist");
        return false;
    }
    TCXTableEntry& entry = *Tables[0];
    if (!MayReplace(entry, "Collar Table Found - Replace Existing Collar Table")) return false;
    TCXFile* table = OpenTable(path, "Invalid Collar Table File");
    if (!table) return false;
    entry.SetFile(table);
    entry.SetPath(path);
    // Roles come before validation, which finds the fields by role, and validation before loading,
    // which reads through the field numbers it stored.
    SetRoles(table, {{FieldText(params->HoleField), roleHole},
                     {FieldText(params->EastField), roleEast},
                     {FieldText(params->NorthField), roleNorth},
                     {FieldText(params->RLField), roleRL},
                     {FieldText(params->TotalDepthField), roleTotalDepth}});
    if (!ValidateCollarTable()) {
        ErrorDlg("Invalid Collar Table");
        return false;
    }
    if (!LoadCollars(params->DefaultAzimuth, params->DefaultDip)) {
        // A bad number has already been reported with its text, so the general message is left out
        // in that case.
        if (!collarLoadStopped_) ErrorDlg("Could Not Load Collar Table");
        return false;
    }
    Modified = true;
    return true;
}

// Finds the collar fields by role and stores their numbers in CollarFields for LoadCollars. They
// are stored even when the result is false, with -1 for each role that is missing.
bool TCXDrillHoleLayer::ValidateCollarTable() {
    if (Tables.empty()) {
        ErrorDlg("No Table Attached - Attach a Valid Collar Table");
        return false;
    }
    TCXFile* table = Tables[0]->File;
    if (!TableUsable(table,
                     {"No Collar Table Attached - Attach a Valid Collar Table",
                      "Invalid Collar Table Attached - Attach a Valid Collar Table",
                      "No Collar Records In Attached Collar Table", "No Fields In Attached Collar Table"}))
        return false;
    CollarFields.Hole = FieldWithRole(table, roleHole);
    CollarFields.East = FieldWithRole(table, roleEast);
    CollarFields.North = FieldWithRole(table, roleNorth);
    CollarFields.RL = FieldWithRole(table, roleRL);
    CollarFields.TotalDepth = FieldWithRole(table, roleTotalDepth);
    return AllDesignated({
        {CollarFields.Hole, "No Designated Hole Field In Collar Table"},
        {CollarFields.North, "No Designated North Field In Collar Table"},
        {CollarFields.East, "No Designated East Field In Collar Table"},
        {CollarFields.RL, "No Designated RL Field In Collar Table"},
        {CollarFields.TotalDepth, "No Designated Total Depth Field In Collar Table"},
    });
}

// Turns each record with a hole name into a collar. Fields are read by the numbers in
// CollarFields, so ValidateCollarTable has to have run on this table first.
bool TCXDrillHoleLayer::LoadCollars(float defaultAzimuth, float defaultDip) {
    TCXFile* table = Tables.empty() ? nullptr : Tables[0]->File;
    if (!table || !table->IsOpen || CollarFields.Hole < 0 || CollarFields.East < 0 || CollarFields.North < 0 ||
        CollarFields.RL < 0 || CollarFields.TotalDepth < 0) {
        Warning("No Valid Collars In Collar File");
        return false;
    }
    collarLoadStopped_ = false;
    // Built aside: a table that stops on a bad number leaves the collars as they were.
    std::vector<TCXDrillHoleCollar> collars;
    const int records = table->RecordCount();
    for (int r = 0; r < records; ++r) {
        // A record that cannot be read ends the loading; the collars gathered up to there are
        // still used.
        if (!table->ReadRecord(r)) break;
        const std::string hole = table->GetFieldText(CollarFields.Hole);
        // A record without a hole name is skipped before its numbers are parsed, so blank rows
        // cannot stop the load.
        if (hole.empty()) continue;
        double east = 0, north = 0, rl = 0;
        float depth = 0;
        const std::pair<int, double*> coordinates[] = {
            {CollarFields.East, &east}, {CollarFields.North, &north}, {CollarFields.RL, &rl}};
        for (const auto& [field, value] : coordinates) {
            const std::string text = table->GetFieldText(field);
            // One bad coordinate stops the whole load, not just its record, and collarLoadStopped_
            // tells AttachCollarTable that the user has been told.
            if (!drill::ParseNumber(text, *value)) {
                ErrorDlg(ConversionError(text));
                collarLoadStopped_ = true;
                return false;
            }
        }
        const std::string depthText = table->GetFieldText(CollarFields.TotalDepth);
        if (!drill::ParseFloat(depthText, depth)) {
            ErrorDlg(ConversionError(depthText));
            collarLoadStopped_ = true;
            return false;
        }
        TCXDrillHoleCollar& c = collars.emplace_back();
        c.SetHole(hole);
        // Sequence counts collars and CollarRow counts records, so they part after a skipped row:
        // if record 1 is blank, record 2 gives Sequence 1 and CollarRow 2.
        c.Sequence = static_cast<int32_t>(collars.size() - 1);
        c.East = east, c.North = north, c.RL = rl, c.TotalDepth = depth;
        c.CollarRow = r;
        c.CollarRowCount = 1;
        // These defaults hold until BuildRowIndex finds readable values in the first survey record
        // of the hole.
        c.Azimuth = defaultAzimuth;
        c.Dip = defaultDip;
    }
    if (collars.empty()) {
        Warning("No Valid Collars In Collar File");
        return false;
    }
    Collars = std::move(collars);
    // The indexes are laid out by position in Collars, so they mean nothing once the list is
    // replaced; the tables must be indexed again.
    SurveyIndex.Clear();
    for (THoleRowIndex& index : DownHoleIndex) index.Clear();
    Modified = true;
    return true;
}

// ---- survey table --------------------------------------------------------------

bool TCXDrillHoleLayer::AttachSurveyTable(const TSurveyImportParams* params) {
    if (!CollarsLoaded(*this, "Invalid Collar Table - Attach a Valid Collar Table",
                       "No Collar Records Loaded - Attach a Valid Collar Table"))
        return false;
    // Set before the file is looked at, so the new width stays even if the attachment fails or is
    // refused.
    SetTraceWidth(params->TraceWidth);
    const std::string path = FieldText(params->File);
    if (!FileExists(path)) {
        Notice("FileName Does Not Exist");
        return false;
    }
    TCXTableEntry& entry = *Tables[1];
    if (!MayReplace(entry, "Survey Table Found - Replace Existing Survey Table")) return false;
    // The old index holds record numbers of the table just let go, so it is emptied before another
    // table is opened.
    SurveyIndex.Clear();
    TCXFile* table = OpenTable(path, "Invalid CX Survey File");
    if (!table) return false;
    entry.SetFile(table);
    entry.SetPath(path);
    SetRoles(table, {{FieldText(params->HoleField), roleHole},
                     {FieldText(params->DepthField), roleSurveyDepth},
                     {FieldText(params->AzimuthField), roleAzimuth},
                     {FieldText(params->DipField), roleDip}});
    // Stores SurveyFields, which IndexSurveyTable then uses to read hole, azimuth and dip.
    if (!ValidateSurveyTable()) {
        ErrorDlg("Invalid CX Survey File");
        return false;
    }
    if (!IndexSurveyTable()) {
        ErrorDlg("Could Not Index Survey Table");
        return false;
    }
    Modified = true;
    return true;
}

bool TCXDrillHoleLayer::ValidateSurveyTable() {
    TCXFile* table = Tables.size() > 1 ? Tables[1]->File : nullptr;
    // The messages are put together before TableUsable runs, so the name must be obtainable even
    // when there is no survey entry.
    const std::string name = Tables.size() > 1 ? Tables[1]->NameText() : std::string();
    if (!TableUsable(table, {"No Survey Table Attached - Attach a Valid Survey Table",
                             "Invalid Survey Table " + name + " Attached - Attach a Valid Survey Table",
                             "No Records In Attached Survey Table", "No Fields In Attached Survey Table"}))
        return false;
    SurveyFields.Hole = FieldWithRole(table, roleHole);
    SurveyFields.Depth = FieldWithRole(table, roleSurveyDepth);
    SurveyFields.Azimuth = FieldWithRole(table, roleAzimuth);
    SurveyFields.Dip = FieldWithRole(table, roleDip);
    return AllDesignated({
        {SurveyFields.Hole, "No Designated Hole Field In Survey Table"},
        {SurveyFields.Depth, "No Designated Survey Depth Field In Survey Table"},
        {SurveyFields.Azimuth, "No Designated Survey Azimuth Field In Survey Table"},
        {SurveyFields.Dip, "No Designated Survey Dip Field In Survey Table"},
    });
}

// Files the survey records under their collars and, on the way, gives each collar its starting
// azimuth and dip. It can be called by itself once both tables are attached.
bool TCXDrillHoleLayer::IndexSurveyTable() {
    if (Tables.size() < 2) {
        ErrorDlg("No Survey Table Attached - Attach a Valid Survey Table");
        return false;
    }
    if (!Tables[0]->File) {
        ErrorDlg("No Collar File Attached - Attach a Collar File");
        return false;
    }
    TCXFile* table = Tables[1]->File;
    if (!table) {
        ErrorDlg("No Survey File Attached - Attach a Survey File");
        return false;
    }
    if (table->RecordCount() <= 0) {
        ErrorDlg("Empty Survey File - Attach a Valid Survey File");
        return false;
    }
    if (Collars.empty()) {
        ErrorDlg("No Valid Records in Collar File - Attach a Valid Collar File");
        return false;
    }
    // The fields are looked up only if no hole field is known yet; after an attachment they
    // already are.
    if (SurveyFields.Hole < 0 && !ValidateSurveyTable()) return false;
    // The -1 stands in the place of a down-hole slot and makes BuildRowIndex write the collars'
    // survey rows instead.
    BuildRowIndex(table, SurveyFields.Hole, SurveyIndex, true, -1, SurveyFields.Azimuth, SurveyFields.Dip);
    Modified = true;
    return true;
}

// ---- down-hole tables ------------------------------------------------------------

bool TCXDrillHoleLayer::AttachDownHoleTable(const TDownHoleImportParams* params) {
    if (!CollarsLoaded(*this, "Invalid Collar Table - Attach a Valid Collar Table",
                       "No Collar Records Loaded - Attach a Valid Collar Table"))
        return false;
    // A down-hole table is accepted only with a usable survey table in place; the check refreshes
    // SurveyFields as well.
    if (!ValidateSurveyTable()) {
        ErrorDlg("Invalid Survey Table - Attach a Valid Survey Table");
        return false;
    }
    const std::string path = FieldText(params->File);
    if (!FileExists(path)) {
        ErrorDlg("FileName Does Not Exist");
        return false;
    }
    if (Tables.size() >= static_cast<size_t>(kMaxDrillTables)) {
        ErrorDlg("Maximum Tables Already Loaded");
        return false;
    }
    TCXFile* table = OpenTable(path, "Invalid Table File");
    if (!table) return false;
    // Taken before the entry is added. Slots start at 0 behind the collar and survey tables: with
    // three tables attached the new slot is 1, and t + 2 gives position 3.
    const int t = static_cast<int>(Tables.size()) - 2;
    AddTableEntry(Tables, ttDownHole, lkDrillHoles, this, FieldText(params->TableName), path, table);
    // The slot may have served another table, so its index and the row ranges in the collars are
    // reset before anything can fail.
    DownHoleIndex[t].Clear();
    for (TCXDrillHoleCollar& c : Collars) c.DownHoleRows[t] = {};
    FromTo[t] = params->FromTo ? 1 : 0;
    if (params->FromTo)
        SetRoles(table, {{FieldText(params->HoleField), roleHole},
                         {FieldText(params->FromField), roleFrom},
                         {FieldText(params->ToField), roleTo}});
    else
        SetRoles(table, {{FieldText(params->HoleField), roleHole}, {FieldText(params->ToField), roleDepth}});
    Modified = true;  // attached, whatever the checks below say
    if (!ValidateDownHoleTable(t)) {
        ErrorDlg("Invalid Table");
        return false;
    }
    if (!IndexDownHoleTable(t)) {
        ErrorDlg("Could Not Index Table");
        return false;
    }
    return true;
}

// Stores the slot's field numbers and settles from the roles whether the table works by intervals
// or by single depths, overriding what FromTo held before.
bool TCXDrillHoleLayer::ValidateDownHoleTable(int t) {
    const int position = t + 2;
    // Both limits are needed: the first two tests keep t inside the per-slot arrays, the third
    // keeps the position inside Tables.
    if (t < 0 || t >= kMaxDownHoleTables || position >= static_cast<int>(Tables.size())) {
        ErrorDlg("This Down Hole Table Not Attached");
        return false;
    }
    const TCXTableEntry& entry = *Tables[static_cast<size_t>(position)];
    const std::string name = entry.NameText();
    TCXFile* table = entry.File;
    if (!TableUsable(table, {"Table " + name + " Is Not Attached - Attach a Valid Table",
                             "Table " + name + " Is Not Valid - Attach a Valid Table",
                             "No Records In Attached Table " + name, "No Fields In Attached Table " + name}))
        return false;
    TDownHoleFields& f = DownHoleFields[t];
    f.Hole = FieldWithRole(table, roleHole);
    f.Depth = FieldWithRole(table, roleDepth);
    f.From = FieldWithRole(table, roleFrom);
    f.To = FieldWithRole(table, roleTo);
    if (f.Hole < 0) {
        ErrorDlg("No Designated Hole Field In Table " + name);
        return false;
    }
    // A complete from and to pair is preferred even if a depth field exists too. With only one of
    // the pair, the depth field decides.
    if (f.From >= 0 && f.To >= 0) {
        FromTo[t] = 1;
        return true;
    }
    if (f.Depth >= 0) {
        FromTo[t] = 0;
        return true;
    }
    ErrorDlg("No Designated Depth Field/Fields In Table " + name);
    return false;
}

// Files the table's records under their collars for slot t, after checking everything
// BuildRowIndex takes for granted: collars, an open table with records, and a hole field.
bool TCXDrillHoleLayer::IndexDownHoleTable(int t) {
    const int position = t + 2;
    if (t < 0 || t >= kMaxDownHoleTables || position >= static_cast<int>(Tables.size())) {
        ErrorDlg("Invalid Table File Index - Use a Valid Table File Index");
        return false;
    }
    if (!CollarsLoaded(*this, "Invalid Collar Table - Attach a Valid Collar File",
                       "No Collar Records Loaded - Attach a Valid Collar File"))
        return false;
    TCXFile* table = Tables[static_cast<size_t>(position)]->File;
    if (!table) {
        ErrorDlg("Down Hole Table File Not Loaded - Attach a Valid Table File");
        return false;
    }
    if (!table->IsOpen) {
        ErrorDlg("Invalid Table File - Attach a Valid Table File");
        return false;
    }
    if (table->RecordCount() <= 0) {
        ErrorDlg("Empty Table File - Attach a Valid Table File");
        return false;
    }
    // Validation is repeated only when the slot has no hole field yet.
    if (DownHoleFields[t].Hole < 0 && !ValidateDownHoleTable(t)) return false;
    // Passing t sends the resulting ranges to DownHoleRows[t] of every collar.
    BuildRowIndex(table, DownHoleFields[t].Hole, DownHoleIndex[t], true, t);
    Modified = true;
    return true;
}

// Works through the slots in order. The collar table and the collars are checked once up front,
// because without them no slot could be indexed.
bool TCXDrillHoleLayer::ReindexDownHoleTables() {
    if (!ValidateCollarTable()) {
        ErrorDlg("Collar Table Is Invalid - Please Attach a Valid Collar Table");
        return false;
    }
    if (Collars.empty()) {
        Warning("No Valid Records in Collar File");
        return false;
    }
    if (Tables.size() < 3) {
        ErrorDlg("No Down Hole Tables are Attached - Please Attach a Table");
        return false;
    }
    bool result = true;
    for (int t = 0; t + 2 < static_cast<int>(Tables.size()) && t < kMaxDownHoleTables; ++t) {
        if (ValidateDownHoleTable(t) && IndexDownHoleTable(t)) continue;
        // The failure is remembered: answering Yes goes on to the next table, but the final result
        // is still false.
        result = false;
        const MsgResult answer = MessageDlg(Tables[static_cast<size_t>(t) + 2]->NameText() + " Table is Invalid - Continue?",
                                            MsgType::Warning, MsgButtons::YesNoCancel);
        if (answer != MsgResult::Yes) return false;
    }
    return result;
}

bool TCXDrillHoleLayer::DeleteDownHoleTable(const std::string& tableName) {
    if (Tables.size() < 3) {
        ErrorDlg("No Down Hole Tables are Attached - Please Attach a Table");
        Notice("Table Does Not Exist");
        return false;
    }
    // Blanks around either name are ignored, while upper and lower case are told apart. The first
    // table that matches is the one deleted.
    const std::string_view wanted = TrimBlanks(tableName);
    for (size_t position = 2; position < Tables.size(); ++position) {
        if (TrimBlanks(Tables[position]->NameText()) != wanted) continue;
        // Both are slots, not positions. Deleting position 3 of five tables gives t = 1 and last =
        // 2, so slot 2 moves to slot 1 and slot 2 is then cleared.
        const size_t t = position - 2, last = Tables.size() - 3;
        // The editor is closed while the entry is still in the list, since the erase below removes
        // it.
        Tables[position]->CloseEditor();
        Tables.erase(Tables.begin() + static_cast<std::ptrdiff_t>(position));
        // The tables after it move down one place, with everything kept per table.
        for (size_t i = t; i < last && i + 1 < kMaxDownHoleTables; ++i) {
            // Index, fields, interval flag and collar rows have to move together; if one stayed
            // behind, a slot would describe two different tables.
            DownHoleIndex[i] = std::move(DownHoleIndex[i + 1]);
            DownHoleFields[i] = DownHoleFields[i + 1];
            FromTo[i] = FromTo[i + 1];
            for (TCXDrillHoleCollar& c : Collars) c.DownHoleRows[i] = c.DownHoleRows[i + 1];
        }
        if (last < kMaxDownHoleTables) {
            // After the shift the last slot still holds leftovers of the table that moved down, or
            // of the deleted one if it was the last.
            DownHoleIndex[last].Clear();
            DownHoleFields[last] = TDownHoleFields();
            FromTo[last] = 0;
            for (TCXDrillHoleCollar& c : Collars) c.DownHoleRows[last] = {};
        }
        // The outcome is not passed on: the table is gone either way, so the deletion still
        // reports true.
        ReindexDownHoleTables();
        Modified = true;
        return true;
    }
    Notice("Table Does Not Exist");
    return false;
}

// ---- the index -------------------------------------------------------------------

bool TCXDrillHoleLayer::BuildRowIndex(TCXFile* table, int holeField, THoleRowIndex& index, bool applyToCollars,
                                      int downHole, int azimuthField, int dipField) {
    const size_t collars = Collars.size();
    std::unordered_map<std::string, int32_t> byHole;
    byHole.reserve(collars * 2);
    // Filled from the back so that the first of several collars with one name is the last to be
    // written and wins: for collars A, B, A the entry for A is 0.
    for (size_t i = collars; i-- > 0;) byHole[std::string(TrimBlanks(Collars[i].HoleText()))] = static_cast<int32_t>(i);

    // (collar, record) of every record that belongs to a collar, in file order.
    std::vector<std::pair<int32_t, int32_t>> owned;
    const int records = table->RecordCount();
    owned.reserve(static_cast<size_t>(std::max(records, 0)));
    // Marks the collars that own a record already. It guards the choice among equal names and
    // limits azimuth and dip to the first record.
    std::vector<uint8_t> seen(collars, 0);
    std::string previous;
    int32_t current = -1, last = -1;  // collar of the running group; the last collar matched
    // The records are read straight from the working copy, many at a time.
    table->Handle.Flush();
    const size_t span = size_t{table->RecordLength} + 2;
    constexpr int kRecordsPerRead = 4096;
    std::vector<char> chunk(static_cast<size_t>(std::min(std::max(records, 1), kRecordsPerRead)) * span);
    int inChunk = 0, chunkStart = 0;
    for (int r = 0; r < records; ++r) {
        // Reads the next block once the current one is used up: 5000 records come as 4096 and then
        // 904. The division drops an incomplete record at the end, and a read without one whole
        // record ends the loop.
        if (r == chunkStart + inChunk) {
            chunkStart = r;
            const size_t want = static_cast<size_t>(std::min(records - r, kRecordsPerRead)) * span;
            const int64_t at = int64_t{table->DataStart} + int64_t{r} * static_cast<int64_t>(span);
            inChunk = static_cast<int>(table->Handle.ReadAt(at, chunk.data(), want) / span);
            if (inChunk == 0) break;
        }
        const char* record = chunk.data() + static_cast<size_t>(r - chunkStart) * span;
        const std::string_view hole = drill::RecordField(*table, record, holeField);
        // A blank name is skipped without ending the running group, so the same hole may go on
        // after it.
        if (hole.empty()) continue;
        if (hole != previous) {
            // A copy is needed because hole is only a view, and the buffer is overwritten by the
            // next block.
            previous.assign(hole);
            // The next collar is tried first; otherwise the first collar of that name.
            current = -1;
            // Lets repeated names pair up in order. With collars A, B, A and groups A, B, A, the
            // third group finds collar 2 next in line; the map alone would give it collar 0 again.
            const int32_t next = last + 1;
            if (next < static_cast<int32_t>(collars) && TrimBlanks(Collars[size_t(next)].HoleText()) == hole && !seen[size_t(next)])
                current = next;
            else if (auto it = byHole.find(previous); it != byHole.end())
                current = it->second;
            // An unknown hole leaves last unchanged, so a stray group between two holes does not
            // upset the order.
            if (current >= 0) last = current;
        }
        if (current < 0) continue;  // a hole without a collar
        // Must come before the collar is marked as seen, or no record would count as its first.
        // Text that is not a number leaves the collar's present value in place.
        if (applyToCollars && azimuthField >= 0 && !seen[size_t(current)]) {
            TCXDrillHoleCollar& c = Collars[size_t(current)];
            float value = 0;
            if (drill::ParseFloat(drill::RecordField(*table, record, azimuthField), value)) c.Azimuth = value;
            if (dipField >= 0 && drill::ParseFloat(drill::RecordField(*table, record, dipField), value)) c.Dip = value;
        }
        // Set for down-hole tables too, as the matching of repeated names relies on it.
        seen[size_t(current)] = 1;
        owned.emplace_back(current, r);
    }

    // Counting sort by collar keeps each hole's records in file order.
    index.Table = table;
    index.RecordCount = records;
    // One entry more than there are collars, so the rows of collar c run from Start[c] up to, but
    // not including, Start[c + 1], the last collar included.
    index.Start.assign(collars + 1, 0);
    for (const auto& [collar, record] : owned) ++index.Start[size_t(collar) + 1];
    // For records 4, 5, 6 owned by collars 0, 2, 0 the counts 0, 2, 0, 1 add up to 0, 2, 2, 3.
    // Collar 1 gets an empty range, and Rows becomes 4, 6, 5.
    for (size_t i = 0; i < collars; ++i) index.Start[i + 1] += index.Start[i];
    index.Rows.assign(owned.size(), 0);
    // A separate set of write positions, because Start has to keep the beginnings while the rows
    // are dealt out.
    std::vector<int32_t> fill(index.Start.begin(), index.Start.end() - 1);
    for (const auto& [collar, record] : owned) index.Rows[size_t(fill[size_t(collar)]++)] = record;

    if (applyToCollars) {
        for (size_t i = 0; i < collars; ++i) {
            const int32_t first = index.Start[i], count = index.Start[i + 1] - first;
            // An empty range has First 0, which is also a real record, so Count must be tested
            // first. The rows need not follow one another: collar 0 in the example above gets
            // First 4 and Count 2, but owns records 4 and 6.
            const TDrillRowRange range{count > 0 ? index.Rows[size_t(first)] : 0, count};
            if (downHole >= 0)
                Collars[i].DownHoleRows[downHole] = range;
            else
                Collars[i].FirstSurveyRow = range.First, Collars[i].SurveyRowCount = range.Count;
        }
    }
    return true;
}

}  // namespace zt
