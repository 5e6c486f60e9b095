/*
 * Draws and runs a keypad popup page that lists the project's markers, or its cycle markers, and
 * sends the transport to the chosen one. attach collects the markers into four sorted lists, and
 * the list mode together with the popup's cycle switch picks the one in use. Typed digits, plus
 * and minus change m_number, and selectByNumber turns that number into the selected row; a touch
 * works the other way and takes the number from the row. Return or a released touch ends in locate
 * and closes the popup. Between attach and detach the page also follows the modifiers, the time,
 * the time format and the project.
 */
#include "extension/panel/popups/NumKeyPopupMarkerView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/popups/NumKeyPopupScroll.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_CycleMarker.h"
#include "extension/model/KIV_Marker.h"
#include "extension/model/KIV_Model.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostMarkerSelection.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/IProjectObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Quillmark;

namespace {

constexpr uint32 kMarkerWhite = 0xFFFFFFFF;
constexpr uint32 kMarkerBlack = 0xFF000000;
// A row's colour cell when neither the marker nor its track report one.
constexpr uint32 kNoMarkerColour = 0xFF919E9E;
// Every row but the selected one is darkened by black at 60 %.
constexpr uint32 kMarkerUnselectedShade = 0x99000000;
constexpr int32 kMarkerSelectionPen = 2;
constexpr int32 kMarkerSelectionRadius = 3;
constexpr int32 kMarkerNumberFontSize = 48;
constexpr int32 kMarkerKeyFontSize = 48;
// Half of kMarkerKeyFontSize, for takes too wide for one line of the colour cell.
constexpr int32 kMarkerWrappedTakeFontSize = 24;
constexpr int32 kMarkerRowFontSize = 24;
constexpr int32 kMarkerPositionFontSize = 24;
constexpr int32 kMarkerLabelFontSize = 14;
// drawString's alignments.
constexpr int32 kMarkerAlignLeft = 0x1;
constexpr int32 kMarkerAlignRight = 0x2;

const Rect kMarkerPanelArea(0, 0, 800, 480);
const Rect kMarkerBody(32, 67, 767, 412);
const Point kMarkerBackAt(22, 31);
const Point kMarkerTitleAt(42, 76);
// Both mode buttons are 40 high, and drawModeButton uses that height to find the active picture in
// the bitmap. The two rectangles do not overlap, so a touch hits at most one of them.
const Rect kMarkerIdButton(377, 78, 503, 118);
const Rect kMarkerTakeButton(505, 78, 631, 118);
const Rect kMarkerNumberField(647, 78, 755, 118);
const Rect kMarkerPositionLabel(117, 102, 233, 122);
const Rect kMarkerPositionText(233, 94, 373, 122);
// This rectangle and the three after it are relative to a row's top left corner, not to the panel;
// drawRow moves them into place. The time takes the upper 28 pixels of a row and the name the
// lower 28.
const Rect kMarkerColourCell(0, 0, 116, 56);
const Rect kMarkerKeyText(2, 0, 114, 56);
const Rect kMarkerTimeText(128, 0, 710, 28);
const Rect kMarkerNameText(128, 28, 710, 56);

// Shifts without resizing: (128, 28, 710, 56) moved by 32 and 100 becomes (160, 128, 742, 156).
Rect movedMarkerRect(const Rect& rect, int32 x, int32 y)
{
    return Rect(rect.left + x, rect.top + y, rect.right + x, rect.bottom + y);
}

UFont markerFont(int32 size, uint32 colour)
{
    UFont font(kSansFont, size);
    font.setColor(UColor(colour));
    return font;
}

// The first whole number in text (at most the largest int32); 0 without one.
int32 firstTakeNumber(const std::u16string& text)
{
    const auto digit = [](char16 c) { return c >= u'0' && c <= u'9'; };
    int64 number = 0;
    // Stops at the first character after the digits, so "Take 12b3" gives 12, and a sign is
    // skipped, so "-5" gives 5. The cap is applied at each digit, which keeps the int64 product
    // from overflowing however long the digit run is.
    for (auto at = std::find_if(text.begin(), text.end(), digit); at != text.end() && digit(*at); ++at)
        number = std::min<int64>(number * 10 + (*at - u'0'), std::numeric_limits<int32>::max());
    return int32(number);
}

bool isMarkerPlusKey(const UKeyCode& key)
{
    return key.character == u'+' || key.virtualKey == UKeyCode::kPadPlusKey;
}

bool isMarkerMinusKey(const UKeyCode& key)
{
    return key.character == u'-' || key.virtualKey == UKeyCode::kPadMinusKey;
}

} // namespace

