/*
 * Checks the free accessor functions that find a console setting through a host's service
 * directory and then read it, change it, hand out its interface or join its message group. The
 * fixture fills a small setup model with real setting objects, hangs it in a test host's object
 * tree, and builds further hosts in which the path to a setting breaks at a different step. Most
 * tests walk a table of cases: each row runs against the working directory and then against the
 * broken ones, where a getter has to give its fixed answer and a setter or receiver call has to
 * change nothing. Changes made by one row stay in the shared fixture settings, so later rows and
 * checks build on them. Messages are observed through one log object, which has to leave the
 * messenger before the fixture goes away.
 */
#include "extension/settings/SetupAccessors.h"

#include "SetupItemTestSupport.h"
#include "base/core/object/FObject.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/assign/KIV_AutomationAssign.h"
#include "extension/settings/console/KIV_Brightness.h"
#include "extension/settings/console/KIV_CapSliderFaderScroll.h"
#include "extension/settings/console/KIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_ChAlign.h"
#include "extension/settings/console/KIV_ChDisplayLightingTime.h"
#include "extension/settings/console/KIV_ChFilter.h"
#include "extension/settings/assign/KIV_CommunicationAssign.h"
#include "extension/settings/assign/KIV_EditAssign.h"
#include "extension/settings/console/KIV_FaderMotor.h"
#include "extension/settings/console/KIV_FaderTouchChSelect.h"
#include "extension/settings/console/KIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_FreeScroll.h"
#include "extension/settings/console/KIV_JogOperation.h"
#include "extension/settings/console/KIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/KIV_MuteButton.h"
#include "extension/settings/console/KIV_NumericPad.h"
#include "extension/settings/console/KIV_OLEDDispMode.h"
#include "extension/settings/console/KIV_PCKeyboardEmulation.h"
#include "extension/settings/console/KIV_SaveButton.h"
#include "extension/settings/console/KIV_SectionControl.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/console/KIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/KIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/console/KIV_SoloListen.h"
#include "extension/settings/console/KIV_Transport.h"
#include "extension/settings/console/KIV_dBSPL.h"
#include "extension/settings/assign/UserAssignable_JLU.h"
#include "extension/settings/assign/UserAssignable_JMU.h"
#include "extension/tests/support/References.h"
#include "extension/tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;
using kiv_setup::IKIV_SetupItem;
using kiv_setup::IKIV_UserAssignItem;

namespace {

// A user-assignable tree among the settings of the test's setup model: it answers the
// setting's interface itself and hands every other id to the tree.
class AccessorTestTreeSetting : public FObject, public IKIV_SetupItem {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Message group and name are passed in because the tree comes as a bare FUnknown, which offers
    // neither. The name is copied, so the caller's string need not outlive the call.
    AccessorTestTreeSetting(FUnknown* tree, int32 messageGroup, const char8* name)
        : m_tree(tree)
        , m_messageGroup(messageGroup)
        , m_name(name)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The setting's own interface has to be tried first. If the tree were asked first and
        // answered it too, the caller would get an object other than the one the setup model
        // lists.
        if (answerInterface<IKIV_SetupItem>(iid, this, obj))
            return kResultOk;
        // What comes back here belongs to the tree, not to this wrapper, so the caller then works
        // on the tree directly.
        return m_tree->queryInterface(iid, obj);
    }
    int32 getMessageGroup() override { return m_messageGroup; }
    // The pointer stays valid only as long as this setting lives, since it points into m_name.
    const char8* getName() override { return m_name.c_str(); }

private:
    // Holds the tree alive: addTree's own pointer to it ends when that call returns, while the
    // fixture goes on using raw pointers such as userAssign.
    IPtr<FUnknown> m_tree;
    int32 m_messageGroup;
    std::string m_name;
};

