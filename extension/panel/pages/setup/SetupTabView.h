#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include "base/runtime/idle/IIdleHandler.h"

#include <span>
#include <vector>

class NumKeyEdit;

namespace Quillmark {
class IHostIdleService;
class IHostServiceDirectory;
class UDrawPort;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_SetupItem;
} // namespace kiv_setup

// A tab of the panel setup page: console settings side by side in the bottom half of the
// panel, each row shown as a knob drawn from a film strip, optionally a text or a numeric
// field under it, and a multi-function knob of the label pane that turns it.
//
// The tab keeps no setting: each row mirrors its setup item in a value of its own (a number
// or a list of entries), writes the item when the value changes (a bracketing row leaves the
// item's messenger group around the write, so that its own change does not come back) and
// reads the item again when a followed item announces a change. A row without an item is
// the page's own value and is never stored. Rows that need a linked fader unit are disabled,
// refuse the focus and draw a grey knob while none is linked; the link is checked at most
// once a second on the idle calls.
//
// Rules of use: a tab kind hands its row table (static, kept for the page's life) to the
// constructor; the setup page constructs it, calls createContent once and activates it while
// it is shown. The page follows its items, values and idle calls only while active and reads
// every item row again on activation. Main thread only.
class SetupTabView : public TouchPanelView, public Quillmark::IIdleHandler, public CR_Device {
    QM_CLASS(SetupTabView, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    // The unit kind of a linked fader unit among the sessions' connections.
    static constexpr Quillmark::int32 kFaderUnitKind = 48;
    // The least time between two fader-unit checks on the idle calls.
    static constexpr Quillmark::int32 kLinkCheckMs = 1000;
    // The knobs' film strip: frames of kKnobSize square, stacked.
    static constexpr Quillmark::int32 kKnobSize = 52;
    static constexpr Quillmark::int32 kKnobFrames = 120;
    static constexpr Quillmark::int32 kKnobTop = 340;

    // What a row reads of its item's interface: the value and its range.
    struct Reading {
        Quillmark::int32 value = 0;
        Quillmark::int32 defaultValue = 0;
        Quillmark::int32 minimum = 0;
        Quillmark::int32 maximum = 0;
    };
    // False without the row's interface on the item (item may be null).
    using ReadItem = bool (*)(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, Reading& reading);
    using WriteItem = void (*)(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, Quillmark::int32 value);

    struct Row {
        // Null: the page's own value over `own`, read and written nowhere.
        const Quillmark::char8* section;
        const Quillmark::char8* key;
        // The kind a brightness item must have; kNoKind elsewhere.
        Quillmark::int32 kind;
        // Null for the page's own row.
        ReadItem read;
        WriteItem write;
        // A list row's entries, ended by null; null for a number row.
        const Quillmark::char16* const* entries;
        Quillmark::int32 knobLeft;
        // Where the page writes the value's text; empty for none.
        Quillmark::Rect text;
        // The numeric field's text length; 0 for a row without a field.
        Quillmark::int32 fieldLength;
        const Quillmark::char8* label;
        Quillmark::uint32 style;
        Quillmark::uint8 slotFlag;
        // The page joins the item's messenger group while active.
        bool follows;
        // The page leaves the item's group around its own write.
        bool brackets;
        bool needsFaderUnit;
        Reading own;
    };

    static constexpr Quillmark::int32 kNoKind = -1;
    static constexpr Quillmark::int32 kFieldOffset = 50;
    static constexpr Quillmark::int32 kFieldTop = 375;
    static constexpr Quillmark::int32 kFieldWidth = 36;
    static constexpr Quillmark::int32 kFieldHeight = 20;

    // The field's rectangle under the knob at knobLeft; a text in it is drawn there too.
    static constexpr Quillmark::Rect fieldRect(Quillmark::int32 knobLeft)
    {
        return Quillmark::Rect(knobLeft + kFieldOffset, kFieldTop, knobLeft + kFieldOffset + kFieldWidth, kFieldTop + kFieldHeight);
    }

    SetupTabView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, const Quillmark::char8* background, std::span<const Row> rows);
    ~SetupTabView() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 rowCount() const { return Quillmark::int32(m_rows.size()); }
    // The row's mirror value, and its field (null for a row without one).
    Quillmark::IValue* rowValue(Quillmark::int32 row) const;
    NumKeyEdit* rowField(Quillmark::int32 row) const;
    bool isFaderUnitLinked() const { return m_faderUnitLinked; }
    // The film-strip frame the row's knob shows: its value's position in its range.
    Quillmark::int32 knobFrame(Quillmark::int32 row) const;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    // A change of a row value writes the row's item.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // A followed item's change message reads its row again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    // A touch on a field gives it the keypad focus; elsewhere it goes to the subviews.
    bool onMouseDown(Quillmark::UPoint& p) override;
    // IIdleHandler: the fader-unit check, at most once a second.
    void onIdle() override;
    using TouchPanelView::onIdle;

protected:
    Quillmark::IHostServiceDirectory* directory() const { return m_directory.get(); }
    kiv_setup::IKIV_SetupItem* findItem(Quillmark::int32 row) const;
    // The kind's second row of the slot, set before the slot's main value.
    virtual void labelSecondRow(LabelPane&, Quillmark::uint8) { }

private:
    Quillmark::OPtr<Quillmark::IValue> makeRowValue(const Row& row, Quillmark::int32 index);
    void readRow(Quillmark::int32 row);
    void writeRow(Quillmark::int32 row);
    void setFollowing(bool join);
    // Asks the communication core whether a session holds a fader unit.
    bool checkFaderUnit() const;
    void applyFaderUnitLink(bool linked);
    void labelSlots();
    void emptyLabelSlots();
    Quillmark::int32 rowOf(Quillmark::FUnknown* changed) const;
    void drawRowText(Quillmark::UDrawPort& port, Quillmark::int32 row) const;

    const std::span<const Row> m_rows;
    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostIdleService> m_idleService;
    bool m_idleRegistered = false;
    std::vector<Quillmark::OPtr<Quillmark::IValue>> m_values;
    // Held by the page's view tree and its field list; null for a row without a field.
    std::vector<NumKeyEdit*> m_fields;
    Quillmark::IPtr<Quillmark::UBitmap> m_knobStrip;
    Quillmark::OPtr<Quillmark::UBitmap> m_greyKnob;
    Quillmark::int32 m_lastLinkCheck = 0;
    bool m_faderUnitLinked = false;
};