// The scroll asks for repaints through redraw, so its requests are dropped while another page is
// displayed. The lambda holds a bare this and must not be called once the page is gone.
NumKeyPopupMarkerView::NumKeyPopupMarkerView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : NumKeyPopupProjectView(hostContext, model, popup)
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_scroll(adoptRef(new NumKeyPopupScroll(popup, kMarkerBody, [this](const Rect& area) { redraw(area); })))
{
}

// Detaching has to happen here, while the members and the base class that detach uses still exist;
// otherwise the update handler would keep a dependent that has been destroyed.
NumKeyPopupMarkerView::~NumKeyPopupMarkerView()
{
    if (isAttached())
        detach();
}

void NumKeyPopupMarkerView::build()
{
    // Without a transport these values stay null. attach and detach skip null values when they
    // register and remove the page, and update tests them before comparing.
    if (m_transport) {
        m_time = m_transport->getValue("time");
        m_cycleLeft = m_transport->getValue("cycleLeftTime");
        m_cycleRight = m_transport->getValue("cycleRightTime");
        m_timeFormat = m_transport->getValue("timeFormat");
        m_cycleOnLocate = m_transport->getValue("setCycleOnLocateMarker");
    }
    m_back = getPanelBitmap(*this, "popup_back_scroll");
    m_markerTitle = getPanelBitmap(*this, "popup_marker_locatetomarker");
    m_cycleTitle = getPanelBitmap(*this, "popup_marker_locatetocyclemarker");
    m_idButton = getPanelBitmap(*this, "popup_btn_marker_id");
    m_takeButton = getPanelBitmap(*this, "popup_btn_take_number");
    m_scroll->build();
}

// State and host

bool NumKeyPopupMarkerView::isTessly() const
{
    return popup()->viewManager()->hostProduct() == IUnitCommunication::kTessly;
}

bool NumKeyPopupMarkerView::isShowing() const
{
    return popup()->displayedPage() == this;
}

// Areas are in panel coordinates. The check keeps a page that is attached but not displayed from
// invalidating what another page shows.
void NumKeyPopupMarkerView::redraw(const Rect& area)
{
    if (isShowing())
        popup()->viewManager()->invalidRect(URect(area));
}

void NumKeyPopupMarkerView::redrawBody()
{
    redraw(kMarkerBody);
}

