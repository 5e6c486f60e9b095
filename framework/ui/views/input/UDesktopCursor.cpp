/*
 * Decides which cursor is visible from two held cursors, the chosen one and the wait cursor. While
 * a wait cursor is set, setCursor and forgetView change only the stored choice, which appears when
 * the wait ends. pushCursor saves the choice with its owner, and popCursor feeds it back through
 * setCursor, so a restored state follows the same rules.
 */
#include "ui/views/input/UDesktopCursor.h"

#include "base/objects/containers/CmAssociation.h"
#include "base/objects/containers/CmStack.h"
#include "ui/views/input/NoneValue.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

constexpr const char8* kStackName = "cursorStack";
constexpr const char8* kArrowName = "arrow";
constexpr const char8* kWaitName = "wait";

// A pushed cursor state: the cursor (one reference held) and the view that chose it.
class PushedCursor : public CmAssociation {
public:
    PushedCursor(UCursor* cursor, UView* owner)
        : CmAssociation(cursor, owner)
        , m_cursor(cursor)
    {
    }

private:
    IPtr<UCursor> m_cursor;
};

} // namespace

UDesktopCursor::UDesktopCursor(UView& desktop)
    : m_desktop(desktop)
{
}

bool UDesktopCursor::setCursor(UCursor* cursor, UView* owner)
{
    if (isNoneValue(cursor))
        return false;
    // Read before the assignment, so that the arrow is shown only when a cursor is really taken
    // away; setting null twice leaves the display alone.
    bool hadCursor = m_cursor;
    m_cursor = cursor;
    m_cursorOwner = cursor ? owner : nullptr;
    if (m_waitCursor)
        return true;
    if (cursor)
        cursor->show();
    else if (hadCursor)
        UCursor::showNamedCursor(kArrowName);
    return true;
}

void UDesktopCursor::refreshCursor()
{
    if (m_cursor)
        m_cursor->show();
    else if (m_waitCursor)
        m_waitCursor->show();
    else
        UCursor::showNamedCursor(kArrowName);
}

void UDesktopCursor::setWaitCursor(bool on, UCursor* cursor)
{
    // Calls are not counted: a second "on" keeps the first wait cursor, and a single "off" ends
    // it.
    if (on == isWaitCursorShown())
        return;
    if (!on) {
        m_waitCursor = nullptr;
        showChosenOrArrow();
        return;
    }
    UCursor* wait = cursor ? cursor : UCursor::getNamedCursor(kWaitName);
    if (!wait)
        return;
    m_waitCursor = wait;
    wait->show();
}

void UDesktopCursor::showChosenOrArrow()
{
    if (m_cursor)
        m_cursor->show();
    else
        UCursor::showNamedCursor(kArrowName);
}

bool UDesktopCursor::pushCursor(UCursor* cursor, UView* owner)
{
    auto* stack = static_cast<CmStack*>(m_desktop.attributes().getObject(kStackName, "CmStack"));
    if (!stack) {
        stack = new CmStack;
        stack->setOwnership(CmContainer::kOwned);
        m_desktop.attributes().setObject(kStackName, stack, kAttributeAdopt);
    }
    // The old state has to be saved before setCursor overwrites it. A state without a cursor is
    // pushed too, and popping it leads back to no chosen cursor.
    stack->push(new PushedCursor(m_cursor, m_cursorOwner));
    setCursor(cursor, owner);
    return true;
}

bool UDesktopCursor::popCursor()
{
    auto* stack = static_cast<CmStack*>(m_desktop.attributes().getObject(kStackName, "CmStack"));
    CmObject* item = stack ? stack->pop() : nullptr;
    if (!item)
        return false;
    bool restored = item->isTypeOf("CmAssociation", true);
    if (restored) {
        auto* state = static_cast<CmAssociation*>(item);
        CmObject* key = state->key();
        CmObject* value = state->value();
        auto* cursor = key && key->isTypeOf("UCursor", true) ? static_cast<UCursor*>(key) : nullptr;
        auto* owner = value && value->isTypeOf("UView", true) ? static_cast<UView*>(value) : nullptr;
        setCursor(cursor, owner);
    }
    // Released only now, because the item may hold the last reference to the cursor until
    // setCursor has taken its own.
    item->release();
    return restored;
}

void UDesktopCursor::forgetView(UView* view)
{
    if (!view || view != m_cursorOwner)
        return;
    bool hadCursor = m_cursor;
    m_cursor = nullptr;
    m_cursorOwner = nullptr;
    if (!m_waitCursor && hadCursor)
        UCursor::showNamedCursor(kArrowName);
}

} // namespace Quillmark
