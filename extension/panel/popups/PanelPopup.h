#pragma once

#include "extension/panel/widgets/BitmapLoader.h"
#include "extension/panel/widgets/PanelFade.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"

#include <vector>

class TouchPanelView;

namespace Quillmark {
class IUpdateHandler;
class UDrawDevice;
class UTimer;
} // namespace Quillmark

// The pull-down check list a page opens over itself: the panel veiled in 75 percent black
// (but for the hole rectangle), a list of entries with a check mark each, tied to on/off host
// values, and separator lines. A touch lifted on the entry it pressed toggles the entry's
// host value; a touch outside the popup's rectangle closes it. Opening and closing fade over
// kFadeMs; the entries are released when the closing fade ends. The popup follows its
// entries' host values: a change redraws it, a value that goes closes it. Its frame is the
// whole panel.
//
// Rules of use: the owner page adds the popup as a subview over its controls, fills it
// (clear, then entries and lines) and opens it; the host context offers the update handler.
// The press loop ends when the touch is lifted, the page is deactivated or the panel hidden
// (the last client gone). Redraws go through the page's view manager while it is active.
// Main thread only.
class PanelPopup : public Quillmark::UView, public BitmapLoader {
    QM_CLASS(PanelPopup, UView)
public:
    static constexpr Quillmark::int32 kFadeMs = 250;
    static constexpr Quillmark::int32 kRowHeight = 32;
    static constexpr Quillmark::int32 kRowStep = 34;

    PanelPopup(Quillmark::FUnknown* hostContext, TouchPanelView* owner);
    ~PanelPopup() override;

    // Releases every entry; the shown popup is redrawn.
    void clear();
    // False when maxEntries entries are there.
    bool addLine();
    // An entry of text tied to value, drawn with icon (null: the default check mark); false
    // when maxEntries entries are there.
    bool addEntry(const Quillmark::String& text, Quillmark::IValue* value, Quillmark::UBitmap* icon);
    // Nothing when open; a closing fade turns round from the opacity reached.
    void open();
    // The part of the panel left unveiled.
    void setHoleRect(const Quillmark::URect& rect);
    // Closes an open popup with its fade (at once when the fade cannot run); nothing when
    // it is closed.
    void closeOpen();
    // Shuts the popup at once, a running fade too.
    void closeNow();

    bool isOpen() const { return m_open; }
    bool isFading() const { return m_fade.isFading(); }
    double fadeProgress() const { return m_fade.progress(); }
    Quillmark::int32 pressedRow() const { return m_pressedRow; }
    // The entries, lines not counted.
    Quillmark::int32 entryCount() const;
    const Quillmark::URect& popupRect() const { return m_popupRect; }
    const Quillmark::URect& listRect() const { return m_listRect; }
    Quillmark::UTimer& fadeTimer() const { return m_fade.timer(); }

    // Message 1 of an entry's value redraws the shown popup; 2 and 3 drop the value and
    // close the popup.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The fade timer's "Timer".
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    void onIdle(const Quillmark::uint32* tick) override;

protected:
    virtual void drawContent(Quillmark::UDrawDevice& port);
    virtual void clearPressed() { m_pressedRow = -1; }
    // Unregisters from every entry's value and removes the entries.
    virtual void releaseEntries();

    Quillmark::int32 m_maxEntries = 0;
    Quillmark::URect m_popupRect;
    Quillmark::URect m_listRect;
    Quillmark::IPtr<Quillmark::UBitmap> m_backBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_selectBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_lineBitmap;

private:
    struct Entry {
        enum Type : Quillmark::int32 { kLine = 1,
            kEntry = 2 };
        Type type;
        Quillmark::String text;
        Quillmark::IPtr<Quillmark::IValue> value;
        Quillmark::IPtr<Quillmark::UBitmap> icon;
    };

    bool isShown() const { return m_open || m_fade.isFading(); }
    bool ownerShown() const;
    // Marks the rectangle (empty: the whole panel) for the next idle pass while shown.
    void markDirty(const Quillmark::URect& rect);
    // Redraws the whole panel through the owner's view manager while the owner is active.
    void redrawPanel();
    void close();
    void finishClose();
    Quillmark::int32 now() const;
    // The entry whose row holds p, or -1.
    Quillmark::int32 entryAt(const Quillmark::UPoint& p) const;
    Quillmark::URect rowRect(Quillmark::int32 entry) const;
    void trackPress(Quillmark::int32 entry);
    void drawEntry(Quillmark::UDrawDevice& port, const Entry& entry, Quillmark::int32 index, Quillmark::int32 y);

    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    TouchPanelView* m_owner;
    std::vector<Entry> m_entries;
    Quillmark::IPtr<Quillmark::UBitmap> m_checkBitmap;
    Quillmark::URect m_dirtyRect;
    Quillmark::URect m_holeRect;
    bool m_open = false;
    PanelFade m_fade;
    Quillmark::int32 m_pressedRow = -1;
};