// Fills all four lists in one pass, so that switching between id and take, or between markers and
// cycle markers, needs only recount and no new query of the project. When the markers cannot be
// collected the lists stay empty.
void NumKeyPopupMarkerView::collectLists(FUnknown* project)
{
    clearLists();
    TArray<IPtr<KIV_Marker>> markers;
    if (!collectActiveMarkers(hostContext(), project, markers, false))
        return;
    for (const IPtr<KIV_Marker>& marker : markers) {
        // Used as 0 or 1 in the list index: mode * 2 gives the plain markers' list and the slot
        // after it the cycle markers' list of the same mode.
        const bool cycle = marker->isTypeOf("KIV_CycleMarker", true);
        String take;
        marker->attributeText(kTakeAttribute, take);
        Entry entry { marker, marker->getID(), take.wideText() };
        // Captures entry by reference, so the second call sees the key changed to the take number.
        // Keys of 0 or less are left out, and of several markers with the same key the first one
        // collected stays. Two markers with takes "3a" and "3b" therefore give one row in the take
        // list but keep their own rows by id.
        const auto add = [&entry](List& list) {
            if (entry.key > 0 && std::none_of(list.begin(), list.end(), [&](const Entry& e) { return e.key == entry.key; }))
                list.push_back(entry);
        };
        add(m_lists[size_t(kById * 2 + cycle)]);
        entry.key = firstTakeNumber(entry.take);
        add(m_lists[size_t(kByTake * 2 + cycle)]);
    }
    // Keys are unique within a list, so the order is fully determined. stepUp and stepDown rely on
    // it being ascending.
    for (List& list : m_lists)
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

void NumKeyPopupMarkerView::clearLists()
{
    for (List& list : m_lists)
        list.clear();
    // The selection is an index into the lists and means nothing once they are empty.
    m_selected = -1;
}

// Null for a list mode other than kById and kByTake; callers treat that as an empty list.
const NumKeyPopupMarkerView::List* NumKeyPopupMarkerView::currentList() const
{
    if (m_listMode != kById && m_listMode != kByTake)
        return nullptr;
    return &m_lists[size_t(m_listMode * 2 + (popup()->cycleMarkers() ? 1 : 0))];
}

// Null for an index outside the current list, including the -1 that stands for no selection. The
// pointer leads into m_lists, so it must not be kept across collectLists or clearLists.
const NumKeyPopupMarkerView::Entry* NumKeyPopupMarkerView::entry(int32 index) const
{
    const List* list = currentList();
    return list && index >= 0 && index < int32(list->size()) ? &(*list)[size_t(index)] : nullptr;
}

std::vector<int32> NumKeyPopupMarkerView::listKeys() const
{
    std::vector<int32> keys;
    if (const List* list = currentList())
        for (const Entry& e : *list)
            keys.push_back(e.key);
    return keys;
}

// Has to follow every change of the list mode or the cycle switch, since either one makes another
// list current and the scroll keeps a count of its own.
void NumKeyPopupMarkerView::recount()
{
    const List* list = currentList();
    m_scroll->setCount(list ? int32(list->size()) : 0);
}

// Makes m_selected agree with m_number: the row whose key equals it, or -1. Typing 12 with keys 1
// and 12 selects key 1 after the first digit and key 12 after the second.
void NumKeyPopupMarkerView::selectByNumber()
{
    int32 found = -1;
    for (int32 index = 0; index < count() && found < 0; ++index)
        if (entry(index)->key == m_number)
            found = index;
    // Scrolls only when the selection moves, so a key that leaves it unchanged does not disturb
    // the list's position.
    if (found != m_selected) {
        m_selected = found;
        m_scroll->showRow(found);
    }
    // Redrawn even when the selection stays, because the number field lies inside the body and may
    // show a new number.
    redrawBody();
}

// The first key above the number from the top, or the entry after the selection.
void NumKeyPopupMarkerView::stepUp()
{
    // Nothing is selected when the number matches no key. With keys 2, 7 and 9 and the number 5,
    // this goes to 7. Only the number is changed here; onKeyDown calls selectByNumber afterwards,
    // which moves the selection.
    if (m_selected < 0) {
        for (int32 index = 0; index < count(); ++index) {
            if (entry(index)->key > m_number) {
                m_number = entry(index)->key;
                m_entering = false;
                return;
            }
        }
    } else if (m_selected + 1 < count()) {
        m_number = entry(m_selected + 1)->key;
        m_entering = false;
    }
}

// The first key below the number from the bottom (any key while the number is 0), or the
// entry before the selection.
void NumKeyPopupMarkerView::stepDown()
{
    // With keys 2, 7 and 9, the number 5 goes to 2 and the number 0 to 9. If no key lies below the
    // number, nothing changes.
    if (m_selected < 0) {
        for (int32 index = count() - 1; index >= 0; --index) {
            const int32 key = entry(index)->key;
            if (key > 0 && (m_number < 1 || key < m_number)) {
                m_number = key;
                m_entering = false;
                return;
            }
        }
    } else if (m_selected > 0) {
        m_number = entry(m_selected - 1)->key;
        m_entering = false;
    }
}

void NumKeyPopupMarkerView::setTime(FUnknown* value, double seconds)
{
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(value));
    if (time)
        time->setTime(seconds, IDependent::kChanged);
}

// Moves the transport first, then the cycle if the host's setting asks for it, and last selects
// the marker in the host. The early returns concern only that selection; the time has been set by
// then.
void NumKeyPopupMarkerView::locate(const Entry& chosen)
{
    KIV_Marker& marker = *chosen.marker;
    setTime(m_time.get(), marker.position());
    OPtr<IValue> cycleOnLocate = adoptRef(queryInterfaceOf<IValue>(m_cycleOnLocate.get()));
    if (cycleOnLocate && cycleOnLocate->getValue() != 0) {
        const bool cycle = popup()->cycleMarkers();
        setTime(m_cycleLeft.get(), marker.position());
        // A plain marker has no range to offer, so both ends of the cycle are set to its position.
        setTime(m_cycleRight.get(), cycle ? marker.end() : marker.position());
    }
    OPtr<IHostMarkerSelection> selection = queryHostService<IHostMarkerSelection>(hostContext());
    FUnknown* project = watchedProject();
    if (!selection || !project || !marker.event())
        return;
    // One object can be reached through different interface pointers, so the markers are compared
    // by identity and not by pointer value.
    FUnknown* event = identityOf(marker.event());
    for (int32 index = 0; index < selection->countMarkers(project); ++index) {
        if (identityOf(selection->getMarker(project, index)) == event) {
            selection->selectMarker(project, index);
            return;
        }
    }
}

