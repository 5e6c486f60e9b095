/*
 * Runs a keypad page that edits three times (left locator, right locator, position) and, in one of
 * its two layouts, a marker number. attach() copies the transport's times into m_edits and m_texts
 * and watches them, so a host change reaches a row until the user types in it. onKeyDown() picks
 * textKey() or fieldKey() by input mode and m_target, and both pass command keys on to store(),
 * locatorKeyDown() or requestClose(). m_held, set by a timer, decides whether store() and
 * takeLocator() also close the popup. build() must run before attach(), which starts the timers
 * made there.
 */
#include "extension/panel/popups/NumKeyPopupSetView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/shared/TimeFieldLayout.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/model/KIV_CycleMarker.h"
#include "extension/model/KIV_Marker.h"
#include "extension/model/KIV_Model.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/object/VariantValue.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/IMarkerInsertion.h"
#include "base/runtime/messages/FMessage.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace Quillmark;

namespace {

constexpr const char8* kSetTimerMessage = "Timer";
// update() ignores a notification that carries another number.
constexpr int32 kSetChangedMessage = 1;
// The keypad's set key arrives as the framework's Insert key.
constexpr uint8 kSetKey = 21;
constexpr char16 kLeftLocatorKey = u'<';
constexpr char16 kRightLocatorKey = u'>';
// Flags of the dependents' setTime: tell the value's dependents.
constexpr int32 kSetNotify = 1;
constexpr const char8* kLocatorsCategory = "Transport";
constexpr const char8* kLocatorsToSelection = "Locators to Selection";
constexpr const char8* kLockAttribute = "lock";
constexpr int32 kSetRowFontSize = 48;
// The found marker's times and name: grey beside the white rows.
constexpr StandardColor kFoundMarkerGray = kGray50;
constexpr int32 kSetFoundFontSize = 32;
constexpr int32 kSetBarWidth = 2;
// drawPanelText's alignment flags.
constexpr int32 kSetRightAligned = 0x2;
constexpr int32 kSetCentred = 0;
constexpr int32 kSetTextTopRise = 14;
const Point kSetBackOrigin(22, 31);
const Point kSetPageOrigin(32, 67);
const Rect kSetBody(32, 67, 767, 412);
const Rect kSetVeilArea(0, 0, 800, 480);
const Rect kSetNumberField(240, 289, 348, 329);
const Rect kSetFoundName(45, 350, 755, 406);
const Point kSetFoundStartOrigin(474, 277);
const Point kSetFoundEndOrigin(474, 319);
// The top left corner repeats kSetFoundStartOrigin and the height equals kSetFoundHeight (305 -
// 277 = 28). The area decides whether the time is redrawn and the origin where it lands, so the
// two must move together; the same holds for the end time below.
const Rect kSetFoundStartArea(474, 277, 760, 305);
const Rect kSetFoundEndArea(474, 319, 760, 347);
constexpr int32 kSetRowHeight = 40;
constexpr int32 kSetFoundHeight = 28;
// Also the first Target value that is not a row: loops run from a row target up to here, and
// kMarkerNumber (3) must stay outside them.
constexpr int32 kSetRows = 3;
// Indexed by Target, so the order must stay left locator, right locator, position. Each area is
// kSetRowHeight high.
const std::array<Rect, kSetRows> kSetRowAreas { Rect(198, 88, 589, 128), Rect(198, 155, 589, 195),
    Rect(198, 222, 589, 262) };

// The fields of the found marker's start and end, by kind.
constexpr std::array<TimeFieldLayout::Boxes, TimeFormat::kKinds> kSetFoundBoxes { {
    { { { 0, 89 }, { 113, 148 }, { 172, 207 }, { 233, 286 } } },
    { { { 16, 51 }, { 93, 128 }, { 168, 203 }, { 233, 286 } } },
    { { { 16, 51 }, { 93, 128 }, { 168, 203 }, { 233, 268 } } },
    { { { 98, 203 }, { 233, 268 }, { 0, 0 }, { 0, 0 } } },
    { { { 98, 203 }, { 233, 268 }, { 0, 0 }, { 0, 0 } } },
    { { { 93, 268 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } },
    { { { 16, 51 }, { 93, 128 }, { 168, 203 }, { 233, 268 } } },
} };

// The boxes hold only left and right edges, measured from the row's origin, so the result is local
// to the row. A caller that tests a point must subtract the origin first, and one that draws
// passes the origin along.
Rect setFieldBox(const TimeFieldLayout::Boxes& boxes, int32 field, int32 height)
{
    const auto [left, right] = boxes[size_t(field)];
    return Rect(left, 0, right, height);
}

Point setRowOrigin(int32 row)
{
    const Rect& area = kSetRowAreas[size_t(row)];
    return Point(area.left, area.top);
}

// An empty update rectangle counts as a request to draw everything.
bool setOverlaps(const URect& update, const Rect& area)
{
    return update.isEmpty() || update.rectOverlap(area);
}

bool isSetDigit(char16 c)
{
    return c >= u'0' && c <= u'9';
}

bool isSetTextCharacter(char16 c)
{
    return isSetDigit(c) || c == u'.' || c == u'+' || c == u'-';
}

UFont setPageFont(int32 size, StandardColor colour)
{
    UFont font(kSansFont, size, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(colour));
    return font;
}

bool isSetCycleMarker(const KIV_Marker& marker)
{
    return marker.isTypeOf("KIV_CycleMarker", false);
}

} // namespace

NumKeyPopupSetView::NumKeyPopupSetView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : NumKeyPopupProjectView(hostContext, model, popup)
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_edits { TimeFormatEdit(hostContext, model, false), TimeFormatEdit(hostContext, model, false),
        TimeFormatEdit(hostContext, model, false) }
    , m_markerStart(hostContext, model)
    , m_markerEnd(hostContext, model)
{
}

NumKeyPopupSetView::~NumKeyPopupSetView()
{
    // detach() takes this object off the update handler's dependents; without it the handler would
    // keep a pointer to a destroyed page. The timers are checked for null because they exist only
    // once build() has run.
    if (isAttached())
        detach();
    for (UTimer* timer : { m_holdTimer.get(), m_resultTimer.get(), m_locatorKeyTimer.get(), m_cursorTimer.get() }) {
        if (timer)
            timer->stop();
    }
}

void NumKeyPopupSetView::build()
{
    // Each value may be missing, and later code tests the single entry of m_times, not
    // m_transport, before it uses a row.
    if (m_transport) {
        m_times[kLeftLocator] = m_transport->getValue("cycleLeftTime");
        m_times[kRightLocator] = m_transport->getValue("cycleRightTime");
        m_times[kPosition] = m_transport->getValue("time");
        m_timeFormatValue = m_transport->getValue("timeFormat");
    }
    for (size_t row = 0; row < m_texts.size(); ++row)
        m_texts[row] = m_edits[row].toString().wideText();
    m_back = getPanelBitmap(*this, "popup_back");
    // One bitmap per time format and layout, stored under the kind's index, so that draw() can
    // pick a page with m_formatKind alone. A bitmap that is missing is skipped there.
    for (size_t kind = 0; kind < TimeFieldLayout::kKindNames.size(); ++kind) {
        const std::string name(TimeFieldLayout::kKindNames[kind]);
        m_markerPages[kind] = getPanelBitmap(*this, ("popup_set_" + name).c_str());
        m_cyclePages[kind] = getPanelBitmap(*this, ("popup_set_cycle_" + name).c_str());
        m_lockPages[kind] = getPanelBitmap(*this, ("popup_set_lock_" + name).c_str());
    }
    m_holdTimer = adoptRef(new UTimer(this, 0, kHoldMs));
    m_resultTimer = adoptRef(new UTimer(this, 0, kResultMs));
    m_locatorKeyTimer = adoptRef(new UTimer(this, 0, kLocatorKeyMs));
    m_cursorTimer = adoptRef(new UTimer(this, 0, kCursorMs));
    // The timers rest until attach() or a key starts the one that is needed.
    for (UTimer* timer : { m_holdTimer.get(), m_resultTimer.get(), m_locatorKeyTimer.get(), m_cursorTimer.get() })
        timer->stop();
}

// Host access

double NumKeyPopupSetView::valueTime(FUnknown* value) const
{
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(value));
    return time ? time->getTime() : 0;
}

