/*
 * Gives the rest of the extension typed access to the console settings, so that callers need not
 * know section names, keys or interface queries. An accessor looks its setting up by section and
 * key through findSetupItem, asks it for the typed interface, and then reads a value, passes one
 * on, returns the interface or changes who receives its messages. Nothing is cached here, so each
 * call repeats the lookup. A setting that is not found is no error: readers return a fixed
 * fallback, writers and receiver changes do nothing, and lookups return null.
 */
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/system/Assert.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/assign/IKIV_AutomationAssign.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/console/IKIV_CapSliderFaderScroll.h"
#include "extension/settings/console/IKIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_ChAlign.h"
#include "extension/settings/console/IKIV_ChFilter.h"
#include "extension/settings/assign/IKIV_CommunicationAssign.h"
#include "extension/settings/assign/IKIV_EditAssign.h"
#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/console/IKIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_FreeScroll.h"
#include "extension/settings/console/IKIV_JogOperation.h"
#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_MuteButton.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/settings/console/IKIV_NumericPad.h"
#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/console/IKIV_OLEDOffTime.h"
#include "extension/settings/console/IKIV_PCKeyboardEmulation.h"
#include "extension/settings/console/IKIV_SaveButton.h"
#include "extension/settings/console/IKIV_SectionControl.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/console/IKIV_SmartSwitchOthersDelay.h"
#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"
#include "extension/settings/console/IKIV_SwitchItem.h"
#include "extension/settings/console/IKIV_Transport.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/console/IKIV_dBSPL.h"

#include <iterator>

using namespace Quillmark;
using namespace kiv_setup;

namespace {

// The typed interface of the setting of the key in the section, or null. The setup model
// keeps the setting alive, so the interface is handed out without a reference.
template<class Interface>
Interface* accessedSetting(const char8* section, IHostServiceDirectory* directory, const char8* key)
{
    // The reference the query returns belongs to face and is released on return. The raw pointer
    // therefore lives only as long as the setup model keeps the setting, and a caller must not
    // release it.
    OPtr<Interface> face = adoptRef(queryInterfaceOf<Interface>(findSetupItem(section, directory, key)));
    return face.get();
}

// Binds the lookup to the master section. The same key in the fader section is a different lookup,
// so a new accessor has to pick the section that lists its setting.
template<class Interface>
Interface* masterSetting(IHostServiceDirectory* directory, const char8* key)
{
    return accessedSetting<Interface>(kMasterSection, directory, key);
}

template<class Interface>
Interface* faderSetting(IHostServiceDirectory* directory, const char8* key)
{
    return accessedSetting<Interface>(kFaderSection, directory, key);
}

// Adds the receiver to the setting's messenger group, or removes it; nothing without one.
void changeSettingReceiver(IKIV_SetupItem* setting, bool add, CmObject* receiver)
{
    // The group comes from the setting itself, so removing a receiver needs the same section and
    // key as adding it, and the setting has to be found at that time too.
    FMessenger* messenger = FMessenger::instance();
    if (!setting || !messenger)
        return;
    if (add)
        messenger->addToGroup(setting->getMessageGroup(), receiver);
    else
        messenger->removeFromGroup(setting->getMessageGroup(), receiver);
}

// The first entry of the bank whose index is the given one, or null.
IKIV_UserAssignItem* accessedEntryOfBank(IKIV_UserAssignBank* bank, int32 index)
{
    if (!bank)
        return nullptr;
    // Index and position are different things: with entries of index 4 and 7 in the bank, asking
    // for 7 returns the entry at position 1. Empty positions are passed over, so gaps do not end
    // the search.
    for (int32 position = 0; position < bank->getItemCount(); ++position) {
        IKIV_UserAssignItem* entry = bank->getItem(position);
        if (entry && entry->getIndex() == index)
            return entry;
    }
    return nullptr;
}

IKIV_UserAssignItem* accessedEntryOfTree(IKIV_UserAssign* tree, int32 bankPosition, int32 index)
{
    // Takes the edit and communication trees as well, since their interfaces convert to
    // IKIV_UserAssign. The bank is chosen by position, the entry in it by its own index;
    // bankPosition goes to getBank unchecked.
    return tree ? accessedEntryOfBank(tree->getBank(bankPosition), index) : nullptr;
}

IKIV_UserAssign* userAssignTree(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_UserAssign>(directory, "UserAssign");
}

IKIV_Transport* transportSetting(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_Transport>(directory, "Transport");
}

IKIV_dBSPL* soundLevelSetting(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_dBSPL>(directory, "dBSPL");
}

// Returned as its own interface type, which converts to IKIV_UserAssign for the entry search and
// to IKIV_SetupItem for the receiver change.
IKIV_EditAssign* editAssignTree(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_EditAssign>(directory, "Edit");
}

IKIV_ChAlign* channelAlignSetting(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_ChAlign>(directory, "ChAlign");
}

IKIV_FreeScroll* freeScrollSetting(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_FreeScroll>(directory, "FreeScroll");
}

IKIV_ChFilter* channelFilterSetting(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_ChFilter>(directory, "ChFilter");
}

// Shared by the nine button accessors and the receiver change, so that all of them reach one
// setting under one key.
IKIV_SectionControl* sectionControlSetting(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_SectionControl>(directory, "SectionControl");
}

// One byte of a setting by its getter; 0 without the setting.
template<class Interface>
uint8 readSettingByte(Interface* setting, uint8 (Interface::*getter)())
{
    // Interface is deduced from both arguments, so the getter has to be declared in the very
    // interface of the pointer; an inherited one would not compile. A caller cannot tell a missing
    // setting from a stored 0.
    return setting ? (setting->*getter)() : 0;
}

// Hands the byte to a setter of the setting, which may refuse it; nothing without the setting.
template<class Interface>
void applySettingByte(Interface* setting, tresult (Interface::*setter)(uint8), uint8 value)
{
    // The setter's result is dropped, so a caller that must know whether the byte was taken has to
    // read it back.
    if (setting)
        (setting->*setter)(value);
}

// Whether an on/off setting is on; off without the setting.
bool isSwitchOn(IKIV_SwitchItem* setting)
{
    // Takes the common base of the on/off settings, so that one pair of helpers serves solo
    // listen, channel align and free scroll. Any byte other than 0 counts as on.
    return setting && setting->getValue() != 0;
}

// Hands the byte to an on/off setting, which may refuse it; nothing without the setting.
void applySwitch(IKIV_SwitchItem* setting, uint8 value)
{
    if (setting)
        setting->setValue(value);
}

} // namespace

