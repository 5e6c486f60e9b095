/*
 * Makes a button that opens a help topic, and registers a creator so that the scheme can make such
 * buttons too. The button listens to its own value and passes a locator on to the online help. The
 * window's help id is shared state: the button writes its locator there and reads the id back when
 * it has no locator itself.
 */
#include "ui/controls/help/UHelpButton.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/help/UOnlineHelp.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The scheme's standard-button factory makes help buttons through this creator.
OPtr<UView> makeHelpButton(const URect& rect, int32, UValue*, const char16* title)
{
    // Without a locator the new button shows its window's topic until setHelpLocator gives it one.
    return adoptRef<UView>(new UHelpButton(rect, title, nullptr));
}

bool installHelpButtonCreator(OneTimeProcedure&)
{
    UScheme::setControlCreator(UScheme::kHelpButton, makeHelpButton);
    return true;
}

bool removeHelpButtonCreator(OneTimeProcedure&)
{
    UScheme::setControlCreator(UScheme::kHelpButton, nullptr);
    return true;
}

OneTimeProcedure helpButtonInstallProcedure { true, installHelpButtonCreator, "UHelpButton", 50 };
OneTimeProcedure helpButtonRemoveProcedure { false, removeHelpButtonCreator, "UHelpButton", 50 };

} // namespace

UHelpButton::UHelpButton(const URect& frame, const char16* title, const char8* locator)
    : UTextButton(frame, nullptr, title ? title : UOnlineHelp::helpTitle(), 0)
    , m_locator(locator ? locator : "")
{
    getValueObject()->setTarget(this, 0, false);
    getValueObject()->removeDependent(this);
}

UHelpButton::UHelpButton(const UHelpButton& other)
    : UTextButton(other)
    , m_locator(other.m_locator)
{
    getValueObject()->removeDependent(this);
}

void UHelpButton::setHelpLocator(const char8* locator)
{
    // An empty locator is passed on as well, unlike in attached, so the window then has no topic
    // for the button to fall back on.
    m_locator = String(locator ? locator : "");
    if (UWindow* window = getWindow())
        window->setHelpId(m_locator.narrowText());
}

void UHelpButton::notify(CmObject* changed, int32 message)
{
    // The value's change reaches the control only here: it follows it as a dependent would.
    UTextButton::notify(changed, message);
    UValue* value = getValueObject();
    UOnlineHelp* help = UOnlineHelp::instance();
    // A change to zero is ignored, so a value that goes 0, 1, 0 shows the help once.
    if (changed != value || message != UValue::kChanged || !help || value->getValue() == 0)
        return;
    if (!m_locator.isEmpty()) {
        help->showHelp(m_locator.narrowText());
        return;
    }
    UWindow* window = getWindow();
    if (window && !window->getHelpId().isEmpty())
        help->showHelp(window->getHelpId().narrowText());
}

bool UHelpButton::attached(UView* parent)
{
    UWindow* window = getWindow();
    // An empty locator must not overwrite the window's id, because notify falls back on that id.
    if (window && !m_locator.isEmpty())
        window->setHelpId(m_locator.narrowText());
    return UTextButton::attached(parent);
}

} // namespace Quillmark
