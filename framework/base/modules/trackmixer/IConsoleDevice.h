#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

class IChannelSlotTarget;
class IConsoleStrip;
class IMixerObject;
class IMixerUIControllerNotification;
class IPopupSelector;

// The host's console device of one fader unit: a mixer window whose strips mirror the
// unit's, the source of the unit's channel slots. Handed out by IConsoleDeviceService.
class IConsoleDevice : public FUnknown {
public:
    static constexpr FUID iid { 0x0A4CBA97, 0x1A3C439F, 0xB823E5A4, 0x2CE6DE59 };

    // The device assigns every slot to target at once and after each change of its view;
    // it keeps one reference until the target is removed. A target added again is assigned
    // again and still held once.
    virtual tresult addSlotTarget(IChannelSlotTarget* target) = 0;
    virtual tresult removeSlotTarget(IChannelSlotTarget* target) = 0;
    // notification is told when the device goes away; not held.
    virtual tresult addNotification(IMixerUIControllerNotification* notification) = 0;
    virtual tresult removeNotification(IMixerUIControllerNotification* notification) = 0;

    virtual void alignChannels(bool on) = 0;
    virtual void enableFreeScroll(bool on) = 0;
    // A value of the window by name ("horizontalScroll", "ch-filter:" values ...), or null;
    // no reference for the caller.
    virtual IValue* findValue(const char8* name) = 0;
    // 0 when channel lies in the place named ("hidden", "leftZone", "rightZone",
    // "centerZone"), else non-zero.
    virtual int32 testChannel(IMixerObject* channel, const char8* place) = 0;

    // The window's strip 0 to 15, or null; no reference for the caller.
    virtual IConsoleStrip* getStrip(int32 strip) = 0;
    // A popup selector of value's choices with one reference for the caller, or null when
    // value is null; flag 1 asks for the list of the value's kind, 0 for its plain range.
    virtual IPopupSelector* createSelector(IValue* value, int32 flag) = 0;
    // Opens the editor of first (a plug-in), with second (or null) beside it; 0 when opened.
    virtual int32 openEditor(FUnknown* first, FUnknown* second) = 0;
    // The objects of the open editor, null when none; no reference for the caller.
    virtual void getEditorObjects(FUnknown** first, FUnknown** second) = 0;
    virtual void closeEditor() = 0;
    // Shows the window's section of that name ("eq", "sends" ...).
    virtual void showSection(const char8* section) = 0;
    // A press (0) or release (1) of the window's button of that id.
    virtual void remoteButton(int32 state, int32 button) = 0;
    // Runs the window's agent of that name ("ShowAll", "HideSelected" ...).
    virtual void runAgent(const char8* agent) = 0;
    // Keeps the current channel view in memory 0 to 7 (store), or recalls it.
    virtual void viewMemory(int32 index, bool store) = 0;
    // Shows the unit's target channels: a, and b or null (a null a shows none).
    virtual void setTargetChannels(IMixerObject* a, IMixerObject* b) = 0;
    // Shows no target channels.
    virtual void clearTargetDisplay() = 0;

protected:
    ~IConsoleDevice() = default;
};

} // namespace Quillmark::TrackMixer