int32 getSmartSwitchTalkBackDelay(IHostServiceDirectory* directory)
{
    IKIV_SmartSwitchTalkBackDelay* setting = getSmartSwitchTalkBackDelaySetup(directory);
    // Falls back to 2 without the setting, not to 0 as the byte readers do. The others delay below
    // uses the same fallback, so the two delays agree when neither setting is found.
    return setting ? setting->getValue() : 2;
}

IKIV_SmartSwitchTalkBackDelay* getSmartSwitchTalkBackDelaySetup(IHostServiceDirectory* directory)
{
    // The value reader and the receiver change both go through this function, which keeps the key
    // in one place.
    return masterSetting<IKIV_SmartSwitchTalkBackDelay>(directory, "SmartSwitchTalkBackDelay");
}

void setSmartSwitchTalkBackDelayReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getSmartSwitchTalkBackDelaySetup(directory), add, receiver);
}

int32 getSmartSwitchOthersDelay(IHostServiceDirectory* directory)
{
    IKIV_SmartSwitchOthersDelay* setting = getSmartSwitchOthersDelaySetup(directory);
    return setting ? setting->getValue() : 2;
}

IKIV_SmartSwitchOthersDelay* getSmartSwitchOthersDelaySetup(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_SmartSwitchOthersDelay>(directory, "SmartSwitchOthersDelay");
}

void setSmartSwitchOthersDelayReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    // A receiver that follows both delays has to be added here and for the talk back delay, since
    // each call reaches only the setting of its own key.
    changeSettingReceiver(getSmartSwitchOthersDelaySetup(directory), add, receiver);
}

