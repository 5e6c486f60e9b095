/*
 * Puts the selected editing preferences into the preference manager and carries their values to
 * and from the settings they stand for. addPreferences picks them by flag, and the items built
 * here get preferenceChanged as callback and their id as tag. The callback works both ways: its
 * flag tells the direction, the value's tag tells the setting. A new preference of this kind needs
 * a flag, an id, an item and a case in the switch.
 */
#include "ui/editing/application/GApplication.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/controls/KnobMode.h"
#include "ui/controls/preferences/ControlModePreferences.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"
#include "ui/editing/application/GMaxUndoValue.h"

namespace Quillmark {

namespace {

TranslatableText editingFolder { u"Editing" };
TranslatableText controlsFolder { u"Controls" };
TranslatableText generalFolder { u"General" };
TranslatableText knobModeTitle { u"Knob Mode" };
// preferenceChanged hands the value of this list to KnobMode without mapping it, so reordering the
// entries changes which mode a choice sets.
TranslatableText knobModeChoices[] = { { u"Circular" }, { u"Relative Circular" }, { u"Linear" } };
TranslatableText showTipsTitle { u"Show Tips" };
TranslatableText dragDelayTitle { u"Drag Delay" };
TranslatableText dragDelayUnit { u"ms" };
TranslatableText maxUndoTitle { u"Maximum Undo Steps" };
TranslatableText undoBranchesTitle { u"Use Undo Branches" };

constexpr int32 kMaxDragDelay = 500;

// A preference bound to its key of the application's section, added under path.
void addPreference(GPreferenceManager& manager, int32 kind, const char16* title, int32 id, UValue* value,
    const char8* key, const char8* sortKey, const char16* const* path, const char16* unit = nullptr)
{
    auto* item = new GPreferenceValue(kind, title, GApplication::preferenceChanged, id, value);
    if (unit)
        item->setUnit(unit);
    // Section and key name the setting; changing a key string cuts the tie to a value kept under
    // the old one.
    item->bind(GApplication::kPreferenceSection, key);
    manager.addPreference(item, path, sortKey, false);
}

} // namespace

void GApplication::addPreferences(int32 flags)
{
    GPreferenceManager* manager = GPreferenceManager::instance();
    // Without a manager nothing is added, the slider mode included.
    if (!manager)
        return;
    // Folder paths, outermost first and ended by null: this one leads to Controls inside Editing.
    const char16* controls[] = { editingFolder.get(), controlsFolder.get(), nullptr };
    const char16* editing[] = { editingFolder.get(), nullptr };
    const char16* general[] = { generalFolder.get(), nullptr };
    if (flags & kKnobModePreference) {
        OPtr<UStringListValue> modes = adoptRef(new UStringListValue);
        for (TranslatableText& choice : knobModeChoices)
            modes->addString(choice.get());
        addPreference(*manager, GPreferenceValue::kOptionMenu, knobModeTitle.get(), kKnobModeId, modes.take(),
            "Knob Mode", ControlModePreferences::kControlsSortKey, controls);
    }
    // Built and added elsewhere; its id has no case in preferenceChanged.
    if (flags & kSliderModePreference)
        ControlModePreferences::addSliderMode();
    if (flags & kShowTipsPreference)
        addPreference(*manager, GPreferenceValue::kCheckBox, showTipsTitle.get(), kShowTipsId, nullptr, "Show Tips",
            "edit", general);
    if (flags & kDragDelayPreference)
        addPreference(*manager, GPreferenceValue::kValueBox, dragDelayTitle.get(), kDragDelayId,
            new UIntValue(0, kMaxDragDelay), "Drag Delay", "edit", editing, dragDelayUnit.get());
    if (flags & kMaxUndoPreference)
        addPreference(*manager, GPreferenceValue::kValueBox, maxUndoTitle.get(), kMaxUndoId, new GMaxUndoValue,
            "Maximum Undo", "edit undo", general);
    if (flags & kUndoBranchesPreference)
        addPreference(*manager, GPreferenceValue::kCheckBox, undoBranchesTitle.get(), kUndoBranchesId, nullptr,
            "Undo Branches", "edit undo", general);
}

void GApplication::preferenceChanged(UValue* value, int32 flag)
{
    QM_ASSERT(value);
    // A flag other than kTakeOver counts as a request to fill the value from the setting.
    bool apply = flag == GPreferenceValue::kTakeOver;
    UController* controller = UController::instance();
    switch (value->getTag()) {
    case kShowTipsId: {
        UToolTipHandler* tips = UToolTipHandler::makeInstance();
        if (apply)
            tips->setEnabled(value->getValue() != 0);
        else
            value->setValue(tips->isEnabled() ? 1 : 0);
        break;
    }
    case kMaxUndoId:
        // The top of the range stands for no limit. With the maximum of GMaxUndoValue, 100000 is
        // applied as -1, and a setting of -1 fills the value with 100000 again; 50 passes
        // unchanged both ways.
        if (apply)
            GActionProcessor::setMaxUndoSteps(value->getValue() == value->getMax() ? -1 : value->getValue());
        else
            value->setValue(GActionProcessor::getMaxUndoSteps() < 0 ? value->getMax() : GActionProcessor::getMaxUndoSteps());
        break;
    case kUndoBranchesId:
        if (apply)
            GActionProcessor::setKeepBranches(value->getValue() > 0);
        else
            value->setValue(GActionProcessor::getKeepBranches() ? 1 : 0);
        break;
    case kKnobModeId:
        if (!apply) {
            value->setValue(KnobMode::get());
            break;
        }
        KnobMode::set(int16(value->getValue()));
        // Told after KnobMode has changed, so an override already finds the new mode; filling the
        // value does not call it.
        if (GApplication* application = instance())
            application->knobModeChanged(value->getValue());
        break;
    case kDragDelayId:
        // Without a controller the setting cannot be reached, and the value keeps what it had.
        if (!controller)
            break;
        if (apply)
            controller->setDragDelay(value->getValue());
        else
            value->setValue(controller->getDragDelay());
        break;
    default:
        break;
    }
}

} // namespace Quillmark