bool NumKeyPopupSetView::hasCycleLocators() const
{
    return m_times[kLeftLocator] && m_times[kRightLocator];
}

bool NumKeyPopupSetView::cycleMarkers() const
{
    return popup()->cycleMarkers() && hasCycleLocators();
}

// Null when the active project does not offer IHostProject. The callers query the result for the
// interface they need and own only what that query returns.
FUnknown* NumKeyPopupSetView::activeMarkerTrack() const
{
    OPtr<IHostProject> hostProject = adoptRef(queryInterfaceOf<IHostProject>(activeProject()));
    return hostProject ? hostProject->getActiveMarkerTrack() : nullptr;
}

// Rebuilds the list from the project, which makes an index held in m_foundMarker stale. Callers
// look the marker up again or have already set the index to -1.
void NumKeyPopupSetView::collectMarkers()
{
    m_markers.removeAll();
    collectActiveMarkers(hostContext(), activeProject(), m_markers, false);
}

bool NumKeyPopupSetView::isShowing() const
{
    return popup()->displayedPage() == this;
}

// Another page of the popup may be on display while this one still gets changes; invalidating then
// would redraw that page for nothing.
void NumKeyPopupSetView::reportChanged(const Rect& area)
{
    if (isShowing())
        popup()->viewManager()->invalidRect(URect(area));
}

// Selection, opening and closing