IKIV_Brightness* getBrightnessSetup(IHostServiceDirectory* directory, const char8* key)
{
    // One interface serves several brightness settings, told apart only by the key. A key that
    // names a setting of another kind gives null, because the interface query fails.
    return masterSetting<IKIV_Brightness>(directory, key);
}

int32 getBrightnessLevel(IHostServiceDirectory* directory, const char8* key)
{
    IKIV_Brightness* setting = getBrightnessSetup(directory, key);
    // Returns the stored level, not a light intensity. The two panel functions below turn levels
    // into factors and have fallbacks of their own.
    return setting ? setting->getValue() : 0;
}

float getPanelBrightness(IHostServiceDirectory* directory)
{
    IKIV_Brightness* setting = getBrightnessSetup(directory, "PanelBrightness");
    if (!setting)
        return 1.0f;
    // Level 1 gives a tenth and level 2 half of full brightness. Other levels, 0 and 3 among them,
    // give full brightness, as does a missing setting.
    switch (setting->getValue()) {
    case 1:
        return 0.1f;
    case 2:
        return 0.5f;
    default:
        return 1.0f;
    }
}

float getPanelDarkBrightness(IHostServiceDirectory* directory)
{
    IKIV_Brightness* setting = getBrightnessSetup(directory, "PanelDarkBrightness");
    // Without the setting the LEDs dim the most, not as for an unknown level.
    if (!setting)
        return 0.01f;
    // The factors are a tenth of those in getPanelBrightness for the same level: 0.01 against 0.1,
    // 0.05 against 0.5, and 0.1 against 1.0. A change to one table should keep the other in mind.
    switch (setting->getValue()) {
    case 1:
        return 0.01f;
    case 2:
        return 0.05f;
    default:
        return 0.1f;
    }
}

void setBrightnessReceiver(IHostServiceDirectory* directory, const char8* key, bool add, CmObject* receiver)
{
    // Reaches the setting of this key alone: a receiver that follows both "PanelBrightness" and
    // "PanelDarkBrightness" needs one call for each, both when adding and when removing.
    changeSettingReceiver(getBrightnessSetup(directory, key), add, receiver);
}

void setKnobTouchSenseReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(masterSetting<IKIV_KnobTouchSenseSensitivity>(directory, "KnobTouchSenseSensitivity"), add,
        receiver);
}

IKIV_LcdTouchSenseSensitivity* getLcdTouchSenseSetup(IHostServiceDirectory* directory)
{
    // The key writes LCD in capitals while the interface name does not. Model_Setup compares keys
    // exactly, so the two spellings must not be brought into line on one side only.
    return masterSetting<IKIV_LcdTouchSenseSensitivity>(directory, "LCDTouchSenseSensitivity");
}

void setOLEDOffTimeReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(masterSetting<IKIV_OLEDOffTime>(directory, "OLEDOffTime"), add, receiver);
}

uint8 getUserAssignBank(IHostServiceDirectory* directory)
{
    // Bank and flag are two bytes of the same "UserAssign" setting that also holds the assignable
    // entries. A result of 0 can mean the stored bank 0 or no setting.
    return readSettingByte(userAssignTree(directory), &IKIV_UserAssign::getPanelBank);
}

void setUserAssignBank(IHostServiceDirectory* directory, uint8 value)
{
    // The byte is passed on without a range check; the setting decides whether it accepts the
    // bank.
    applySettingByte(userAssignTree(directory), &IKIV_UserAssign::setPanelBank, value);
}

uint8 getUserAssignFlag(IHostServiceDirectory* directory)
{
    // What callers know as the flag is the panel bank side in the setting. It is independent of
    // the bank number, so choosing an entry's place on the panel can need both reads.
    return readSettingByte(userAssignTree(directory), &IKIV_UserAssign::getPanelBankSide);
}

void setUserAssignFlag(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(userAssignTree(directory), &IKIV_UserAssign::setPanelBankSide, value);
}

void setUserAssignReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    // One receiver group covers the whole tree, so bank, side and entries cannot be followed
    // separately through this call.
    changeSettingReceiver(userAssignTree(directory), add, receiver);
}

