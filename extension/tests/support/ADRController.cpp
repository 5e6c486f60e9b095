#include "extension/tests/support/ADRController.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "platform/system/Assert.h"

#include <algorithm>

namespace ExtensionTest {

namespace {

constexpr int32 kLargestTakeNumber = 9999;

} // namespace

ADRController::ADRController()
{
    for (const char* name : { "freerun", "preActive", "rehearse", "review", "record" })
        m_values[name] = adoptRef(new UIntValue(0, 1));
    for (const char* name : { "takeID", "takeNumber" })
        m_values[name] = adoptRef(new UIntValue(0, kLargestTakeNumber));
    for (const char* name : { "preTime", "postTime", "takeStart", "takeEnd", "takeLength", "takeCharacter", "takeDialog" })
        m_values[name] = adoptRef(new UStringValue(u""));
    for (auto& [name, value] : m_values)
        value->setImmediate(true);
}

ADRController::~ADRController() = default;

tresult ADRController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostControllerInstances>(iid, this, obj) || answerInterface<IADRController>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* ADRController::getInstance(const char8* category, const char8* name)
{
    const bool adr = category && name && std::string(category) == kCategory && std::string(name) == kName;
    return adr ? static_cast<IADRController*>(this) : nullptr;
}

FUnknown* ADRController::getValue(const char8* name)
{
    const auto found = name ? m_values.find(name) : m_values.end();
    return found == m_values.end() ? nullptr : static_cast<IValue*>(found->second.get());
}

FUnknown* ADRController::getObject(const char8* name)
{
    const auto found = name ? m_objects.find(name) : m_objects.end();
    return found == m_objects.end() ? nullptr : found->second;
}

tresult ADRController::addNotification(IADRNotification* receiver)
{
    receivers.push_back(receiver);
    return kResultOk;
}

tresult ADRController::removeNotification(IADRNotification* receiver)
{
    std::erase(receivers, receiver);
    return kResultOk;
}

UValue& ADRController::value(const std::string& name)
{
    const auto found = m_values.find(name);
    QM_ASSERT(found != m_values.end(), "the ADR controller has a value of that name");
    return *found->second;
}

void ADRController::setObject(const std::string& name, FUnknown* object)
{
    m_objects[name] = object;
}

void ADRController::close()
{
    const std::vector<IADRNotification*> told = receivers;
    for (IADRNotification* receiver : told)
        receiver->adrControllerClosed();
}

void ADRController::change()
{
    const std::vector<IADRNotification*> told = receivers;
    for (IADRNotification* receiver : told)
        receiver->adrControllerChanged();
}

} // namespace ExtensionTest
