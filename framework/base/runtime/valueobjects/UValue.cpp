/*
 * Implements the on/off value and the machinery that its subclasses share. A change travels on two
 * separate paths: changed informs dependents through an update handler, normally deferred, while
 * notifyTarget calls the published observer and the target at once. setValue takes the first path
 * alone; applyValue stores the value and then takes the second as well, which is what user-style
 * operations such as increment, assign and setText use. beginEdit and endEdit bracket a gesture
 * for the target. Text conversion in either direction asks the formatter first.
 */
#include "base/runtime/valueobjects/UValue.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValueEditHandler.h"
#include "base/runtime/valueobjects/IValueObserver.h"
#include "base/runtime/valueobjects/UPlugTarget.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <cmath>
#include <initializer_list>

namespace Quillmark {

QM_REGISTER_CLASS(UValue, &CmObject::metaClassRecord);

namespace {

// The handler that holds a value's dependents: FObject registers them with the module's
// current handler, which is not the module's own one when another handler was installed
// first (a host in the same process). Its changes are deferred to and its end announced
// through that same handler; the module's own one is made when none is installed.
IUpdateHandler* dependentsHandler(bool create)
{
    if (IUpdateHandler* current = getUpdateHandler())
        return current;
    return create ? UpdateHandler::instance() : nullptr;
}

} // namespace

UValue::UValue() = default;

UValue::UValue(const UValue& other)
    : CmObject(other)
    , IValue()
    , IValueFormatterHost()
    , m_flags(other.m_flags)
    , m_tag(other.m_tag)
    , m_target(other.m_target)
    , m_ownedTarget(other.m_ownedTarget)
    , m_formatter(other.m_formatter)
{
}

UValue::~UValue()
{
    // The target goes first, so a dependent that reacts to kDestroyed below cannot reach it
    // through this value.
    m_formatter = nullptr;
    m_target = nullptr;
    m_ownedTarget = nullptr;
    // Dependents may also have been registered with the module's own handler directly.
    IUpdateHandler* own = UpdateHandler::instance(false);
    IUpdateHandler* current = dependentsHandler(false);
    // FUnknown is inherited along several paths; the one through FObject is the identity under
    // which dependents are registered.
    FUnknown* self = static_cast<FObject*>(this);
    // The module's own handler is left out when it is also the current one, so kDestroyed is not
    // announced twice.
    for (IUpdateHandler* handler : { current, own == current ? nullptr : own }) {
        if (!handler)
            continue;
        handler->triggerUpdates(self, kDestroyed);
        // Follows the announcement, as nobody would be left to hear it otherwise.
        handler->removeDependent(self, nullptr);
    }
}

tresult UValue::queryInterface(const FUID& iid, void** obj)
{
    if (obj && (iid == IValue::iid || iid == IValue::iid2 || iid == IValue::iid3)) {
        addRef();
        *obj = valueInterface();
        return kResultOk;
    }
    if (answerInterface<IValueFormatterHost>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// An owned target hands its reference over to the value, so the caller must not release it. A
// target that is not owned is held as a plain pointer and has to be cleared here before it goes
// away.
void UValue::setTarget(CmObject* target, int32 tag, bool owned)
{
    m_target = target;
    m_ownedTarget = owned && target ? adoptRef(target) : nullptr;
    m_tag = tag;
    setFlags(kOwnsTarget, owned && target);
}

void UValue::setTag(int32 tag)
{
    m_tag = tag;
}

void UValue::setValue(int32 value)
{
    changeFlag(kOn, value != 0, kChanged);
}

int32 UValue::getValue()
{
    return hasFlag(kOn) ? 1 : 0;
}

int32 UValue::getMin()
{
    return 0;
}

void UValue::setMin(int32) { }

int32 UValue::getMax()
{
    return 1;
}

void UValue::setMax(int32) { }

int32 UValue::constrain(int32 value)
{
    int32 minimum = getMin();
    int32 maximum = getMax();
    if (isWrap() && minimum < maximum) {
        if (value >= minimum && value <= maximum)
            return value;
        // In a range of 0 to 9 the span is 10, so 12 becomes 2, while -3 leaves the remainder -3
        // and becomes 7. The 64-bit arithmetic is needed because the span of the full int32 range
        // does not fit in 32 bits.
        int64 span = static_cast<int64>(maximum) - minimum + 1;
        int64 offset = (static_cast<int64>(value) - minimum) % span;
        if (offset < 0)
            offset += span;
        return static_cast<int32>(minimum + offset);
    }
    // Also reached while wrapping when the range holds a single value. If the minimum exceeds the
    // maximum, the maximum wins.
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    return value;
}

void UValue::setNormalized(float position)
{
    int32 minimum = getMin();
    float span = static_cast<float>(static_cast<int64>(getMax()) - minimum);
    // Truncation means that the top is reached only at the very end: in 0 to 100 the position
    // 0.999 gives 99. The target is not told; the overload with a notify argument can do that.
    setValue(saturatedInt32(minimum + std::trunc(static_cast<double>(span * position))));
}

void UValue::setNotify(bool notify)
{
    // Silences changed only; notifyTarget does not look at this flag.
    setFlags(kNotifyOff, !notify);
}

void UValue::setImmediate(bool immediate)
{
    setFlags(kImmediate, immediate);
}

// Stops at the minimum without telling the target, whether or not the value wraps.
void UValue::decrement()
{
    int32 value = getValue();
    if (value > getMin())
        applyValue(value - 1);
}

void UValue::increment()
{
    int32 value = getValue();
    if (value < getMax())
        applyValue(value + 1);
}

void UValue::assign(UValue* other)
{
    if (other)
        applyValue(other->getValue());
}

bool UValue::getDefault(int32&)
{
    return false;
}

bool UValue::setDefault(int32)
{
    return false;
}

// Calls straight through, without the update handler, so the value must already be stored. The
// observer hears before the target, and kUnlisted hides the value from the observer only.
void UValue::notifyTarget()
{
    if (!hasFlag(kUnlisted)) {
        if (IValueObserver* observer = publishedValueObserver())
            observer->valueChanged(this);
    }
    if (m_target)
        m_target->notify(this, kChanged);
}

// Hands an edit bracket to the target; true when the target is a plug target, which then
// takes the whole bracket. A plug target is told at once, without a message: a fader's
// touch brackets an edit, on every strip at once.
static bool sendEditMessage(UValue& value, CmObject* target, const char8* name, bool begin)
{
    if (auto* plugTarget = dynamic_cast<UPlugTarget*>(target)) {
        plugTarget->edit(value, begin);
        return true;
    }
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    message->setObject("Value", &value, false);
    target->handleMessage(*message);
    return false;
}

void UValue::beginEdit()
{
    // Set before the target is called, so that it already finds the value in editing.
    setEditing(true);
    if (hasFlag(kPlugEdit) && m_target && sendEditMessage(*this, m_target, "BeginEdit", true))
        return;
    if (hasFlag(kEditNotify))
        notifyTarget();
}

void UValue::endEdit(bool commit)
{
    setEditing(false);
    if (hasFlag(kPlugEdit) && m_target && sendEditMessage(*this, m_target, "EndEdit", false))
        return;
    if (!hasFlag(kEndNotify) && !hasFlag(kEditNotify))
        return;
    // The target may drop its last reference to the value while being told, and the flags are
    // still written afterwards.
    IPtr<UValue> keepAlive = this;
    bool wasCancelled = hasFlag(kEditCancelled);
    // The target can read from this flag, during the call only, whether the edit was abandoned.
    // The former state comes back afterwards, which keeps an outer call's flag intact.
    setFlags(kEditCancelled, !commit);
    notifyTarget();
    setFlags(kEditCancelled, wasCancelled);
}

void UValue::setWrap(bool) { }

void UValue::textForNormalized(float position, String& text)
{
    textWith([&] { setNormalized(position); }, text);
}

void UValue::textForValue(int32 value, String& text)
{
    textWith([&] { setValue(value); }, text);
}

void UValue::toText(String& text)
{
    if (formatText(text))
        return;
    text.assign(onOffText(getValue() != 0));
}

void UValue::setKind(int32 kind)
{
    m_flags = (m_flags & ~kKindMask) | (static_cast<uint32>(kind) & kKindMask);
}

void UValue::addDependent(IDependent* dependent)
{
    // changed is silent while kMuted is set, so a value that gains a dependent must lose the flag.
    setFlags(kMuted, false);
    // Called for its effect: a handler has to exist before FObject registers the dependent.
    UpdateHandler::instance();
    FObject::addDependent(dependent);
}

bool UValue::formatText(String& text)
{
    if (!m_formatter)
        return false;
    // The holder lives for the call only (a formatter keeps no reference to it), and its
    // buffer passes to text: a value shown while it moves is formatted many times a second.
    CmString result;
    if (m_formatter->toText(this, static_cast<IString*>(&result)) != kResultOk)
        return false;
    text.take(result);
    return true;
}

// True means the formatter has dealt with the text, and callers then leave the value alone.
bool UValue::formatParse(const char16* text)
{
    return m_formatter && m_formatter->fromText(this, text) == kResultOk;
}

// Immediate values reach their dependents during this call; for others the message is queued with
// the handler that holds the dependents.
void UValue::changed(int32 message)
{
    if (hasFlag(kMuted) || hasFlag(kNotifyOff))
        return;
    if (hasFlag(kImmediate)) {
        FObject::changed(message);
        return;
    }
    if (IUpdateHandler* handler = dependentsHandler(true))
        handler->deferUpdates(static_cast<FObject*>(this), message);
}

bool UValue::readFromStream(CmStreamContext& context)
{
    int32 value = 0;
    if (!context.stream() || !context.stream()->readInt32(value))
        return false;
    setValue(value);
    return true;
}

bool UValue::writeToStream(CmStreamContext& context)
{
    return context.stream() && context.stream()->writeInt32(getValue());
}

bool UValue::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("Value", getValue());
    attributes.setInt64("Min", getMin());
    attributes.setInt64("Max", getMax());
    return true;
}

bool UValue::restoreAttributes(FAttributes& attributes)
{
    // The range is restored before the value, because a subclass that constrains would cut a
    // stored 50 to 10 if its old range were still 0 to 10. An attribute that is not there leaves
    // its part unchanged.
    int32 number = 0;
    if (attributes.getInt32("Min", number))
        setMin(number);
    if (attributes.getInt32("Max", number))
        setMax(number);
    if (attributes.getInt32("Value", number))
        setValue(number);
    return true;
}

CmObject* UValue::clone() const
{
    return new UValue(*this);
}

void UValue::getText(char16 text[kTextSize])
{
    String shown;
    toText(shown);
    shown.copyTo16(text, kTextSize);
}

void UValue::setText(const char16* text)
{
    if (formatParse(text))
        return;
    // Any text other than the translated "On" switches the value off.
    applyValue(textEquals(text, onOffText(true)) ? 1 : 0);
}

// Stores first, so the target reads the new value when told. It is told even if the value stayed
// the same.
void UValue::applyValue(int32 value)
{
    setValue(value);
    notifyTarget();
}

void UValue::setPlugTarget(IPlugTargetHost* host, int32 tag)
{
    CmObject* plugTarget = nullptr;
    if (host) {
        plugTarget = new UPlugTarget(host);
        // Only asks whether the host handles edits; the reference gained is given back at once.
        // kPlugEdit then lets beginEdit and endEdit pass their brackets to the target.
        if (IValueEditHandler* handler = queryInterfaceOf<IValueEditHandler>(host)) {
            handler->release();
            setFlags(kPlugEdit, true);
        }
    }
    setTarget(plugTarget, tag, true);
}

void UValue::edit(bool begin)
{
    if (begin)
        beginEdit();
    else
        endEdit(true);
}

// Without a buffer it answers the size needed, terminator included: 3 for "On". Without a length
// the caller must provide room for the whole text. With both, length is the capacity, and 0 or
// less writes nothing.
void UValue::getTextBuffer(char16* buffer, int32* length)
{
    if (!buffer && !length)
        return;
    String shown;
    toText(shown);
    shown.toWideString();
    if (!buffer) {
        *length = shown.length() + 1;
        return;
    }
    if (!length) {
        shown.copyTo16(buffer, shown.length() + 1);
        return;
    }
    if (*length > 0)
        shown.copyTo16(buffer, *length);
}

void UValue::setTextNotify(const char16* text, bool notify)
{
    if (notify) {
        setText(text);
        return;
    }
    CmObject* target = m_target;
    // Hiding the target keeps setText from telling it, also in subclasses. An owned target stays
    // alive meanwhile through m_ownedTarget.
    m_target = nullptr;
    setText(text);
    m_target = target;
}

void UValue::setValueNotify(int32 value, bool notify)
{
    setValue(value);
    if (notify)
        notifyTarget();
}

void UValue::setFloatValue(float value, bool notify)
{
    setValueNotify(saturatedInt32(value), notify);
}

float UValue::getNormalized()
{
    // Working in double avoids int32 overflow for wide ranges. The value 15 in 10 to 20 gives 0.5,
    // and an empty span gives 0 instead of a division by zero.
    double minimum = getMin();
    double span = getMax() - minimum;
    if (span == 0)
        return 0;
    return static_cast<float>((getValue() - minimum) / span);
}

void UValue::setNormalized(float position, bool notify)
{
    setNormalized(position);
    if (notify)
        notifyTarget();
}

bool UValue::resetToDefault()
{
    int32 value = 0;
    if (!getDefault(value))
        return false;
    bool bracket = hasFlag(kEditNotify);
    // With kEditNotify the reset looks to the target like a complete edit gesture; a value without
    // a default returns before any bracket opens.
    if (bracket)
        beginEdit();
    applyValue(value);
    if (bracket)
        endEdit(true);
    return true;
}

void UValue::setFloatDefault(float value)
{
    // Half is added before the conversion, so 2.6 goes in as 3.1; setFloatValue adds nothing.
    setDefault(saturatedInt32(value + 0.5));
}

bool UValue::getFloatDefault(float* value)
{
    int32 number = 0;
    if (!getDefault(number))
        return false;
    if (value)
        *value = static_cast<float>(number);
    return true;
}

bool UValue::getFlag(int32 type)
{
    switch (type) {
    case kFlagEditNotify:
        return isEditNotify();
    case kFlagOption2:
        return hasFlag(kOption2);
    case kFlagOption4:
        return hasFlag(kOption4);
    case kFlagOption8:
        return hasFlag(kOption8);
    case kFlagWrap:
        return isWrap();
    default:
        return false;
    }
}

// Takes fewer types than getFlag: a request for kFlagOption4 or kFlagOption8 is ignored, like an
// unknown type. Wrapping goes through the virtual setWrap, which does nothing in this class.
void UValue::setFlag(int32 type, bool on)
{
    switch (type) {
    case kFlagEditNotify:
        setEditNotify(on);
        break;
    case kFlagOption2:
        setFlags(kOption2, on);
        break;
    case kFlagWrap:
        setWrap(on);
        break;
    default:
        break;
    }
}

void UValue::setFormatter(IValueFormatter* formatter)
{
    m_formatter = formatter;
    // The shown text can differ under a new formatter although the number is the same, so
    // dependents are told.
    changed(kChanged);
}

void UValue::changeFlag(uint32 bit, bool on, int32 message)
{
    if (hasFlag(bit) == on)
        return;
    setFlags(bit, on);
    if (message)
        changed(message);
}

const char16* UValue::onOffText(bool on)
{
    return TranslationTable::translateText(on ? u"On" : u"Off");
}

IValue* asIValue(UValue* value)
{
    if (!value)
        return nullptr;
    // The reference added here belongs to the caller, who has to release it.
    value->addRef();
    return value;
}

} // namespace Quillmark