IKIV_UserAssignItem* findUserAssignEntry(IHostServiceDirectory* directory, int32 bankPosition, int32 index)
{
    // Null has several causes: no setting, no bank at that position, or no entry with that index.
    // Callers that only need the entry can treat them alike.
    return accessedEntryOfTree(userAssignTree(directory), bankPosition, index);
}

IKIV_UserAssignItem* findEditAssignEntry(IHostServiceDirectory* directory, int32 bankPosition, int32 index)
{
    // The same search as for the user assignments, run on the tree under the key "Edit", so
    // bankPosition and index follow the same rules.
    return accessedEntryOfTree(editAssignTree(directory), bankPosition, index);
}

void setEditAssignReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(editAssignTree(directory), add, receiver);
}

IKIV_UserAssignItem* getAutomationAssign(IHostServiceDirectory* directory, int32 index)
{
    // The automation assignments form a single bank and not a tree of banks, which is why there is
    // no bank position here and the setting itself goes to the entry search.
    return accessedEntryOfBank(masterSetting<IKIV_AutomationAssign>(directory, "Automation"), index);
}

void setAutomationAssignReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(masterSetting<IKIV_AutomationAssign>(directory, "Automation"), add, receiver);
}

IKIV_UserAssign* getFaderUserAssign(IHostServiceDirectory* directory, int32 unitIndex)
{
    // The unit index counts from 0 while the keys count from 1: index 0 gives "UserAssignJLU1" and
    // index 2 gives "UserAssignJLU3". Another unit needs only a further key, since the range check
    // takes its limit from the array.
    static constexpr const char8* kFaderUserAssign[] = { "UserAssignJLU1", "UserAssignJLU2", "UserAssignJLU3" };
    // Tested before the array is read, so a negative index or one of 3 and up returns null without
    // a lookup.
    if (unitIndex < 0 || unitIndex >= int32(std::size(kFaderUserAssign)))
        return nullptr;
    return faderSetting<IKIV_UserAssign>(directory, kFaderUserAssign[unitIndex]);
}

IKIV_UserAssignBank* getCommunicationBank(IHostServiceDirectory* directory, int32 bankPosition)
{
    IKIV_CommunicationAssign* tree = masterSetting<IKIV_CommunicationAssign>(directory, "Communication");
    // Returns the whole bank for callers that walk its entries; findCommunicationAssignEntry does
    // the search for a single one.
    return tree ? tree->getBank(bankPosition) : nullptr;
}

IKIV_UserAssignItem* findCommunicationAssignEntry(IHostServiceDirectory* directory, int32 bankPosition, int32 index)
{
    return accessedEntryOfTree(masterSetting<IKIV_CommunicationAssign>(directory, "Communication"), bankPosition, index);
}

void setCommunicationAssignReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(masterSetting<IKIV_CommunicationAssign>(directory, "Communication"), add, receiver);
}

uint8 getTransportSetupValue(IHostServiceDirectory* directory)
{
    // Reads the panel mode, one part of "Transport". The tempo click below is another part of the
    // same setting.
    return readSettingByte(transportSetting(directory), &IKIV_Transport::getPanelMode);
}

bool isADRTransportMode(IHostServiceDirectory* directory, bool managesUnits, bool hostHasADR)
{
    // The two flags are tested first, so the setting is looked up only when both hold. Only mode 1
    // counts, and since a missing setting reads as 0, the answer is then false.
    return managesUnits && hostHasADR && getTransportSetupValue(directory) == 1;
}

void setTransportSetupValue(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(transportSetting(directory), &IKIV_Transport::setPanelMode, value);
}

bool getTempoClick(IHostServiceDirectory* directory)
{
    // Compares with 0, so a stored byte other than 1 still counts as on, although setTempoClick
    // writes only 0 or 1.
    return readSettingByte(transportSetting(directory), &IKIV_Transport::getTempoClick) != 0;
}

void setTempoClick(IHostServiceDirectory* directory, bool on)
{
    applySettingByte(transportSetting(directory), &IKIV_Transport::setTempoClick, on ? 1 : 0);
}

