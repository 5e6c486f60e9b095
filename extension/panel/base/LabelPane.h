#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

#include <array>
#include <map>

class KIV_Model;

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
class UDrawDevice;
} // namespace Quillmark

// The strip of the panel that labels the master unit's eight multi-function knobs: one cell
// per knob (slot 0 to 7 from the left) showing the knob's name, its main value as text and
// bar, a colour stripe and the two buttons. A detached pane shows empty cells and holds no
// registrations; an attached pane watches its values and redraws changed cells at idle
// time. An attached pane that drives the knobs also hands every slot to the display manager
// (knob entries and LEDs) and opens the main value's edit while its knob is touched.
//
// Rules of use: the owner binds slots at any time, attaches the pane while its page is shown
// and detaches it before letting it go. After writing a public slot field the owner marks
// the slot dirty (when attached) and calls the matching row update. A slot above 7 is
// ignored everywhere. Main thread of the panel only.
class LabelPane : public Quillmark::UView, public BitmapLoader {
    QM_CLASS(LabelPane, UView)
public:
    static constexpr Quillmark::int32 kSlotCount = 8;
    static constexpr Quillmark::int32 kColourCount = 23;

    // Style bits of a main value.
    enum StyleBits : Quillmark::uint32 {
        kDisplayKindMask = 0x000F,
        kBarKindMask = 0x00F0,
        kBarFromLeft = 0x00,
        kBarToRight = 0x10,
        kBarFromCentre = 0x20,
        kBarSymmetric = 0x30,
        kBarMarkerOnly = 0x40,
        kNoBar = 0x50,
        kNameOnly = 0x0100,
        kMirrored = 0x0200,
        kShowSecondText = 0x0400,
        kDisplayFlag400 = 0x0800,
    };

    struct Slot {
        Quillmark::IValue* mainValue = nullptr;
        Quillmark::uint32 style = 0;
        // Colour index; 128 to 255 mean none.
        Quillmark::uint8 ledColor = 255;
        Quillmark::String firstText;
        Quillmark::String secondText;
        bool mainEnabled = false;
        bool showValueText = true;
        bool slotLit = false;
        bool editing = false;
        Quillmark::IValue* secondValue = nullptr;
        Quillmark::IValue* thirdValue = nullptr;
        Quillmark::IPtr<Quillmark::UBitmap> secondIcon;
        Quillmark::IPtr<Quillmark::UBitmap> thirdIcon;
        Quillmark::uint8 secondColor = 255;
        Quillmark::uint8 thirdColor = 255;
        bool secondEnabled = false;
        bool thirdEnabled = false;
        bool secondAsValue = false;
        bool thirdAsValue = false;
    };

    // The pane at the bottom 66 pixels of the panel.
    LabelPane(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, Quillmark::uint8 ledSendFlag);
    LabelPane(const Quillmark::URect& rect, Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, Quillmark::uint8 ledSendFlag);
    ~LabelPane() override;
    LabelPane(const LabelPane&) = delete;
    LabelPane& operator=(const LabelPane&) = delete;

    void attachValues(bool drive);
    // send: the knob LEDs are sent off; otherwise only their remembered states turn off.
    void detachValues(bool send);
    bool isAttached() const { return m_attached; }
    bool drivesKnobs() const { return m_drivesKnobs; }

    void setValue(Quillmark::uint8 slot, Quillmark::IValue* value, Quillmark::uint32 style);
    void setSecondValue(Quillmark::uint8 slot, Quillmark::IValue* value, bool asValue);
    void setThirdValue(Quillmark::uint8 slot, Quillmark::IValue* value, bool asValue);
    // Forget a value without unregistering from it: for a value announcing its destruction.
    void clearValue(Quillmark::uint8 slot);
    void clearSecondValue(Quillmark::uint8 slot);
    void clearThirdValue(Quillmark::uint8 slot);
    void setLedColor(Quillmark::uint8 slot, Quillmark::uint8 colorIndex);
    void setFirstText(Quillmark::uint8 slot, const Quillmark::String& text);
    void setSecondText(Quillmark::uint8 slot, const Quillmark::String& text);
    // The knob's touch value, or null; whether it is non-zero.
    Quillmark::IValue* slotValue(Quillmark::uint8 slot) const;
    bool slotState(Quillmark::uint8 slot) const;
    // Hand the slot's state to the display manager (attached and driving only).
    void updateMainRow(Quillmark::uint8 slot);
    void updateSecondRow(Quillmark::uint8 slot);
    void updateThirdRow(Quillmark::uint8 slot);
    // The slot's fields for direct writes; slot 0 to 7.
    Slot& slotData(Quillmark::uint8 slot);
    void markDirty(Quillmark::uint8 slot);

