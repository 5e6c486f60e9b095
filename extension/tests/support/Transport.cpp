#include "extension/tests/support/Transport.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <cstring>

namespace ExtensionTest {

namespace {

constexpr int32 kNotifying = 1;
constexpr int32 kChanged = 1;

} // namespace

class Transport::TimeValue final : public FObject, public IHostTimeValue {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostTimeValue>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    double getTime() override { return m_seconds; }
    tresult setTime(double seconds, int32 flags) override
    {
        m_seconds = seconds;
        if (flags & kNotifying)
            changed(kChanged);
        return kResultOk;
    }

private:
    double m_seconds = 0;
};

Transport::Transport(UIntValue& timeFormat)
    : m_time(adoptRef(new TimeValue))
    , m_timeFormat(timeFormat)
    , m_record(adoptRef(new UIntValue(0, 1)))
{
}

Transport::~Transport() = default;

tresult Transport::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTransport>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* Transport::getValue(const char8* name)
{
    if (name && std::strcmp(name, "time") == 0)
        return static_cast<IHostTimeValue*>(m_time.get());
    if (name && std::strcmp(name, "timeFormat") == 0)
        return static_cast<IValue*>(&m_timeFormat);
    if (name && std::strcmp(name, "record") == 0)
        return static_cast<IValue*>(m_record.get());
    return nullptr;
}

tresult Transport::locate(double seconds)
{
    m_located.push_back(seconds);
    m_time->setTime(seconds, kNotifying);
    return kResultOk;
}

IHostTimeValue& Transport::time() const
{
    return *m_time;
}

} // namespace ExtensionTest
