/*
 * Lets the user edit a list of preset names and replays the result on the real list when "OK" is
 * pressed. Three sequences run in step: row n of the list box, preset n of the working copy, and
 * entry n of m_rowPresets, which remembers where that preset stood in the organized list. Button
 * presses arrive in notify by tag; rename and delete touch only the copy and the rows. Applying
 * compares the copy with the organized list, so that list must keep its positions while the dialog
 * is open.
 */
#include "ui/controls/presets/UOrganizePresetsDialog.h"

#include "base/objects/text/TranslatableText.h"
#include "base/presets/FPresetList.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/lists/UStringList.h"
#include "ui/controls/dialogs/AskText.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

TranslatableText organizeTitle { u"Organize Presets" };
TranslatableText organizeListTitle { u"Presets" };
TranslatableText organizeDeleteTitle { u"Delete" };
TranslatableText organizeRenameTitle { u"Rename" };
TranslatableText organizeNameDialogTitle { u"Type In Preset Name" };
TranslatableText organizeNameLabel { u"Name" };

constexpr int32 kOrganizeWidth = 180;
constexpr int32 kOrganizeHeight = 250;
// Selectable rows, several at once, in a bordered list with a vertical bar.
constexpr uint64 kOrganizeListStyle = UMatrixView::kSelect | UScrollView::kBorder | UScrollView::kVScroll;

const char16* organizeTitleOr(const char16* title)
{
    return title ? title : organizeTitle.get();
}

// The list's state in memory: renames and removals on it touch no file.
OPtr<FPresetList> organizeWorkingCopy(FPresetList* list)
{
    // Without a list there is no copy, and build then leaves the dialog without controls.
    if (!list)
        return nullptr;
    // Asking for the sub-lists brings the items up to date: a folder list scans its folder.
    list->countSubLists();
    return adoptRef(new FPresetList(*list));
}

} // namespace

UOrganizePresetsDialog::UOrganizePresetsDialog(FPresetList* list, const char16* title)
    : UModalDialog(URect(0, 0, kOrganizeWidth, kOrganizeHeight), kRememberPosition, organizeTitleOr(title))
    , m_organizedList(list)
{
    build();
}

// The copy, the rows and the list box are not taken over from other: build makes new ones, so
// edits pending in other do not carry across.
UOrganizePresetsDialog::UOrganizePresetsDialog(const UOrganizePresetsDialog& other)
    : UModalDialog(other)
    , m_organizedList(other.m_organizedList)
{
    build();
}

UOrganizePresetsDialog::~UOrganizePresetsDialog() = default;

void UOrganizePresetsDialog::build()
{
    m_workingCopy = organizeWorkingCopy(m_organizedList);
    if (!m_workingCopy)
        return;
    UScheme* scheme = getScheme();
    int32 m = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 bh = scheme ? scheme->getMetric(UScheme::kButtonHeight) : 0;
    int32 bw = scheme ? scheme->getMetric(UScheme::kButtonWidth) : 0;
    int32 w = getWidth();
    int32 h = getHeight();

    // Laid out from the bottom up. With a margin of 10, a button height of 20 and the dialog
    // height of 250, the list ends at 170 and the Rename and Delete row spans 180 to 200, which
    // leaves 50 below it for the dialog's own buttons.
    m_listBox = new UStringList(URect(m, m, w - m, h - 4 * m - 2 * bh), kOrganizeListStyle, 0, organizeListTitle.get());
    m_listBox->setAttach(kAttachMask);
    // At the start each row maps to the same position in the organized list; only deletions make
    // the two differ.
    for (int32 i = 0; i < m_workingCopy->countPresets(false); ++i) {
        m_listBox->addString(m_workingCopy->getPresetName(i));
        m_rowPresets.push_back(i);
    }
    addSubview(m_listBox);

    int32 top = h - 3 * m - 2 * bh;
    int32 bottom = h - 3 * m - bh;
    auto addButton = [&](const URect& place, const char16* title, int32 tag) {
        OPtr<UView> button = scheme ? scheme->createControl(UScheme::kTextButton, place, 0, nullptr, title) : OPtr<UView>();
        if (!button || !button->isTypeOf("UControl", true))
            return;
        static_cast<UControl*>(button.get())->setTarget(this, tag);
        addSubview(button.take());
    };
    addButton(URect(w - m - bw, top, w - m, bottom), organizeDeleteTitle.get(), kDeleteTag);
    addButton(URect(w - 2 * m - 2 * bw, top, w - 2 * m - bw, bottom), organizeRenameTitle.get(), kRenameTag);
    addDialogButtons(kOkTag, kCancelTag, nullptr, nullptr);
}