void NumKeyPopupMarkerView::runCommand(const char8* name)
{
    if (OPtr<IHostCommands> commands = queryHostService<IHostCommands>(hostContext()))
        commands->performCommand(kCommandCategory, name);
}

// Opening and closing

void NumKeyPopupMarkerView::enter()
{
    setKeyLed(NumKeyPopup::kMinusLed, NumKeyPopup::kLedDark);
    setKeyLed(NumKeyPopup::kPlusLed, NumKeyPopup::kLedDark);
    // The point key's LED shows which kind is listed: lit for cycle markers. onKeyDown keeps it in
    // step when the point key switches.
    setKeyLed(NumKeyPopup::kPointLed, popup()->cycleMarkers() ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
}

void NumKeyPopupMarkerView::attach()
{
    // The format is fixed for as long as the page is attached; update compares against it and
    // closes the popup on a change.
    m_formatKind = model() ? model()->timeFormat() : m_formatKind;
    m_entering = false;
    // Keeps the first key handled after attaching from erasing a digit, locating or closing.
    // onKeyDown clears it at its end.
    m_justOpened = true;
    m_number = popup()->lastMarkerNumber();
    FUnknown* project = activeProject();
    collectLists(project);
    // Where isTessly() is false there are no mode buttons and the list is always by id. The mode
    // must be set before recount, which depends on it.
    m_listMode = isTessly() ? getNumericPadListMode(hostContext()) : uint8(kById);
    recount();
    NumKeyPopupView::attach();
    // m_watching pairs the registrations with their removal, so a repeated attach does not add the
    // page twice.
    if (IUpdateHandler* updates = updateHandler(); updates && !m_watching) {
        JMU::MultiFunctionDisplayManager* manager = popup()->displayManager();
        // Kept so that detach removes the page from the very object it was added to, whatever the
        // display manager would return by then.
        m_modifiers = manager ? manager->modifiers() : nullptr;
        for (FUnknown* watched : { static_cast<FUnknown*>(m_modifiers), m_time.get(), m_timeFormat.get() })
            if (watched)
                updates->addDependent(watched, this);
        m_watching = true;
    }
    followProject(project);
}

void NumKeyPopupMarkerView::detach()
{
    leaveProject();
    if (IUpdateHandler* updates = updateHandler(); updates && m_watching) {
        for (FUnknown* watched : { m_timeFormat.get(), m_time.get(), static_cast<FUnknown*>(m_modifiers) })
            if (watched)
                updates->removeDependent(watched, this);
        m_watching = false;
        m_modifiers = nullptr;
    }
    NumKeyPopupView::detach();
    // The next attach starts from this number, so reopening the page brings back the last one
    // used.
    popup()->setLastMarkerNumber(m_number);
    clearLists();
}

void NumKeyPopupMarkerView::projectLost()
{
    clearLists();
}

// Keys

bool NumKeyPopupMarkerView::onKeyDown(const UKeyCode& key)
{
    const bool previous = key.virtualKey == UKeyCode::kLeftKey;
    const bool next = key.virtualKey == UKeyCode::kRightKey;
    // While the popup is closed, Escape is left for others to handle, and Left and Right step
    // through the host's markers without opening it.
    if (!popup()->isOpen()) {
        if (key.virtualKey == UKeyCode::kEscapeKey)
            return false;
        if (previous || next) {
            runCommand(previous ? kPreviousMarkerCommand : kNextMarkerCommand);
            return true;
        }
        // The key that opens the popup is not swallowed: it goes on through the branches below, so
        // an opening digit is also entered.
        requestOpen();
    }
    const bool listed = m_listMode == kById || m_listMode == kByTake;
    if (isMarkerPlusKey(key)) {
        if (listed)
            stepUp();
    } else if (isMarkerMinusKey(key)) {
        if (listed)
            stepDown();
    } else if (key.character == u'.') {
        // The number is kept across the switch and looked up in the other list: 3 then stands for
        // cycle marker 3, if there is one. recount must come before selectByNumber, which scrolls
        // to the row it finds.
        const bool cycle = !popup()->cycleMarkers();
        popup()->setCycleMarkers(cycle);
        setKeyLed(NumKeyPopup::kPointLed, cycle ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
        recount();
        m_entering = false;
    } else if (key.character >= u'0' && key.character <= u'9') {
        // While a number is being entered, 3 after 12 gives 12 * 10 + 3 = 123; otherwise the old
        // number is dropped and 3 gives 3. The remainder keeps the result below kNumberLimit.
        m_number = ((m_entering ? m_number : 0) * 10 + (key.character - u'0')) % kNumberLimit;
        m_entering = true;
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        if (!m_justOpened)
            m_number /= 10;
    } else if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey) {
        if (!m_justOpened) {
            // Without a matching entry Return still closes the popup, but the transport stays
            // where it is.
            if (const Entry* chosen = entry(m_selected))
                locate(*chosen);
            requestClose();
        }
    } else if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!m_justOpened)
            requestClose();
    } else if (previous || next) {
        runCommand(previous ? kPreviousMarkerCommand : kNextMarkerCommand);
    } else if (key.virtualKey == UKeyCode::kDeleteKey) {
        m_number = 0;
    }
    // Every branch above only changes the number, the list or the open state; this one call brings
    // selection, scroll position and picture back in line.
    selectByNumber();
    m_justOpened = false;
    return true;
}

