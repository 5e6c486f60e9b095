/*
 * Supplies a skin with the objects for handling presets: the preset list, values for storing,
 * removing and renaming, a menu offering the first two, and the option menu view. The skin asks
 * for them by name through getObject and createView. Command values and the menu are made on first
 * request with this controller as their target, so a change to one comes back to notify, which
 * turns it into a call on the preset list.
 */
#include "ui/skins/presets/UPresetController.h"

#include "base/objects/text/TranslatableText.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/controls/presets/UPresetOptionMenu.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"

#include <cstring>

namespace Quillmark {

namespace {

TranslatableText controllerSaveTitle { u"Save Preset" };
TranslatableText controllerRemoveTitle { u"Remove Preset" };

constexpr const char8* kPresetControlName = "preset control";
// "alwaysnotify" and the text display's "border".
constexpr uint32 kPresetControlStyle = uint32(UOptionMenu::kAlwaysNotify) | uint32(UTextDisplay::kBorder);

uint32 presetControlStyle(const UIElement& element)
{
    uint32 style = kPresetControlStyle;
    // An element with properties starts from the default style, and each flag it sets adjusts
    // that. With "midiplugstyle" the border gives way to the LED look on a transparent ground.
    if (element.countProperties(nullptr) > 0) {
        if (element.getPropertyBool("midiplugstyle", false, 0)) {
            style &= ~uint32(UTextDisplay::kBorder);
            style |= uint32(UTextDisplay::kLed) | uint32(UTextDisplay::kTransparent);
        }
        if (element.getPropertyBool("invisible", false, 0))
            style |= UOptionMenu::kInvisible;
        if (element.getPropertyBool("hidefirst", false, 0))
            style |= UOptionMenu::kHideFirst;
        return style;
    }
    // Without properties, a control element's own display style replaces the default instead of
    // being combined with it.
    if (element.isKindOf(UIControlElement::kKind)) {
        uint32 display = 0;
        static_cast<const UIControlElement&>(element).getDisplayStyle(display);
        return display;
    }
    return style;
}

} // namespace

// Takes over the caller's reference, so the caller must not release it afterwards.
UPresetController::UPresetController(UPresetListValue* value)
    : m_presetValue(adoptRef(value))
{
}

UPresetController::UPresetController(const UPresetController& other) = default;

UPresetController::~UPresetController() = default;

CmObject* UPresetController::clone() const
{
    return new UPresetController(*this);
}

OPtr<UValue> UPresetController::newCommandValue()
{
    OPtr<UValue> value = adoptRef(new UValue);
    value->setTarget(this, 0, false);
    return value;
}

UMenuValue* UPresetController::menuValue()
{
    // Made once and kept, because notify recognizes the menu by comparing pointers with
    // m_menuValue.
    if (m_menuValue)
        return m_menuValue.get();
    OPtr<UMenu> menu = adoptRef(new UMenu);
    menu->addCommandItem(controllerSaveTitle.get(), kSaveTag, nullptr);
    menu->addCommandItem(UCommandMenuItem::kSeparatorTitle, 0, nullptr);
    menu->addCommandItem(controllerRemoveTitle.get(), kRemoveTag, nullptr);
    // With kUseTags the value is the chosen entry's tag and not its position, which is what notify
    // compares; entries can be reordered without touching it.
    m_menuValue = adoptRef(new UMenuValue(menu, UMenuValue::kUseTags));
    m_menuValue->setTarget(this, 0, false);
    return m_menuValue.get();
}

CmObject* UPresetController::getObject(const char8* name)
{
    if (!name)
        return FController::getObject(name);
    auto onDemand = [this](OPtr<UValue>& value) -> CmObject* {
        // Takes the member by reference, so the new value is stored in it and later requests for
        // that name get the same object.
        if (!value)
            value = newCommandValue();
        return value.get();
    };
    if (std::strcmp(name, "preset list") == 0)
        return m_presetValue.get();
    if (std::strcmp(name, "store preset") == 0)
        return onDemand(m_storeValue);
    if (std::strcmp(name, "remove preset") == 0)
        return onDemand(m_removeValue);
    if (std::strcmp(name, "rename preset") == 0)
        return onDemand(m_renameValue);
    if (std::strcmp(name, "storeremovemenu") == 0)
        return menuValue();
    return FController::getObject(name);
}

UView* UPresetController::createView(UIElement* element)
{
    // The kind is checked first because the cast below relies on it; any other element gets null.
    if (!element || !element->isKindOf(UIViewElement::kKind) || element->getName().compare(ConstString(kPresetControlName)) != 0)
        return nullptr;
    URect frame(static_cast<UIViewElement*>(element)->getSize());
    return new UPresetOptionMenu(frame, presetControlStyle(*element), m_presetValue.get(), u"");
}

void UPresetController::notify(CmObject* changed, int32 message)
{
    if (!changed || !m_presetValue) {
        FController::notify(changed, message);
        return;
    }
    // Holds a reference of its own, so the list outlives the call even if the action makes this
    // controller drop it.
    IPtr<UPresetListValue> presets(m_presetValue.get());
    // The menu is fully handled here: a tag other than the two is ignored and not passed to the
    // base class.
    if (changed == m_menuValue.get()) {
        int32 tag = m_menuValue->getValue();
        if (tag == kSaveTag)
            presets->storePreset(nullptr);
        else if (tag == kRemoveTag)
            presets->removeCurrentPreset();
        return;
    }
    // Acts only on a value that is on. When a button goes to 1 and back to 0, the preset action
    // runs once, and the return to 0 goes to the base class. A value not yet made is null and
    // cannot match, since changed was checked above.
    auto isOn = [changed](const OPtr<UValue>& value) { return changed == value.get() && value->getValue() != 0; };
    if (isOn(m_storeValue))
        presets->storePreset(nullptr);
    else if (isOn(m_removeValue))
        presets->removeCurrentPreset();
    else if (isOn(m_renameValue))
        presets->renameCurrentPreset(nullptr);
    else
        FController::notify(changed, message);
}

} // namespace Quillmark
