/*
 * Ties one key to a named value of the active project by looking for it on idle passes until it
 * turns up. From then on a press only writes the value, and the change message that comes back
 * through update sets the LED. When the project ends or the value is destroyed the key unbinds,
 * and the idle pass starts looking again.
 */
#include "extension/masterunit/edit/ProjectBtn.h"

#include "extension/device/controls/ProjectLink.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostProjectSettings.h"
#include "base/modules/host/IHostProjectZoom.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

// The project's value of that name: one of its settings, else of its arrangement's zoom.
IPtr<IValue> projectValueNamed(FUnknown* project, const char8* name)
{
    if (const OPtr<IHostProjectSettings> settings = adoptRef(queryInterfaceOf<IHostProjectSettings>(project))) {
        // A setting of that name decides the result even if it has no IValue interface; the zoom
        // is asked only when the settings are missing or do not know the name.
        if (FUnknown* setting = settings->getSettingsValue(name))
            return adoptRef(queryInterfaceOf<IValue>(setting));
    }
    const OPtr<IHostProjectZoom> arrangement = adoptRef(queryInterfaceOf<IHostProjectZoom>(project));
    FUnknown* zoomObject = arrangement ? arrangement->getZoomObject() : nullptr;
    const OPtr<IHostZoomValues> zoom = adoptRef(zoomObject ? queryInterfaceOf<IHostZoomValues>(zoomObject) : nullptr);
    FUnknown* value = zoom ? zoom->getZoomValue(name) : nullptr;
    return value ? adoptRef(queryInterfaceOf<IValue>(value)) : nullptr;
}

} // namespace

ProjectBtn::ProjectBtn(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, const char8* valueName)
    : Jmu_Btn(hostContext, device, ledId, kAreaId, 0, nullptr, nullptr)
    , m_valueName(valueName)
{
    QM_ASSERT(valueName, "a project key names its value");
    setColour(255, 165, 0);
    // Only one callback is given: a newly active project needs none, since onIdle looks for it by
    // itself.
    m_projectLink = adoptRef(new ProjectLink(hostContext, nullptr, nullptr, [this] { projectEnded(); }));
    joinIdle();
}

ProjectBtn::~ProjectBtn()
{
    // The callback captures this, so the link is left before the rest of the key is taken down.
    m_projectLink->leave(hostContext());
    unbind();
    leaveIdle();
    setLedState(kLedOff, 0);
}

void ProjectBtn::unbind()
{
    // The watch ends while m_value still names the object; clearing it first would lose the
    // pointer that unwatch needs.
    unwatch(m_value.get());
    m_value = nullptr;
}

void ProjectBtn::projectEnded()
{
    unbind();
    // While another project is active the LED keeps its last state until onIdle binds the new
    // value.
    if (!projectActive())
        setLedState(kLedOff, 0);
}

void ProjectBtn::onIdle()
{
    if (m_value)
        return;
    FUnknown* project = activeProject();
    if (!project)
        return;
    m_value = projectValueNamed(project, m_valueName);
    if (!m_value)
        return;
    watch(m_value.get());
    showValue();
}

void ProjectBtn::showValue()
{
    setLedState(m_value->getValue() != 0 ? kLedOn : kLedDim, 0);
}

void ProjectBtn::update(FUnknown* changed, int32 message)
{
    // One object can have different pointers for its different interfaces, so the identities are
    // compared and not the pointers.
    if (!m_value || !changed || identityOf(changed) != identityOf(m_value.get()))
        return;
    if (message == UValue::kChanged)
        showValue();
    else if (message == UValue::kDestroyed)
        unbind();
}

void ProjectBtn::input(int32 value, uint8)
{
    // A value of 0 is the release and does nothing.
    if (value == 0 || !m_value || isModal())
        return;
    // A value of 0 becomes 1 and every other value becomes 0, so 5 would also switch to 0.
    m_value->setValueNotify(m_value->getValue() == 0 ? 1 : 0, true);
}

void ProjectBtn::refreshLed()
{
    if (m_value)
        showValue();
}

} // namespace JMU