// Touches

bool NumKeyPopupMarkerView::onMouseDown(UPoint& p)
{
    if (isTessly() && (kMarkerIdButton.pointInside(p) || kMarkerTakeButton.pointInside(p))) {
        const uint8 mode = kMarkerIdButton.pointInside(p) ? kById : kByTake;
        // Only the setting is written here. m_listMode follows in handleMessage, which reads the
        // setting back.
        if (m_listMode != mode)
            setNumericPadListMode(hostContext(), mode);
        return true;
    }
    const bool onButton = NumKeyPopupScroll::kUpButton.pointInside(p) || NumKeyPopupScroll::kDownButton.pointInside(p);
    if (onButton) {
        // Whether or not the button scrolls, the number typed is done with.
        if (m_scroll->pressButton(p))
            m_entering = false;
        return true;
    }
    if (!NumKeyPopupScroll::kListArea.pointInside(p))
        return true;
    m_entering = false;
    // A touch either drags the list or presses a row, and a press is ignored while the list is
    // still moving, when the row under the finger would be changing.
    if (m_scroll->dragsOnTouch())
        m_scroll->drag(p);
    else if (!m_scroll->isAnimating())
        press();
    return true;
}

// Follows the finger until it is lifted: the row under it becomes the selection and its key the
// number. Only the row under the finger at the end counts, so sliding from one row to another
// chooses the second.
void NumKeyPopupMarkerView::press()
{
    const int32 savedSelection = m_selected;
    const int32 savedNumber = m_number;
    int32 under = -1;
    do {
        under = m_scroll->rowAt(m_scroll->pointer());
        if (under != m_selected) {
            m_selected = under;
            const Entry* touched = entry(under);
            m_number = touched ? touched->key : 0;
            redrawBody();
        }
        // Other events are handled inside this loop, so the popup may be closed or the lists
        // changed when it ends. That is why the open state is tested and the entry looked up again
        // below.
        NumKeyPopupScroll::flushEvents();
    } while (m_scroll->tracking());
    if (!popup()->isOpen())
        return;
    const Entry* chosen = entry(under);
    if (!chosen) {
        // Lifted off the rows: the touch is cancelled, and the selection and number from before it
        // return.
        m_selected = savedSelection;
        m_number = savedNumber;
        redrawBody();
        return;
    }
    locate(*chosen);
    requestClose();
}

// Host changes and messages