void addTransportSetupReceiver(IHostServiceDirectory* directory, CmObject* receiver)
{
    // Mode and tempo click share this receiver group because they are parts of one setting. Each
    // add should be paired with removeTransportSetupReceiver for the same receiver.
    changeSettingReceiver(transportSetting(directory), true, receiver);
}

void removeTransportSetupReceiver(IHostServiceDirectory* directory, CmObject* receiver)
{
    changeSettingReceiver(transportSetting(directory), false, receiver);
}

uint8 getNumericPadMode(IHostServiceDirectory* directory)
{
    // The pad has two separate modes in one setting: this pair of functions handles the input
    // mode, the list mode functions below the marker mode.
    return readSettingByte(getNumericPadSetup(directory), &IKIV_NumericPad::getInputMode);
}

void setNumericPadMode(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(getNumericPadSetup(directory), &IKIV_NumericPad::setInputMode, value);
}

uint8 getNumericPadListMode(IHostServiceDirectory* directory)
{
    // The list mode of the callers is the marker mode of the setting, so a search for one name
    // will not find the other.
    return readSettingByte(getNumericPadSetup(directory), &IKIV_NumericPad::getMarkerMode);
}

void setNumericPadListMode(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(getNumericPadSetup(directory), &IKIV_NumericPad::setMarkerMode, value);
}

void addNumericPadSetupReceiver(IHostServiceDirectory* directory, CmObject* receiver)
{
    // One group serves both modes of the pad. A receiver told of a change may have to read the
    // input mode and the list mode again.
    changeSettingReceiver(getNumericPadSetup(directory), true, receiver);
}

void removeNumericPadSetupReceiver(IHostServiceDirectory* directory, CmObject* receiver)
{
    changeSettingReceiver(getNumericPadSetup(directory), false, receiver);
}

IKIV_NumericPad* getNumericPadSetup(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_NumericPad>(directory, "NumericPad");
}

IKIV_JogOperation* getJogOperation(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_JogOperation>(directory, "JogOperation");
}

IKIV_SaveButton* getSaveButtonSetup(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_SaveButton>(directory, "SaveButton");
}

void setSaveButtonReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getSaveButtonSetup(directory), add, receiver);
}

IKIV_PCKeyboardEmulation* getPCKeyboardEmulation(IHostServiceDirectory* directory)
{
    return masterSetting<IKIV_PCKeyboardEmulation>(directory, "PCKeyboardEmulation");
}

uint8 getdBSPLEnabled(IHostServiceDirectory* directory)
{
    // Hands out the raw byte and not a bool; 0 is also the answer without the setting, so a
    // missing setting looks switched off.
    return readSettingByte(soundLevelSetting(directory), &IKIV_dBSPL::getEnabled);
}

double getdBSPLOffset(IHostServiceDirectory* directory)
{
    IKIV_dBSPL* setting = soundLevelSetting(directory);
    // Read on its own and not tied to the enabled byte: the offset is returned even while
    // getdBSPLEnabled gives 0, so a caller that needs both has to ask for both.
    return setting ? setting->getOffset() : 0.0;
}

void setdBSPLEnabled(IHostServiceDirectory* directory, uint8 value)
{
    // The lookup and the null test share one statement, which keeps the pointer from being used
    // outside the test.
    if (IKIV_dBSPL* setting = soundLevelSetting(directory))
        setting->setEnabled(value);
}

void setdBSPLReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(soundLevelSetting(directory), add, receiver);
}

void setSliderTouchSenseReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getSliderTouchSenseSetup(directory), add, receiver);
}

IKIV_CapSliderTouchSenseSensitivity* getSliderTouchSenseSetup(IHostServiceDirectory* directory)
{
    // The key leaves out the Cap of the interface name, as does "SliderFaderScroll" below.
    // Renaming an interface must therefore not change its key.
    return faderSetting<IKIV_CapSliderTouchSenseSensitivity>(directory, "SliderTouchSenseSensitivity");
}

void setFaderTouchSenseReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getFaderTouchSenseSetup(directory), add, receiver);
}

