#pragma once

// The touch panel as the benchmarks drive it: the view manager on the real panel frame,
// with the unit's display manager over a test communication core, on the test host and its
// clock. Make the rig, set up the host, then start() it; register pages and show() one.
// With the skin the skin of deskbridge is loaded for the rig's life.
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/module/DeskbridgePanelPages.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/TestClock.h"
#include "extension/tests/support/TestHost.h"

#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/system/Assert.h"
#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

class PanelBenchRig {
public:
    enum Skin { kNoSkin,
        kPlaceholderSkin };
    static constexpr int32 kDeviceId = 3;

    explicit PanelBenchRig(Skin skin)
        : frame(adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr)))
        , pageValue(adoptRef(new UIntValue(0, 14)))
        , keypadMode(adoptRef(new UIntValue(0, 6)))
        , modifiers(adoptRef(new UIntValue(0, 7)))
        , m_skin(skin)
    {
        if (m_skin == kPlaceholderSkin) {
            String path(QM_DESKBRIDGE_SKIN_FOLDER "/skin.xml");
            path.toWideString(kCodePageUtf8);
            UIWizard::instance().loadFromPath(FNPath(path.wideText(), FPath::kFile));
        }
        host.offerFrameworkUpdates();
        pageValue->setImmediate(true);
        frame->setSize(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
    }
    ~PanelBenchRig()
    {
        if (manager)
            manager->close();
        manager = nullptr;
        frame->setActive(false);
        FMessenger::instance()->dispatchMessages();
        if (m_skin == kPlaceholderSkin)
            UIWizard::releaseInstance();
    }
    PanelBenchRig(const PanelBenchRig&) = delete;
    PanelBenchRig& operator=(const PanelBenchRig&) = delete;

    // Makes the model, the display manager and the view manager over the host as set up.
    void start()
    {
        QM_ASSERT(!manager, "a panel rig starts once");
        model = adoptRef(new KIV_Model(host.context()));
        displayManager = adoptRef(new JMU::MultiFunctionDisplayManager(&host, &core, kDeviceId, modifiers.get()));
        manager = adoptRef(new ViewManager(&host, frame.get(), pageValue.get(), keypadMode.get(), model.get(),
            displayManager.get(), &core, kDeviceId, IUnitCommunication::kLumbra, deskbridgePanelPages()));
        manager->setClock(clock);
    }
    // Shows the registered page: the frame active, the views made, the panel shown.
    void show(int32 page)
    {
        QM_ASSERT(manager, "a panel rig shows a page once started");
        frame->setActive(true);
        FMessenger::instance()->dispatchMessages();
        pageValue->setValue(page);
        manager->createViews();
        manager->showPanel();
    }

    ExtensionTest::TestHost host;
    ExtensionTest::TestClock clock;
    OPtr<RFB::OffscreenWindow> frame;
    OPtr<UIntValue> pageValue;
    OPtr<UIntValue> keypadMode;
    OPtr<UIntValue> modifiers;
    UnitCommunicationDouble core;
    OPtr<KIV_Model> model;
    OPtr<JMU::MultiFunctionDisplayManager> displayManager;
    OPtr<ViewManager> manager;

private:
    Skin m_skin;
};

} // namespace Quillmark