void UOrganizePresetsDialog::notify(CmObject* changed, int32 message)
{
    auto* value = changed && changed->isTypeOf("UValue", true) ? static_cast<UValue*>(changed) : nullptr;
    // A button acts while its value is nonzero. Its return to zero goes to the base class, so that
    // one click does not run a command twice.
    if (!value || value->getValue() == 0) {
        UModalDialog::notify(changed, message);
        return;
    }
    switch (value->getTag()) {
    case kOkTag:
        applyChanges();
        close();
        return;
    case kCancelTag:
        close();
        return;
    case kRenameTag:
        renameSelected();
        return;
    case kDeleteTag:
        deleteSelected();
        return;
    default:
        UModalDialog::notify(changed, message);
    }
}

void UOrganizePresetsDialog::renameSelected()
{
    // A list box exists only if build made a working copy, so testing the box also covers the uses
    // of m_workingCopy below.
    int32 row = m_listBox ? m_listBox->getSelectedIndex() : -1;
    if (row < 0)
        return;
    String name(m_listBox->getStringAt(row));
    if (!askText(organizeNameDialogTitle.get(), organizeNameLabel.get(), name))
        return;
    // A read-only preset keeps its name: its row must not show one it will not get.
    if (m_workingCopy->renamePreset(row, name.wideText()))
        m_listBox->setString(row, name.wideText());
}

void UOrganizePresetsDialog::deleteSelected()
{
    if (!m_listBox)
        return;
    // From the bottom up, so the rows still to visit keep their positions.
    for (int32 row = m_listBox->getCount() - 1; row >= 0; --row) {
        // A preset that the copy refuses to remove keeps its row. Otherwise the preset, its row
        // and its m_rowPresets entry go together, or later rows would point at the wrong presets.
        if (!m_listBox->isSelected(row) || !m_workingCopy->removePreset(row))
            continue;
        m_listBox->removeString(row);
        m_rowPresets.erase(m_rowPresets.begin() + row);
    }
}

void UOrganizePresetsDialog::applyChanges()
{
    if (!m_workingCopy || !m_organizedList)
        return;
    // Renames come first, while the positions in m_rowPresets still hold for the organized list.
    // Take A, B, C, D with B deleted and C renamed to X: the rows map to 0, 2, 3, so preset 2 is
    // renamed here and preset 1 is removed below.
    for (int32 row = 0; row < int32(m_rowPresets.size()); ++row) {
        int32 preset = m_rowPresets[size_t(row)];
        String name(m_workingCopy->getPresetName(row));
        String old(m_organizedList->getPresetName(preset));
        if (name.compare(old) != 0)
            m_organizedList->renamePreset(preset, name.wideText());
    }
    // A position that no row refers to any more was deleted in the dialog. Going from the last to
    // the first keeps the positions still to be checked valid.
    for (int32 preset = m_organizedList->countPresets(false) - 1; preset >= 0; --preset) {
        if (std::find(m_rowPresets.begin(), m_rowPresets.end(), preset) == m_rowPresets.end())
            m_organizedList->removePreset(preset);
    }
}

} // namespace Quillmark
