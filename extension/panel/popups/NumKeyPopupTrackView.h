#pragma once

#include "extension/panel/popups/NumKeyPopupProjectView.h"
#include "extension/panel/popups/NumKeyPopupScroll.h"

#include "extension/model/KIV_Track.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <map>

namespace Quillmark {
class IValue;
class UBitmap;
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
    static constexpr Quillmark::int32 kMaxNumber = 9999;
    // The page's body, redrawn for changes of the list, and the number field.
    static constexpr Quillmark::Rect kBodyArea { 32, 67, 767, 412 };
    static constexpr Quillmark::Rect kNumberField { 647, 78, 755, 118 };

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
    // "NumericPad" closes the popup.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // The project changed or goes away (closes), or the modifier keys changed.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    Quillmark::int32 number() const { return m_number; }
    // The highest number listed; the list has a row for each number up to it.
    Quillmark::int32 count() const { return m_scroll->count(); }
    bool isAdding() const { return m_adding; }
    // The track listed under number, or null.
    KIV_Track* track(Quillmark::int32 number) const;
    // The list's scrolling, whose timer's "Timer" messages a test clock delivers.
    NumKeyPopupScroll& scroll() const { return *m_scroll; }

protected:
    // Empties the list, which the closing fade would still draw.
    void projectLost() override;

private:
    void buildTable();
    void clearTable();
    bool isShowing() const;
    void redraw(const Quillmark::Rect& area);
    Quillmark::IValue* modifierValue() const;
    // Empties the list and closes.
    void closeList();
    void scrollIntoView();
    void stepNumber(bool up);
    void pointKey();
    void chooseTrack(Quillmark::int32 number);
    void deselectOthers(Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks, Quillmark::TrackMixer::ITrackNode* chosen);
    void pressList(const Quillmark::UPoint& touch);
    void drawList(Quillmark::UDrawDevice& device);
    void drawRow(Quillmark::UDrawDevice& device, Quillmark::int32 number, const Quillmark::Rect& row);

    Quillmark::IValue* m_watchedModifiers = nullptr;
    std::map<Quillmark::int32, Quillmark::IPtr<KIV_Track>> m_tracks;
    bool m_typing = false;
    bool m_firstKey = true;
    bool m_adding = false;
    Quillmark::int32 m_number = 0;
    // Its rows are the numbers from 1, row index number - 1.
    Quillmark::OPtr<NumKeyPopupScroll> m_scroll;
    Quillmark::IPtr<Quillmark::UBitmap> m_back;
    // The track icons by track kind.
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, KIV_Track::kKinds.size()> m_icons;
};
