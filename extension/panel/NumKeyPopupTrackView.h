#pragma once

#include "extension/panel/NumKeyPopupProjectView.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "extension/model/KIV_Track.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <map>

namespace Quillmark {
class IValue;
class UBitmap;
class UTimer;
namespace TrackMixer {
class ITrackNode;
}
} // namespace Quillmark

// The keypad popup's track page (keypad mode 2): the project's tracks listed by their mixer
// number, five rows at a time. The user types a number, steps it with "+" and "-" or touches
// a row; Return or a tap selects that track alone in the host, after opening every collapsed
// folder that holds it, and closes the popup. "." selects the number's track without closing,
// and from then on adds to the selection. The list scrolls by its two buttons (held, they
// repeat) and, with the unit's Ctrl held, by a drag that eases onto a row or flings by a page
// or more. The first key of an entry cannot end it: Return, Escape, Backspace and "." act from
// the second key. A change of the project, or another project becoming active, closes the
// popup.
//
// Rules of use: the popup owns the page, registered under mode 2; the host context offers the
// project registry and the update handler (without them nothing is watched). The touch loops
// run inside onMouseDown and end when the pointer is released or the popup closes. Main
// thread only.
class NumKeyPopupTrackView final : public NumKeyPopupProjectView {
public:
    static constexpr Quillmark::int32 kMode = 2;
    static constexpr Quillmark::int32 kVisibleRows = 5;
    static constexpr Quillmark::int32 kRowPitch = 58;
    static constexpr Quillmark::int32 kMaxNumber = 9999;
    static constexpr Quillmark::int32 kEasingMs = 20;
    // The unit's modifier bit that turns a touch on the list into a drag.
    static constexpr Quillmark::int32 kDragModifier = 0x1;
    // The page's body, redrawn for changes of the list; the number field, the list's touch and
    // clip area and the scroll buttons.
    static constexpr Quillmark::Rect kBodyArea { 32, 67, 767, 412 };
    static constexpr Quillmark::Rect kNumberField { 647, 78, 755, 118 };
    static constexpr Quillmark::Rect kListArea { 44, 121, 756, 411 };
    static constexpr Quillmark::Rect kUpButton { 215, 416, 401, 450 };
    static constexpr Quillmark::Rect kDownButton { 401, 416, 587, 450 };

    NumKeyPopupTrackView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup);
    ~NumKeyPopupTrackView() override;

    void build() override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    void draw(Quillmark::UDrawDevice& device, const Quillmark::URect& update) override;
    // Dims the "-", "+" and "." LEDs.
    void enter() override;
    // Builds the list around the selected track and starts the watches.
    void attach() override;
    // Ends the watches and empties the list.
    void detach() override;
    // Closes the popup with its fade and dims the "." LED.
    void requestClose() override;
    // The easing timer's "Timer"; "NumericPad" closes the popup.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // The project changed or goes away (closes), or the modifier keys changed.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    Quillmark::int32 number() const { return m_number; }
    Quillmark::int32 count() const { return m_count; }
    Quillmark::int32 topRow() const { return m_topRow; }
    double scrollPosition() const { return m_scrollPosition; }
    bool isAdding() const { return m_adding; }
    bool isAnimating() const { return m_animating; }
    bool isDragging() const { return m_dragging; }
    // The track listed under number, or null.
    KIV_Track* track(Quillmark::int32 number) const;
    Quillmark::UTimer& easingTimer() const { return *m_timer; }

protected:
    // Empties the list, which the closing fade would still draw.
    void projectLost() override;

private:
    void buildTable();
    void clearTable();
    bool isShowing() const;
    void redraw(const Quillmark::Rect& area);
    void redrawButtons();
    Quillmark::int32 lastTopRow() const;
    Quillmark::int32 modifierKeys() const;
    Quillmark::IValue* modifierValue() const;
    // Empties the list and closes.
    void closeList();
    void stopEasing();
    void startEasing();
    void ease();
    void scrollIntoView();
    void stepNumber(bool up);
    void pointKey();
    void chooseTrack(Quillmark::int32 number);
    void deselectOthers(Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks, Quillmark::TrackMixer::ITrackNode* chosen);
    // Scrolls one row (up with -1, down with 1), within bounds and not while dragging.
    void scrollOneRow(Quillmark::int32 direction);
    void holdButton(bool& held, Quillmark::int32 direction);
    void dragList(const Quillmark::UPoint& touch);
    void pressList(const Quillmark::UPoint& touch);
    // The number of the visible row under point, 0 outside them.
    Quillmark::int32 numberAt(const Quillmark::UPoint& point) const;
    bool touchGoesOn() const;
    void drawList(Quillmark::UDrawDevice& device);
    void drawRow(Quillmark::UDrawDevice& device, Quillmark::int32 number, const Quillmark::Rect& row);
    void drawButton(Quillmark::UDrawDevice& device, const Quillmark::Rect& area, bool enabled, bool held,
        Quillmark::UBitmap* normal, Quillmark::UBitmap* greyed);

    Quillmark::IValue* m_watchedModifiers = nullptr;
    std::map<Quillmark::int32, Quillmark::IPtr<KIV_Track>> m_tracks;
    bool m_upPressed = false;
    bool m_downPressed = false;
    bool m_typing = false;
    bool m_firstKey = true;
    bool m_adding = false;
    Quillmark::int32 m_count = 0;
    Quillmark::int32 m_number = 0;
    bool m_animating = false;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    bool m_dragging = false;
    Quillmark::int32 m_topRow = 0;
    double m_scrollPosition = 0;
    Quillmark::IPtr<Quillmark::UBitmap> m_back;
    // The track icons by track kind.
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, KIV_Track::kKinds.size()> m_icons;
    Quillmark::IPtr<Quillmark::UBitmap> m_upBitmap;
    Quillmark::IPtr<Quillmark::UBitmap> m_downBitmap;
    Quillmark::OPtr<Quillmark::UBitmap> m_upGreyed;
    Quillmark::OPtr<Quillmark::UBitmap> m_downGreyed;
    Quillmark::IPtr<Quillmark::UBitmap> m_scrollArrow;
    Quillmark::OPtr<ScrollBar> m_scrollBar;
};