IKIV_FaderTouchSenseSensitivity* getFaderTouchSenseSetup(IHostServiceDirectory* directory)
{
    // Not to be confused with getFaderTouchSetup: this key is about the sensitivity of the touch
    // sensor, "FaderTouch" about channel selection by touch. Each has its own receiver function.
    return faderSetting<IKIV_FaderTouchSenseSensitivity>(directory, "FaderTouchSenseSensitivity");
}

void setSliderFaderScrollReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getSliderFaderScrollSetup(directory), add, receiver);
}

IKIV_CapSliderFaderScroll* getSliderFaderScrollSetup(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_CapSliderFaderScroll>(directory, "SliderFaderScroll");
}

void setFaderMotorReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    // Goes through the same lookup as getFaderMotorSetup, so a receiver is added to the group of
    // the very setting that callers read.
    changeSettingReceiver(getFaderMotorSetup(directory), add, receiver);
}

IKIV_FaderMotor* getFaderMotorSetup(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_FaderMotor>(directory, "FaderMotor");
}

void setFaderTouchReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getFaderTouchSetup(directory), add, receiver);
}

IKIV_FaderTouchChSelect* getFaderTouchSetup(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_FaderTouchChSelect>(directory, "FaderTouch");
}

void setOLEDDispModeReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getOLEDDispModeSetup(directory), add, receiver);
}

IKIV_OLEDDispMode* getOLEDDispModeSetup(IHostServiceDirectory* directory)
{
    // Looked up in the fader section, while "OLEDOffTime" is looked up in the master section. Two
    // settings about the same displays can thus lie in different sections.
    return faderSetting<IKIV_OLEDDispMode>(directory, "OLEDDispMode");
}

IKIV_MuteButton* getMuteButtonSetup(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_MuteButton>(directory, "MuteButton");
}

bool getSoloListen(IHostServiceDirectory* directory)
{
    // False can mean switched off or no setting. A caller that has to tell them apart tests
    // getSoloListenSetup for null first.
    return isSwitchOn(getSoloListenSetup(directory));
}

void setSoloListenReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(getSoloListenSetup(directory), add, receiver);
}

void setSoloListen(IHostServiceDirectory* directory, bool on)
{
    // Turns the bool into 1 or 0 before handing it on, unlike setChAlign and setFreeScroll, which
    // pass their caller's byte as it is.
    applySwitch(getSoloListenSetup(directory), on ? 1 : 0);
}

IKIV_SoloListen* getSoloListenSetup(IHostServiceDirectory* directory)
{
    return faderSetting<IKIV_SoloListen>(directory, "SoloListen");
}

bool getChAlign(IHostServiceDirectory* directory)
{
    // Reads as a bool although setChAlign takes a byte: writing 2 would read back as true if the
    // setting accepts it.
    return isSwitchOn(channelAlignSetting(directory));
}

void setChAlign(IHostServiceDirectory* directory, uint8 value)
{
    applySwitch(channelAlignSetting(directory), value);
}

bool getFreeScroll(IHostServiceDirectory* directory)
{
    return isSwitchOn(freeScrollSetting(directory));
}

void setFreeScroll(IHostServiceDirectory* directory, uint8 value)
{
    // Whether the setting refuses the byte is not reported, so getFreeScroll afterwards is the way
    // to learn the state.
    applySwitch(freeScrollSetting(directory), value);
}

uint8 getSectionControlButton(IHostServiceDirectory* directory, int32 button)
{
    using Getter = uint8 (IKIV_SectionControl::*)();
    // The order of this array is the numbering of the buttons: entry 0 serves button 1 and entry 8
    // serves button 9. A getter moved out of its place would silently answer for the wrong button.
    constexpr Getter getters[] = { &IKIV_SectionControl::getButton1, &IKIV_SectionControl::getButton2,
        &IKIV_SectionControl::getButton3, &IKIV_SectionControl::getButton4, &IKIV_SectionControl::getButton5,
        &IKIV_SectionControl::getButton6, &IKIV_SectionControl::getButton7, &IKIV_SectionControl::getButton8,
        &IKIV_SectionControl::getButton9 };
    // Callers count from 1, and 0 is not a button; the subtraction below turns the number into the
    // array index.
    QM_ASSERT(button >= 1 && button <= 9, "the section buttons are 1 to 9");
    return readSettingByte(sectionControlSetting(directory), getters[button - 1]);
}

void setSectionControlReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    changeSettingReceiver(sectionControlSetting(directory), add, receiver);
}

uint8 getSectionControl(IHostServiceDirectory* directory)
{
    // Reads button 9 alone, the same byte that getSectionControlButton returns for 9.
    return readSettingByte(sectionControlSetting(directory), &IKIV_SectionControl::getButton9);
}

void setSectionControlButton1(IHostServiceDirectory* directory, uint8 value)
{
    // The nine setters differ only in the member they name, and each one writes a single button
    // and leaves the other eight alone. Reading goes by number through getSectionControlButton
    // instead.
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton1, value);
}

void setSectionControlButton2(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton2, value);
}

void setSectionControlButton3(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton3, value);
}

void setSectionControlButton4(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton4, value);
}

void setSectionControlButton5(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton5, value);
}

void setSectionControlButton6(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton6, value);
}

void setSectionControlButton7(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton7, value);
}

void setSectionControlButton8(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton8, value);
}

void setSectionControlButton9(IHostServiceDirectory* directory, uint8 value)
{
    // Writes the byte that getSectionControl returns, so the two form a pair.
    applySettingByte(sectionControlSetting(directory), &IKIV_SectionControl::setButton9, value);
}

void setChFilterReceiver(IHostServiceDirectory* directory, bool add, CmObject* receiver)
{
    // The ten filter bytes belong to one setting with one group. A receiver cannot ask for a
    // single channel kind here and has to read the bytes it cares about.
    changeSettingReceiver(channelFilterSetting(directory), add, receiver);
}

uint8 getChFilterInput(IHostServiceDirectory* directory)
{
    // Each filter getter does its own lookup, so reading all ten kinds costs ten lookups. The
    // result is the raw byte, with 0 also standing for a missing setting.
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getInput);
}

uint8 getChFilterAudio(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getAudio);
}

uint8 getChFilterOutput(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getOutput);
}

uint8 getChFilterFx(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getFx);
}

uint8 getChFilterGroup(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getGroup);
}

uint8 getChFilterMidi(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getMidi);
}

uint8 getChFilterInstrument(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getInstrument);
}

uint8 getChFilterRewire(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getRewire);
}

uint8 getChFilterVCA(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getVCA);
}

uint8 getChFilterSampler(IHostServiceDirectory* directory)
{
    return readSettingByte(channelFilterSetting(directory), &IKIV_ChFilter::getSampler);
}

void setChFilterInput(IHostServiceDirectory* directory, uint8 value)
{
    // Changes one channel kind and leaves the other nine as they are. To set several kinds, a
    // caller makes one call for each, and a refused byte in one does not stop the next.
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setInput, value);
}

void setChFilterAudio(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setAudio, value);
}

void setChFilterOutput(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setOutput, value);
}

void setChFilterFx(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setFx, value);
}

void setChFilterGroup(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setGroup, value);
}

void setChFilterMidi(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setMidi, value);
}

void setChFilterInstrument(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setInstrument, value);
}

void setChFilterRewire(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setRewire, value);
}

void setChFilterVCA(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setVCA, value);
}

void setChFilterSampler(IHostServiceDirectory* directory, uint8 value)
{
    applySettingByte(channelFilterSetting(directory), &IKIV_ChFilter::setSampler, value);
}

IKIV_UserAssignItem* findUserAssignEntry(const char8* section, IHostServiceDirectory* directory, int32 bankPosition,
    int32 index, const char8* key)
{
    // The general form of the search: section and key come from the caller, so it also reaches
    // trees without an accessor of their own. With the master section and "UserAssign" it gives
    // the same entry as the shorter overload. The setting found must offer IKIV_UserAssign,
    // otherwise the result is null.
    return accessedEntryOfTree(accessedSetting<IKIV_UserAssign>(section, directory, key), bankPosition, index);
}
