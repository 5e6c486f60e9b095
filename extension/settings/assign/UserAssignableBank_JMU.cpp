/*
 * Fills a bank with default functions chosen by its bank number alone. All the work happens in the
 * constructor: it picks a table, or a part of one, and hands each row to addDefaultEntry with the
 * row's position as the index. The order of the rows is therefore part of the data: moving a row
 * assigns its function to another key or button.
 */
#include "extension/settings/assign/UserAssignableBank_JMU.h"

#include <iterator>

using namespace Quillmark;

namespace {

// A default without a label of its own; the pointers refer to string literals, which live as long
// as the program.
struct DefaultUserFunction {
    const char8* category;
    const char8* command;
};

// A default that also carries a label, passed on as the fourth argument of addDefaultEntry.
struct DefaultAdrFunction {
    const char8* category;
    const char8* command;
    const char16* assignName;
};

// The user keys U1 to U12, row = index.
constexpr DefaultUserFunction kUserKeyFunctions[] = {
    { "Transport", "Locate Previous Marker" },
    { "Transport", "Locate Next Marker" },
    { "Transport", "To Marker X" },
    { "Transport", "Recall Cycle Marker X" },
    { "Transport", "Locators to Selection" },
    { "Edit", "Enlarge Selected Track" },
    { "Transport", "Insert Marker" },
    { "Transport", "Locate Selection" },
    { "Zoom", "Zoom to Selection" },
    { "Zoom", "Undo Zoom" },
    { "Edit", "Split Loop" },
    { "Edit", "Move to Cursor" },
};

// The touch-panel banks 1 to 3, row = 24 x (bank number - 1) + index; empty texts mark an
// unassigned position.
constexpr DefaultUserFunction kPanelFunctions[] = {
    // bank 1
    { "File", "Open" },
    { "File", "Save" },
    { "File", "Save As" },
    { "File", "Back up Project" },
    { "File", "Revert" },
    { "File", "Export Audio Mixdown" },
    { "", "" },
    { "File", "Preferences" },
    { "Media", "Open Soundshelf" },
    { "Media", "Rescan Disk" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "Project", "Open Browser" },
    { "Project", "Setup" },
    { "Project", "Open Markers" },
    { "Project", "Open Tempo Track" },
    { "Project", "Set Timecode" },
    { "Project", "Open Track Sheet" },
    { "", "" },
    { "", "" },
    // bank 2
    { "Transport", "To Cycle Marker 1" },
    { "Transport", "To Cycle Marker 2" },
    { "Transport", "To Cycle Marker 3" },
    { "Transport", "To Cycle Marker 4" },
    { "Transport", "To Cycle Marker 5" },
    { "Transport", "To Cycle Marker 6" },
    { "Transport", "To Cycle Marker 7" },
    { "Transport", "To Cycle Marker 8" },
    { "Transport", "To Marker 1" },
    { "Transport", "To Marker 2" },
    { "Transport", "To Marker 3" },
    { "Transport", "To Marker 4" },
    { "Transport", "To Marker 5" },
    { "Transport", "To Marker 6" },
    { "Transport", "To Marker 7" },
    { "Transport", "To Marker 8" },
    { "Transport", "Recall Cycle Marker 1" },
    { "Transport", "Recall Cycle Marker 2" },
    { "Transport", "Recall Cycle Marker 3" },
    { "Transport", "Recall Cycle Marker 4" },
    { "Transport", "Recall Cycle Marker 5" },
    { "Transport", "Recall Cycle Marker 6" },
    { "Transport", "Recall Cycle Marker 7" },
    { "Transport", "Recall Cycle Marker 8" },
    // bank 3
    { "Preset", "Open Browser" },
    { "Preset", "Previous" },
    { "Preset", "Next" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "Focus", "Escape" },
    { "Project", "Bring To Front" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "", "" },
    { "Project", "Open Pool" },
    { "Media", "Insert into Project at Origin" },
    { "Media", "Insert into Project at Cursor" },
    { "Media", "Insert into Project at Timecode Position" },
    { "Media", "Insert into Project at Left Locator" },
    { "", "" },
    { "", "" },
    { "", "" },
};
// Bank 0 has its own table, so this number is subtracted before a bank number is turned into a row
// of kPanelFunctions.
constexpr int32 kFirstTablePanelBank = 1;
// Three banks of 24 make 72 rows. A row too few would let the loop for bank 3 read past the table,
// so a wrong total stops the build. A row moved from one bank to another keeps the total and is
// not noticed here.
static_assert(std::size(kPanelFunctions) == 3 * UserAssignableBank_JMU::kPanelEntryCount);

// The ADR bank, row = index.
constexpr DefaultAdrFunction kAdrFunctions[] = {
    { "Nudge", "Up", u"Move Event Up" },
    { "Marker", "Insert and name Marker", u"Ins Marker" },
    { "ADR", "Guide Track for Control Room On/Off", u"Mute Guide CR" },
    { "ADR", "Guide Track for Cue 1 On/Off", u"Mute Guide CUE 1" },
    { "Nudge", "Down", u"Move Event Down" },
    { "Marker", "Insert and name Cycle Marker", u"Ins Cycle Marker" },
    { "ADR", "ADR Status Indicator On/Off", u"ADR Status" },
};

} // namespace

UserAssignableBank_JMU::UserAssignableBank_JMU(KIV_UserAssignable& parent, int32 bankNo)
    : KIV_UserAssignableBank(parent, bankNo)
{
    if (bankNo == kUserKeyBank) {
        // The table's length sets the number of entries, so a row added there needs no change
        // here. The cast keeps the comparison between signed numbers.
        for (int32 index = 0; index < int32(std::size(kUserKeyFunctions)); ++index)
            addDefaultEntry(index, kUserKeyFunctions[index].category, kUserKeyFunctions[index].command);
    } else if (bankNo >= kFirstTablePanelBank && bankNo < kUnassignedPanelBank) {
        // Points at the first row of the bank: bank 2 starts at (2 - 1) * 24 = 24, so its index 8
        // is row 32, "To Marker 1".
        const DefaultUserFunction* functions = kPanelFunctions + (bankNo - kFirstTablePanelBank) * kPanelEntryCount;
        for (int32 index = 0; index < kPanelEntryCount; ++index)
            addDefaultEntry(index, functions[index].category, functions[index].command);
    } else if (bankNo == kUnassignedPanelBank) {
        // The bank gets 24 entries with empty texts, not an empty bank, the same form that
        // unassigned positions have in kPanelFunctions.
        for (int32 index = 0; index < kPanelEntryCount; ++index)
            addDefaultEntry(index, "", "");
    } else if (bankNo == kAdrBank) {
        // Seven rows give the indices 0 to 6; index 2, for example, gets the label "Mute Guide
        // CR".
        for (int32 index = 0; index < int32(std::size(kAdrFunctions)); ++index) {
            const DefaultAdrFunction& function = kAdrFunctions[index];
            addDefaultEntry(index, function.category, function.command, function.assignName);
        }
    }
}
