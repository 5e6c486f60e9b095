/*
 * Fills a new bank of the tree with its default commands. The bank number selects a run of 24 rows
 * in one flat table, and the constructor turns each row into an entry through addDefaultEntry.
 * Unassigned rows become entries too, so in a newly built bank position and index agree until
 * setItem or removeItem changes the order.
 */
#include "extension/settings/assign/EditBank.h"

#include <iterator>

using namespace Quillmark;

namespace {

// The default commands of the four banks, row = 24 x bank number + index; null marks an
// unassigned position.
constexpr const char8* kEditBankCommands[] = {
    // bank 0
    "History", "Delete", "Paste at Origin", "Fill Loop", "To Real Copy", "Duplicate", "Split Loop", "Repeat",
    "Group", "Ungroup", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Global Copy", "Cut Time",
    "Delete Time", "Paste Time", "Paste Time at Origin", "Crop Range", "Insert Silence", nullptr,
    // bank 1
    "Select in Loop", "Select from Start to Cursor", "Select from Cursor to End", "Select Equal Pitch",
    "Select Same Pitch", "Left Selection Side to Cursor", "Right Selection Side to Cursor", "Select All",
    "Select None", "Invert Selection", "Select All on Tracks", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // bank 2
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, "Lane Display Type", "Solo Lane", nullptr, "Move to Front",
    "Move to Back", nullptr, nullptr, "Clean Up Lanes",
    // bank 3
    "Mute Events", "Unmute Events", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Enlarge Selected Track", nullptr, "Move to Cursor", "Move Insert Cursor To Part Start", nullptr, nullptr,
    "Lock", "Unlock", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr
};
constexpr int32 kEditBankCount = 4;
// 4 x 24 = 96 rows: a missing or surplus row stops the build, but a row moved within the table
// goes unnoticed and shifts commands to other keys.
static_assert(std::size(kEditBankCommands) == kEditBankCount * EditBank::kEntryCount);

} // namespace

EditBank::EditBank(KIV_UserAssignable& parent, int32 bankNo)
    : KIV_UserAssignableBank(parent, bankNo)
{
    // Keeps the row below within 0 to 95.
    if (bankNo < 0 || bankNo >= kEditBankCount)
        return;
    for (int32 index = 0; index < kEntryCount; ++index) {
        // Bank 2, index 17 reads row 2 x 24 + 17 = 65, "Solo Lane".
        const char8* command = kEditBankCommands[bankNo * kEntryCount + index];
        // A null row gets an empty category as well, which marks a key without function.
        addDefaultEntry(index, command ? "Edit" : "", command ? command : "");
    }
}
