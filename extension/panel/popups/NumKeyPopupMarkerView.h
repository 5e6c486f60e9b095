#pragma once

#include "extension/panel/popups/NumKeyPopupProjectView.h"
#include "extension/panel/popups/NumKeyPopupScroll.h"

#include "ui/graphics/types/URect.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <string>
#include <vector>

class KIV_Marker;

namespace Quillmark {
class IHostTransport;
class IValue;
class UBitmap;
} // namespace Quillmark

// The keypad popup's marker page (keypad mode 1): the project's markers, or its cycle
// markers while the popup's cycle-marker toggle is on ('.'), listed by marker ID or (on the
// first host, by the "NumericPad" marker list mode) by take number. The user picks one by
// typing its number, stepping with '+' and '-', or touching its row; Return or a touch
// locates the transport to it (and sets the cycle to it while "setCycleOnLocateMarker" is
// on), selects it in the host's marker window and closes the popup. Left and Right run the
// host's previous and next marker commands, even while the popup is closed. The list scrolls
// with two buttons (held: every 50 ms after 650 ms) and, while the unit's Control modifier is
// held, by a drag that flings on by whole pages. The number typed is kept for the next open;
// a change of the time format, of the input mode or of the project closes the popup.
//
// Rules of use: the popup makes and owns the page. Main thread only; the press and drag loops
// run inside onMouseDown and end when the pointer is released or the popup closes.
class NumKeyPopupMarkerView final : public NumKeyPopupProjectView {
public:
    static constexpr Quillmark::int32 kMode = 1;
    // The list modes: by marker ID, by take number ("NumericPad" marker list mode).
    enum ListMode : Quillmark::uint8 { kById,
        kByTake };
    // Numbers are kept below this.
    static constexpr Quillmark::int32 kNumberLimit = 10000;
    static constexpr const Quillmark::char8* kTakeAttribute = "User:STR_MATakeNo";
    static constexpr const Quillmark::char8* kCommandCategory = "Transport";
    static constexpr const Quillmark::char8* kPreviousMarkerCommand = "Locate previous marker in marker window";
    static constexpr const Quillmark::char8* kNextMarkerCommand = "Locate next marker in marker window";

    NumKeyPopupMarkerView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup);
    ~NumKeyPopupMarkerView() override;

    void build() override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    void draw(Quillmark::UDrawDevice& device, const Quillmark::URect& update) override;
    // The '+' and '-' LEDs dim, the '.' LED bright while the cycle markers are shown.
    void enter() override;
    // Builds the lists and watches the modifiers, the position, the time format and the
    // project.
    void attach() override;
    // Ends the watches, keeps the number and empties the lists.
    void detach() override;
    // The modifiers, the position, the time format or the project changed.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "NumericPad": a new input mode closes, a new list mode relists; "Timer" eases the
    // scroll.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::int32 number() const { return m_number; }
    Quillmark::int32 selectedIndex() const { return m_selected; }
    // The entries of the current list.
    Quillmark::int32 count() const { return m_scroll->count(); }
    Quillmark::uint8 listMode() const { return m_listMode; }
    // The keys of the current list, in its order.
    std::vector<Quillmark::int32> listKeys() const;
    // The list's scrolling, whose timer's "Timer" messages a test clock delivers.
    NumKeyPopupScroll& scroll() const { return *m_scroll; }

protected:
    void projectLost() override;

private:
    struct Entry {
        Quillmark::IPtr<KIV_Marker> marker;
        Quillmark::int32 key;
        // The text of the take attribute.
        std::u16string take;
    };
    using List = std::vector<Entry>;

    bool isTessly() const;
    bool isShowing() const;
    void redraw(const Quillmark::Rect& area);
    void redrawBody();

    void collectLists(Quillmark::FUnknown* project);
    void clearLists();
    // Null for a list mode without a list.
    const List* currentList() const;
    const Entry* entry(Quillmark::int32 index) const;
    void recount();
    void selectByNumber();
    void stepUp();
    void stepDown();
    void locate(const Entry& entry);
    void runCommand(const Quillmark::char8* name);
    void setTime(Quillmark::FUnknown* value, double seconds);

    void press();

    bool timeText(double seconds, std::u16string& text);
    void drawModeButton(Quillmark::UDrawDevice& device, Quillmark::UBitmap* bitmap, const Quillmark::Rect& place,
        bool active);
    void drawNumber(Quillmark::UDrawDevice& device);
    void drawPosition(Quillmark::UDrawDevice& device);
    void drawList(Quillmark::UDrawDevice& device);
    void drawRow(Quillmark::UDrawDevice& device, Quillmark::int32 index, Quillmark::int32 top);

    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::IPtr<Quillmark::FUnknown> m_time;
    Quillmark::IPtr<Quillmark::FUnknown> m_cycleLeft;
    Quillmark::IPtr<Quillmark::FUnknown> m_cycleRight;
    Quillmark::IPtr<Quillmark::FUnknown> m_timeFormat;
    Quillmark::IPtr<Quillmark::FUnknown> m_cycleOnLocate;
    Quillmark::int32 m_formatKind = 0;
    // By ID, cycle markers by ID, by take, cycle markers by take.
    std::array<List, 4> m_lists;
    bool m_entering = false;
    bool m_justOpened = false;
    Quillmark::int32 m_selected = -1;
    Quillmark::int32 m_number = 0;
    Quillmark::uint8 m_listMode = kById;
    Quillmark::OPtr<NumKeyPopupScroll> m_scroll;
    Quillmark::IPtr<Quillmark::UBitmap> m_back;
    Quillmark::IPtr<Quillmark::UBitmap> m_markerTitle;
    Quillmark::IPtr<Quillmark::UBitmap> m_cycleTitle;
    Quillmark::IPtr<Quillmark::UBitmap> m_idButton;
    Quillmark::IPtr<Quillmark::UBitmap> m_takeButton;
    // Watched while open.
    Quillmark::IValue* m_modifiers = nullptr;
    bool m_watching = false;
};