// A setup model that hands out the settings it was given by section and key, and for any
// other key the fallback setting when it has one.
class AccessorTestSetup : public FObject, public kiv_setup::IKIV_Setup {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The key is the name the setting reports at this moment, so the setting must not be null.
    // Duplicates are not checked: with two entries of the same section and key, the one added
    // first is found.
    void add(const char8* section, IKIV_SetupItem* setting) { m_entries.push_back({ section, setting->getName(), setting }); }
    // The fallback answers every section and key that no entry matches, which lets one setting
    // pose as all of them.
    void setFallback(IKIV_SetupItem* setting) { m_fallback = setting; }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Accessors find the model in the object tree as a plain object and have to ask it for
        // this interface, so without this answer no setting would be reachable.
        if (answerInterface<kiv_setup::IKIV_Setup>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Of the model's operations only getSetupItem does any work. The others answer
    // kNotImplemented, so code that depends on them cannot be tried with this model.
    tresult getItemNames(const char8*, IPtr<IHostListValue>&) override { return kNotImplemented; }
    // Both names are compared with std::string, so neither may be null here; a caller has to stop
    // a null name before this call.
    tresult getSetupItem(const char8* section, const char8* key, IPtr<IKIV_SetupItem>& out) override
    {
        for (const Entry& entry : m_entries) {
            if (entry.section == section && entry.key == key) {
                // Assigning to the smart pointer gives the caller a reference of its own, next to
                // the one the entry keeps.
                out = entry.setting;
                return kResultOk;
            }
        }
        // Without a match or a fallback, out is left as the caller passed it, and only the result
        // tells that nothing was found.
        if (!m_fallback)
            return kResultFalse;
        out = m_fallback;
        return kResultOk;
    }
    tresult readSection(const char8*, IByteStream*) override { return kNotImplemented; }
    tresult saveSetup() override { return kNotImplemented; }
    tresult writeItem(const char8*, const char8*, XmlStreamWriter&) override { return kNotImplemented; }

private:
    // Owns copies of both names and a reference to the setting. These references keep the
    // fixture's settings alive once the add helpers have returned.
    struct Entry {
        std::string section;
        std::string key;
        IPtr<IKIV_SetupItem> setting;
    };
    std::vector<Entry> m_entries;
    IPtr<IKIV_SetupItem> m_fallback;
};

// Gets the IKIV_SetupItem of a concrete setting through its own getItemInterface. The result holds
// a reference and is empty if the setting supplies no interface.
IPtr<IKIV_SetupItem> settingFaceOf(KIV_SetupItem& item)
{
    IPtr<IKIV_SetupItem> face;
    item.getItemInterface(face);
    return face;
}

// A host that offers its object tree, with a setup model or another object under the setup
// model's name.
struct AccessorTestHost : ExtensionTest::TestHost {
    // A null child is passed on as it is; otherChildHost starts that way and gets its object in
    // the fixture's constructor body.
    explicit AccessorTestHost(FUnknown* child) { setChild(child); }
    void setChild(FUnknown* child) { objectTree().add(KIV_Setup::kRootName, child); }
};

// The settings the accessors reach, as the setup model keeps them: the shared ones under
// "Common" and under the unit sections that list them. Changed from their defaults where the
// default would equal the answer without the setting.
struct SetupAccessorFixture : ::testing::Test {
    // Runs after all members below are built, so the setup models and hosts already exist and are
    // only filled here.
    SetupAccessorFixture()
    {
        // Level 2 is the one that tells a found setting from an unreachable one for both
        // brightnesses: it gives 0.5 and 0.05, whereas the fixed answers are 1.0 and 0.01. Level 3
        // would also give 1.0 for the panel, and level 1 would also give 0.01 for the dark panel.
        addShared(adoptRef(new KIV_Brightness(nullptr, KIV_Brightness::kPanel)), kiv_setup::kMasterSection)->setValue(2);
        addShared(adoptRef(new KIV_Brightness(nullptr, KIV_Brightness::kPanelDark)), kiv_setup::kMasterSection)
            ->setValue(2);
        addShared(adoptRef(new KIV_KnobTouchSenseSensitivity(nullptr)), kiv_setup::kMasterSection);
        addShared(adoptRef(new KIV_ChDisplayLightingTime(nullptr)), kiv_setup::kMasterSection);
        addShared(adoptRef(new KIV_ChAlign(nullptr)), kiv_setup::kFaderSection)->setValue(1);
        addShared(adoptRef(new KIV_FreeScroll(nullptr)), kiv_setup::kFaderSection)->setValue(1);

        // 4 here and 1 on the next line, because both delay getters answer 2 when the setting
        // cannot be reached.
        addMaster(adoptRef(new KIV_SmartSwitchTalkBackDelay(nullptr)))->setValue(4);
        addMaster(adoptRef(new KIV_SmartSwitchOthersDelay(nullptr)))->setValue(1);
        addMaster(adoptRef(new KIV_Brightness(nullptr, KIV_Brightness::kScreen)));
        addMaster(adoptRef(new KIV_LcdTouchSenseSensitivity(nullptr)));
        transport = addMaster(adoptRef(new KIV_Transport(nullptr)));
        transport->setPanelMode(1);
        numericPad = addMaster(adoptRef(new KIV_NumericPad(nullptr)));
        numericPad->setInputMode(1);
        numericPad->setMarkerMode(1);
        addMaster(adoptRef(new KIV_JogOperation(nullptr)));
        addMaster(adoptRef(new KIV_SaveButton(nullptr)));
        addMaster(adoptRef(new KIV_PCKeyboardEmulation(nullptr)));
        dBSPL = addMaster(adoptRef(new KIV_dBSPL(nullptr)));
        dBSPL->setEnabled(1);
        // 12.5 has an exact binary form, so it comes back from the getter without rounding.
        dBSPL->setOffset(12.5);
        userAssign = addTree(kiv_setup::kMasterSection, adoptRef(new UserAssignable_JMU(nullptr)));
        userAssign->setPanelBank(3);
        userAssign->setPanelBankSide(1);
        addTree(kiv_setup::kMasterSection, adoptRef(new KIV_EditAssign(nullptr)));
        addTree(kiv_setup::kMasterSection, adoptRef(new KIV_CommunicationAssign(nullptr)));
        // Does not go through addTree, which registers a tree by its IKIV_UserAssign interface;
        // this one is handed over as IKIV_AutomationAssign instead.
        OPtr<KIV_AutomationAssign> automation = adoptRef(new KIV_AutomationAssign(nullptr));
        addTreeSetting(kiv_setup::kMasterSection, static_cast<kiv_setup::IKIV_AutomationAssign*>(automation.get()),
            automation->getMessageGroup(), automation->getName());

        addFader(adoptRef(new KIV_CapSliderTouchSenseSensitivity(nullptr)));
        addFader(adoptRef(new KIV_FaderTouchSenseSensitivity(nullptr)));
        addFader(adoptRef(new KIV_CapSliderFaderScroll(nullptr)));
        addFader(adoptRef(new KIV_FaderMotor(nullptr)));
        addFader(adoptRef(new KIV_FaderTouchChSelect(nullptr)));
        addFader(adoptRef(new KIV_OLEDDispMode(nullptr)));
        addFader(adoptRef(new KIV_MuteButton(nullptr)));
        addFader(adoptRef(new KIV_SectionControl(nullptr)));
        // No filter may be left at 0, the answer without a setting. Values go up to 7, since 8 is
        // refused, so the ten filters have to share seven values: Input and Rewire hold 7, Audio
        // and VCA 6, Output and Sampler 5, and the remaining four hold 4 down to 1. A getter that
        // reads another filter's value is noticed unless the two form such a pair.
        channelFilter = addFader(adoptRef(new KIV_ChFilter(nullptr)));
        for (auto setter : { &KIV_ChFilter::setInput, &KIV_ChFilter::setRewire })
            (channelFilter->*setter)(7);
        for (auto setter : { &KIV_ChFilter::setAudio, &KIV_ChFilter::setVCA })
            (channelFilter->*setter)(6);
        for (auto setter : { &KIV_ChFilter::setOutput, &KIV_ChFilter::setSampler })
            (channelFilter->*setter)(5);
        channelFilter->setFx(4);
        channelFilter->setGroup(3);
        channelFilter->setMidi(2);
        channelFilter->setInstrument(1);
        // Three trees of one class under one section, told apart by nothing but the name, which
        // becomes their key.
        for (const char8* name : { "UserAssignJLU1", "UserAssignJLU2", "UserAssignJLU3" })
            addTree(kiv_setup::kFaderSection, adoptRef(new UserAssignable_JLU(nullptr, name)));

        // A genuine setting used in the wrong places. As fallback of foreignSetup it is found for
        // every key but lacks the interface the accessor asks for; as child of otherChildHost it
        // sits under the setup model's name without being a setup model. Both places have to hold
        // their own reference, since this local pointer ends with the constructor.
        OPtr<KIV_SoloListen> other = adoptRef(new KIV_SoloListen(nullptr));
        foreignSetup->setFallback(settingFaceOf(*other));
        otherChildHost.setChild(settingFaceOf(*other).get());
    }