void NumKeyPopupSetView::chooseMarkerTarget()
{
    m_target = kMarkerNumber;
    setKeyLed(NumKeyPopup::kMinusLed, NumKeyPopup::kLedDark);
    setKeyLed(NumKeyPopup::kPlusLed, NumKeyPopup::kLedDark);
    setKeyLed(NumKeyPopup::kPointLed, cycleMarkers() ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
}

// With no marker track to ask, the lock layout stays, since there is nothing to store a marker in.
// With a track, the result code of the attribute read decides and the value read is not used. The
// layout then fixes the first target: the marker number, or the position when there is no marker
// row.
void NumKeyPopupSetView::enter()
{
    m_lockLayout = true;
    OPtr<IHostAttributes> track = adoptRef(queryInterfaceOf<IHostAttributes>(activeMarkerTrack()));
    if (track) {
        VariantValue locked;
        m_lockLayout = track->getAttribute(kLockAttribute, locked) == kResultOk;
    }
    if (!m_lockLayout) {
        chooseMarkerTarget();
        return;
    }
    m_target = kPosition;
    setKeyLed(NumKeyPopup::kMinusLed, NumKeyPopup::kLedOff);
    setKeyLed(NumKeyPopup::kPlusLed, NumKeyPopup::kLedOff);
    setKeyLed(NumKeyPopup::kPointLed, NumKeyPopup::kLedDark);
}

void NumKeyPopupSetView::watchValues(bool watch)
{
    IUpdateHandler* updates = updateHandler();
    // Repeated calls with the same state do nothing, which keeps each addDependent() matched by
    // one removeDependent(). Without an update handler m_watching stays false, so a later call can
    // still subscribe.
    if (!updates || watch == m_watching)
        return;
    std::array<FUnknown*, 4> watched { m_times[kLeftLocator].get(), m_times[kRightLocator].get(),
        m_times[kPosition].get(), m_timeFormatValue.get() };
    for (FUnknown* object : watched) {
        if (!object)
            continue;
        if (watch)
            updates->addDependent(object, this);
        else
            updates->removeDependent(object, this);
    }
    m_watching = watch;
}

void NumKeyPopupSetView::attach()
{
    // The format goes into the edits before the times, because the text taken from each edit below
    // is built in that format. m_formatKind also indexes the page bitmaps and the field boxes, and
    // it stays fixed while attached: update() closes the popup when the model's format changes.
    m_formatKind = model() ? model()->timeFormat() : m_formatKind;
    for (TimeFormatEdit& edit : m_edits)
        edit.setFormat(m_formatKind);
    m_markerStart.setFormat(m_formatKind);
    m_markerEnd.setFormat(m_formatKind);
    for (size_t row = 0; row < m_edits.size(); ++row) {
        m_edits[row].setSeconds(valueTime(m_times[row].get()));
        m_texts[row] = m_edits[row].toString().wideText();
    }
    // Forgets what was typed the last time, so the rows follow the host again and locatorTime()
    // reads the transport until a new position is typed.
    m_textTyped = {};
    m_typing = false;
    m_firstKey = true;
    m_foundMarker = -1;
    m_markerNumber = 0;
    m_resultShown = false;
    m_leftPending = false;
    m_rightPending = false;
    collectMarkers();
    m_cursorPhase = false;
    m_cursorOffset = 0;
    NumKeyPopupView::attach();
    // Field entry starts each edit anew; only text entry has a blinking cursor and needs its
    // timer.
    if (numericPadMode() == kFieldEntry) {
        for (TimeFormatEdit& edit : m_edits)
            edit.startAfresh();
    } else {
        m_cursorTimer->start();
    }
    watchValues(true);
    followProject(activeProject());
    // The press is measured from here: if the set key is not released within kHoldMs, the timer
    // message sets m_held.
    m_held = false;
    m_holdTimer->start();
}

void NumKeyPopupSetView::detach()
{
    leaveProject();
    watchValues(false);
    m_cursorTimer->stop();
    NumKeyPopupView::detach();
    // Hands the number to the popup before the page is used again, since the next attach() sets it
    // back to 0.
    popup()->setLastMarkerNumber(m_markerNumber);
    m_markers.removeAll();
}

void NumKeyPopupSetView::requestClose()
{
    closeDimmingSignLeds();
}

// Touches

bool NumKeyPopupSetView::onMouseDown(UPoint& p)
{
    const Point point(p.x, p.y);
    // The marker number can be chosen in either input mode, but only in the layout that shows it.
    // Clearing m_typing makes the next digit start a new number.
    if (!m_lockLayout && kSetNumberField.pointInside(point)) {
        chooseMarkerTarget();
        m_typing = false;
    } else if (numericPadMode() == kFieldEntry) {
        // In field entry the lock layout offers the position row alone, so the loop starts there;
        // otherwise it runs over the three rows. Rows without a host time are passed over.
        for (int32 row = m_lockLayout ? kPosition : kLeftLocator; row < kSetRows; ++row) {
            if (!m_times[size_t(row)])
                continue;
            TimeFormatEdit& edit = m_edits[size_t(row)];
            const Point origin = setRowOrigin(row);
            // Field boxes are relative to the row, so the touch is moved into the row first. A
            // touch at (300, 100) on the left locator row, whose origin is (198, 88), becomes
            // (102, 12) and is then compared with the boxes of the current format.
            const Point local(point.x - origin.x, point.y - origin.y);
            for (int32 field = 0; field < edit.fieldCount(); ++field) {
                if (!setFieldBox(TimeFieldLayout::kEntryBoxes[size_t(m_formatKind)], field, kSetRowHeight).pointInside(local))
                    continue;
                edit.selectField(field);
                m_target = row;
                setKeyLed(NumKeyPopup::kMinusLed, NumKeyPopup::kLedOff);
                setKeyLed(NumKeyPopup::kPlusLed, NumKeyPopup::kLedOff);
                setKeyLed(NumKeyPopup::kPointLed, NumKeyPopup::kLedDark);
            }
        }
    } else if (numericPadMode() == kTextEntry) {
        for (int32 row = kLeftLocator; row < kSetRows; ++row) {
            if (!m_times[size_t(row)] || !kSetRowAreas[size_t(row)].pointInside(point))
                continue;
            // Choosing a row in text entry selects its whole text: with m_typing off, the next
            // character replaces it instead of being inserted.
            m_target = row;
            m_typing = false;
            m_cursorOffset = 0;
        }
    }
    reportChanged(kSetBody);
    return true;
}

// Keys

bool NumKeyPopupSetView::onKeyDown(const UKeyCode& key)
{
    if (!popup()->isOpen())
        return false;
    // A key that arrives while a stored marker is still shown ends that display first, so a digit
    // starts from number 0 and not from the stored marker's number.
    if (m_resultShown)
        endResult();
    // The marker number is typed through fieldKey() even in text entry. textKey() and what it
    // calls index m_texts and m_edits with m_target, so kMarkerNumber must not reach them.
    if (numericPadMode() == kTextEntry && m_target != kMarkerNumber)
        textKey(key);
    else
        fieldKey(key);
    return true;
}

// m_cursorOffset counts from the end of the text, so it stays valid while characters are added
// before the cursor. With "12.5" and offset 1, typing 3 inserts at index 3 and gives "12.35". The
// offset is capped by the length because the text may just have been cleared. At kMaxText
// characters a further one is dropped.
void NumKeyPopupSetView::typeIntoText(char16 character)
{
    std::u16string& text = m_texts[size_t(m_target)];
    if (!m_typing)
        text.clear();
    if (int32(text.size()) < kMaxText)
        text.insert(text.size() - size_t(std::min<int32>(m_cursorOffset, int32(text.size()))), 1, character);
    m_edits[size_t(m_target)].setText(String(text.c_str()));
    m_textTyped[size_t(m_target)] = true;
}

// Deletes the character left of the cursor: "12.35" with offset 1 loses index 5 - 1 - 1 = 3 and
// becomes "12.5". With the cursor at the very front nothing is removed, and a text that is still
// selected as a whole is cleared.
void NumKeyPopupSetView::removeFromText()
{
    std::u16string& text = m_texts[size_t(m_target)];
    if (!m_typing)
        text.clear();
    else if (m_cursorOffset < int32(text.size()))
        text.erase(text.size() - size_t(m_cursorOffset) - 1, 1);
    m_edits[size_t(m_target)].setText(String(text.c_str()));
    m_textTyped[size_t(m_target)] = true;
}

void NumKeyPopupSetView::clearTargetTime()
{
    TimeFormatEdit& edit = m_edits[size_t(m_target)];
    edit.setZero();
    m_texts[size_t(m_target)] = edit.toString().wideText();
    m_textTyped[size_t(m_target)] = true;
    m_cursorOffset = 0;
    m_typing = false;
    // Keeps textKey() from switching m_typing on at the end of this same key. The zero time
    // therefore stays selected, and the next character replaces it.
    m_firstKey = true;
}

bool NumKeyPopupSetView::editText(const UKeyCode& key)
{
    const bool character = isSetTextCharacter(key.character) && key.character != 0;
    const bool editKey = character || key.virtualKey == UKeyCode::kBackspaceKey
        || key.virtualKey == UKeyCode::kLeftKey || key.virtualKey == UKeyCode::kRightKey
        || key.virtualKey == UKeyCode::kDeleteKey;
    // A row whose time the host lacks takes no entry.
    if (!editKey || !m_times[size_t(m_target)])
        return editKey;
    const int32 length = int32(m_texts[size_t(m_target)].size());
    if (character)
        typeIntoText(key.character);
    else if (key.virtualKey == UKeyCode::kBackspaceKey)
        removeFromText();
    else if (key.virtualKey == UKeyCode::kLeftKey)
        m_cursorOffset = !m_typing ? (length > 0 ? 1 : 0) : std::min(m_cursorOffset + 1, length);
    else if (key.virtualKey == UKeyCode::kRightKey)
        m_cursorOffset = !m_typing ? 0 : std::max(m_cursorOffset - 1, 0);
    else
        clearTargetTime();
    return true;
}

void NumKeyPopupSetView::commandKey(const UKeyCode& key)
{
    if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey)
        store();
    else if (key.virtualKey == UKeyCode::kEscapeKey)
        requestClose();
    else if (key.virtualKey == kSetKey) {
        // The set key closes the popup only when another key has come since the page was attached
        // or the target was cleared; as the first key it leaves the popup open.
        if (!m_firstKey)
            requestClose();
    } else if (key.character == kLeftLocatorKey || key.character == kRightLocatorKey)
        locatorKeyDown(key.character == kLeftLocatorKey);
}

