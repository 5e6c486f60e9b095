#include "ui/controls/presets/UPresetOptionMenu.h"

#include "base/presets/FPresetList.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

UPresetOptionMenu::UPresetOptionMenu(const URect& frame, uint32 style, UValue* value, const char16* title)
    : UOptionMenu(frame, style, value, title, 0)
{
}

UPresetOptionMenu::UPresetOptionMenu(const UPresetOptionMenu& other)
    : UOptionMenu(other)
{
}

UPresetOptionMenu::~UPresetOptionMenu()
{
    if (m_renameEdit)
        m_renameEdit->removeDependent(this);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
}

UPresetListValue* UPresetOptionMenu::presetValue()
{
    UValue* value = getValueObject();
    return value && value->isTypeOf("UPresetListValue", true) ? static_cast<UPresetListValue*>(value) : nullptr;
}

bool UPresetOptionMenu::onMouseDown(UPoint& p)
{
    UPresetListValue* value = presetValue();
    if (!value)
        return UOptionMenu::onMouseDown(p);
    IPtr<UPresetListValue> held(value);
    UController* controller = UController::instance();
    bool alt = controller && (controller->getModifierState() & UKeyCode::kAlt);
    bool inside = p.x >= 0 && p.y >= 0 && p.x < getWidth() && p.y < getHeight();
    if (inside && alt && value->isCurrentPresetWritable() && openRenameEdit(*value))
        return true;
    FPresetList* list = value->getList();
    if (!list || list->countSubLists() == 0)
        return UOptionMenu::onMouseDown(p);
    OPtr<UMenu> menu = value->buildPresetMenu();
    UPoint origin(0, 0);
    clientToScreen(origin);
    menu->popup(origin, -1, nullptr, UMenu::kNoPreselectTag);
    return true;
}

bool UPresetOptionMenu::openRenameEdit(UPresetListValue& value)
{
    // An edit whose rename ended may still wait for its removal.
    if (m_renameEdit)
        closeRenameEdit();
    String name;
    value.getCurrentPresetName(name);
    auto* edit = new UTextEdit(URect(0, 0, getWidth(), getHeight()), 0, name.wideText(), nullptr, 0);
    edit->setFont(getFont());
    edit->setJustification(getJustification());
    addSubview(edit);
    m_renameEdit = edit;
    edit->addDependent(this);
    edit->takeFocus();
    return true;
}

// The preset is renamed at once; the edit is removed later, not from inside its own
// notification.
void UPresetOptionMenu::notify(CmObject* changed, int32 message)
{
    UDesktop* desktop = UDesktop::instance();
    bool fromEdit = changed && changed == m_renameEdit;
    if (!fromEdit || (desktop && desktop->getFocusView() == m_renameEdit)) {
        UOptionMenu::notify(changed, message);
        return;
    }
    IPtr<UPresetOptionMenu> self(this);
    m_renameEdit->removeDependent(this);
    String text;
    m_renameEdit->getText(text);
    if (UPresetListValue* value = presetValue())
        value->renameCurrentPreset(text.wideText());
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<UView*>(this), adoptRef(new FMessage(kRemoveRenameEdit)).take(), true);
}

int32 UPresetOptionMenu::handleMessage(FMessage& message)
{
    if (!message.isMessage(kRemoveRenameEdit))
        return UOptionMenu::handleMessage(message);
    if (m_renameEdit)
        closeRenameEdit();
    return 1;
}

void UPresetOptionMenu::closeRenameEdit()
{
    UTextEdit* edit = m_renameEdit;
    m_renameEdit = nullptr;
    // The subview's reference comes back with it.
    OPtr<UTextEdit> handedBack = removeSubview(edit) ? adoptRef(edit) : OPtr<UTextEdit>();
    invalidateFrame();
}

} // namespace Quillmark