    // The messenger is a shared instance that outlives the fixture, so a message still queued for
    // the log would otherwise be due for delivery to a destroyed object.
    void TearDown() override { FMessenger::instance()->cancelMessages(static_cast<FObject*>(log.get())); }

    // Takes over the caller's reference, and the model's entry keeps the setting alive after that.
    // The returned pointer is borrowed and good as long as the setup model holds the entry.
    template<class Item>
    Item* addMaster(OPtr<Item> item)
    {
        setup->add(kiv_setup::kMasterSection, settingFaceOf(*item));
        return item.get();
    }
    template<class Item>
    Item* addFader(OPtr<Item> item)
    {
        setup->add(kiv_setup::kFaderSection, settingFaceOf(*item));
        return item.get();
    }
    // Enters one object under two sections, so a change made through "Common" is also seen through
    // the unit's section. Two separate objects would break the tests that compare the pointers or
    // change the one and listen to the other.
    template<class Item>
    Item* addShared(OPtr<Item> item, const char8* unitSection)
    {
        setup->add(kiv_setup::kCommonSection, settingFaceOf(*item));
        setup->add(unitSection, settingFaceOf(*item));
        return item.get();
    }
    void addTreeSetting(const char8* section, FUnknown* tree, int32 messageGroup, const char8* name)
    {
        // The local reference ends with this call; the setup model's entry is what keeps the
        // wrapper.
        OPtr<AccessorTestTreeSetting> setting = adoptRef(new AccessorTestTreeSetting(tree, messageGroup, name));
        setup->add(section, setting.get());
    }
    template<class Tree>
    Tree* addTree(const char8* section, OPtr<Tree> tree)
    {
        // Goes through the common base class so that the same cast serves each tree type, and so
        // that the conversion to FUnknown takes one definite path.
        KIV_UserAssignable* base = tree.get();
        addTreeSetting(section, static_cast<kiv_setup::IKIV_UserAssign*>(base), base->getMessageGroup(), base->getName());
        return tree.get();
    }

    // Directories through which no setting can be reached, by what is missing.
    std::vector<std::pair<std::string, IHostServiceDirectory*>> unreachable()
    {
        // Ordered by the step at which the lookup stops: no directory, no tree, a child that is no
        // setup model, a model without the entry, and an entry of the wrong kind. The pointers
        // refer to members, so the list must not outlive the fixture.
        return { { "no directory", nullptr }, { "no object tree", &noTree },
            { "no setup model in the tree", &otherChildHost }, { "no section or key", &emptySetupHost },
            { "a setting without the interface", &foreignSetupHost } };
    }

