#pragma once

#include "extension/panel/widgets/BitmapLoader.h"
#include "extension/panel/widgets/WatchedValue.h"

#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <utility>

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class IUpdateHandler;
class IValue;
class UBitmap;
class UDrawDevice;
} // namespace Quillmark

// A horizontal bar on a channel page that shows one host value of the page's channel and
// lets the user drag it sideways: a value's bar of two caps and a stretched middle over a
// background of three images, or three "no assign" images when the bar is not assigned.
// The mode maps the normalized value onto the bar: 0 grows from the left, 1 reaches from
// the value to the right edge, 2 spreads from the centre towards the value, 3 is a handle of
// the two caps' width at the value. A drag moves the value by the finger's travel over the
// bar's width (a fifth of it while Shift alone is held), inside one edit of the value; it
// ends when the touch is lifted, the bar is deactivated or the panel's window is hidden.
//
// Rules of use: the page adds the bar as a subview, assigns its value and flags, and
// activates it with itself (only an active bar depends on its value and takes idle calls).
// The value is held without a reference: one that announces its end (message 2 or 3) is
// forgotten and never called again. A host change only marks the bar; its next idle call
// redraws it. Main thread only.
class LevelCrossbar : public Quillmark::UView, public BitmapLoader {
    QM_CLASS(LevelCrossbar, UView)
public:
    static constexpr Quillmark::int32 kGrowFromLeft = 0;
    static constexpr Quillmark::int32 kReachToRight = 1;
    static constexpr Quillmark::int32 kFromCentre = 2;
    static constexpr Quillmark::int32 kHandle = 3;
    // The smallest bar of modes 0 to 2.
    static constexpr Quillmark::int32 kMinimumBar = 4;
    // The modifier keys of a fine drag: Shift alone.
    static constexpr Quillmark::int32 kFineModifiers = 2;
    static constexpr float kFineFactor = 0.2f;
    static constexpr Quillmark::uint32 kFocusColour = 0xC040C0FF;

    // The custom images (left cap, right cap, middle) may be null.
    LevelCrossbar(Quillmark::FUnknown* hostContext, JMU::MultiFunctionDisplayManager* modifierSource,
        const Quillmark::URect& rect, Quillmark::int32 mode, Quillmark::UBitmap* left, Quillmark::UBitmap* right,
        Quillmark::UBitmap* middle);
    ~LevelCrossbar() override;

    // Draws three images over area: the caps at their own widths at its edges, the middle
    // stretched between them (left out when the caps fill the area).
    static void drawThreePart(Quillmark::UDrawDevice& port, Quillmark::UBitmap* left, Quillmark::UBitmap* middle,
        Quillmark::UBitmap* right, const Quillmark::Rect& area);
    // Replaces the custom images that differ.
    void setChannel(Quillmark::UBitmap* left, Quillmark::UBitmap* right, Quillmark::UBitmap* middle);
    void setValue(Quillmark::IValue* value);
    void clearValue();
    void activate();
    void deactivate();
    void setAssigned(bool on);
    void setCustomOn(bool on);
    void setFocused(bool on);

    Quillmark::IValue* value() const { return m_value.get(); }
    bool isActive() const { return m_value.isActive(); }
    bool isTracking() const { return m_tracking; }
    bool isDirty() const { return m_dirty; }
    bool isAssigned() const { return m_assigned; }
    bool isCustomOn() const { return m_customOn; }
    bool isFocused() const { return m_focused; }
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void onIdle(const Quillmark::uint32* tick) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    // The value's bar, from its start to its end, for a width w and the bar's cap widths.
    static std::pair<Quillmark::int32, Quillmark::int32> barSpan(Quillmark::int32 mode, Quillmark::int32 w, float v,
        Quillmark::int32 leftWidth, Quillmark::int32 rightWidth);
    void endTracking();
    void setFlag(bool& flag, bool on);
    bool showsCustom() const;
    Quillmark::int32 modifierKeys() const;
    // A drag ends when the panel's window is hidden (the panel hidden, its last client gone).
    bool isWindowShown();
    void drawNotAssigned(Quillmark::UDrawDevice& port, Quillmark::int32 w, Quillmark::int32 h);
    void drawAssigned(Quillmark::UDrawDevice& port, Quillmark::int32 w, Quillmark::int32 h);

    JMU::MultiFunctionDisplayManager* m_modifierSource;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updates;
    Quillmark::int32 m_mode;
    Quillmark::IPtr<Quillmark::UBitmap> m_noAssignLeft;
    Quillmark::IPtr<Quillmark::UBitmap> m_noAssignRight;
    Quillmark::IPtr<Quillmark::UBitmap> m_noAssignMiddle;
    Quillmark::IPtr<Quillmark::UBitmap> m_backLeft;
    Quillmark::IPtr<Quillmark::UBitmap> m_backRight;
    Quillmark::IPtr<Quillmark::UBitmap> m_backMiddle;
    Quillmark::IPtr<Quillmark::UBitmap> m_offLeft;
    Quillmark::IPtr<Quillmark::UBitmap> m_offRight;
    Quillmark::IPtr<Quillmark::UBitmap> m_offMiddle;
    Quillmark::IPtr<Quillmark::UBitmap> m_customLeft;
    Quillmark::IPtr<Quillmark::UBitmap> m_customRight;
    Quillmark::IPtr<Quillmark::UBitmap> m_customMiddle;
    bool m_tracking = false;
    bool m_dirty = false;
    bool m_assigned = true;
    bool m_customOn = true;
    bool m_focused = false;
    WatchedValue m_value;
};
