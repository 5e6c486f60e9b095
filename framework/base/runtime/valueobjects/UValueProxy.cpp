#include "base/runtime/valueobjects/UValueProxy.h"

#include "platform/process/Thread.h"

namespace Quillmark {

QM_REGISTER_CLASS(UValueProxy, &UValue::metaClassRecord);

UValueProxy::UValueProxy()
    : UValueProxy(Holding::kCounted)
{
}

UValueProxy::UValueProxy(Holding holding)
    : m_countsTarget(holding == Holding::kCounted)
{
    setFlags(kUnlisted, true);
    UValue::setTag(-1);
}

UValueProxy::UValueProxy(const UValue& other)
    : UValue(other)
    , IValueProxy()
{
}

UValueProxy::UValueProxy(const UValueProxy& other)
    : UValue(other)
    , IValueProxy()
{
    setTarget(nullptr, 0, false);
    setValueObject(other.m_targetValue);
}

UValueProxy::~UValueProxy()
{
    if (!m_targetValue)
        return;
    setTarget(nullptr, 0, false);
    exchangeTargetValue(nullptr);
    tellDependents();
}

tresult UValueProxy::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueProxy>(iid, this, obj))
        return kResultOk;
    return UValue::queryInterface(iid, obj);
}

void UValueProxy::setValueObject(UValue* value)
{
    if (leadsBackHere(value))
        return;
    if (value == m_targetValue) {
        if (value && copyReportTarget())
            tellDependents();
        return;
    }
    setTarget(nullptr, 0, false);
    exchangeTargetValue(value);
    if (value)
        copyReportTarget();
    tellDependents();
}

void UValueProxy::setTargetBoth(CmObject* target, int32 tag)
{
    setTarget(target, tag, false);
    if (m_targetValue)
        m_targetValue->setTarget(target, tag, false);
    FObject::changed(kChanged);
}

UValue* UValueProxy::resolveValue()
{
    if (m_targetValue && m_targetValue->isTypeOf("UValueProxy", true))
        return static_cast<UValueProxy*>(m_targetValue)->resolveValue();
    return m_targetValue;
}

void UValueProxy::notify(CmObject* changed, int32 message)
{
    if (!m_targetValue || changed != static_cast<CmObject*>(m_targetValue))
        return;
    if (message == kDestroyed) {
        setValueObject(static_cast<UValue*>(nullptr));
        return;
    }
    if (mirrorsReportTarget())
        copyReportTarget();
    FObject::changed(message);
}

bool UValueProxy::leadsBackHere(UValue* value) const
{
    while (value) {
        if (value == this)
            return true;
        if (!value->isTypeOf("UValueProxy", true))
            return false;
        value = static_cast<UValueProxy*>(value)->m_targetValue;
    }
    return false;
}

void UValueProxy::exchangeTargetValue(UValue* value)
{
    if (leadsBackHere(value))
        return;
    UValue* old = m_targetValue;
    if (old)
        old->removeDependent(this);
    m_targetValue = value;
    if (value) {
        if (m_countsTarget)
            value->addRef();
        value->addDependent(this);
    }
    if (old && m_countsTarget)
        old->release();
}

bool UValueProxy::copyReportTarget()
{
    CmObject* target = m_targetValue->getTarget();
    int32 tag = m_targetValue->getTag();
    if (target == getTarget() && tag == getTag())
        return false;
    setTarget(target, tag, false);
    return true;
}

void UValueProxy::tellDependents()
{
    if (platform::isMainThread())
        FObject::changed(kChanged);
    else
        UValue::changed(kChanged);
}

// UValue

void UValueProxy::setTag(int32 tag)
{
    UValue::setTag(tag);
    if (m_targetValue)
        m_targetValue->setTag(tag);
}

void UValueProxy::setValue(int32 value)
{
    if (m_targetValue)
        m_targetValue->setValue(value);
}

int32 UValueProxy::getValue()
{
    return m_targetValue ? m_targetValue->getValue() : UValue::getValue();
}

int32 UValueProxy::getMin()
{
    return m_targetValue ? m_targetValue->getMin() : UValue::getMin();
}

void UValueProxy::setMin(int32 minimum)
{
    if (m_targetValue)
        m_targetValue->setMin(minimum);
}

int32 UValueProxy::getMax()
{
    return m_targetValue ? m_targetValue->getMax() : UValue::getMax();
}

void UValueProxy::setMax(int32 maximum)
{
    if (m_targetValue)
        m_targetValue->setMax(maximum);
}

int32 UValueProxy::constrain(int32 value)
{
    return m_targetValue ? m_targetValue->constrain(value) : 0;
}

void UValueProxy::setNormalized(float position)
{
    if (m_targetValue)
        m_targetValue->setNormalized(position);
}

void UValueProxy::setNotify(bool notify)
{
    UValue::setNotify(notify);
    if (m_targetValue)
        m_targetValue->setNotify(notify);
}

void UValueProxy::setImmediate(bool immediate)
{
    UValue::setImmediate(immediate);
    if (m_targetValue)
        m_targetValue->setImmediate(immediate);
}

void UValueProxy::decrement()
{
    if (m_targetValue)
        m_targetValue->decrement();
}

void UValueProxy::increment()
{
    if (m_targetValue)
        m_targetValue->increment();
}

void UValueProxy::assign(UValue* other)
{
    if (m_targetValue)
        m_targetValue->assign(other);
}

