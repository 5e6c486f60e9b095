/*
 * Builds a page from a skin held as text, clicks its gadget and follows the overlay from opening
 * to closing. The fixture replaces two process-wide settings, the popup service and the current
 * wizard, and puts the old ones back at the end. The test looks at the open popup from a script
 * run during event delivery, because the overlay is gone again by the time the final checks run.
 */
#include "ui/controls/popups/UPopupOverlayGadget.h"
#include "ui/controls/popups/UPopupOverlayManager.h"
#include "ui/controls/popups/UPopupOverlayMaskerPopup.h"
#include "ui/controls/popups/UPopupOverlayOptionPopup.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/UIWizardControlPopups.h"
#include "ui/skins/model/UIElement.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Quillmark::PopupOverlayGadgetSkinTests {

// A page with a gadget whose overlay is a panel of two switches.
constexpr const char8* kGadgetSkin = R"(<skin><templates>
<template name="Panel" size="0,0,90,40"><switch name="a" size="5,5,20,20"/><switch name="b" size="30,5,20,20"/></template>
<template name="Page" size="0,0,200,100"><popupoverlaygadget name="open" template="Panel" maskcolor="#FF00FF" size="10,10,16,16"/></template>
</templates></skin>)";

struct GadgetSkin : ControlTests::ControlFixture {
    GadgetSkin()
    {
        // Both old pointers are read before they are replaced, since the destructor restores them.
        m_savedPopups = controlPopups();
        setControlPopups(nullptr);
        UIWizardControlPopups::install();
        m_savedHolder = UIWizard::current();
        UIWizard::setCurrent(&holder);
        holder.loadDescriptionFromText(kGadgetSkin, int32(std::strlen(kGadgetSkin)));
    }
    ~GadgetSkin() override
    {
        // This body runs before the members are destroyed, so the current wizard no longer points
        // at holder when holder goes.
        UIWizard::setCurrent(m_savedHolder);
        setControlPopups(m_savedPopups);
        UIElement::setConditionTest(nullptr);
    }

    UIWizard holder;
    OPtr<FController> controller = adoptRef(new FController);

private:
    IControlPopups* m_savedPopups = nullptr;
    UIWizard* m_savedHolder = nullptr;
};

TEST_F(GadgetSkin, AClickOnTheSkinsGadgetOpensItsTemplateOverTheWindow)
{
    OPtr<UView> page = holder.createView("Page", controller.get());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getSubviewCount(), 1);
    ASSERT_TRUE(page->getFirstSubview()->isA("UPopupOverlayGadget"));
    auto* gadget = static_cast<UPopupOverlayGadget*>(page->getFirstSubview());
    show(page);

    // Makes the script count the controls and press Escape once, however many events it sees.
    bool opened = false;
    int32 controls = 0;
    script = [&](int32 event) {
        UPopupOverlayManager* manager = UPopupOverlayManager::instance();
        UPopupOverlayOptionPopup* popup = manager ? manager->getOptionPopup() : nullptr;
        if (popup && !opened) {
            opened = true;
            EXPECT_NE(manager->getMasker(), nullptr);
            // The popup's first subview is the panel, and the panel's subviews are the two
            // switches.
            controls = popup->getSubviewCount() > 0 ? popup->getFirstSubview()->getSubviewCount() : 0;
            popup->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0));
        }
        platform.tick();
        // A popup still open after 5000 events is closed by force.
        if (event > 5000 && popup)
            popup->closeNow();
    };
    UPoint inside(2, 2);
    gadget->onMouseDown(inside);
    deliver();
    deliver();
    // The script refers to locals of this test, so it is dropped before they go out of scope.
    script = nullptr;
    EXPECT_TRUE(opened) << "the skin's default switch kind opens the overlay on a click";
    EXPECT_EQ(controls, 2) << "the panel of the template, built with the controller";
    EXPECT_EQ(gadget->getValue(), 0);
}

} // namespace Quillmark::PopupOverlayGadgetSkinTests
