/*
 * Lets skin controls use a plug-in's value object as if it were a native value. The getters read
 * the plug-in side at each call, while writes prefer the parameter face and fall back to the plain
 * value object or the base class. Change reports come back by one of two routes, the controller
 * face or the update handler, and both end in changed(), which tells the dependents. Registration
 * is the last step of both constructors, and the destructor undoes it by the same choice of route.
 */
#include "ui/skins/plugins/UPluginValue.h"

#include "base/core/runtime/UpdateHandler.h"
#include "ui/skins/plugins/IPlugParameter.h"
#include "ui/skins/plugins/IPlugValue.h"
#include "ui/skins/plugins/IPlugValueControllers.h"
#include "ui/skins/plugins/IPlugValueEnable.h"

#include <vector>

namespace Quillmark {

UPluginValue::UPluginValue(IPlugValue* value, const char8* name)
    : m_name(name)
    , m_value(value)
{
    // The local pointer gives its reference back when the constructor ends. The raw m_parameter
    // stays valid because m_value, initialized before this body runs, keeps the object behind it
    // alive.
    OPtr<IPlugParameter> parameter = adoptRef(queryInterfaceOf<IPlugParameter>(value));
    m_parameter = parameter.get();
    registerWithValue();
}

UPluginValue::UPluginValue(const UPluginValue& other)
    : UValue(other)
    , m_name(other.m_name)
    , m_value(other.m_value)
    , m_parameter(other.m_parameter)
    , m_copy(true)
{
    registerWithValue();
}

UPluginValue::~UPluginValue()
{
    unregisterFromValue();
}

void UPluginValue::registerWithValue()
{
    if (!m_value)
        return;
    // Only one route is taken: joining both would let one change on the plug-in side reach
    // changed() twice.
    if (OPtr<IPlugValueControllers> controllers = adoptRef(queryInterfaceOf<IPlugValueControllers>(m_value))) {
        controllers->addController(&m_controllerFace);
        return;
    }
    if (UpdateHandler* handler = UpdateHandler::instance())
        handler->addDependent(m_value, static_cast<IDependent*>(this));
}

void UPluginValue::unregisterFromValue()
{
    if (!m_value)
        return;
    // Has to choose the route that registerWithValue chose, or the other side would keep a pointer
    // to a destroyed object.
    if (OPtr<IPlugValueControllers> controllers = adoptRef(queryInterfaceOf<IPlugValueControllers>(m_value))) {
        controllers->removeController(&m_controllerFace);
        return;
    }
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->removeDependent(m_value, static_cast<IDependent*>(this));
}

tresult UPluginValue::queryInterface(const FUID& iid, void** obj)
{
    // The face is a member, not a base, so its address is handed out. ControllerFace forwards its
    // own queries here, so both objects give the same answers.
    if (answerInterface<IPlugController>(iid, &m_controllerFace, obj)
        || answerInterface<IDependent>(iid, static_cast<IDependent*>(this), obj)
        || answerInterface<FUnknown>(iid, static_cast<IDependent*>(this), obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

void UPluginValue::setValue(int32 value)
{
    value = constrain(value);
    // Compared after constraining: with a range of 0..127 and 127 held, a request for 200 becomes
    // 127 and sends nothing. There is no changed() here; dependents hear of the new value when the
    // plug-in side reports it.
    if (!m_value || value == m_value->getValue())
        return;
    if (m_parameter)
        m_parameter->setValue(value, 0);
    else
        m_value->setValue(value);
}

int32 UPluginValue::getValue()
{
    return m_value ? m_value->getValue() : 0;
}

int32 UPluginValue::getMin()
{
    return m_value ? m_value->getMinimum() : 0;
}

int32 UPluginValue::getMax()
{
    return m_value ? m_value->getMaximum() : 0;
}

void UPluginValue::setMin(int32 minimum)
{
    if (m_parameter)
        m_parameter->setMinimum(minimum);
}

void UPluginValue::setMax(int32 maximum)
{
    if (m_parameter)
        m_parameter->setMaximum(maximum);
}

void UPluginValue::setNormalized(float position)
{
    if (!m_parameter) {
        UValue::setNormalized(position);
        return;
    }
    m_parameter->setNormalized(position, 0);
}

void UPluginValue::setEnabled(bool enabled)
{
    UValue::setEnabled(enabled);
    if (m_parameter)
        m_parameter->setEnabled(enabled);
    if (OPtr<IPlugValueEnable> enable = adoptRef(queryInterfaceOf<IPlugValueEnable>(m_value)))
        enable->setEnabled(1, enabled);
}

bool UPluginValue::isEditing()
{
    return m_parameter ? m_parameter->isEditing() : UValue::isEditing();
}

void UPluginValue::setEditing(bool editing)
{
    if (m_parameter)
        m_parameter->edit(editing ? 1 : 0);
    UValue::setEditing(editing);
}

void UPluginValue::toText(String& text)
{
    // Cleared first, so a parameter that gives no text leaves an empty string; the value object's
    // toString is not tried in that case.
    text.assign("");
    if (m_parameter) {
        parameterText(text);
        return;
    }
    if (!m_value)
        return;
    char16 buffer[IPlugValue::kTextSize] = {};
    if (m_value->toString(buffer) != kResultOk)
        return;
    buffer[IPlugValue::kTextSize - 1] = 0;
    text.assign(buffer);
}

bool UPluginValue::parameterText(String& text)
{
    int32 length = 0;
    // The upper limit also keeps length + 1 below from overflowing.
    if (m_parameter->getText(nullptr, &length) != kResultOk || length <= 0 || length > kMaxTextLength)
        return false;
    // The plug-in side is told the buffer's size and may not fill it: whatever it answers,
    // the text is cut at the buffer's end and terminated.
    std::vector<char16> buffer(static_cast<size_t>(length) + 1, 0);
    int32 written = length + 1;
    if (m_parameter->getText(buffer.data(), &written) != kResultOk)
        return false;
    // For a length of 5 the buffer has 6 characters and 6 is passed in. An answer of 6, or a
    // negative one, is taken as 5, so the terminator lands on index 5, the last one.
    if (written < 0 || written > length)
        written = length;
    buffer[static_cast<size_t>(written)] = 0;
    text.assign(buffer.data());
    return true;
}

void UPluginValue::update(FUnknown*, int32 message)
{
    changed(message);
}

tresult UPluginValue::ControllerFace::getValue(const char8* name, IPlugValue** value)
{
    if (!value)
        return kInvalidArgument;
    *value = nullptr;
    // On a match the caller gets a reference of its own to release; on a mismatch it finds null.
    if (!name || m_owner.m_name.compare(ConstString(name)) != 0 || !m_owner.m_value)
        return kResultFalse;
    *value = m_owner.m_value;
    (*value)->addRef();
    return kResultOk;
}

tresult UPluginValue::ControllerFace::update(IPlugValue*)
{
    m_owner.changed(kChanged);
    return kResultOk;
}

} // namespace Quillmark