void NumKeyPopupSetView::textKey(const UKeyCode& key)
{
    if (!editText(key))
        commandKey(key);
    reportChanged(kSetBody);
    // The first key after attach() leaves the text selected, and each later one turns typing on.
    // This must come after editText(), which reads the old m_typing to decide whether to replace
    // the text, and which may set m_firstKey through clearTargetTime().
    if (!m_firstKey)
        m_typing = true;
    m_firstKey = false;
}

void NumKeyPopupSetView::fieldKey(const UKeyCode& key)
{
    // Taken once at the start, so the lookup at the end goes by the target the key was meant for.
    const bool onNumber = m_target == kMarkerNumber;
    if (isSetDigit(key.character)) {
        if (onNumber) {
            if (!m_typing)
                m_markerNumber = 0;
            // The remainder keeps the last four digits, so the number scrolls instead of stopping
            // at the limit: 1234 followed by 5 gives 12345 % 10000 = 2345. The first digit after a
            // step, a toggle or a touch starts from 0.
            m_markerNumber = (m_markerNumber * 10 + (key.character - u'0')) % (kMaxMarkerNumber + 1);
            m_typing = true;
        }
    } else if (key.character == u'+') {
        if (onNumber && m_markerNumber < kMaxMarkerNumber) {
            ++m_markerNumber;
            // A stepped number counts as complete, so the next digit begins a new one instead of
            // being appended.
            m_typing = false;
        }
    } else if (key.character == u'-') {
        if (onNumber && m_markerNumber > 0) {
            --m_markerNumber;
            m_typing = false;
        }
    } else if (key.character == u'.') {
        if (onNumber && hasCycleLocators()) {
            popup()->setCycleMarkers(!popup()->cycleMarkers());
            setKeyLed(NumKeyPopup::kPointLed, popup()->cycleMarkers() ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
            m_typing = false;
        }
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        if (onNumber)
            m_markerNumber /= 10;
    } else if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey) {
        store();
    } else if (key.virtualKey == UKeyCode::kEscapeKey) {
        requestClose();
    } else if (key.virtualKey == kSetKey) {
        if (!m_firstKey)
            requestClose();
    } else if (key.virtualKey == UKeyCode::kDeleteKey) {
        if (onNumber)
            m_markerNumber = 0;
    } else if (key.character == kLeftLocatorKey || key.character == kRightLocatorKey) {
        locatorKeyDown(key.character == kLeftLocatorKey);
    }
    // The lookup runs after each key on the number, so the found marker follows the number and the
    // cycle toggle. After a held store() it finds the new marker again, because findStoredMarker()
    // has set m_markerNumber to that marker's number. On a row, the edit gets the key itself.
    if (onNumber)
        lookUpMarker();
    else if (m_times[size_t(m_target)])
        m_edits[size_t(m_target)].onKey(key);
    reportChanged(kSetBody);
    m_firstKey = false;
}

