/*
 * Runs a preset controller against a small preset list and checks both ways a skin reaches it. One
 * test asks the controller for its named values, sets them and notifies their target, then reads
 * the list to see what the command did. The other builds a template through the wizard and
 * compares the style flags of the resulting menus. The fixture shares one list, one preset value
 * and one set of scripted names between the controller and the checks.
 */
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/controls/presets/UPresetOptionMenu.h"
#include "ui/controls/tests/PresetTestSupport.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/presets/UPresetController.h"

#include <gtest/gtest.h>

#include <cstring>

// The preset controller: the values it publishes to templates, the commands they run, and
// the preset option menu it builds for "preset control".

namespace Quillmark::PresetControllerTests {
namespace {

using PresetTests::LevelObject;
using PresetTests::makeLevelList;
using PresetTests::presetNames;
using PresetTests::ScriptedNames;

// Five elements carry the exact name and one differs only in capitals. The first three are view
// elements that vary by property, the next two are control elements that vary by style attribute.
// Sizes are left, top, width and height.
constexpr const char8* kPresetSkin = R"(<skin>
<templates>
  <template name="Presets" size="0,0,300,120">
    <view name="preset control" size="1,2,100,20"/>
    <view name="preset control" size="0,30,100,20">
      <property name="midiplugstyle" value="1"/><property name="invisible" value="yes"/>
    </view>
    <view name="preset control" size="0,60,100,20"><property name="hidefirst" value="true"/></view>
    <control name="preset control" class="NoSuchClass" style="led" size="0,90,100,20"/>
    <control name="preset control" class="NoSuchClass" size="110,90,100,20"/>
    <view name="Preset Control" size="110,0,10,10"/>
  </template>
</templates>
</skin>)";

struct PresetControllerFixture : PresetTests::PresetFixture {
    PresetControllerFixture()
    {
        UApplicationSchemes::setCurrentScheme(application.scheme);
        holder.loadDescriptionFromText(kPresetSkin, int32(std::strlen(kPresetSkin)));
        list = makeLevelList(u"Controlled", { { u"A", 1 }, { u"B", 2 } });
        live = adoptRef(new LevelObject(9));
        OPtr<UPresetListValue> value = adoptRef(new UPresetListValue(live, list, UPresetListValue::kCloneMode));
        value->setNameCallback(&names);
        // The plain pointer is read before take() gives the reference away to the controller. It
        // can be used as long as the controller keeps the value.
        presets = value.get();
        controller = adoptRef(new UPresetController(value.take()));
    }
    ~PresetControllerFixture() override { UApplicationSchemes::setCurrentScheme(nullptr); }

    // The cast is unchecked, so the name must belong to a UValue. An unknown name gives null.
    UValue* published(const char8* name) { return static_cast<UValue*>(controller->getObject(name)); }
    // Setting the value alone runs nothing here; the command runs when the target is notified.
    static void turnOn(UValue& value)
    {
        value.setValue(1);
        value.notifyTarget();
    }

