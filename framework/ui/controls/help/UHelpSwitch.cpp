/*
 * Opens a help topic when a text switch is turned on. The switch follows its own value through
 * notify and keeps the window's help id equal to its locator, both on joining a window and when
 * the locator changes.
 */
#include "ui/controls/help/UHelpSwitch.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/help/UOnlineHelp.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UHelpSwitch::UHelpSwitch(const URect& frame, const char16* title, const char8* locator, UBitmap* bitmap)
    : UTextSwitch(frame, bitmap, title ? title : UOnlineHelp::helpTitle(), kHelpSwitchStyle, nullptr)
    , m_locator(locator ? locator : "")
{
    getValueObject()->setTarget(this, 0, false);
    getValueObject()->removeDependent(this);
}

UHelpSwitch::UHelpSwitch(const UHelpSwitch& other)
    : UTextSwitch(other)
    , m_locator(other.m_locator)
{
    getValueObject()->removeDependent(this);
}

void UHelpSwitch::setHelpLocator(const char8* locator)
{
    m_locator = String(locator ? locator : "");
    if (UWindow* window = getWindow())
        window->setHelpId(m_locator.narrowText());
}

void UHelpSwitch::notify(CmObject* changed, int32 message)
{
    // The value's change reaches the control only here: it follows it as a dependent would.
    UTextSwitch::notify(changed, message);
    UValue* value = getValueObject();
    UOnlineHelp* help = UOnlineHelp::instance();
    // Switching off is a change to zero and ends here, as does a change of any other object.
    if (changed != value || message != UValue::kChanged || !help || value->getValue() == 0)
        return;
    help->showHelp(m_locator.narrowText());
}

bool UHelpSwitch::attached(UView* parent)
{
    // The id is set without a test for an empty locator, so a switch that joins replaces whatever
    // the window had before.
    if (UWindow* window = getWindow())
        window->setHelpId(m_locator.narrowText());
    return UTextSwitch::attached(parent);
}

} // namespace Quillmark
