#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class CmObject;
class IHostServiceDirectory;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_Brightness;
class IKIV_CapSliderFaderScroll;
class IKIV_CapSliderTouchSenseSensitivity;
class IKIV_FaderMotor;
class IKIV_FaderTouchChSelect;
class IKIV_FaderTouchSenseSensitivity;
class IKIV_JogOperation;
class IKIV_LcdTouchSenseSensitivity;
class IKIV_MuteButton;
class IKIV_NumericPad;
class IKIV_OLEDDispMode;
class IKIV_PCKeyboardEmulation;
class IKIV_SaveButton;
class IKIV_SoloListen;
class IKIV_SmartSwitchOthersDelay;
class IKIV_SmartSwitchTalkBackDelay;
class IKIV_UserAssign;
class IKIV_UserAssignBank;
class IKIV_UserAssignItem;
} // namespace kiv_setup

// Single console settings read, changed and watched by section and key. Every call finds the
// setup model in the host again (findSetupItem) and asks the setting for its typed interface;
// nothing is kept between calls. While the setting cannot be reached (no directory, no model
// in the host's tree, no such section or key, or a setting without that interface) a getter
// answers its fixed value given below, a setter or receiver function does nothing and an
// interface or entry getter answers null.
//
// Setters hand the byte to the setting, which checks it; a refused value changes nothing and
// is not reported. Receiver functions add the receiver to, or remove it from, the setting's
// messenger group, which carries a message named after the setting on every change.
// Interfaces, banks and entries come without a reference for the caller: they live as long
// as the setup model keeps its settings.

// The master unit's settings (section "JMX-100").

// The delay of the talk-back smart switch; 2 when missing.
Quillmark::int32 getSmartSwitchTalkBackDelay(Quillmark::IHostServiceDirectory* directory);
kiv_setup::IKIV_SmartSwitchTalkBackDelay* getSmartSwitchTalkBackDelaySetup(Quillmark::IHostServiceDirectory* directory);
void setSmartSwitchTalkBackDelayReceiver(Quillmark::IHostServiceDirectory* directory, bool add,
    Quillmark::CmObject* receiver);
// The delay of the other smart switches; 2 when missing.
Quillmark::int32 getSmartSwitchOthersDelay(Quillmark::IHostServiceDirectory* directory);
kiv_setup::IKIV_SmartSwitchOthersDelay* getSmartSwitchOthersDelaySetup(Quillmark::IHostServiceDirectory* directory);
void setSmartSwitchOthersDelayReceiver(Quillmark::IHostServiceDirectory* directory, bool add,
    Quillmark::CmObject* receiver);
// The brightness setting of the key.
kiv_setup::IKIV_Brightness* getBrightnessSetup(Quillmark::IHostServiceDirectory* directory, const Quillmark::char8* key);
// The level (1 to 8) of the brightness setting of the key; 0 when missing.
Quillmark::int32 getBrightnessLevel(Quillmark::IHostServiceDirectory* directory, const Quillmark::char8* key);
// The factor by which the units scale their LED levels: 0.1 for panel brightness 1, 0.5 for
// 2, 1.0 for any other level and when missing.
float getPanelBrightness(Quillmark::IHostServiceDirectory* directory);
// The dim factor of the LEDs: 0.01 for panel dark brightness 1, 0.05 for 2, 0.1 for any
// other level; 0.01, the lowest, when missing.
float getPanelDarkBrightness(Quillmark::IHostServiceDirectory* directory);
void setBrightnessReceiver(Quillmark::IHostServiceDirectory* directory, const Quillmark::char8* key, bool add,
    Quillmark::CmObject* receiver);
void setKnobTouchSenseReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_LcdTouchSenseSensitivity* getLcdTouchSenseSetup(Quillmark::IHostServiceDirectory* directory);
void setOLEDOffTimeReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);

