/*
 * Ties a view to a value object that it holds by reference and observes as a dependent. Setters go
 * to the value, not the view; the view catches up when the value's change message reaches notify,
 * which updates the enabled state, focus and drawing. Each path that swaps the value unregisters
 * from the old one and registers with the new one through follow.
 */
#include "ui/views/controls/UControl.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

OPtr<UValue> makeDefaultValue()
{
    return adoptRef<UValue>(new UIntValue(0, 100));
}

// Signed: a value on its way out through its last release reports a count below zero.
int32 referenceCount(UValue* value)
{
    // The count is only readable as the result of a release, so a reference is added first to keep
    // the value unchanged.
    value->addRef();
    return static_cast<int32>(value->release());
}

} // namespace

UControl::UControl()
    : m_value(makeDefaultValue())
{
}

UControl::UControl(const URect& frame, const char16* name, UValue* value, uint32 style)
    : UView(frame, name)
    , m_style(style)
{
    if (value)
        m_value = value;
    else
        m_value = makeDefaultValue();
    m_value->addDependent(this);
    UView::setEnabled(m_value->isEnabled());
}

UControl::UControl(const UControl& other)
    : UView(other)
    , m_value(other.m_value)
    , m_style(other.m_style)
{
    // A copy registers for itself, matching the removal in its own destructor.
    m_value->addDependent(this);
}

UControl::~UControl()
{
    if (m_value)
        m_value->removeDependent(this);
}

void UControl::follow(UValue* value)
{
    m_value = value;
    m_value->addDependent(this);
}

void UControl::setValueObject(UValue* value)
{
    // Holds the new value before the old one is let go, so passing the current value does not lose
    // it in between.
    IPtr<UValue> next = value;
    if (!next)
        next = makeDefaultValue();
    if (m_value)
        m_value->removeDependent(this);
    follow(next);
    if (isWindowOpen())
        m_value->changed(UValue::kChanged);
}

void UControl::notify(CmObject* sender, int32 message)
{
    // Messages from other senders are ignored.
    if (!m_value || sender != m_value.get())
        return;
    if (message == UValue::kChanged)
        valueChanged();
    else if (message == UValue::kDestroyed)
        valueDestroyed();
}

void UControl::valueChanged()
{
    bool enabled = m_value->isEnabled();
    setEnabled(enabled);
    if (!enabled) {
        UWindow* window = getWindow();
        if (window && window->getFocusView() == this)
            window->setFocusView(nullptr);
    }
    invalidateAll();
}

void UControl::valueDestroyed()
{
    m_value->removeDependent(this);
    // A value whose last reference is ours is already going away through it.
    if (referenceCount(m_value) > 1)
        m_value = nullptr;
    else
        static_cast<void>(m_value.take());
    // A fresh default takes the empty place at once, as the forwarding methods use m_value without
    // a null check.
    follow(makeDefaultValue());
}

void UControl::invalidateAll()
{
    invalidate(URect(0, 0, getWidth(), getHeight()));
}

void UControl::setDefault(bool)
{
    invalidateAll();
}

void UControl::setValue(int32 value)
{
    m_value->setValue(value);
}

int32 UControl::getValue()
{
    return m_value->getValue();
}

int32 UControl::getMin()
{
    return m_value->getMin();
}

void UControl::setMin(int32 minimum)
{
    m_value->setMin(minimum);
}

int32 UControl::getMax()
{
    return m_value->getMax();
}

void UControl::setMax(int32 maximum)
{
    m_value->setMax(maximum);
}

int32 UControl::constrain(int32 value)
{
    return m_value->constrain(value);
}

void UControl::setTarget(CmObject* target, int32 tag)
{
    m_value->setTarget(target, tag, false);
}

void UControl::setTag(int32 tag)
{
    m_value->setTag(tag);
}

int32 UControl::getTag()
{
    return m_value->getTag();
}

void UControl::setValueEnabled(bool enabled)
{
    m_value->setEnabled(enabled);
}

bool UControl::isValueEnabled()
{
    return m_value->isEnabled();
}

void UControl::addStyle(uint32 bits)
{
    // Adding bits that are already set skips the virtual setStyle: style 5 with bits 1 stays 5.
    if ((m_style | bits) != m_style)
        setStyle(m_style | bits);
}

void UControl::removeStyle(uint32 bits)
{
    if ((m_style & ~bits) != m_style)
        setStyle(m_style & ~bits);
}

} // namespace Quillmark
