/*
 * Builds the three pages of the GPIO tab through one helper and hands them to the skin by name.
 * initialize fills one member per page; findSubController then compares the asked name with three
 * fixed names and returns a plain pointer to a page the member still owns. A page that failed to
 * initialize stays null, and so does the answer for its name.
 */
#include "extension/setup/JMU_GPIOViewController.h"

#include "extension/setup/JMU_GPIOCustomViewController.h"
#include "extension/setup/JMU_GPIODeviceViewController.h"
#include "extension/setup/JMU_GPIOPortViewController.h"

#include <cstring>

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

constexpr const char8* kDevicePageName = "JMU_GPIODeviceViewController";
constexpr const char8* kPortPageName = "JMU_GPIOPortViewController";
constexpr const char8* kCustomPageName = "JMU_GPIOCustomViewController";

// The page made and initialized, kept when its initialize succeeds.
template<class Page, class... Arguments>
OPtr<Page> makeGpioPage(Arguments... arguments)
{
    OPtr<Page> page = adoptRef(new Page(arguments...));
    if (page->initialize() != kResultOk)
        return nullptr;
    return page;
}

} // namespace

GPIOViewController::GPIOViewController(IHostServiceDirectory* hostContext, uint16 hostProduct)
    : SetupController(hostContext, true)
    , m_hostProduct(hostProduct)
{
}

GPIOViewController::~GPIOViewController()
{
    m_device = nullptr;
    // Null when the page was not made or its initialize failed; leaveGroups has to run while the
    // page is still held.
    if (m_port)
        m_port->leaveGroups();
    m_port = nullptr;
    m_custom = nullptr;
}

tresult GPIOViewController::initialize()
{
    // Pages already held are kept, so a repeated call only retries the missing ones.
    if (!m_device)
        m_device = makeGpioPage<GPIODeviceViewController>(hostContext());
    if (!m_port)
        m_port = makeGpioPage<GPIOPortViewController>(hostContext(), m_hostProduct);
    if (!m_custom)
        m_custom = makeGpioPage<GPIOCustomViewController>(hostContext());
    return kResultOk;
}

IPlugController* GPIOViewController::findSubController(const char8* name)
{
    if (std::strcmp(name, kDevicePageName) == 0)
        return m_device.get();
    if (std::strcmp(name, kPortPageName) == 0)
        return m_port.get();
    if (std::strcmp(name, kCustomPageName) == 0)
        return m_custom.get();
    return nullptr;
}

} // namespace JMU_HardwareSetup
