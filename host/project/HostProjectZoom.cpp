#include "host/project/HostProjectZoom.h"

#include "host/objects/HostNumberText.h"

#include "base/core/string/String.h"

#include <cstring>

using namespace Quillmark;

namespace hostsim {

namespace {

String textOfZoomTime(double seconds)
{
    String text;
    text.printf("%.3f", seconds);
    return text;
}

// A text that is no number of seconds reads as 0.
double zoomTimeOfText(const char16* text)
{
    String units;
    units.assign(text);
    double seconds = 0;
    if (!units.toMultiByte(kCodePageUtf8) || !units.narrowText())
        return 0;
    return readsWhole(std::string_view(units.narrowText()), seconds) ? seconds : 0;
}

OPtr<HostTimeValue> zoomTime(double seconds)
{
    OPtr<HostTimeValue> value = adoptRef(new HostTimeValue(textOfZoomTime, zoomTimeOfText));
    value->setTime(seconds, 0);
    return value;
}

OPtr<UIntValue> zoomSwitch()
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setImmediate(true);
    return value;
}

} // namespace

HostProjectZoom::HostProjectZoom()
    : m_left(zoomTime(0))
    , m_right(zoomTime(kDefaultRight))
    , m_autoScrollButton(zoomSwitch())
    , m_autoScrollSuspended(zoomSwitch())
{
}

HostProjectZoom::~HostProjectZoom() = default;

tresult HostProjectZoom::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostZoomValues>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

FUnknown* HostProjectZoom::getZoomValue(const char8* name)
{
    if (!name)
        return nullptr;
    const std::pair<const char8*, IValue*> values[] { { "leftTime", m_left.get() }, { "rightTime", m_right.get() },
        { "autoScrollButton", m_autoScrollButton.get() }, { "autoScrollSuspended", m_autoScrollSuspended.get() } };
    for (const auto& [valueName, value] : values) {
        if (std::strcmp(name, valueName) == 0)
            return value;
    }
    return nullptr;
}

} // namespace hostsim
