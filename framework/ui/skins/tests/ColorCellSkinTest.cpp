/*
 * Loads a skin from a file and checks the colour cells and colour set popups built from its two
 * templates. A cell takes its colour value from the controller by its own name, or, with the
 * schemelookup style, from a named colour of the scheme. A popup finds its set and its value among
 * the objects registered on the controller. A control whose source is missing or of the wrong kind
 * is left out of the view. The current scheme, the current wizard and the dialog back colour are
 * shared static state that the test puts back at its end.
 */
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/controls/colors/UColorSetPopup.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/holder/ColorCellClass.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/controller/FController.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Quillmark {
namespace {

// In Cells only mask and Accent can be built: count answers with an integer value, missing with
// null, and NoSuchColour is in no scheme. In Popups both controls share the value choice, so the
// absent set alone decides that none is dropped.
constexpr const char8* kColorCellSkin = R"(<skin>
<scheme>
  <color name="dialogback" value="#336699"/>
</scheme>
<templates>
  <template name="Cells" size="0,0,200,60">
    <control name="mask" class="colorcell" size="0,0,20,10" style="selection border dblclick" radius="3"/>
    <control name="count" class="colorcell" size="0,10,20,20"/>
    <control name="missing" class="colorcell" size="0,20,20,30"/>
    <control name="Accent" class="colorcell" size="30,0,50,20" style="schemelookup clickthrough"/>
    <control name="NoSuchColour" class="colorcell" size="30,20,50,40" style="schemelookup"/>
  </template>
  <template name="Popups" size="0,0,100,40">
    <control name="pick" class="UColorSetPopup" colorset="markers" value="choice" style="marker click-modifier" size="0,0,20,20"/>
    <control name="none" class="UColorSetPopup" colorset="missing" value="choice" size="20,0,40,20"/>
  </template>
</templates>
</skin>)";

// Answers a colour value as "mask" and an integer value as "count".
class CellController : public FController {
public:
    // Returns borrowed pointers; the members below keep the references. Names other than these two
    // give null, choice included, so the popup's value has to come from the objects set on the
    // base controller and not from here.
    UValue* findValue(const char8* name) override
    {
        if (std::strcmp(name, "mask") == 0)
            return mask.get();
        return std::strcmp(name, "count") == 0 ? count.get() : nullptr;
    }
    OPtr<UColorValue> mask = adoptRef(new UColorValue(UColor(0xFF102030)));
    OPtr<UIntValue> count = adoptRef(new UIntValue(0, 9));
};

TEST(ColorCellSkin, TheClassesMakeCellsOfAControllersOrTheSchemesColourAndPopupsOfAControllersSet)
{
    TestSupport::TemporaryFolder folder;
    // The skin goes through a real file because this test covers loadFromPath; the folder object
    // has to outlive the load.
    TestSupport::writeFile(folder.at("skin.xml"), kColorCellSkin);
    ViewTests::SchemeApplication application;
    UApplicationSchemes::setCurrentScheme(application.scheme);
    UIWizard holder;
    EXPECT_TRUE(SkinClassRegistry::isControlClassRegistered(ColorCellClass::kClassName));
    String path(folder.at("skin.xml").c_str());
    // Converts the narrow path, read as UTF-8, in place, since FNPath is given wide text below.
    path.toWideString(kCodePageUtf8);
    ASSERT_TRUE(holder.loadFromPath(FNPath(path.wideText(), FPath::kFile))) << holder.getErrorText().narrowText();
    // Loading hands the skin's scheme to the default scheme; the named colour comes after.
    application.scheme->setNamedColor("Accent", UColor(0xFFAA5500), 0);
    // The holder is made current before install runs, so that the cell class can find this skin's
    // dialogback colour. The value #336699 has no alpha part and is read back as opaque
    // 0xFF336699.
    UIWizard::setCurrent(&holder);
    EXPECT_TRUE(ColorCellClass::install());
    EXPECT_EQ(UColorCell::dialogBackColor().getArgb(), 0xFF336699u) << "the start-up takes the skin's ring colour";
    OPtr<CellController> controller = adoptRef(new CellController);

    OPtr<UView> built = holder.createView("Cells", controller.get());
    ASSERT_TRUE(built);
    // Of five controls two survive, and they close up in order: mask is subview 0 and Accent,
    // fourth in the skin, is subview 1.
    ASSERT_EQ(built->getSubviewCount(), 2) << "no cell for an integer value, a missing one or an unknown colour";
    auto* mask = static_cast<UColorCell*>(built->getSubviewAt(0));
    ASSERT_TRUE(mask->isTypeOf("UColorCell", false));
    EXPECT_EQ(mask->getValueObject(), controller->mask.get());
    // Each word of the style attribute maps to one flag, and the comparison is exact, so an extra
    // default flag would fail it too.
    EXPECT_EQ(mask->getStyle(), UColorCell::kSelection | UColorCell::kBorder | UColorCell::kDoubleClick);
    EXPECT_EQ(mask->getRadius(), 3);
    EXPECT_EQ(mask->getFrame(), URect(0, 0, 20, 10));
    auto* accent = static_cast<UColorCell*>(built->getSubviewAt(1));
    ASSERT_TRUE(accent->isTypeOf("UColorCell", false));
    EXPECT_EQ(accent->getColor().getArgb(), 0xFFAA5500u);
    // addRef returns the new count, so 2 means that one reference existed before the call. The
    // release on the next line gives the extra one back.
    EXPECT_EQ(accent->getValueObject()->addRef(), 2u) << "the cell holds its made value alone";
    accent->getValueObject()->release();
    EXPECT_EQ(accent->getStyle(), UColorCell::kClickThrough);
    // The clickthrough style also keeps the cell from taking the focus.
    EXPECT_FALSE(accent->wantsFocus());

    OPtr<UColorSet> markers = adoptRef(new UColorSet(u"Markers"));
    OPtr<UIntValue> choice = adoptRef(new UIntValue(-1, 3));
    // Both objects must be registered before the Popups template is built, as its controls are
    // resolved during createView.
    controller->setObject("markers", markers.get(), true);
    controller->setObject("choice", choice.get(), true);
    OPtr<UView> popups = holder.createView("Popups", controller.get());
    ASSERT_TRUE(popups);
    ASSERT_EQ(popups->getSubviewCount(), 1) << "no popup without its set";
    auto* popup = static_cast<UColorSetPopup*>(popups->getSubviewAt(0));
    ASSERT_TRUE(popup->isTypeOf("UColorSetPopup", false));
    EXPECT_EQ(popup->getColorSet(), markers.get());
    EXPECT_EQ(popup->getValueObject(), choice.get());
    // The style is masked to the two flags named in the skin, so other style bits of the popup do
    // not matter here.
    EXPECT_EQ(popup->getStyle() & (UColorSetPopup::kMarker | UColorSetPopup::kClickModifier),
        UColorSetPopup::kMarker | UColorSetPopup::kClickModifier);

    // The wizard pointer refers to a local object, so it is cleared before holder goes out of
    // scope.
    UIWizard::setCurrent(nullptr);
    // dialogBackColor returns a reference to the shared colour, so assigning through it undoes
    // what install stored.
    UColorCell::dialogBackColor() = UColor();
    UApplicationSchemes::setCurrentScheme(nullptr);
    UIElement::setConditionTest(nullptr);
}

} // namespace
} // namespace Quillmark