bool NumKeyPopupSetView::onKeyUp(const UKeyCode& key)
{
    if (key.character == kLeftLocatorKey || key.character == kRightLocatorKey) {
        locatorKeyUp(key.character == kLeftLocatorKey);
    } else if (key.virtualKey == kSetKey) {
        // A release before kHoldMs stops the timer, so m_held stays false and the popup remains
        // open for further keys. A release after it closes the popup.
        m_holdTimer->stop();
        if (m_held)
            requestClose();
    }
    return true;
}

// Locators

void NumKeyPopupSetView::locatorKeyDown(bool left)
{
    if (!hasCycleLocators())
        return;
    if (left ? m_rightPending : m_leftPending) {
        // Both keys together: the pair sets no locator.
        m_locatorKeyTimer->stop();
        m_leftPending = false;
        m_rightPending = false;
        if (OPtr<IHostCommands> commands = queryHostService<IHostCommands>(hostContext()))
            commands->performCommand(kLocatorsCategory, kLocatorsToSelection);
        requestClose();
        return;
    }
    (left ? m_leftPending : m_rightPending) = true;
    m_locatorKeyTimer->start();
}

// After a pair, or once the timer has fired, the flag is already clear and takeLocator() does
// nothing, so one press cannot set the locator twice.
void NumKeyPopupSetView::locatorKeyUp(bool left)
{
    m_locatorKeyTimer->stop();
    takeLocator(left);
}