// The panel bank and bank side of "UserAssign"; 0 when missing.
Quillmark::uint8 getUserAssignBank(Quillmark::IHostServiceDirectory* directory);
void setUserAssignBank(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
Quillmark::uint8 getUserAssignFlag(Quillmark::IHostServiceDirectory* directory);
void setUserAssignFlag(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setUserAssignReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
// The entry of the index in the bank at bankPosition of "UserAssign".
kiv_setup::IKIV_UserAssignItem* findUserAssignEntry(Quillmark::IHostServiceDirectory* directory,
    Quillmark::int32 bankPosition, Quillmark::int32 index);
// The entry of the index in the bank at bankPosition of "Edit".
kiv_setup::IKIV_UserAssignItem* findEditAssignEntry(Quillmark::IHostServiceDirectory* directory,
    Quillmark::int32 bankPosition, Quillmark::int32 index);
void setEditAssignReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
// The entry of the index in "Automation", which is one bank.
kiv_setup::IKIV_UserAssignItem* getAutomationAssign(Quillmark::IHostServiceDirectory* directory, Quillmark::int32 index);
void setAutomationAssignReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
// The user-assignable tree of fader unit 0 to 2 ("UserAssignJLU1" to "UserAssignJLU3");
// null for another unit or when missing.
kiv_setup::IKIV_UserAssign* getFaderUserAssign(Quillmark::IHostServiceDirectory* directory, Quillmark::int32 unitIndex);
// The bank at bankPosition of "Communication".
kiv_setup::IKIV_UserAssignBank* getCommunicationBank(Quillmark::IHostServiceDirectory* directory,
    Quillmark::int32 bankPosition);
// The entry of the index in the bank at bankPosition of "Communication".
kiv_setup::IKIV_UserAssignItem* findCommunicationAssignEntry(Quillmark::IHostServiceDirectory* directory,
    Quillmark::int32 bankPosition, Quillmark::int32 index);
void setCommunicationAssignReceiver(
    Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);

// The panel mode of "Transport"; 0 when missing.
Quillmark::uint8 getTransportSetupValue(Quillmark::IHostServiceDirectory* directory);
void setTransportSetupValue(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
// The ADR transport mode: this host manages the units (host role 0), the host product is
// the one with the ADR controller, and "Transport" is 1. The caller tells the first two.
bool isADRTransportMode(Quillmark::IHostServiceDirectory* directory, bool managesUnits, bool hostHasADR);
// The tempo click of "Transport" (the transport tab's click and tempo controls); false when
// missing.
bool getTempoClick(Quillmark::IHostServiceDirectory* directory);
void setTempoClick(Quillmark::IHostServiceDirectory* directory, bool on);
void addTransportSetupReceiver(Quillmark::IHostServiceDirectory* directory, Quillmark::CmObject* receiver);
void removeTransportSetupReceiver(Quillmark::IHostServiceDirectory* directory, Quillmark::CmObject* receiver);

// The input mode of "NumericPad" (0 field by field, 1 text typed from the right); 0 when
// missing.
Quillmark::uint8 getNumericPadMode(Quillmark::IHostServiceDirectory* directory);
void setNumericPadMode(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
// The marker list mode of "NumericPad" (0 by marker ID, 1 by take number); 0 when missing.
Quillmark::uint8 getNumericPadListMode(Quillmark::IHostServiceDirectory* directory);
void setNumericPadListMode(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void addNumericPadSetupReceiver(Quillmark::IHostServiceDirectory* directory, Quillmark::CmObject* receiver);
void removeNumericPadSetupReceiver(Quillmark::IHostServiceDirectory* directory, Quillmark::CmObject* receiver);
kiv_setup::IKIV_NumericPad* getNumericPadSetup(Quillmark::IHostServiceDirectory* directory);

kiv_setup::IKIV_JogOperation* getJogOperation(Quillmark::IHostServiceDirectory* directory);
kiv_setup::IKIV_SaveButton* getSaveButtonSetup(Quillmark::IHostServiceDirectory* directory);
void setSaveButtonReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_PCKeyboardEmulation* getPCKeyboardEmulation(Quillmark::IHostServiceDirectory* directory);

// The sound-level meter of "dBSPL": on or off (0 when missing) and its offset (0.0).
Quillmark::uint8 getdBSPLEnabled(Quillmark::IHostServiceDirectory* directory);
double getdBSPLOffset(Quillmark::IHostServiceDirectory* directory);
void setdBSPLEnabled(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setdBSPLReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);

// The fader units' settings (section "JLX-100").

void setSliderTouchSenseReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_CapSliderTouchSenseSensitivity* getSliderTouchSenseSetup(Quillmark::IHostServiceDirectory* directory);
void setFaderTouchSenseReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_FaderTouchSenseSensitivity* getFaderTouchSenseSetup(Quillmark::IHostServiceDirectory* directory);
void setSliderFaderScrollReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_CapSliderFaderScroll* getSliderFaderScrollSetup(Quillmark::IHostServiceDirectory* directory);
void setFaderMotorReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_FaderMotor* getFaderMotorSetup(Quillmark::IHostServiceDirectory* directory);
void setFaderTouchReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_FaderTouchChSelect* getFaderTouchSetup(Quillmark::IHostServiceDirectory* directory);
void setOLEDDispModeReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_OLEDDispMode* getOLEDDispModeSetup(Quillmark::IHostServiceDirectory* directory);
kiv_setup::IKIV_MuteButton* getMuteButtonSetup(Quillmark::IHostServiceDirectory* directory);
// "SoloListen" of the fader unit: whether its solo buttons switch listen; false when missing.
bool getSoloListen(Quillmark::IHostServiceDirectory* directory);
void setSoloListen(Quillmark::IHostServiceDirectory* directory, bool on);
void setSoloListenReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
kiv_setup::IKIV_SoloListen* getSoloListenSetup(Quillmark::IHostServiceDirectory* directory);

// "ChAlign" and "FreeScroll"; false when missing.
bool getChAlign(Quillmark::IHostServiceDirectory* directory);
void setChAlign(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
bool getFreeScroll(Quillmark::IHostServiceDirectory* directory);
void setFreeScroll(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);

// The section of the ninth section button; 0 when missing. The setters set buttons 1 to 9.
Quillmark::uint8 getSectionControl(Quillmark::IHostServiceDirectory* directory);
// The section of section button 1 to 9; 0 when missing.
Quillmark::uint8 getSectionControlButton(Quillmark::IHostServiceDirectory* directory, Quillmark::int32 button);
// The receiver joins (leaves) the group of "SectionControl", which hears "SectionControl" at
// each change.
void setSectionControlReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
void setSectionControlButton1(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton2(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton3(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton4(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton5(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton6(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton7(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton8(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setSectionControlButton9(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);

// The receiver joins (leaves) the group of "ChFilter", which hears "ChFilter" at each change.
void setChFilterReceiver(Quillmark::IHostServiceDirectory* directory, bool add, Quillmark::CmObject* receiver);
// The filter group of each channel type in "ChFilter"; 0 when missing.
Quillmark::uint8 getChFilterInput(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterAudio(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterOutput(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterFx(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterGroup(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterMidi(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterInstrument(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterRewire(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterVCA(Quillmark::IHostServiceDirectory* directory);
Quillmark::uint8 getChFilterSampler(Quillmark::IHostServiceDirectory* directory);
void setChFilterInput(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterAudio(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterOutput(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterFx(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterGroup(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterMidi(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterInstrument(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterRewire(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterVCA(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);
void setChFilterSampler(Quillmark::IHostServiceDirectory* directory, Quillmark::uint8 value);

// The entry of the index in the bank at bankPosition of the user-assignable tree of the key
// in the section; null when missing.
kiv_setup::IKIV_UserAssignItem* findUserAssignEntry(const Quillmark::char8* section,
    Quillmark::IHostServiceDirectory* directory, Quillmark::int32 bankPosition, Quillmark::int32 index,
    const Quillmark::char8* key);