void NumKeyPopupMarkerView::update(FUnknown* changed, int32 message)
{
    if (message != IDependent::kChanged || !changed)
        return;
    // The notification may come through another interface of a watched object, so identities are
    // compared here too.
    FUnknown* identity = identityOf(changed);
    if (m_modifiers && identity == identityOf(m_modifiers)) {
        redrawBody();
    } else if (m_timeFormat && identity == identityOf(m_timeFormat.get())) {
        // The notification alone is not enough; the popup closes only if the model's format really
        // differs from the one the rows are written in.
        if (model() && model()->timeFormat() != m_formatKind)
            requestClose();
    } else if (isWatchedProject(changed)) {
        requestClose();
    } else if (m_time && identity == identityOf(m_time.get())) {
        // The time can change continuously during playback, so only its text is repainted, not the
        // list.
        redraw(kMarkerPositionText);
    }
}

int32 NumKeyPopupMarkerView::handleMessage(FMessage& message)
{
    if (message.isMessage(kNumericPadMessage)) {
        // The setting now names another keypad page, so this one gives way.
        if (getNumericPadMode(hostContext()) != numericPadMode()) {
            requestClose();
        } else if (isTessly()) {
            // The number stays but changes its meaning: 12 chosen as an id is now looked for as
            // take 12. The next digit starts a new number.
            m_entering = false;
            m_listMode = getNumericPadListMode(hostContext());
            recount();
            selectByNumber();
        }
        return 1;
    }
    return CmObject::handleMessage(message);
}

// Drawing

bool NumKeyPopupMarkerView::timeText(double seconds, std::u16string& text)
{
    // Writes the time in the format read at attach. On failure it returns false and leaves text as
    // it was.
    String formatted;
    if (!model() || !model()->positionToText(seconds, m_formatKind, formatted))
        return false;
    text = formatted.wideText();
    return true;
}

void NumKeyPopupMarkerView::drawModeButton(UDrawDevice& device, UBitmap* bitmap, const Rect& place, bool active)
{
    if (!bitmap)
        return;
    // The bitmap holds the two states one above the other, inactive on top. For a button 40 high
    // the active picture is cut from 40 to 80.
    const int32 state = active ? (place.bottom - place.top) : 0;
    device.drawBitmap(bitmap, Rect(0, state, bitmap->getWidth(), state + (place.bottom - place.top)), place, 0);
}

void NumKeyPopupMarkerView::drawNumber(UDrawDevice& device)
{
    // An open popup shows black digits on a white field; a closed one shows only white digits,
    // directly on the background.
    const bool open = popup()->isOpen();
    if (open) {
        device.setBrush(UBrush(UColor(kMarkerWhite)));
        device.fillRect(kMarkerNumberField);
    }
    // 0 means that no number is entered, and the field stays empty.
    if (m_number <= 0)
        return;
    device.setFont(markerFont(kMarkerNumberFontSize, open ? kMarkerBlack : kMarkerWhite));
    String text;
    text.printf("%d", m_number);
    drawPanelText(device, text.wideText(), kMarkerNumberField, kMarkerAlignRight);
}

void NumKeyPopupMarkerView::drawPosition(UDrawDevice& device)
{
    device.setFont(markerFont(kMarkerLabelFontSize, kMarkerWhite));
    drawPanelTextClipped(device, u"Current Position", kMarkerPositionLabel, kMarkerAlignLeft);
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(m_time.get()));
    std::u16string text;
    if (!time || !timeText(time->getTime(), text))
        return;
    device.setFont(markerFont(kMarkerPositionFontSize, kMarkerWhite));
    drawPanelTextClipped(device, text.c_str(), kMarkerPositionText, kMarkerAlignRight);
}

