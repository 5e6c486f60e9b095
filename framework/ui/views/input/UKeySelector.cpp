/*
 * Turns typed characters into a search over the source's items, walking on from the current one. A
 * key that matches is added to m_prefix, stamps m_lastKeyTime and puts the selector on the idle
 * list; idle messages later end the search and take it off again. A key that matches nothing
 * leaves prefix and time as they were, so the next one is tried against the same prefix.
 */
#include "ui/views/input/UKeySelector.h"

#include "base/core/string/CharClasses.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/IKeySelectorSource.h"
#include "ui/views/input/UKeyCode.h"

#include <cstring>

namespace Quillmark {

namespace {

// Printable as the 8-bit class takes it: no control character of either range; anything
// beyond the 8-bit range prints.
bool isPrintable(char16 c)
{
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

uint32 currentTick()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

} // namespace

UKeySelector::UKeySelector(IKeySelectorSource* source)
    : m_source(source)
{
}

UKeySelector::UKeySelector(const UKeySelector& other)
    : CmObject(other)
    , m_source(other.m_source)
    , m_prefix(other.m_prefix)
    , m_lastKeyTime(other.m_lastKeyTime)
{
}

UKeySelector::~UKeySelector()
{
    // Without this the controller could go on addressing a destroyed handler.
    leaveIdleList();
}

bool UKeySelector::handleKey(const UKeyCode& key)
{
    // Keypad keys are turned down without a reset, so a running search survives them.
    if (key.virtualKey >= UKeyCode::kFirstPadKey && key.virtualKey <= UKeyCode::kLastPadKey)
        return false;
    char16 character = key.character;
    // A space counts inside a search, as in "new y", but cannot start one.
    if (key.modifiers != 0 || !m_source || !isPrintable(character)
        || (isCharSpace16(character) && m_prefix.empty())) {
        reset();
        return false;
    }
    auto c = char8(charToLower16(character) & 0xFF);
    int32 start = 0;
    void* context = nullptr;
    String text;
    if (!m_source->getCurrentItem(start, context, text))
        return false;
    int32 cursor = start;
    // The current item may stay selected while a prefix is being extended; the first letter looks
    // past it and starts at the next item.
    bool found = !m_prefix.empty() && matches(text, c);
    while (!found) {
        if (!m_source->getNextItem(cursor, context, text) || cursor == start) {
            m_source->selectItem(-1, context, 0);
            return true;
        }
        found = matches(text, c);
    }
    if (!m_inIdleList) {
        if (IViewEventController* controller = viewEventController()) {
            controller->addIdleHandler(this);
            m_inIdleList = true;
        }
    }
    m_lastKeyTime = currentTick();
    m_prefix.push_back(c);
    m_source->selectItem(cursor == start ? -1 : cursor, context, 0);
    return true;
}

// The text's character after the prefix is c, and the text starts with the prefix.
bool UKeySelector::matches(const String& text, char8 c) const
{
    // With prefix "ma" and c 'r', "Mark" passes: it is longer than 2, its character at 2 is 'r',
    // and its first two agree with the prefix.
    auto typed = int32(m_prefix.size());
    if (text.length() <= typed)
        return false;
    String lower(text);
    lower.toLower();
    lower.toMultiByte(kCodePageAnsi);
    if (lower.getChar8(uint32(typed)) != c)
        return false;
    return typed == 0 || lower.compare(String(m_prefix.c_str()), typed, ConstString::kIgnoreCase) == 0;
}

int32 UKeySelector::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), "Idle") != 0)
        return CmObject::handleMessage(message);
    // At exactly 1000 ticks the prefix still stands; it goes at 1001.
    if (m_lastKeyTime >= 0 && currentTick() - uint32(m_lastKeyTime) > kPrefixTimeout) {
        m_prefix.clear();
        m_lastKeyTime = -1;
    }
    if (m_lastKeyTime < 0)
        leaveIdleList();
    return 1;
}

void UKeySelector::reset()
{
    if (m_lastKeyTime < 0 && m_prefix.empty())
        return;
    leaveIdleList();
    m_prefix.clear();
    m_lastKeyTime = -1;
}

void UKeySelector::leaveIdleList()
{
    if (!m_inIdleList)
        return;
    m_inIdleList = false;
    if (IViewEventController* controller = viewEventController())
        controller->removeIdleHandler(this);
}

} // namespace Quillmark