    UIWizard holder;
    OPtr<FPresetList> list;
    OPtr<LevelObject> live;
    ScriptedNames names;
    UPresetListValue* presets = nullptr;
    // Declared last and so destroyed first, while the names its preset value calls back still
    // exist.
    OPtr<UPresetController> controller;
};

TEST_F(PresetControllerFixture, TheNamedValuesAreMadeOnceAndRunTheirCommandsWhenOn)
{
    EXPECT_EQ(controller->getObject("preset list"), presets);
    EXPECT_EQ(controller->getObject("Preset List"), nullptr) << "names compare exactly";
    EXPECT_EQ(controller->getObject("unknown"), nullptr);
    UValue* store = published("store preset");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(published("store preset"), store) << "the same value again";
    EXPECT_EQ(store->getTarget(), controller.get());
    EXPECT_EQ(store->getTag(), 0);

    // The scripted name is still there for the second attempt: notifying with 0 stores nothing,
    // and notifying with 1 then adds the preset as "Stored".
    names.names = { u"Stored" };
    store->setValue(0);
    store->notifyTarget();
    EXPECT_EQ(list->countPresets(false), 2) << "only a value that is on stores";
    turnOn(*store);
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B", u"Stored" }));

    // With no scripted name to give, the rename goes to a dialog.
    names.names = {};
    turnOn(*published("rename preset"));
    EXPECT_EQ(PresetTests::modalAnswers().size(), 1u) << "the dialog asks for the new name";
    // The preset just stored is the current one, so it is the one removed. Afterwards no preset is
    // selected, which the value reports as -1.
    turnOn(*published("remove preset"));
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B" }));
    EXPECT_EQ(presets->getValue(), -1);

    auto* menu = static_cast<UMenuValue*>(controller->getObject("storeremovemenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(controller->getObject("storeremovemenu"), menu);
    std::vector<String> titles;
    // The separator counts as an item, so Save, separator and Remove make three titles and Remove
    // has index 2.
    for (int32 i = 0; i < menu->getMenuObject()->countItems(); ++i)
        titles.push_back(menu->getMenuObject()->getItem(i)->getTitle());
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(PresetTests::textOf(titles[0]), u"Save Preset");
    EXPECT_TRUE(menu->getMenuObject()->getItem(1)->isSeparator());
    EXPECT_EQ(menu->getMenuObject()->getItem(2)->getTag(), UPresetController::kRemoveTag);
    names.names = { u"FromMenu" };
    // The menu value is given the tag of the command, not the index of the item. The saved preset
    // becomes the current one, so the remove command below takes out the same preset.
    menu->applyValue(UPresetController::kSaveTag);
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B", u"FromMenu" }));
    menu->applyValue(UPresetController::kRemoveTag);
    EXPECT_EQ(presetNames(*list), (std::vector<std::u16string> { u"A", u"B" }));

    OPtr<UPresetController> copy = adoptRef(static_cast<UPresetController*>(controller->clone()));
    EXPECT_EQ(copy->getObject("store preset"), store) << "a clone shares the values";
}

TEST_F(PresetControllerFixture, PresetControlElementsBecomePresetOptionMenusWithTheirFlags)
{
    OPtr<UView> view = holder.createView("Presets", controller);
    ASSERT_NE(view, nullptr);
    std::vector<UPresetOptionMenu*> menus;
    for (int32 i = 0; i < view->getSubviewCount(); ++i) {
        UView* subview = view->getSubviewAt(i);
        // The element with the other capitals also becomes a subview but not a preset menu, so it
        // is left out here.
        if (subview->isA("UPresetOptionMenu"))
            menus.push_back(static_cast<UPresetOptionMenu*>(subview));
    }
    ASSERT_EQ(menus.size(), 5u) << "\"Preset Control\" is another name";
    // All five menus show the same preset value, the one the controller was made with.
    for (UPresetOptionMenu* menu : menus)
        EXPECT_EQ(menu->getValueObject(), presets);
    EXPECT_EQ(menus[0]->getFrame(), URect(1, 2, 101, 22));
    // In template order. A view element starts with always-notify and a border; "midiplugstyle"
    // puts LED and transparent in place of the border, and "invisible" and "hidefirst" each add a
    // flag. A control element takes its flags from its style attribute alone, so "led" gives just
    // that flag and no style gives 0. Its unknown class name does not stop it from becoming a
    // preset menu.
    const uint32 flags[] = {
        uint32(UOptionMenu::kAlwaysNotify) | uint32(UTextDisplay::kBorder),
        uint32(UOptionMenu::kAlwaysNotify) | uint32(UTextDisplay::kLed) | uint32(UTextDisplay::kTransparent)
            | uint32(UOptionMenu::kInvisible),
        uint32(UOptionMenu::kAlwaysNotify) | uint32(UTextDisplay::kBorder) | uint32(UOptionMenu::kHideFirst),
        uint32(UTextDisplay::kLed),
        0,
    };
    for (size_t i = 0; i < menus.size(); ++i)
        EXPECT_EQ(menus[i]->getStyle(), flags[i]) << i;
}

} // namespace
} // namespace Quillmark::PresetControllerTests