    // The three models must stay declared above the hosts. Members are built in declaration order,
    // and the hosts' initializers already read these pointers.
    OPtr<AccessorTestSetup> setup = adoptRef(new AccessorTestSetup);
    OPtr<AccessorTestSetup> emptySetup = adoptRef(new AccessorTestSetup);
    OPtr<AccessorTestSetup> foreignSetup = adoptRef(new AccessorTestSetup);
    AccessorTestHost host { static_cast<kiv_setup::IKIV_Setup*>(setup.get()) };
    AccessorTestHost emptySetupHost { static_cast<kiv_setup::IKIV_Setup*>(emptySetup.get()) };
    AccessorTestHost foreignSetupHost { static_cast<kiv_setup::IKIV_Setup*>(foreignSetup.get()) };
    AccessorTestHost otherChildHost { nullptr };
    ExtensionTest::TestHost noTree;
    IHostServiceDirectory* directory = &host;

    // Borrowed pointers to settings that the setup model owns, set in the constructor for those
    // whose concrete methods are needed after they were added.
    KIV_Transport* transport = nullptr;
    KIV_NumericPad* numericPad = nullptr;
    KIV_dBSPL* dBSPL = nullptr;
    UserAssignable_JMU* userAssign = nullptr;
    KIV_ChFilter* channelFilter = nullptr;
    OPtr<MessageLog> log = adoptRef(new MessageLog);
};

// Numbers are held as double so that getters returning bool, integer, float or double fit into one
// table. stored is the answer through the working directory, missing the one through each broken
// directory.
struct AccessorGetterCase {
    const char* name;
    std::function<double(IHostServiceDirectory*)> get;
    double stored;
    double missing;
};

TEST_F(SetupAccessorFixture, GettersAnswerTheStoredValueOrTheirFixedValueWhenTheSettingIsOutOfReach)
{
    // Float getters need float literals here. 0.05f widened to double is about 0.0500000007, which
    // EXPECT_DOUBLE_EQ would not accept as equal to the double 0.05.
    const std::vector<AccessorGetterCase> cases {
        { "getSmartSwitchTalkBackDelay", [](auto d) { return getSmartSwitchTalkBackDelay(d); }, 4, 2 },
        { "getSmartSwitchOthersDelay", [](auto d) { return getSmartSwitchOthersDelay(d); }, 1, 2 },
        { "getPanelBrightness", [](auto d) { return getPanelBrightness(d); }, 0.5f, 1.0f },
        { "getPanelDarkBrightness", [](auto d) { return getPanelDarkBrightness(d); }, 0.05f, 0.01f },
        { "getUserAssignBank", [](auto d) { return getUserAssignBank(d); }, 3, 0 },
        { "getUserAssignFlag", [](auto d) { return getUserAssignFlag(d); }, 1, 0 },
        { "getTransportSetupValue", [](auto d) { return getTransportSetupValue(d); }, 1, 0 },
        { "getTempoClick (on by default)", [](auto d) { return getTempoClick(d); }, 1, 0 },
        { "getNumericPadMode", [](auto d) { return getNumericPadMode(d); }, 1, 0 },
        { "getNumericPadListMode", [](auto d) { return getNumericPadListMode(d); }, 1, 0 },
        { "getdBSPLEnabled", [](auto d) { return getdBSPLEnabled(d); }, 1, 0 },
        { "getdBSPLOffset", [](auto d) { return getdBSPLOffset(d); }, 12.5, 0.0 },
        { "getChAlign", [](auto d) { return getChAlign(d); }, 1, 0 },
        { "getFreeScroll", [](auto d) { return getFreeScroll(d); }, 1, 0 },
        { "getSectionControl (the default of button 9)", [](auto d) { return getSectionControl(d); }, 3, 0 },
        { "getChFilterInput", [](auto d) { return getChFilterInput(d); }, 7, 0 },
        { "getChFilterAudio", [](auto d) { return getChFilterAudio(d); }, 6, 0 },
        { "getChFilterOutput", [](auto d) { return getChFilterOutput(d); }, 5, 0 },
        { "getChFilterFx", [](auto d) { return getChFilterFx(d); }, 4, 0 },
        { "getChFilterGroup", [](auto d) { return getChFilterGroup(d); }, 3, 0 },
        { "getChFilterMidi", [](auto d) { return getChFilterMidi(d); }, 2, 0 },
        { "getChFilterInstrument", [](auto d) { return getChFilterInstrument(d); }, 1, 0 },
        { "getChFilterRewire", [](auto d) { return getChFilterRewire(d); }, 7, 0 },
        { "getChFilterVCA", [](auto d) { return getChFilterVCA(d); }, 6, 0 },
        { "getChFilterSampler", [](auto d) { return getChFilterSampler(d); }, 5, 0 },
    };
    for (const AccessorGetterCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(row.get(directory), row.stored);
        // Getters must accept a null directory as well, since the first entry of the list is one.
        for (const auto& [why, unreachableDirectory] : unreachable())
            EXPECT_DOUBLE_EQ(row.get(unreachableDirectory), row.missing) << why;
    }
    // Checked after the whole table, so a reference kept by any lookup through the working host
    // adds up: if each of the 25 rows kept one, the count would be 26 and not 1.
    EXPECT_EQ(ExtensionTest::referencesOf(&host.objectTree()), 1u) << "every lookup gives the tree back";
}

// get returns the base interface, so the differently typed results of the getters convert to one
// type; a null result stays null in that conversion.
struct AccessorInterfaceCase {
    const char* name;
    std::function<IKIV_SetupItem*(IHostServiceDirectory*)> get;
    const char* key;
};

TEST_F(SetupAccessorFixture, InterfaceGettersHandOutTheSettingsTypedInterfaceOrNull)
{
    const std::vector<AccessorInterfaceCase> cases {
        { "getSmartSwitchTalkBackDelaySetup", [](auto d) { return getSmartSwitchTalkBackDelaySetup(d); },
            "SmartSwitchTalkBackDelay" },
        { "getSmartSwitchOthersDelaySetup", [](auto d) { return getSmartSwitchOthersDelaySetup(d); },
            "SmartSwitchOthersDelay" },
        { "getBrightnessSetup", [](auto d) { return getBrightnessSetup(d, "ScreenBrightness"); }, "ScreenBrightness" },
        { "getLcdTouchSenseSetup", [](auto d) { return getLcdTouchSenseSetup(d); }, "LCDTouchSenseSensitivity" },
        { "getNumericPadSetup", [](auto d) { return getNumericPadSetup(d); }, "NumericPad" },
        { "getJogOperation", [](auto d) { return getJogOperation(d); }, "JogOperation" },
        { "getSaveButtonSetup", [](auto d) { return getSaveButtonSetup(d); }, "SaveButton" },
        { "getPCKeyboardEmulation", [](auto d) { return getPCKeyboardEmulation(d); }, "PCKeyboardEmulation" },
        { "getSliderTouchSenseSetup", [](auto d) { return getSliderTouchSenseSetup(d); },
            "SliderTouchSenseSensitivity" },
        { "getFaderTouchSenseSetup", [](auto d) { return getFaderTouchSenseSetup(d); }, "FaderTouchSenseSensitivity" },
        { "getFaderMotorSetup", [](auto d) { return getFaderMotorSetup(d); }, "FaderMotor" },
        { "getFaderTouchSetup", [](auto d) { return getFaderTouchSetup(d); }, "FaderTouch" },
        { "getOLEDDispModeSetup", [](auto d) { return getOLEDDispModeSetup(d); }, "OLEDDispMode" },
        { "getMuteButtonSetup", [](auto d) { return getMuteButtonSetup(d); }, "MuteButton" },
    };
    for (const AccessorInterfaceCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The pointer is borrowed. It is not put into adoptRef, unlike the results of
        // queryInterfaceOf further down, because that would release a reference nobody took for
        // this caller.
        IKIV_SetupItem* setting = row.get(directory);
        ASSERT_NE(setting, nullptr);
        // A non-null result only shows that some setting of the right interface was found. The
        // name shows that it is the intended one, which matters where several settings share an
        // interface, as the brightnesses do.
        EXPECT_STREQ(setting->getName(), row.key);
        for (const auto& [why, unreachableDirectory] : unreachable())
            EXPECT_EQ(row.get(unreachableDirectory), nullptr) << why;
    }
    EXPECT_EQ(getBrightnessSetup(directory, "PanelBrightness"), getBrightnessSetup(directory, "PanelBrightness"))
        << "the one shared setting";
    EXPECT_EQ(getBrightnessSetup(directory, "ChAlign"), nullptr) << "a key of the fader units only";
}

TEST_F(SetupAccessorFixture, LedFactorsFollowThePanelBrightnessLevels)
{
    kiv_setup::IKIV_Brightness* panel = getBrightnessSetup(directory, "PanelBrightness");
    kiv_setup::IKIV_Brightness* dark = getBrightnessSetup(directory, "PanelDarkBrightness");
    ASSERT_TRUE(panel && dark);
    // The dark factor is a tenth of the panel factor at each level listed. Both rise up to level 3
    // and stay there: levels 5 and 8 still give 1.0 and 0.1.
    const struct {
        int32 level;
        float panel;
        float dark;
    } levels[] = { { 1, 0.1f, 0.01f }, { 2, 0.5f, 0.05f }, { 3, 1.0f, 0.1f }, { 5, 1.0f, 0.1f }, { 8, 1.0f, 0.1f } };
    for (const auto& row : levels) {
        SCOPED_TRACE(row.level);
        // Has to succeed before the factors are read; after a refused level the getters would
        // still answer for the row before.
        ASSERT_EQ(panel->setValue(row.level), kResultOk);
        ASSERT_EQ(dark->setValue(row.level), kResultOk);
        // Compared exactly, so the getter has to return this very float; a product that rounds
        // differently would fail.
        EXPECT_EQ(getPanelBrightness(directory), row.panel);
        EXPECT_EQ(getPanelDarkBrightness(directory), row.dark);
    }
}

// accepted should differ from the value the setting holds before, since otherwise a setter that
// does nothing would pass; the bank, for example, goes from 3 to 5. refused equal to accepted
// marks a row without a value to refuse.
struct AccessorSetterCase {
    const char* name;
    std::function<void(IHostServiceDirectory*, uint8)> set;
    std::function<double(IHostServiceDirectory*)> get;
    uint8 accepted;
    uint8 refused;
};

TEST_F(SetupAccessorFixture, SettersHandTheByteToTheSettingWhichMayRefuseIt)
{
    // Builds a getter for one section button, numbered from 1 to 9, because getSectionControl
    // answers for button 9 alone. It works only with a directory that reaches the setting: the
    // interface is used without a null check, so the loop below calls get with the working
    // directory only.
    const auto sectionButton = [](int32 button) {
        return [button](IHostServiceDirectory* d) {
            OPtr<kiv_setup::IKIV_SectionControl> setting = adoptRef(
                queryInterfaceOf<kiv_setup::IKIV_SectionControl>(findSetupItem("JLX-100", d, "SectionControl")));
            const uint8 buttons[] = { setting->getButton1(), setting->getButton2(), setting->getButton3(),
                setting->getButton4(), setting->getButton5(), setting->getButton6(), setting->getButton7(),
                setting->getButton8(), setting->getButton9() };
            // Buttons count from 1 and the array from 0, so button 9 reads buttons[8].
            return double(buttons[button - 1]);
        };
    };
    // Where a limit is tried, the refused value lies just past it: bank 5 is taken and 6 refused,
    // section button 1 takes 10 and all nine refuse 11, and the channel filters refuse 8 after the
    // fixture has stored 7. setTempoClick takes a bool, so its row turns the byte into one and has
    // nothing to refuse.
    const std::vector<AccessorSetterCase> cases {
        { "setUserAssignBank", setUserAssignBank, [](auto d) { return getUserAssignBank(d); }, 5, 6 },
        { "setUserAssignFlag", setUserAssignFlag, [](auto d) { return getUserAssignFlag(d); }, 0, 2 },
        { "setTransportSetupValue", setTransportSetupValue, [](auto d) { return getTransportSetupValue(d); }, 0, 2 },
        { "setTempoClick", [](auto d, uint8 on) { setTempoClick(d, on != 0); },
            [](auto d) { return getTempoClick(d); }, 0, 0 },
        { "setNumericPadMode", setNumericPadMode, [](auto d) { return getNumericPadMode(d); }, 0, 2 },
        { "setNumericPadListMode", setNumericPadListMode, [](auto d) { return getNumericPadListMode(d); }, 0, 2 },
        { "setdBSPLEnabled", setdBSPLEnabled, [](auto d) { return getdBSPLEnabled(d); }, 0, 0 },
        { "setChAlign", setChAlign, [](auto d) { return getChAlign(d); }, 0, 2 },
        { "setFreeScroll", setFreeScroll, [](auto d) { return getFreeScroll(d); }, 0, 2 },
        { "setSectionControlButton1", setSectionControlButton1, sectionButton(1), 10, 11 },
        { "setSectionControlButton2", setSectionControlButton2, sectionButton(2), 9, 11 },
        { "setSectionControlButton3", setSectionControlButton3, sectionButton(3), 8, 11 },
        { "setSectionControlButton4", setSectionControlButton4, sectionButton(4), 7, 11 },
        { "setSectionControlButton5", setSectionControlButton5, sectionButton(5), 0, 11 },
        { "setSectionControlButton6", setSectionControlButton6, sectionButton(6), 0, 11 },
        { "setSectionControlButton7", setSectionControlButton7, sectionButton(7), 0, 11 },
        { "setSectionControlButton8", setSectionControlButton8, sectionButton(8), 0, 11 },
        { "setSectionControlButton9", setSectionControlButton9, sectionButton(9), 6, 11 },
        { "setChFilterInput", setChFilterInput, [](auto d) { return getChFilterInput(d); }, 0, 8 },
        { "setChFilterAudio", setChFilterAudio, [](auto d) { return getChFilterAudio(d); }, 3, 8 },
        { "setChFilterOutput", setChFilterOutput, [](auto d) { return getChFilterOutput(d); }, 0, 8 },
        { "setChFilterFx", setChFilterFx, [](auto d) { return getChFilterFx(d); }, 0, 8 },
        { "setChFilterGroup", setChFilterGroup, [](auto d) { return getChFilterGroup(d); }, 0, 8 },
        { "setChFilterMidi", setChFilterMidi, [](auto d) { return getChFilterMidi(d); }, 0, 8 },
        { "setChFilterInstrument", setChFilterInstrument, [](auto d) { return getChFilterInstrument(d); }, 0, 8 },
        { "setChFilterRewire", setChFilterRewire, [](auto d) { return getChFilterRewire(d); }, 0, 8 },
        { "setChFilterVCA", setChFilterVCA, [](auto d) { return getChFilterVCA(d); }, 0, 8 },
        { "setChFilterSampler", setChFilterSampler, [](auto d) { return getChFilterSampler(d); }, 0, 8 },
    };
    for (const AccessorSetterCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Read first, because the calls through the broken directories must leave exactly this
        // value; they pass the accepted byte, which the setting would take if it were reached.
        const double before = row.get(directory);
        for (const auto& [why, unreachableDirectory] : unreachable())
            row.set(unreachableDirectory, row.accepted);
        EXPECT_DOUBLE_EQ(row.get(directory), before);
        row.set(directory, row.accepted);
        EXPECT_DOUBLE_EQ(row.get(directory), row.accepted);
        if (row.refused == row.accepted)
            continue;
        // Sent after the accepted value, so a refusal is recognised by that value still being
        // there: the bank is set to 5, then 6 is tried, and 5 must remain.
        row.set(directory, row.refused);
        EXPECT_DOUBLE_EQ(row.get(directory), row.accepted) << "refused";
    }
}

TEST_F(SetupAccessorFixture, ARefusedChannelFilterPostsNothingAndAnAcceptedOnePostsOneMessage)
{
    // The log has to be in the setting's group before the first call, or the empty delivery below
    // would prove nothing.
    log->watch(*channelFilter);
    setChFilterAudio(directory, 8);
    EXPECT_EQ(getChFilterAudio(directory), 6);
    EXPECT_TRUE(log->deliver().empty());
    setChFilterAudio(directory, 3);
    EXPECT_EQ(getChFilterAudio(directory), 3);
    const std::vector<MessageLog::Entry> delivered = log->deliver();
    // Checked with ASSERT because the next line reads the first element, which an empty list would
    // not have.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].name, "ChFilter");
    log->unwatch(*channelFilter);
}

// In watch the bool tells whether the receiver joins (true) or leaves (false) the group. section
// and key say where the test finds the setting to change, independently of the accessor under
// test.
struct AccessorReceiverCase {
    const char* name;
    std::function<void(IHostServiceDirectory*, bool, CmObject*)> watch;
    const char* section;
    const char* key;
    std::function<void(IKIV_SetupItem*)> change;
};

// Moves a setting of one number within a range to one of its ends.
template<class Interface>
void changeSettingRange(IKIV_SetupItem* setting)
{
    // queryInterfaceOf hands over a reference, which adoptRef takes on, so it is released when the
    // function ends.
    OPtr<Interface> face = adoptRef(queryInterfaceOf<Interface>(setting));
    ASSERT_TRUE(face);
    // The value has to differ after each call, since a message is expected for a change. From the
    // middle of a range, three calls go to the minimum, the maximum and the minimum again. A
    // failed ASSERT leaves only this function, not the calling test.
    ASSERT_EQ(face->setValue(face->getValue() == face->getMinValue() ? face->getMaxValue() : face->getMinValue()),
        kResultOk);
}

// Turns an on/off setting over.
void changeSettingSwitch(IKIV_SetupItem* setting)
{
    // All on/off settings in the table are asked for IKIV_FaderTouchChSelect, so the slider scroll
    // and fader motor settings have to answer that interface too. Only the part shared through
    // IKIV_SwitchItem is used.
    OPtr<kiv_setup::IKIV_SwitchItem> face = adoptRef(queryInterfaceOf<kiv_setup::IKIV_FaderTouchChSelect>(setting));
    ASSERT_TRUE(face);
    ASSERT_EQ(face->setValue(face->getValue() ? 0 : 1), kResultOk);
}

TEST_F(SetupAccessorFixture, AReceiverHearsEachChangeWhileItIsInTheSettingsGroup)
{
    using namespace kiv_setup;
    // Transport and numeric pad have separate add and remove functions; these two adapters give
    // them the one signature with a bool that the table needs.
    const auto transportWatch = [](IHostServiceDirectory* d, bool add, CmObject* receiver) {
        add ? addTransportSetupReceiver(d, receiver) : removeTransportSetupReceiver(d, receiver);
    };
    const auto numericPadWatch = [](IHostServiceDirectory* d, bool add, CmObject* receiver) {
        add ? addNumericPadSetupReceiver(d, receiver) : removeNumericPadSetupReceiver(d, receiver);
    };
    // Flips between 0 and 1, so that each of the three calls per row is a real change.
    const auto changeTransport = [](IKIV_SetupItem* setting) {
        OPtr<IKIV_Transport> face = adoptRef(queryInterfaceOf<IKIV_Transport>(setting));
        ASSERT_EQ(face->setPanelMode(face->getPanelMode() ? 0 : 1), kResultOk);
    };
    const auto changeNumericPad = [](IKIV_SetupItem* setting) {
        OPtr<IKIV_NumericPad> face = adoptRef(queryInterfaceOf<IKIV_NumericPad>(setting));
        ASSERT_EQ(face->setMarkerMode(face->getMarkerMode() ? 0 : 1), kResultOk);
    };
    // The knob row changes its setting through "Common" to show that the receiver hears it
    // whichever section the change came through. The slider and fader touch rows ask for the
    // knob's interface, which those settings have to answer as well.
    const std::vector<AccessorReceiverCase> cases {
        { "setKnobTouchSenseReceiver, changed through \"Common\"", setKnobTouchSenseReceiver, "Common",
            "KnobTouchSenseSensitivity", changeSettingRange<IKIV_KnobTouchSenseSensitivity> },
        { "setOLEDOffTimeReceiver", setOLEDOffTimeReceiver, "JMX-100", "OLEDOffTime",
            changeSettingRange<IKIV_OLEDOffTime> },
        { "addTransportSetupReceiver", transportWatch, "JMX-100", "Transport", changeTransport },
        { "addNumericPadSetupReceiver", numericPadWatch, "JMX-100", "NumericPad", changeNumericPad },
        { "setSliderTouchSenseReceiver", setSliderTouchSenseReceiver, "JLX-100", "SliderTouchSenseSensitivity",
            changeSettingRange<IKIV_KnobTouchSenseSensitivity> },
        { "setFaderTouchSenseReceiver", setFaderTouchSenseReceiver, "JLX-100", "FaderTouchSenseSensitivity",
            changeSettingRange<IKIV_KnobTouchSenseSensitivity> },
        { "setSliderFaderScrollReceiver", setSliderFaderScrollReceiver, "JLX-100", "SliderFaderScroll",
            changeSettingSwitch },
        { "setFaderMotorReceiver", setFaderMotorReceiver, "JLX-100", "FaderMotor", changeSettingSwitch },
        { "setFaderTouchReceiver", setFaderTouchReceiver, "JLX-100", "FaderTouch", changeSettingSwitch },
        { "setOLEDDispModeReceiver", setOLEDDispModeReceiver, "JLX-100", "OLEDDispMode",
            changeSettingRange<IKIV_OLEDDispMode> },
    };
    for (const AccessorReceiverCase& row : cases) {
        SCOPED_TRACE(row.name);
        IKIV_SetupItem* setting = findSetupItem(row.section, directory, row.key);
        ASSERT_NE(setting, nullptr);
        // A join through a broken directory must have no effect and must not fail, even with a
        // null directory.
        for (const auto& [why, unreachableDirectory] : unreachable())
            row.watch(unreachableDirectory, true, log.get());
        // The setting itself is found through the working directory, so it does change; the log
        // stays empty only because it is not in the group yet.
        row.change(setting);
        EXPECT_TRUE(log->deliver().empty()) << "not joined through an unreachable setup";
        row.watch(directory, true, log.get());
        row.change(setting);
        const std::vector<MessageLog::Entry> delivered = log->deliver();
        // Exactly one message: none would mean the join failed, and two would mean that the change
        // was announced or heard twice.
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].name, row.key);
        // Leaving also clears the way for the next row, which uses the same log and expects to
        // start outside every group.
        row.watch(directory, false, log.get());
        row.change(setting);
        EXPECT_TRUE(log->deliver().empty()) << "removed";
    }
}

