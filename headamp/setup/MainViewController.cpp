/*
 * Builds the two pages of the setup window, hands them out by name and closes them at the end. A
 * page that fails to initialize is closed and dropped, so its pointer stays null and a lookup of
 * its name finds nothing.
 */
#include "headamp/setup/MainViewController.h"

#include <cstring>

using namespace Quillmark;

namespace PRAM_HWSetup {

namespace {

constexpr const char8* kSerialPageName = "PRAM_Zelk8ViewController";
constexpr const char8* kStageBoxPageName = "PRAM_VoaSeriesViewController";

} // namespace

MainViewController::MainViewController(IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* store)
    : PageController(hostContext, true)
{
    OPtr<Zelk8ViewController> serial = adoptRef(new Zelk8ViewController(hostContext, store));
    if (serial->initialize() == kResultOk)
        m_serialPage = std::move(serial);
    else
        serial->close();
    OPtr<VoaSeriesViewController> stageBoxes = adoptRef(new VoaSeriesViewController(hostContext, store));
    if (stageBoxes->initialize() == kResultOk)
        m_stageBoxPage = std::move(stageBoxes);
    else
        stageBoxes->close();
}

MainViewController::~MainViewController()
{
    // Closing ends a page's watching and its timer or idle link, even if something else still
    // holds a reference to the page.
    if (m_serialPage)
        m_serialPage->close();
    if (m_stageBoxPage)
        m_stageBoxPage->close();
}

IPlugController* MainViewController::findSubController(const char8* name)
{
    if (std::strcmp(name, kSerialPageName) == 0)
        return m_serialPage.get();
    if (std::strcmp(name, kStageBoxPageName) == 0)
        return m_stageBoxPage.get();
    return nullptr;
}

} // namespace PRAM_HWSetup