    // Use counting of the values the attached pane watches.
    void retainValue(Quillmark::IValue* value);
    void releaseValue(Quillmark::IValue* value);
    void forgetValue(Quillmark::IValue* value);
    Quillmark::int32 useCount(Quillmark::IValue* value) const;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The brightness settings hand every row to the manager again; never handled.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    void onIdle(const Quillmark::uint32*) override;

    // The cell of slot in pane coordinates.
    static Quillmark::Rect cellRect(Quillmark::int32 slot);

private:
    enum CellBitmap { kNoAssign,
        kOn,
        kOff,
        kOnButton,
        kOffButton,
        kCellBitmapCount };
    enum class Button { kSecond,
        kThird };

    void loadBitmaps();
    void setButtonValue(Quillmark::uint8 slot, Button button, Quillmark::IValue* value, bool asValue);
    void clearButtonValue(Quillmark::uint8 slot, Button button);
    void updateButtonRow(Quillmark::uint8 slot, Button button);
    void dropKnobEntry(Quillmark::uint8 slot, char entry);
    void setEditing(Slot& slot, bool on);
    void switchKnobLedOff(Quillmark::uint8 ledId);
    void forgetCaches(Quillmark::uint8 slot);
    void watchTouch(Quillmark::uint8 slot, bool on);
    void setBrightnessGroups(bool join);
    void changed(Quillmark::IValue* value);
    void destroyed(Quillmark::IValue* value);
    void endOfValue(Quillmark::IValue* value);

    bool slotPresent(const Slot& slot) const;
    void drawCell(Quillmark::UDrawDevice& port, Quillmark::int32 slot);
    void drawValue(Quillmark::UDrawDevice& port, Quillmark::int32 slot, bool touched);
    void drawBar(Quillmark::UDrawDevice& port, Quillmark::int32 slot, bool touched);
    void drawButton(Quillmark::UDrawDevice& port, Quillmark::int32 slot, Button button);
    Quillmark::UBitmap* cellBitmap(Quillmark::int32 slot, CellBitmap which) const;

    Quillmark::IHostServiceDirectory* m_hostContext;
    Quillmark::IPtr<KIV_Model> m_model;
    Quillmark::IPtr<JMU::MultiFunctionDisplayManager> m_displayManager;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::uint8 m_ledSendFlag;
    bool m_attached = false;
    bool m_drivesKnobs = false;
    std::array<bool, kSlotCount> m_dirty {};
    std::array<Slot, kSlotCount> m_slots {};
    // Light (even slots) and dark (odd slots) cell bitmaps.
    std::array<std::array<Quillmark::IPtr<Quillmark::UBitmap>, kCellBitmapCount>, 2> m_cellBitmaps;
    std::map<Quillmark::uint8, Quillmark::IPtr<Quillmark::UBitmap>> m_ledOnBitmaps;
    std::map<Quillmark::uint8, Quillmark::IPtr<Quillmark::UBitmap>> m_ledOffBitmaps;
    std::map<Quillmark::uint8, Quillmark::IPtr<Quillmark::UBitmap>> m_buttonBackBitmaps;
    std::map<Quillmark::IValue*, Quillmark::int32> m_valueUseCounts;
    std::map<Quillmark::uint8, double> m_positionCache;
    std::map<Quillmark::uint8, Quillmark::String> m_valueTextCache;
};