bool UValueProxy::getDefault(int32& value)
{
    return m_targetValue && m_targetValue->getDefault(value);
}

bool UValueProxy::setDefault(int32 value)
{
    return m_targetValue && m_targetValue->setDefault(value);
}

void UValueProxy::notifyTarget()
{
    if (!m_targetValue)
        return;
    IPtr<UValueProxy> keepAlive = this;
    bool wasCancelled = hasFlag(kEditCancelled);
    setFlags(kEditCancelled, (m_targetValue->flags() & kEditCancelled) != 0);
    UValue::notifyTarget();
    setFlags(kEditCancelled, wasCancelled);
}

void UValueProxy::beginEdit()
{
    if (m_targetValue)
        m_targetValue->beginEdit();
}

void UValueProxy::endEdit(bool commit)
{
    if (m_targetValue)
        m_targetValue->endEdit(commit);
}

bool UValueProxy::isEditNotify()
{
    return m_targetValue && m_targetValue->isEditNotify();
}

void UValueProxy::setEditNotify(bool on)
{
    if (m_targetValue)
        m_targetValue->setEditNotify(on);
}

bool UValueProxy::isMark15()
{
    return !m_targetValue || m_targetValue->isMark15();
}

void UValueProxy::setMark15(bool on)
{
    if (m_targetValue)
        m_targetValue->setMark15(on);
}

bool UValueProxy::isMark24()
{
    return m_targetValue && m_targetValue->isMark24();
}

void UValueProxy::setMark24(bool on)
{
    if (m_targetValue)
        m_targetValue->setMark24(on);
}

bool UValueProxy::isEditing()
{
    return m_targetValue && m_targetValue->isEditing();
}

void UValueProxy::setEditing(bool editing)
{
    if (m_targetValue)
        m_targetValue->setEditing(editing);
}

bool UValueProxy::isWrap()
{
    return m_targetValue && m_targetValue->isWrap();
}

void UValueProxy::setWrap(bool wrap)
{
    if (m_targetValue)
        m_targetValue->setWrap(wrap);
}

void UValueProxy::toText(String& text)
{
    if (m_targetValue)
        m_targetValue->toText(text);
}

void UValueProxy::getDisplayText(String& text)
{
    if (m_targetValue)
        m_targetValue->getDisplayText(text);
}

void UValueProxy::setKind(int32 kind)
{
    if (m_targetValue)
        m_targetValue->setKind(kind);
}

int32 UValueProxy::getKind()
{
    return m_targetValue ? m_targetValue->getKind() : 0;
}

// IValue

void UValueProxy::setText(const char16* text)
{
    if (m_targetValue)
        m_targetValue->setText(text);
}

void UValueProxy::setTextNotify(const char16* text, bool notify)
{
    if (m_targetValue)
        m_targetValue->setTextNotify(text, notify);
}

void UValueProxy::applyValue(int32 value)
{
    if (!m_targetValue)
        return;
    IPtr<UValue> target = m_targetValue;
    target->applyValue(value);
    if (!target->getTarget() && getTarget())
        notifyTarget();
}

int32 UValueProxy::getType()
{
    return m_targetValue ? m_targetValue->getType() : kOnOff;
}

void UValueProxy::setEnabled(bool enabled)
{
    if (m_targetValue)
        m_targetValue->setEnabled(enabled);
}

bool UValueProxy::isEnabled()
{
    return m_targetValue && m_targetValue->isEnabled();
}

float UValueProxy::getFloatValue()
{
    return m_targetValue ? m_targetValue->getFloatValue() : 0.0f;
}

void UValueProxy::setFloatValue(float value, bool notify)
{
    if (m_targetValue)
        m_targetValue->setFloatValue(value, notify);
}

float UValueProxy::getFloatMin()
{
    return m_targetValue ? m_targetValue->getFloatMin() : 0.0f;
}

float UValueProxy::getFloatMax()
{
    return m_targetValue ? m_targetValue->getFloatMax() : 0.0f;
}

void UValueProxy::setFloatMin(float minimum)
{
    if (m_targetValue)
        m_targetValue->setFloatMin(minimum);
}

void UValueProxy::setFloatMax(float maximum)
{
    if (m_targetValue)
        m_targetValue->setFloatMax(maximum);
}

float UValueProxy::getNormalized()
{
    return m_targetValue ? m_targetValue->getNormalized() : 0.0f;
}

bool UValueProxy::resetToDefault()
{
    return m_targetValue && m_targetValue->resetToDefault();
}

void UValueProxy::setFloatDefault(float value)
{
    if (m_targetValue)
        m_targetValue->setFloatDefault(value);
}

bool UValueProxy::getFloatDefault(float* value)
{
    return m_targetValue && m_targetValue->getFloatDefault(value);
}

bool UValueProxy::getFlag(int32 type)
{
    return m_targetValue && m_targetValue->getFlag(type);
}

void UValueProxy::setFlag(int32 type, bool on)
{
    if (m_targetValue)
        m_targetValue->setFlag(type, on);
}

// IValueProxy

void UValueProxy::setValueObject(FUnknown* object)
{
    CmObject* found = object ? CmObject::fromInterface(object) : nullptr;
    UValue* value = found && found->isTypeOf("UValue", true) ? static_cast<UValue*>(found) : nullptr;
    setValueObject(value);
}

IValue* UValueProxy::getResolvedValue()
{
    return resolveValue();
}

} // namespace Quillmark
