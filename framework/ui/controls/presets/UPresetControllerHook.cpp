/*
 * Translates menu command indexes into calls on one preset list value. The target and handler that
 * the menu passes to executeCommand are ignored in favour of the value given at construction, so
 * the hook can sit in the menu of a different value. Titles and actions are chosen by the same
 * command constants and must stay in step with the command count.
 */
#include "ui/controls/presets/UPresetControllerHook.h"

#include "base/objects/text/TranslatableText.h"
#include "ui/controls/presets/UPresetListValue.h"

namespace Quillmark {

namespace {

TranslatableText hookSaveTitle { u"Save Preset" };
TranslatableText hookSaveEllipsisTitle { u"Save Preset..." };
TranslatableText hookRemoveTitle { u"Remove Preset" };
TranslatableText hookRenameTitle { u"Rename Preset" };

} // namespace

UPresetControllerHook::UPresetControllerHook(UPresetListValue* target, bool withEllipsis)
    : m_target(target)
    , m_withEllipsis(withEllipsis)
{
}

tresult UPresetControllerHook::queryInterface(const FUID& iid, void** obj)
{
    // IPresetHook is answered here, which is how a preset list value recognizes an extension among
    // the objects it holds; other interfaces are left to the base class.
    if (answerInterface<IPresetHook>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

const char16* UPresetControllerHook::getCommandTitle(int32 index)
{
    switch (index) {
    case kSaveCommand:
        return m_withEllipsis ? hookSaveEllipsisTitle.get() : hookSaveTitle.get();
    case kRemoveCommand:
        return hookRemoveTitle.get();
    case kRenameCommand:
        return hookRenameTitle.get();
    default:
        return nullptr;
    }
}

bool UPresetControllerHook::executeCommand(int32 index, CmObject*, IPresetDataHandler*)
{
    if (!m_target)
        return false;
    // Holds a reference while the command runs, since storing or renaming may open a dialog and
    // the owner could release the value meanwhile.
    IPtr<UPresetListValue> target(m_target);
    switch (index) {
    case kSaveCommand:
        // Null selects the default dialog title.
        target->storePreset(nullptr);
        break;
    case kRemoveCommand:
        target->removeCurrentPreset();
        break;
    case kRenameCommand:
        if (target->isCurrentPresetWritable())
            target->renameCurrentPreset(nullptr);
        break;
    default:
        break;
    }
    // True says that a target was there to act on, not that the command succeeded: a cancelled
    // dialog also ends here.
    return true;
}

} // namespace Quillmark
