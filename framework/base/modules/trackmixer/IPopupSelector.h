#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IPopupSelector;

// Told by a popup selector when it closes on its own (the user chose or dismissed it).
class IPopupSelectorNotification : public FUnknown {
public:
    static constexpr FUID iid { 0xC97648FA, 0xACF8453F, 0x949E5E3F, 0xCFE61FC5 };

    // flags holds kClosedByUser when the user closed it.
    static constexpr int32 kClosedByUser = 2;

    virtual void popupClosed(IPopupSelector* selector, int32 flags) = 0;

protected:
    ~IPopupSelectorNotification() = default;
};

// A popup list of a value's choices that a console device hands out: shown, scrolled by a
// knob, and closed with or without writing the highlighted choice to the value.
class IPopupSelector : public FUnknown {
public:
    static constexpr FUID iid { 0x7738230F, 0x73004C84, 0x90A1913A, 0xED7F6181 };

    virtual void show() = 0;
    // The listener is not held; null removes it.
    virtual void setListener(IPopupSelectorNotification* listener) = 0;
    // Moves the highlight by steps, stopping at both ends.
    virtual void scroll(int32 steps) = 0;
    virtual bool isOpen() = 0;
    // Closes the popup; with apply the highlighted choice is set on the value, notifying.
    virtual void close(bool apply) = 0;

protected:
    ~IPopupSelector() = default;
};

} // namespace Quillmark::TrackMixer
