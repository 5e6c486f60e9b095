#include "ui/application/keyboard/KeyRouter.h"

#include "platform/input/KeyEvent.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/keyboard/IKeyRoutingPlatform.h"
#include "ui/application/keyboard/KeySymbolTable.h"
#include "ui/application/keyboard/KeyTranslation.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace Quillmark {
namespace {

constexpr uint32 kUnicodeKeysymBase = 0x01000000;

bool isPlugInMode()
{
    UApplication* application = UApplication::instance();
    return application && application->getMode() == UApplication::kPlugInMode;
}

bool isLoneAlt(const UKeyCode& key)
{
    return key.character == 0 && key.virtualKey == UKeyCode::kAltKey;
}

// The X server's system keys: Alt held without Control (Control with Alt is AltGr).
bool isSystemKey(const platform::KeyEvent& event)
{
    return (event.modifiers & platform::KeyEvent::kAlt) && !(event.modifiers & platform::KeyEvent::kControl);
}

bool dispatch(const UKeyCode& key, bool pressed)
{
    UController* controller = UController::instance();
    if (!controller)
        return false;
    return pressed ? controller->dispatchKeyDown(key) : controller->dispatchKeyUp(key);
}

// The symbol that types a character: Latin-1 characters are their own symbols.
uint32 keysymOfCharacter(char16 character)
{
    if (character == u'\t')
        return XKB_KEY_Tab;
    if (character == u'\r')
        return XKB_KEY_Return;
    if ((character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF))
        return character;
    if (character > 0xFF)
        return kUnicodeKeysymBase | character;
    return XKB_KEY_NoSymbol;
}

bool isSameKeyAnyModifiers(UKeyCode left, UKeyCode right)
{
    left.modifiers = 0;
    right.modifiers = 0;
    return left.isEqual(right);
}

} // namespace

KeyRouter& KeyRouter::instance()
{
    static KeyRouter router;
    return router;
}

bool KeyRouter::routeKeyMessage(void* window, const platform::KeyEvent& event)
{
    if (m_keyAlreadyOffered)
        return false;
    UKeyCode key;
    if (!translateKeyMessage(event, key))
        return false;
    if (dispatch(key, event.pressed))
        return true;
    if (keepsUntakenKey(key))
        return true;
    if (!isPlugInMode())
        return false;
    return forward(window, event, key);
}

bool KeyRouter::keepsUntakenKey(const UKeyCode& key) const
{
    // A lone Alt of a stand-alone program ends here: nothing else is to act on it.
    return isLoneAlt(key) && UApplication::instance() && !isPlugInMode();
}

bool KeyRouter::forward(void* window, const platform::KeyEvent& event, const UKeyCode& key)
{
    if (event.forwarded)
        return false;
    UDesktop* desktop = UDesktop::instance();
    if ((desktop && desktop->isModal()) || UController::isLoneModifier(key))
        return false;
    if (event.pressed)
        m_lastForwardedKeyDown = key;
    if (!key.isEqual(m_lastForwardedKeyDown))
        return false;
    void* target = findForwardTarget(window);
    return target && m_platform->postKey(target, event);
}

void* KeyRouter::findForwardTarget(void* window) const
{
    if (!m_platform)
        return nullptr;
    void* target = nullptr;
    for (const IKeyRoutingPlatform::TopWindow& candidate : m_platform->threadTopWindows()) {
        if (candidate.handle == window || isFrameworkHandle(candidate.handle))
            continue;
        if (candidate.isFrameworkFrame)
            return candidate.handle;
        if (!target && !candidate.hasParent)
            target = candidate.handle;
    }
    return target;
}

bool KeyRouter::isFrameworkHandle(void* handle) const
{
    UDesktop* desktop = UDesktop::instance();
    if (!desktop)
        return false;
    UWindow* frame = desktop->getFrameWindow();
    return (frame && frame->getSystemWindow() == handle) || desktop->findWindowByHandle(handle);
}

bool KeyRouter::preTranslateKeyMessage(void* window, const platform::KeyEvent& event)
{
    m_keyAlreadyOffered = false;
    if (!isSystemKey(event) && !findFrameworkWindow(window)) {
        UDesktop* desktop = UDesktop::instance();
        UWindow* frame = desktop ? desktop->getFrameWindow() : nullptr;
        if (!frame || frame->getSystemWindow() != window)
            return false;
    }
    if (routeKeyMessage(window, event))
        return true;
    m_keyAlreadyOffered = true;
    return false;
}

UWindow* KeyRouter::findFrameworkWindow(void* handle) const
{
    UDesktop* desktop = UDesktop::instance();
    while (handle && desktop) {
        if (UWindow* window = desktop->findWindowByHandle(handle))
            return window;
        handle = m_platform ? m_platform->parentOf(handle) : nullptr;
    }
    return nullptr;
}

uint32 KeyRouter::heldSymbolOf(const UKeyCode& key) const
{
    if (key.virtualKey == UKeyCode::kNoKey)
        return keysymOfCharacter(key.character);
    if (key.virtualKey >= UKeyCode::kFirstCharacterKey) {
        char16 character = char16(key.virtualKey - UKeyCode::kCharacterKeyOffset);
        // The letter keys' first level is the small letter.
        if (character >= u'A' && character <= u'Z')
            character = char16(character - u'A' + u'a');
        return character;
    }
    for (uint32 keysym : KeySymbolTable::symbolsOf(key.virtualKey)) {
        if (m_platform && m_platform->isKeyHeld(keysym))
            return keysym;
    }
    return XKB_KEY_NoSymbol;
}

bool KeyRouter::waitForKeyRelease(const UKeyCode& key)
{
    uint32 keysym = heldSymbolOf(key);
    if (keysym == XKB_KEY_NoSymbol)
        return false;
    UController* controller = UController::instance();
    while (m_platform && controller && m_platform->isKeyHeld(keysym)) {
        if (!controller->flushDisplay())
            break;
        std::optional<platform::KeyEvent> waiting = m_platform->peekKeyPress();
        UKeyCode repeated;
        if (!waiting || !translateKeyMessage(*waiting, repeated))
            continue;
        if (!isSameKeyAnyModifiers(repeated, key))
            break;
        m_platform->dropKeyPress();
    }
    return true;
}

} // namespace Quillmark
