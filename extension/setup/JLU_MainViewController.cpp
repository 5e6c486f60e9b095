#include "extension/setup/JLU_MainViewController.h"

#include <cstring>
#include <utility>

using namespace Quillmark;

namespace JLU_HardwareSetup {

namespace {

constexpr const char8* kUserAssignableName = "JLU_UserAssignableViewController";
constexpr const char8* kSectionControlName = "JLU_SectionControlViewController";
constexpr const char8* kChViewControlName = "JLU_ChViewControlViewController";
constexpr const char8* kOtherSetupName = "JLU_OtherSetupViewController";

// The page made and initialized, or null when its initialize failed.
template<class Page, class... Arguments>
OPtr<Page> initializedPage(Arguments&&... arguments)
{
    OPtr<Page> page = adoptRef(new Page(std::forward<Arguments>(arguments)...));
    return page->initialize() == kResultOk ? std::move(page) : nullptr;
}

} // namespace

MainViewController::MainViewController(IHostServiceDirectory* hostContext, bool workgroup,
    const UserAssignableViewController::ConnectedUnits& connected)
    : SetupController(hostContext, true)
    , m_workgroup(workgroup)
    , m_connected(connected)
{
}

MainViewController::~MainViewController()
{
    m_userAssignable = nullptr;
    if (m_sectionControl)
        m_sectionControl->leaveGroups();
    m_sectionControl = nullptr;
    if (m_chViewControl)
        m_chViewControl->leaveGroups();
    m_chViewControl = nullptr;
    if (m_otherSetup)
        m_otherSetup->leaveGroups();
    m_otherSetup = nullptr;
}

tresult MainViewController::createPages()
{
    m_userAssignable = initializedPage<UserAssignableViewController>(hostContext(), m_connected);
    m_sectionControl = initializedPage<FieldPageController>(hostContext(), m_workgroup, kSectionControlPage);
    m_chViewControl = initializedPage<FieldPageController>(hostContext(), m_workgroup, kChViewControlPage);
    m_otherSetup = initializedPage<OtherSetupViewController>(hostContext(), m_workgroup);
    return kResultOk;
}

IPlugController* MainViewController::findSubController(const char8* name)
{
    if (std::strcmp(name, kUserAssignableName) == 0)
        return m_userAssignable.get();
    if (std::strcmp(name, kSectionControlName) == 0)
        return m_sectionControl.get();
    if (std::strcmp(name, kChViewControlName) == 0)
        return m_chViewControl.get();
    if (std::strcmp(name, kOtherSetupName) == 0)
        return m_otherSetup.get();
    return nullptr;
}

} // namespace JLU_HardwareSetup