void NumKeyPopupMarkerView::drawRow(UDrawDevice& device, int32 index, int32 top)
{
    // Covers rows drawn from the scroll's count after clearLists has emptied the lists.
    const Entry* shown = entry(index);
    if (!shown)
        return;
    const KIV_Marker& marker = *shown->marker;
    const Rect& first = NumKeyPopupScroll::kFirstRow;
    const Rect row(first.left, top, first.right, top + (first.bottom - first.top));
    const auto inRow = [&row](const Rect& part) { return movedMarkerRect(part, row.left, row.top); };
    device.setBrushColor(kGray90);
    device.fillRect(row);
    uint32 colour = kNoMarkerColour;
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(watchedProject()));
    OPtr<IHostObjectList> list = adoptRef(project ? project->getObjectList(0) : nullptr);
    marker.colour(list.get(), colour);
    device.setBrush(UBrush(UColor(colour)));
    device.fillRect(inRow(kMarkerColourCell));

    const Rect keyArea = inRow(kMarkerKeyText);
    // Needed in both modes: as the large key by id, and in front of the name by take.
    String id;
    id.printf("%d", marker.getID());
    if (m_listMode == kById) {
        device.setFont(markerFont(kMarkerKeyFontSize, kMarkerBlack));
        drawPanelText(device, id.wideText(), keyArea, kMarkerAlignRight);
    } else {
        device.setFont(markerFont(kMarkerKeyFontSize, kMarkerBlack));
        Rect extent = keyArea;
        measurePanelText(device, shown->take.c_str(), extent);
        // The key area is 112 wide. A take measuring 150 at the large size is wrapped at half that
        // size; one measuring 100 stays on a single line.
        if (extent.right - extent.left > keyArea.right - keyArea.left) {
            device.setFont(markerFont(kMarkerWrappedTakeFontSize, kMarkerBlack));
            drawPanelTextWrapped(device, shown->take.c_str(), keyArea, kMarkerAlignLeft);
        } else {
            drawPanelText(device, shown->take.c_str(), keyArea, kMarkerAlignLeft);
        }
    }

    device.setFont(markerFont(kMarkerRowFontSize, kMarkerWhite));
    std::u16string when;
    std::u16string end;
    // A cycle marker needs both its start and its end as text; if either fails, the row shows no
    // time at all rather than half a range.
    if (timeText(marker.position(), when) && (!popup()->cycleMarkers() || timeText(marker.end(), end))) {
        if (popup()->cycleMarkers())
            when += u" - " + end;
        drawPanelTextClipped(device, when.c_str(), inRow(kMarkerTimeText), kMarkerAlignLeft);
    }
    const String name = marker.name();
    std::u16string label;
    if (m_listMode == kById) {
        label = name.wideText();
    } else {
        // By take the large cell shows the take, so the id moves here: marker 7 named Verse reads
        // "7 : Verse", and without a name just "7".
        label = id.wideText();
        if (!name.isEmpty())
            label += std::u16string(u" : ") + name.wideText();
    }
    drawPanelTextClipped(device, label.c_str(), inRow(kMarkerNameText), kMarkerAlignLeft);

    // Comes last because the shade has to cover the finished row, colour cell and texts included.
    if (index == m_selected) {
        device.setPen(UPen(UColor(kMarkerWhite), kMarkerSelectionPen, true));
        device.drawRoundRect(row, kMarkerSelectionRadius);
    } else {
        device.setBrush(UBrush(UColor(kMarkerUnselectedShade)));
        device.fillRect(row);
    }
}

void NumKeyPopupMarkerView::drawList(UDrawDevice& device)
{
    Rect saved;
    device.getClipRect(saved);
    Rect clip;
    // Rows scrolled partly out of the list area are cut at its edge. Intersecting with the clip
    // already set keeps drawing inside the area being updated, and the old clip is put back for
    // the controls.
    Rect::getIntersection(saved, NumKeyPopupScroll::kListArea, clip);
    device.setClipRect(clip);
    m_scroll->forEachRow([this, &device](int32 index, int32 top) { drawRow(device, index, top); });
    device.setClipRect(saved);
}

// Paints the whole page from back to front whatever the update area is: the veil over the full
// panel first, the scroll controls last so that they lie above the rows.
void NumKeyPopupMarkerView::draw(UDrawDevice& device, const URect&)
{
    device.setBrush(UBrush(UColor(kPanelVeilColour)));
    device.fillRect(kMarkerPanelArea);
    if (m_back)
        device.drawBitmapAt(m_back.get(), kMarkerBackAt, 0);
    if (UBitmap* title = (popup()->cycleMarkers() ? m_cycleTitle : m_markerTitle).get())
        device.drawBitmapAt(title, kMarkerTitleAt, 0);
    if (isTessly()) {
        drawModeButton(device, m_idButton.get(), kMarkerIdButton, m_listMode == kById);
        drawModeButton(device, m_takeButton.get(), kMarkerTakeButton, m_listMode == kByTake);
    }
    drawNumber(device);
    drawPosition(device);
    drawList(device);
    m_scroll->drawControls(device);
}