// Field entry records typing in the edit and text entry in m_textTyped, so both must be asked.
bool NumKeyPopupSetView::isTyped(Target target) const
{
    return m_edits[size_t(target)].isEdited() || m_textTyped[size_t(target)];
}

double NumKeyPopupSetView::locatorTime() const
{
    return isTyped(kPosition) ? m_edits[kPosition].seconds() : valueTime(m_times[kPosition].get());
}

void NumKeyPopupSetView::takeLocator(bool left)
{
    bool& pending = left ? m_leftPending : m_rightPending;
    if (!pending)
        return;
    // Cleared before the locator is set, so that the press is used up whichever way the function
    // ends.
    pending = false;
    // Without the transport's position there is no time to set the locator to.
    if (!m_times[kPosition])
        return;
    OPtr<IHostTimeValue> locator = adoptRef(
        queryInterfaceOf<IHostTimeValue>(m_times[size_t(left ? kLeftLocator : kRightLocator)].get()));
    if (locator)
        locator->setTime(locatorTime(), kSetNotify);
    // While the set key is held the popup stays open, so both locators can be set in turn.
    if (!m_held)
        requestClose();
}

// Markers

void NumKeyPopupSetView::findStoredMarker(bool cycle, double start, double end)
{
    m_foundMarker = -1;
    for (int32 index = 0; index < m_markers.count(); ++index) {
        const KIV_Marker& marker = *m_markers.at(index);
        if (isSetCycleMarker(marker) != cycle || marker.position() != start || (cycle && marker.end() != end))
            continue;
        m_markerNumber = marker.getID();
        m_foundMarker = index;
    }
}

void NumKeyPopupSetView::store()
{
    OPtr<TrackMixer::IMarkerInsertion> track
        = adoptRef(queryInterfaceOf<TrackMixer::IMarkerInsertion>(activeMarkerTrack()));
    if (!m_lockLayout && track) {
        // Number 0, shown as "New", asks for kAnyId instead of a number of its own.
        const int32 id = m_markerNumber > 0 ? m_markerNumber : TrackMixer::IMarkerInsertion::kAnyId;
        if (!cycleMarkers() && m_times[kPosition]) {
            // The time comes from the edit, which holds the typed value or, if nothing was typed,
            // the host's time as last followed by update().
            const double position = m_edits[kPosition].seconds();
            track->addMarker(position, id);
            m_markerStart.setSeconds(position);
            // The list must be read again before the search, as it was collected before the new
            // marker existed.
            collectMarkers();
            findStoredMarker(false, position, position);
        } else if (cycleMarkers()) {
            const double start = m_edits[kLeftLocator].seconds();
            const double end = m_edits[kRightLocator].seconds();
            track->addCycleMarker(start, end, id);
            m_markerStart.setSeconds(start);
            m_markerEnd.setSeconds(end);
            collectMarkers();
            findStoredMarker(true, start, end);
        }
    }
    // A tapped set key ends the page with the store. A held one keeps it open and, in the marker
    // layout, shows the result for kResultMs before endResult() puts the number back to "New".
    if (!m_held) {
        requestClose();
    } else if (!m_lockLayout) {
        m_typing = false;
        m_resultShown = true;
        m_resultTimer->start();
    }
}

void NumKeyPopupSetView::lookUpMarker()
{
    // Without a match the old start and end times stay in their fields, but an index of -1 keeps
    // draw() from showing them. Position and cycle markers are searched apart, so the same number
    // can find a different marker when the toggle changes.
    m_foundMarker = -1;
    const bool cycle = cycleMarkers();
    for (int32 index = 0; index < m_markers.count(); ++index) {
        const KIV_Marker& marker = *m_markers.at(index);
        if (isSetCycleMarker(marker) != cycle || marker.getID() != m_markerNumber)
            continue;
        m_foundMarker = index;
        m_markerStart.setSeconds(marker.position());
        if (cycle)
            m_markerEnd.setSeconds(marker.end());
        return;
    }
}

void NumKeyPopupSetView::endResult()
{
    m_resultTimer->stop();
    m_resultShown = false;
    m_foundMarker = -1;
    m_markerNumber = 0;
}

// Messages and host changes

