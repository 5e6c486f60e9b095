/*
 * Turns a list of page rows into key page controllers and finds them again by skin name.
 * initialize walks the rows and makePage builds each page; page serves both the skin's lookup and
 * makePage's check for a name already present. Until initialize has run, the container holds no
 * pages and lookups give null.
 */
#include "extension/setup/JMU_KeyPageContainer.h"

#include <cstring>

using namespace Quillmark;

namespace JMU_HardwareSetup {

const std::vector<KeyPageContainer::PageRow> KeyPageContainer::kEditPages {
    { "JMU_EditBankViewController_BANK1", &kEditBank, 0 },
    { "JMU_EditBankViewController_BANK2", &kEditBank, 1 },
    { "JMU_EditBankViewController_BANK3", &kEditBank, 2 },
    { "JMU_EditBankViewController_BANK4", &kEditBank, 3 },
};

// Both have bank index 0 and still edit different banks, since their kinds start at bank 0 and
// bank 1.
const std::vector<KeyPageContainer::PageRow> KeyPageContainer::kCommunicationPages {
    { "JMU_CommunicationPanelViewController", &kCommunicationPanel, 0 },
    { "JMU_CommunicationTouchPanelViewController", &kCommunicationTouchPanel, 0 },
};

// The list is kept by reference, not copied, so it must outlive the container.
KeyPageContainer::KeyPageContainer(IHostServiceDirectory* hostContext, bool workgroup, uint16 hostProduct,
    const std::vector<PageRow>& pages)
    : SetupController(hostContext, true)
    , m_workgroup(workgroup)
    , m_hostProduct(hostProduct)
    , m_pageRows(pages)
{
}

tresult KeyPageContainer::initialize()
{
    for (const PageRow& row : m_pageRows)
        makePage(row);
    return kResultOk;
}

void KeyPageContainer::makePage(const PageRow& row)
{
    // A name already held is skipped, so calling initialize again makes no duplicates.
    if (page(row.controllerName))
        return;
    OPtr<KeyPageController> made = adoptRef(new KeyPageController(hostContext(), *row.kind, row.bankIndex));
    if (made->initialize() == kResultOk)
        m_pages.push_back(Page { row.controllerName, std::move(made) });
}

void KeyPageContainer::reloadPages() const
{
    for (const Page& entry : m_pages)
        entry.controller->reload();
}

KeyPageController* KeyPageContainer::page(const char8* controllerName) const
{
    if (!controllerName)
        return nullptr;
    for (const Page& entry : m_pages) {
        if (std::strcmp(entry.controllerName, controllerName) == 0)
            return entry.controller.get();
    }
    return nullptr;
}

} // namespace JMU_HardwareSetup
