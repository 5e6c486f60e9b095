/*
 * Supplies the touch pages of the master unit as a table and makes the view manager that works
 * from it. The table holds functions rather than finished pages, so building it creates no page.
 * The master unit receives createDeskbridgePanelViews as its factory when the module creates the
 * device, and that call brings the unit's parts and the table together.
 */
#include "extension/module/DeskbridgePanelPages.h"

#include "extension/iounit/SpeakerOutputRacks.h"
#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/automation/AutomationView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/pages/communication/CommunicationView.h"
#include "extension/panel/pages/controlroom/ControlRoomView.h"
#include "extension/panel/pages/cues/CuesView.h"
#include "extension/panel/pages/edit/EditView.h"
#include "extension/panel/pages/monitor/MonitorSourceView.h"
#include "extension/panel/pages/tracklist/TrackListView.h"
#include "extension/panel/pages/transport/TransportView.h"
#include "extension/panel/pages/userassign/UserAssignableView.h"
#include "extension/panel/pages/setup/SetupView.h"
#include "extension/panel/popups/NumKeyPopupLocateView.h"
#include "extension/panel/popups/NumKeyPopupMarkerView.h"
#include "extension/panel/popups/NumKeyPopupSetView.h"
#include "extension/panel/popups/NumKeyPopupTrackView.h"
#include "extension/panel/popups/NumKeyPopupWheelView.h"

using namespace Quillmark;

namespace {

// Gives every page class a function of one and the same signature, so that different constructors
// fit one column of the table. A Page must derive from TouchPanelView and take these four
// arguments. No pointer to the new page is kept here; the caller gets the only one this function
// hands out.
template<class Page>
TouchPanelView* makePage(ViewManager* manager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager)
{
    return new Page(manager, hostContext, model, displayManager);
}

// Unlike the touch pages, which have a maker each, the keypad pages are all created in this one
// call. Each is registered under its own class's kMode and is given the popup it belongs to; the
// wheel page also needs the display manager.
void registerKeypadPages(NumKeyPopup& popup, IHostServiceDirectory* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager)
{
    popup.registerPage(NumKeyPopupMarkerView::kMode, new NumKeyPopupMarkerView(hostContext, model, &popup));
    popup.registerPage(NumKeyPopupLocateView::kMode, new NumKeyPopupLocateView(hostContext, model, &popup));
    popup.registerPage(
        NumKeyPopupWheelView::kMode, new NumKeyPopupWheelView(hostContext, model, displayManager, &popup));
    popup.registerPage(NumKeyPopupSetView::kMode, new NumKeyPopupSetView(hostContext, model, &popup));
    popup.registerPage(NumKeyPopupTrackView::kMode, new NumKeyPopupTrackView(hostContext, model, &popup));
}

} // namespace

const PanelPageTable& deskbridgePanelPages()
{
    // A new touch page needs its id and maker added here. The initializer runs once, on the first
    // call, and that is also when the speaker output racks' instance is fetched.
    static const PanelPageTable table {
        {
            { AutomationView::kPageId, &makePage<AutomationView> },
            { TrackListView::kPageId, &makePage<TrackListView> },
            { ChannelView::kPageId, &makePage<ChannelView> },
            { ControlRoomView::kPageId, &makePage<ControlRoomView> },
            { TransportView::kPageId, &makePage<TransportView> },
            { CuesView::kPageId, &makePage<CuesView> },
            { MonitorSourceView::kPageId, &makePage<MonitorSourceView> },
            { EditView::kPageId, &makePage<EditView> },
            { UserAssignableView::kPageId, &makePage<UserAssignableView> },
            { SetupView::kPageId, &makePage<SetupView> },
            { CommunicationView::kPageId, &makePage<CommunicationView> },
        },
        &registerKeypadPages,
        &RUX::SpeakerOutputRacks::instance(),
    };
    return table;
}

OPtr<JMU::IPanelViews> createDeskbridgePanelViews(const JMU::IPanelViews::Parts& parts)
{
    // The table is a static object, so the reference passed here stays valid after this call
    // returns.
    return ViewManager::create(parts, deskbridgePanelPages());
}