int32 NumKeyPopupSetView::handleMessage(FMessage& message)
{
    if (!message.isMessage(kSetTimerMessage))
        return NumKeyPopupView::handleMessage(message);
    FUnknown* timer = message.getObject(kSetTimerMessage);
    if (timer == m_holdTimer.get()) {
        // The hold, result and locator timers are stopped at their first tick and so act once per
        // start; the cursor timer runs on and flips the phase each time.
        m_holdTimer->stop();
        m_held = true;
    } else if (timer == m_resultTimer.get()) {
        endResult();
        reportChanged(kSetBody);
    } else if (timer == m_locatorKeyTimer.get()) {
        m_locatorKeyTimer->stop();
        // Both sides are tried because the timer does not say which key started it; the side with
        // no pending press returns at once.
        takeLocator(true);
        takeLocator(false);
    } else if (timer == m_cursorTimer.get()) {
        m_cursorPhase = !m_cursorPhase;
        reportChanged(kSetBody);
    }
    return 0;
}

void NumKeyPopupSetView::update(FUnknown* changed, int32 message)
{
    if (message != kSetChangedMessage || !changed)
        return;
    for (int32 row = kLeftLocator; row < kSetRows; ++row) {
        // The sender arrives as an object's identity pointer, while m_times may hold another
        // interface of that object, so the identity is compared and not the stored pointer.
        if (!m_times[size_t(row)] || changed != identityOf(m_times[size_t(row)].get()))
            continue;
        // A typed row keeps the user's entry while the transport moves on; the other rows follow
        // it.
        if (!isTyped(Target(row))) {
            TimeFormatEdit& edit = m_edits[size_t(row)];
            edit.setSeconds(valueTime(m_times[size_t(row)].get()));
            m_texts[size_t(row)] = edit.toString().wideText();
            reportChanged(kSetRowAreas[size_t(row)]);
        }
        return;
    }
    if (m_timeFormatValue && changed == identityOf(m_timeFormatValue.get())) {
        // A notification that leaves the kind as it was is ignored. A real change closes the
        // popup, because the edits, boxes and page were set up for the old kind.
        if (model() && model()->timeFormat() != m_formatKind)
            requestClose();
        return;
    }
    // While the set key is held, project changes do not close the popup; a marker stored in that
    // time could otherwise end the page before its result is seen.
    if (isWatchedProject(changed) && !m_held)
        requestClose();
}

// Drawing

void NumKeyPopupSetView::drawRows(UDrawDevice& device, const URect& update)
{
    const bool open = popup()->isOpen();
    const UFont font = setPageFont(kSetRowFontSize, kWhite);
    for (int32 row = kLeftLocator; row < kSetRows; ++row) {
        if (!setOverlaps(update, kSetRowAreas[size_t(row)]))
            continue;
        // The target row of text entry is left to drawText(), as its raw text need not fit the
        // fields. Once the popup is no longer open, that row is drawn as fields again.
        if (!m_times[size_t(row)] || (open && row == m_target && numericPadMode() == kTextEntry))
            continue;
        const TimeFormatEdit& edit = m_edits[size_t(row)];
        const bool chosen = open && row == m_target;
        for (int32 field = 0; field < edit.fieldCount(); ++field)
            drawTimeField(device, font, setFieldBox(TimeFieldLayout::kEntryBoxes[size_t(m_formatKind)], field, kSetRowHeight),
                setRowOrigin(row), TimeFieldLayout::kFormats[size_t(m_formatKind)][size_t(field)], edit.field(field),
                chosen && field == edit.cursor());
    }
}

void NumKeyPopupSetView::drawFoundMarker(UDrawDevice& device, const URect& update)
{
    const UFont font = setPageFont(kSetFoundFontSize, kFoundMarkerGray);
    // The found marker has boxes of its own for its smaller type, but shares the field formats of
    // the rows.
    const TimeFieldLayout::Boxes& boxes = kSetFoundBoxes[size_t(m_formatKind)];
    const auto drawTime = [&](const TimeFormat& time, const Point& origin) {
        for (int32 field = 0; field < time.fieldCount(); ++field)
            drawTimeField(device, font, setFieldBox(boxes, field, kSetFoundHeight), origin,
                TimeFieldLayout::kFormats[size_t(m_formatKind)][size_t(field)], time.field(field), false);
    };
    if (setOverlaps(update, kSetFoundStartArea))
        drawTime(m_markerStart, kSetFoundStartOrigin);
    if (cycleMarkers() && setOverlaps(update, kSetFoundEndArea))
        drawTime(m_markerEnd, kSetFoundEndOrigin);
}

