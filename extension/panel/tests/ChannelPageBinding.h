#pragma once

// The Channel page of a panel test and its main tab, as the tests of the panel harness and
// those on the simulated host bind them: add() makes the page over a view manager's parts
// before its views are made, the test shows the page, findMainTab() takes the main tab, and
// the slot texts and head-amp values are read from it. Main thread only.
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/pages/channel/ChannelMainView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"

#include "base/core/string/String.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/valueobjects/IValue.h"

#include <string>

namespace PanelTest {

// A panel text as plain ASCII, each character cut to 8 bits.
inline std::string asciiText(const Quillmark::String& text)
{
    std::string out;
    for (const Quillmark::char16* c = text.wideText(); c && *c; ++c)
        out += char(*c);
    return out;
}

class ChannelPageBinding {
public:
    // Makes the page, timed by clock, and registers it with manager under its id.
    void add(ViewManager& manager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, Quillmark::IIdleClock& clock)
    {
        page = new ChannelView(&manager, hostContext, model, displayManager);
        page->setClock(clock);
        manager.registerPage(ChannelView::kPageId, page);
    }
    // The shown page's main tab; false without it.
    bool findMainTab()
    {
        main = dynamic_cast<ChannelMainView*>(page->tabAt(ChannelView::kMainTab));
        return main != nullptr;
    }
    // The first text of the main tab's label-pane slot.
    std::string firstText(Quillmark::uint8 slot) const { return asciiText(main->labelPane()->slotData(slot).firstText); }
    Quillmark::IValue* shown(ChannelMainView::HeadAmpShown which) const { return main->headAmpShown(which); }

    ChannelView* page = nullptr;
    ChannelMainView* main = nullptr;
};

} // namespace PanelTest
