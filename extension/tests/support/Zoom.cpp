/*
 * Serves a project's visible time range and auto-scroll switches as value objects that are looked
 * up by name. Both times are Time objects that write back into their Zoom: each setTime adds to
 * the shared writes list, which therefore shows left and right writes in the order they came.
 */
#include "extension/tests/support/Zoom.h"

#include "base/runtime/valueobjects/UValue.h"

#include <cstring>

namespace ExtensionTest {

namespace {

constexpr int32 kNotifying = 1;

} // namespace

class Zoom::Time final : public UValue, public IHostTimeValue {
public:
    QM_REFCOUNT_METHODS(UValue)
    Time(Zoom& zoom, bool right, double seconds)
        : m_zoom(zoom)
        , m_right(right)
        , m_seconds(seconds)
    {
        setImmediate(true);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostTimeValue>(iid, this, obj))
            return kResultOk;
        return UValue::queryInterface(iid, obj);
    }
    double getTime() override { return m_seconds; }
    tresult setTime(double seconds, int32 flags) override
    {
        // Logged before dependents are told, so writes they make in answer come later in the list.
        // Setting the same time again is logged as well.
        m_zoom.writes.push_back({ m_right, seconds, flags });
        m_seconds = seconds;
        // A bit test: flags 1 or 3 tell the dependents, 0 or 2 only store and log.
        if (flags & kNotifying)
            changed(kChanged);
        return kResultOk;
    }
    float getFloatValue() override { return static_cast<float>(m_seconds); }

private:
    // A plain reference, so a Time held longer than its Zoom must not be written.
    Zoom& m_zoom;
    bool m_right;
    double m_seconds;
};

// The starting times go straight into the objects, so writes is empty at first. The Time
// constructor only stores the reference to this Zoom, which is still being built.
Zoom::Zoom(double left, double right)
    : m_left(adoptRef(new Time(*this, false, left)))
    , m_right(adoptRef(new Time(*this, true, right)))
    , m_autoScrollButton(adoptRef(new UIntValue(0, 1)))
    , m_autoScrollSuspended(adoptRef(new UIntValue(0, 1)))
{
    m_autoScrollButton->setImmediate(true);
    m_autoScrollSuspended->setImmediate(true);
}

Zoom::~Zoom() = default;

tresult Zoom::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostZoomValues>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* Zoom::getZoomValue(const char8* name)
{
    if (!name)
        return nullptr;
    // Names must match exactly, case included. The pointer is returned without adding a reference.
    if (std::strcmp(name, "leftTime") == 0)
        return static_cast<IValue*>(m_left.get());
    if (std::strcmp(name, "rightTime") == 0)
        return static_cast<IValue*>(m_right.get());
    if (std::strcmp(name, "autoScrollButton") == 0)
        return static_cast<IValue*>(m_autoScrollButton.get());
    if (std::strcmp(name, "autoScrollSuspended") == 0)
        return static_cast<IValue*>(m_autoScrollSuspended.get());
    return nullptr;
}

IHostTimeValue& Zoom::left() const
{
    return *m_left;
}

IHostTimeValue& Zoom::right() const
{
    return *m_right;
}

} // namespace ExtensionTest