// Draws the target row in one of two states. With m_typing off the whole text is selected: black
// letters on a white block as wide as the text plus 2, at most the row's width. While typing, the
// letters are white and a bar marks the cursor.
void NumKeyPopupSetView::drawText(UDrawDevice& device)
{
    const Rect& row = kSetRowAreas[size_t(m_target)];
    device.setBrush(UBrush(UColor(kBlack)));
    // The black fill covers what the page bitmap shows in the row, and reaches kSetTextTopRise
    // pixels above it.
    device.fillRect(Rect(row.left, row.top - kSetTextTopRise, row.right, row.bottom));
    const Rect line(row.left, row.top, row.right - 2, row.bottom);
    const std::u16string& text = m_texts[size_t(m_target)];
    const int32 top = row.top + 2;
    const int32 bottom = row.bottom - 2;
    if (!m_typing) {
        device.setFont(setPageFont(kSetRowFontSize, kBlack));
        const int32 width = std::min(device.getStringWidth(text.c_str()) + 2, (row.right - row.left));
        device.setBrush(UBrush(UColor(kWhite)));
        device.fillRect(Rect(line.right - width, row.top, line.right, row.bottom));
        drawPanelText(device, text.c_str(), line, kSetRightAligned);
        if (!m_cursorPhase) {
            device.setBrush(UBrush(UColor(kBlack)));
            device.fillRect(Rect(row.right - 3, top, row.right - 3 + kSetBarWidth, bottom));
        }
        return;
    }
    device.setFont(setPageFont(kSetRowFontSize, kWhite));
    // The cursor is placed by the width of the text to its right, as the text is aligned to the
    // right edge. In the left locator's row line.right is 587; with no shift and 40 pixels after
    // the cursor, the bar stands at x = 547. A shift from panelEntryScroll() moves the text and
    // the bar together.
    const size_t cursor = text.size() - size_t(std::min<int32>(m_cursorOffset, int32(text.size())));
    const int32 after = device.getStringWidth(text.substr(cursor).c_str());
    const int32 shift = panelEntryScroll(after, row.right - row.left, line.right - line.left);
    const int32 width = device.getStringWidth(text.c_str());
    Rect clip;
    // A long or scrolled text may run past the row, so it is clipped to the line. The old clip is
    // put back because draw() goes on with other areas of the page.
    device.getClipRect(clip);
    device.setClipRect(line);
    drawPanelText(device, text.c_str(), Rect(line.right + shift - width, row.top, line.right + shift, row.bottom),
        kSetRightAligned);
    device.setClipRect(clip);
    if (m_cursorPhase) {
        const int32 x = line.right + shift - after;
        device.setBrush(UBrush(UColor(kWhite)));
        device.fillRect(Rect(x, top, x + kSetBarWidth, bottom));
    }
}

void NumKeyPopupSetView::drawMarkerNumber(UDrawDevice& device)
{
    // The field is shown inverted only while it takes keys; during the result display it is plain,
    // like the number of a marker already stored.
    const bool chosen = popup()->isOpen() && !m_resultShown && m_target == kMarkerNumber;
    if (chosen) {
        device.setBrush(UBrush(UColor(kWhite)));
        device.fillRect(kSetNumberField);
    }
    device.setFont(setPageFont(kSetRowFontSize, chosen ? kBlack : kWhite));
    if (m_markerNumber <= 0) {
        drawPanelText(device, u"New", kSetNumberField, kSetCentred);
        return;
    }
    char8 digits[16];
    std::snprintf(digits, sizeof digits, "%d", m_markerNumber);
    drawPanelText(device, String(digits).wideText(), kSetNumberField, kSetRightAligned);
}

void NumKeyPopupSetView::draw(UDrawDevice& device, const URect& update)
{
    // Veil, background and page come first, since the rows, the marker and the number are painted
    // on top of them.
    device.setBrush(UBrush(UColor(kPanelVeilColour)));
    device.fillRect(kSetVeilArea);
    if (m_back)
        device.drawBitmapAt(m_back.get(), kSetBackOrigin, 0);
    const auto& pages = m_lockLayout ? m_lockPages : (cycleMarkers() ? m_cyclePages : m_markerPages);
    if (UBitmap* page = pages[size_t(m_formatKind)].get())
        device.drawBitmapAt(page, kSetPageOrigin, 0);
    drawRows(device, update);
    // The index is checked against the list because detach() empties m_markers without resetting
    // m_foundMarker.
    const bool found = m_foundMarker >= 0 && m_foundMarker < m_markers.count() && !m_lockLayout;
    if (found)
        drawFoundMarker(device, update);
    // m_target must be a row here, as it indexes kSetRowAreas, which has no entry for the marker
    // number.
    if (numericPadMode() == kTextEntry && popup()->isOpen() && m_target != kMarkerNumber
        && setOverlaps(update, kSetRowAreas[size_t(m_target)]))
        drawText(device);
    if (!m_lockLayout && setOverlaps(update, kSetNumberField))
        drawMarkerNumber(device);
    if (found && setOverlaps(update, kSetFoundName)) {
        device.setFont(setPageFont(kSetRowFontSize, kFoundMarkerGray));
        const String name = m_markers.at(m_foundMarker)->name();
        drawPanelTextClipped(device, name.wideText(), kSetFoundName, kSetRightAligned);
    }
}