TEST_F(SetupAccessorFixture, UserAssignEntriesAreFoundByBankPositionAndIndex)
{
    // Bank 1, entry 10, both counted from 0. Banks 0 to 3 exist in this tree, so 4 and -1 below
    // are the nearest positions outside.
    IKIV_UserAssignItem* entry = findEditAssignEntry(directory, 1, 10);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->getCommand(), "Select All on Tracks");
    EXPECT_EQ(findEditAssignEntry(directory, 4, 0), nullptr) << "past the last bank";
    EXPECT_EQ(findEditAssignEntry(directory, -1, 0), nullptr);

    // Takes an entry index alone, without a bank. Index 4 is found and 8 is not.
    entry = getAutomationAssign(directory, 4);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->getCommand(), "Automation Mode - Touch");
    EXPECT_EQ(getAutomationAssign(directory, 8), nullptr);

    // Returns a whole bank instead of an entry; 1 is the last one.
    EXPECT_NE(getCommunicationBank(directory, 1), nullptr);
    EXPECT_EQ(getCommunicationBank(directory, 2), nullptr) << "past the last bank";

    entry = findUserAssignEntry("JLX-100", directory, 0, 1, "UserAssignJLU2");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->getCommand(), "StartStop");
    // The three UserAssignJLU trees are of one class, so the command alone may not tell which one
    // answered. The entry's name does.
    EXPECT_STREQ(entry->getName(), "UserAssignJLU2");
    entry = findUserAssignEntry("JMX-100", directory, 5, 6, "UserAssign");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->getCommand(), "ADR Status Indicator On/Off");
    EXPECT_EQ(findUserAssignEntry("JMX-100", directory, 0, 12, "UserAssign"), nullptr) << "no entry of that index";
    // The fixture enters "UserAssign" under the master section only, so the right key under
    // another section must find nothing.
    EXPECT_EQ(findUserAssignEntry("JLX-100", directory, 0, 0, "UserAssign"), nullptr) << "a master unit's tree";
    EXPECT_EQ(findUserAssignEntry(nullptr, directory, 0, 0, "UserAssign"), nullptr);

    // Repeats arguments that found something above, so a null result here can only come from the
    // directory.
    for (const auto& [why, unreachableDirectory] : unreachable()) {
        SCOPED_TRACE(why);
        EXPECT_EQ(findEditAssignEntry(unreachableDirectory, 1, 10), nullptr);
        EXPECT_EQ(getAutomationAssign(unreachableDirectory, 4), nullptr);
        EXPECT_EQ(getCommunicationBank(unreachableDirectory, 1), nullptr);
        EXPECT_EQ(findUserAssignEntry("JMX-100", unreachableDirectory, 5, 6, "UserAssign"), nullptr);
    }
}

TEST_F(SetupAccessorFixture, FindSetupItemNeedsASectionName)
{
    IKIV_SetupItem* shared = findSetupItem("Common", directory, "ChAlign");
    ASSERT_NE(shared, nullptr);
    // The same pointer under both sections, because addShared entered one object twice.
    EXPECT_EQ(findSetupItem("JLX-100", directory, "ChAlign"), shared);
    // A null section or key gives null and must be caught before the model is asked, which
    // compares both names as strings.
    EXPECT_EQ(findSetupItem(nullptr, directory, "ChAlign"), nullptr);
    EXPECT_EQ(findSetupItem("Common", directory, nullptr), nullptr);
}

} // namespace
