/*
 * Takes a time from the number keys and moves the transport to it, either outright or as an offset
 * from the current position. onKeyDown passes keys by numericPadMode to fieldKey, which edits a
 * time's fields, or to textKey, which edits a line of text and reads it back into the time.
 * m_entryKind decides whether m_target or m_offset receives them; once a sign is chosen, m_target
 * shows position plus or minus offset. m_firstKey and m_textEntered tell a fresh entry from one
 * under way. Host changes arrive through update, while onIdle polls the project length.
 */
#include "extension/panel/popups/NumKeyPopupLocateView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/shared/TimeFieldLayout.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/model/KIV_Model.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProjectLength.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <limits>
#include <string>

using namespace Quillmark;

namespace {

constexpr const char8* kBlinkMessage = "Timer";
constexpr int32 kLocateChangedMessage = 1;
constexpr uint32 kLocateText = 0xFFFFFFFF;
constexpr uint32 kLocateLineBackground = 0xFF000000;
constexpr int32 kLocatePositionFontSize = 80;
constexpr int32 kLocateEntryFontSize = 48;
constexpr int32 kLocateCursorWidth = 2;
// The limit of a host that tells no project length.
constexpr double kNoTimeLimit = std::numeric_limits<double>::max();
const Point kBackOrigin(22, 31);
const Point kHeaderOrigin(32, 67);
const Rect kPageArea(32, 67, 767, 412);
const Rect kVeilArea(0, 0, 800, 480);
const Rect kSignArea(320, 289, 350, 329);
// The same rectangle as the offset row's area: in text entry the line is drawn there instead of
// that row.
const Rect kLineArea(364, 289, 755, 329);

enum Row : int32 { kPositionRow,
    kOffsetRow,
    kTargetRow,
    kRows };

// origin is where the row's field boxes are measured from, area is what gets redrawn, and height
// repeats the area's own, as in 176 - 112 = 64.
struct RowPlace {
    Point origin;
    Rect area;
    int32 height;
};

// Indexed by Row, so the entries keep the order of that enum.
const std::array<RowPlace, kRows> kRowPlaces { {
    { Point(32, 112), Rect(32, 112, 689, 176), 64 },
    { Point(364, 289), Rect(364, 289, 755, 329), 40 },
    { Point(364, 361), Rect(364, 361, 755, 401), 40 },
} };

// The box is relative to the row's origin, with its top at 0; drawRow and onMouseDown both allow
// for that.
Rect fieldBox(int32 kind, int32 row, int32 field)
{
    const RowPlace& place = kRowPlaces[size_t(row)];
    const auto [left, right] = (row == kPositionRow ? TimeFieldLayout::kLargeBoxes : TimeFieldLayout::kEntryBoxes)[size_t(kind)][size_t(field)];
    return Rect(left, 0, right, place.height);
}

String toString(const std::u16string& line)
{
    return String(line.c_str());
}

bool isDigitOrDot(char16 c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

} // namespace

NumKeyPopupLocateView::NumKeyPopupLocateView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : NumKeyPopupView(hostContext, model, popup)
    , m_idleService(queryHostService<IHostIdleService>(hostContext))
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_projects(queryHostService<IHostProjectRegistry>(hostContext))
    , m_updateHandler(queryHostService<IUpdateHandler>(hostContext))
    , m_position(hostContext, model)
    , m_target(hostContext, model, true)
    , m_offset(hostContext, model, true)
{
    // An offset is a length: its musical fields count from 0.
    m_offset.setDurationMode(true);
    m_offset.setDefaults();
}

// The idle service and the update handler were given this object, so it must be taken back from
// them before it goes. The timer is tested because build may not have run.
NumKeyPopupLocateView::~NumKeyPopupLocateView()
{
    if (isAttached())
        detach();
    if (m_blinkTimer)
        m_blinkTimer->stop();
}

tresult NumKeyPopupLocateView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return NumKeyPopupView::queryInterface(iid, obj);
}

void NumKeyPopupLocateView::build()
{
    if (m_transport) {
        m_timeObject = m_transport->getValue("time");
        OPtr<IValue> format = adoptRef(queryInterfaceOf<IValue>(m_transport->getValue("timeFormat")));
        m_timeFormatValue = format.get();
    }
    // Both lines start as the text of their times, so text entry has something to show before a
    // key is typed.
    m_targetText = m_target.toString().wideText();
    m_offsetText = m_offset.toString().wideText();
    m_back = getPanelBitmap(*this, "popup_back");
    for (size_t kind = 0; kind < m_headers.size(); ++kind)
        m_headers[kind] = getPanelBitmap(*this, (std::string("popup_") + TimeFieldLayout::kKindNames[kind]).c_str());
    m_blinkTimer = adoptRef(new UTimer(this, 0, kBlinkMs));
    // Only attach starts the timer, and only for text entry.
    m_blinkTimer->stop();
}

double NumKeyPopupLocateView::currentTime() const
{
    OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(m_timeObject));
    return time ? time->getTime() : 0;
}

// Without a registry, or with a project that does not tell its length, the limit is the largest
// double, which in practice cuts nothing.
double NumKeyPopupLocateView::projectLength() const
{
    FUnknown* project = m_projects ? m_projects->getActiveProject() : nullptr;
    OPtr<IHostProjectLength> length = adoptRef(queryInterfaceOf<IHostProjectLength>(project));
    return length ? length->getLength() : kNoTimeLimit;
}

// The three times always change format together: offsetTarget adds them field by field, which has
// a meaning only when the fields match. The lines are rewritten, since their old text belongs to
// the old format.
void NumKeyPopupLocateView::takeFormat(int32 kind)
{
    if (kind == m_formatKind)
        return;
    m_formatKind = kind;
    m_position.setFormat(kind);
    m_target.setFormat(kind);
    m_offset.setFormat(kind);
    m_targetText = m_target.toString().wideText();
    m_offsetText = m_offset.toString().wideText();
}

void NumKeyPopupLocateView::attach()
{
    NumKeyPopupView::attach();
    // The format comes first, because the times and texts set below are expressed in it.
    takeFormat(model() ? model()->timeFormat() : m_formatKind);
    m_position.setSeconds(currentTime());
    m_entryKind = kAbsolute;
    if (numericPadMode() == kTextEntry)
        m_target.setText(toString(m_targetText));
    else
        m_target.resetEntry();
    // Until a key settles, the entry counts as untouched: the shown line is replaced by the first
    // digit rather than extended.
    m_firstKey = true;
    m_textEntered = m_targetText.empty();
    m_blink = false;
    m_cursor = 0;
    m_timeLimit = projectLength();
    if (numericPadMode() == kTextEntry)
        m_blinkTimer->start();
    // m_dependent keeps the registration single, so that detach can undo it exactly once.
    if (m_updateHandler && !m_dependent) {
        if (m_timeObject)
            m_updateHandler->addDependent(m_timeObject, this);
        if (m_timeFormatValue)
            m_updateHandler->addDependent(m_timeFormatValue, this);
        m_dependent = true;
    }
    if (m_idleService)
        m_idleService->addIdleHandler(this);
}

void NumKeyPopupLocateView::detach()
{
    if (m_idleService)
        m_idleService->removeIdleHandler(this);
    if (m_updateHandler && m_dependent) {
        if (m_timeObject)
            m_updateHandler->removeDependent(m_timeObject, this);
        if (m_timeFormatValue)
            m_updateHandler->removeDependent(m_timeFormatValue, this);
        m_dependent = false;
    }
    m_blinkTimer->stop();
    NumKeyPopupView::detach();
}

void NumKeyPopupLocateView::requestClose()
{
    closeDimmingSignLeds();
}

bool NumKeyPopupLocateView::isShowing() const
{
    return popup()->displayedPage() == this;
}

// Host changes can arrive while the popup displays another page, which must not be redrawn for
// them.
void NumKeyPopupLocateView::reportChanged(const Rect& area)
{
    if (isShowing())
        popup()->viewManager()->invalidRect(URect(area));
}

// Keys

bool NumKeyPopupLocateView::onKeyDown(const UKeyCode& key)
{
    // Escape on a closed popup is left to others. Another key opens it and is then handled below
    // as the first key, so a first Return only opens the popup and a second one can locate.
    if (!popup()->isOpen()) {
        if (key.virtualKey == UKeyCode::kEscapeKey)
            return false;
        requestOpen();
    }
    // Read before the key is handled, since the sign and clear keys of text entry change
    // m_firstKey themselves; those return false so that their value stands.
    const bool wasFirst = m_firstKey;
    bool settles = true;
    if (numericPadMode() == kFieldEntry)
        fieldKey(key);
    else if (numericPadMode() == kTextEntry)
        settles = textKey(key);
    reportChanged(kPageArea);
    if (settles) {
        if (!wasFirst)
            m_textEntered = true;
        m_firstKey = false;
    }
    return true;
}

// Works on a copy, so the position stays as the host gave it. Position fields 5, 1 with offset
// fields 2, 0 are set to 7, 1 for plus and 3, 1 for minus.
double NumKeyPopupLocateView::offsetTarget() const
{
    TimeFormat sum(m_position);
    const int32 sign = m_entryKind == kMinus ? -1 : 1;
    for (int32 index = 0; index < sum.fieldCount(); ++index)
        sum.setField(index, m_position.field(index) + sign * m_offset.field(index));
    return sum.seconds();
}

void NumKeyPopupLocateView::followOffset()
{
    if (m_entryKind != kAbsolute)
        m_target.setSeconds(offsetTarget());
}

// Without a model a typed line cannot be converted, and the result is -1. With a sign, both entry
// modes use the sum.
double NumKeyPopupLocateView::locateTime() const
{
    if (m_entryKind != kAbsolute)
        return offsetTarget();
    if (numericPadMode() == kTextEntry)
        return model() ? model()->textToPosition(toString(m_targetText), m_formatKind) : -1;
    return m_target.seconds();
}

void NumKeyPopupLocateView::locate(double seconds)
{
    if (m_transport)
        m_transport->locate(seconds);
}

// The first sign turns what was typed as a target into the offset, cursor included. A further sign
// key locates at once and keeps the offset, so repeated presses step on: from field 5 with offset
// 2 the transport is sent to 7, and to 9 when the host has reported the new position.
void NumKeyPopupLocateView::signKey(EntryKind kind)
{
    if (m_entryKind == kAbsolute) {
        m_offset.resetEntry();
        if (!m_firstKey) {
            for (int32 index = 0; index < m_target.fieldCount(); ++index)
                m_offset.setField(index, m_target.field(index));
            m_offset.selectField(m_target.cursor());
        }
    } else if (!m_firstKey) {
        // Runs before m_entryKind changes, so minus pressed after plus still locates with the
        // plus.
        locate(offsetTarget());
    }
    if (m_entryKind != kind) {
        m_entryKind = kind;
        setKeyLed(NumKeyPopup::kMinusLed, kind == kPlus ? NumKeyPopup::kLedDark : NumKeyPopup::kLedLit);
        setKeyLed(NumKeyPopup::kPlusLed, kind == kPlus ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
    }
    // The target shows the new sign's time at once.
    followOffset();
}

void NumKeyPopupLocateView::fieldKey(const UKeyCode& key)
{
    if (key.character == u'+' || key.virtualKey == UKeyCode::kPadPlusKey) {
        signKey(kPlus);
        return;
    }
    if (key.character == u'-' || key.virtualKey == UKeyCode::kPadMinusKey) {
        signKey(kMinus);
        return;
    }
    const bool moves = key.character == u'.' || key.virtualKey == UKeyCode::kBackspaceKey
        || key.virtualKey == UKeyCode::kLeftKey || key.virtualKey == UKeyCode::kRightKey;
    // There is no entry to move in yet; the key is used up, and onKeyDown ends the first-key
    // state.
    if (moves && m_firstKey)
        return;
    if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey) {
        if (!m_firstKey) {
            // The time must be worked out while the sign still holds, before the kind returns to
            // absolute.
            locate(locateTime());
            m_entryKind = kAbsolute;
            requestClose();
        }
        return;
    }
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!m_firstKey)
            requestClose();
        return;
    }
    (m_entryKind == kAbsolute ? m_target : m_offset).onKey(key);
    followOffset();
}

// Returned by reference, so typing and erasing change the stored line itself.
std::u16string& NumKeyPopupLocateView::activeLine()
{
    return m_entryKind == kAbsolute ? m_targetText : m_offsetText;
}

void NumKeyPopupLocateView::readLine()
{
    if (m_entryKind == kAbsolute) {
        m_target.setText(toString(m_targetText));
        return;
    }
    readOffsetLine();
}

// The offset is a length: the numbers typed are its fields, as in field entry, and the fields
// not typed are 0. Read through the host as a position, bar 2 would be one bar from the start.
void NumKeyPopupLocateView::readOffsetLine()
{
    m_offset.setDefaults();
    m_offset.setText(toString(m_offsetText));
}

void NumKeyPopupLocateView::limitTextTarget()
{
    if (m_target.seconds() > m_timeLimit)
        m_target.setSeconds(m_timeLimit);
}

// Text already entered as a target becomes the offset line and is read as a length. With a sign
// already set and something typed, the key locates first, still with the old sign.
void NumKeyPopupLocateView::textSignKey(EntryKind kind)
{
    if (m_entryKind == kAbsolute && m_textEntered) {
        m_offsetText = m_targetText;
        readOffsetLine();
    } else if (m_entryKind != kAbsolute && !m_firstKey) {
        locate(locateTime());
    }
    // The offset line stays visible but counts as untouched, so the next digit replaces it. A
    // second sign key straight after this one does not locate.
    if (!m_firstKey) {
        m_firstKey = true;
        m_textEntered = m_offsetText.empty();
        m_cursor = 0;
    }
    if (m_entryKind == kind)
        return;
    m_entryKind = kind;
    setKeyLed(NumKeyPopup::kMinusLed, kind == kPlus ? NumKeyPopup::kLedDark : NumKeyPopup::kLedLit);
    setKeyLed(NumKeyPopup::kPlusLed, kind == kPlus ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
}

// m_cursor counts characters from the line's end, so it needs no update on typing: in "123" with
// the cursor at 1, a 9 gives "1293". The min keeps the index from going below 0 when the line was
// just cleared. At kMaxLine the character is dropped.
void NumKeyPopupLocateView::typeIntoLine(char16 character)
{
    std::u16string& line = activeLine();
    if (!m_textEntered)
        line.clear();
    if (int32(line.size()) < kMaxLine)
        line.insert(line.size() - size_t(std::min<int32>(m_cursor, int32(line.size()))), 1, character);
    readLine();
    m_textEntered = true;
}

// Erases the character before the cursor: "123" with the cursor at 1 becomes "13". With the cursor
// at the line's start nothing precedes it, and the test keeps the unsigned index from wrapping. An
// untouched line is emptied whole.
void NumKeyPopupLocateView::removeFromLine()
{
    std::u16string& line = activeLine();
    if (!m_textEntered)
        line.clear();
    else if (m_cursor < int32(line.size()))
        line.erase(line.size() - size_t(m_cursor) - 1, 1);
    readLine();
    m_textEntered = true;
}

// The line shows zero but counts as untouched, so the next digit replaces it instead of following
// it.
void NumKeyPopupLocateView::clearEntry()
{
    if (m_entryKind == kAbsolute) {
        m_target.setZero();
        m_targetText = m_target.toString().wideText();
    } else {
        for (int32 index = 0; index < m_offset.fieldCount(); ++index)
            m_offset.setField(index, 0);
        m_offsetText = m_offset.toString().wideText();
    }
    m_firstKey = true;
    m_textEntered = false;
    m_cursor = 0;
}

bool NumKeyPopupLocateView::textKey(const UKeyCode& key)
{
    // The length before the key acts; the arrow keys use it as the bound and Return uses it to
    // tell an empty line.
    const int32 length = int32(activeLine().size());
    bool settles = true;
    if (key.character == u'+' || key.virtualKey == UKeyCode::kPadPlusKey) {
        textSignKey(kPlus);
        settles = false;
    } else if (key.character == u'-' || key.virtualKey == UKeyCode::kPadMinusKey) {
        textSignKey(kMinus);
        settles = false;
    } else if (isDigitOrDot(key.character)) {
        typeIntoLine(key.character);
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        removeFromLine();
    } else if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey) {
        if (!m_firstKey) {
            // An empty line closes the popup without moving the transport.
            if (length > 0)
                locate(locateTime());
            m_entryKind = kAbsolute;
            requestClose();
        }
    } else if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!m_firstKey)
            requestClose();
    } else if (key.virtualKey == UKeyCode::kLeftKey) {
        // On an untouched line the first arrow key keeps the text for editing: left puts the
        // cursor before the last character, right puts it at the end.
        m_cursor = !m_textEntered ? (length > 0 ? 1 : 0) : std::min(m_cursor + 1, length);
        m_textEntered = true;
    } else if (key.virtualKey == UKeyCode::kRightKey) {
        m_cursor = !m_textEntered ? 0 : std::max(m_cursor - 1, 0);
        m_textEntered = true;
    } else if (key.virtualKey == UKeyCode::kDeleteKey) {
        clearEntry();
        settles = false;
    }
    // An absolute target is held to the project's length; with a sign the target is recomputed
    // from the offset.
    if (m_entryKind == kAbsolute)
        limitTextTarget();
    else
        followOffset();
    return settles;
}

// Touches, host changes, idle and messages

bool NumKeyPopupLocateView::onMouseDown(UPoint& p)
{
    if (numericPadMode() != kFieldEntry)
        return true;
    const bool absolute = m_entryKind == kAbsolute;
    TimeFormatEdit& edit = absolute ? m_target : m_offset;
    const int32 row = absolute ? kTargetRow : kOffsetRow;
    const Point origin = kRowPlaces[size_t(row)].origin;
    // Field boxes are relative to the row, so a touch at (400, 300) on the offset row is tested as
    // (36, 11).
    const Point local(p.x - origin.x, p.y - origin.y);
    // In the samples format no field is picked by touch.
    for (int32 field = 0; m_formatKind != TimeFormat::kSamples && field < edit.fieldCount(); ++field) {
        if (fieldBox(m_formatKind, row, field).pointInside(local))
            edit.selectField(field);
    }
    reportChanged(kPageArea);
    return true;
}

void NumKeyPopupLocateView::update(FUnknown* changedObject, int32 message)
{
    if (message != kLocateChangedMessage || !changedObject)
        return;
    // One object may have different pointers for its interfaces, so the identities are compared.
    if (m_timeObject && changedObject == identityOf(m_timeObject)) {
        m_position.setSeconds(currentTime());
        reportChanged(kRowPlaces[kPositionRow].area);
        // The target depends on the position here, so it moves with the transport during playback.
        if (m_entryKind != kAbsolute) {
            followOffset();
            reportChanged(kRowPlaces[kTargetRow].area);
        }
        return;
    }
    // A new format closes the popup instead of converting a half-typed entry; attach takes the
    // format up next time.
    if (m_timeFormatValue && changedObject == identityOf(m_timeFormatValue) && model()
        && model()->timeFormat() != m_formatKind)
        requestClose();
}

// An unchanged length returns early, so idle calls do not cause redraws.
void NumKeyPopupLocateView::onIdle()
{
    const double limit = projectLength();
    if (limit == m_timeLimit)
        return;
    m_timeLimit = limit;
    if (m_entryKind != kAbsolute)
        followOffset();
    else if (numericPadMode() == kTextEntry)
        limitTextTarget();
    reportChanged(kPageArea);
}

int32 NumKeyPopupLocateView::handleMessage(FMessage& message)
{
    // The object is checked as well as the name, so another timer's message goes on to the base.
    if (message.isMessage(kBlinkMessage) && m_blinkTimer && message.getObject(kBlinkMessage) == m_blinkTimer.get()) {
        m_blink = !m_blink;
        reportChanged(kPageArea);
        return 0;
    }
    if (message.isMessage(kNumericPadMessage)) {
        requestClose();
        return 1;
    }
    return NumKeyPopupView::handleMessage(message);
}

// Drawing

void NumKeyPopupLocateView::drawRow(UDrawDevice& device, const TimeFormat& time, int32 row, int32 highlighted)
{
    const RowPlace& place = kRowPlaces[size_t(row)];
    UFont font(kSansFont, row == kPositionRow ? kLocatePositionFontSize : kLocateEntryFontSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kLocateText));
    for (int32 field = 0; field < time.fieldCount(); ++field)
        drawTimeField(device, font, fieldBox(m_formatKind, row, field), place.origin,
            TimeFieldLayout::kFormats[size_t(m_formatKind)][size_t(field)], time.field(field), field == highlighted);
}

// The font has to be set before the text is measured, because the cursor's place is the width of
// what precedes it: for "123" with m_cursor at 1, the width of "12".
void NumKeyPopupLocateView::drawLine(UDrawDevice& device)
{
    device.setBrush(UBrush(UColor(kLocateLineBackground)));
    device.fillRect(kLineArea);
    UFont font(kSansFont, kLocateEntryFontSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kLocateText));
    device.setFont(font);
    const std::u16string& line = activeLine();
    static constexpr int32 kLeftAligned = 0x1;
    drawPanelText(device, line.c_str(), kLineArea, kLeftAligned);
    if (!m_blink)
        return;
    const std::u16string before = line.substr(0, line.size() - size_t(std::min<int32>(m_cursor, int32(line.size()))));
    const int32 x = kLineArea.left + device.getStringWidth(before.c_str());
    device.setBrush(UBrush(UColor(kLocateText)));
    device.fillRect(Rect(x, kLineArea.top + 4, x + kLocateCursorWidth, kLineArea.bottom - 4));
}

// The veil and backgrounds go first, under the rows. A field is highlighted only in field entry
// with the popup open, in the row that receives the keys: the offset once a sign is chosen,
// otherwise the target.
void NumKeyPopupLocateView::draw(UDrawDevice& device, const URect& update)
{
    device.setBrush(UBrush(UColor(kPanelVeilColour)));
    device.fillRect(kVeilArea);
    if (m_back)
        device.drawBitmapAt(m_back.get(), kBackOrigin, 0);
    if (UBitmap* header = m_headers[size_t(m_formatKind)].get())
        device.drawBitmapAt(header, kHeaderOrigin, 0);
    const bool open = popup()->isOpen();
    const bool fieldEntry = numericPadMode() == kFieldEntry;
    // An empty update rectangle counts as a request for the whole page.
    if (update.isEmpty() || update.rectOverlap(kRowPlaces[kPositionRow].area))
        drawRow(device, m_position, kPositionRow, -1);
    if (fieldEntry)
        drawRow(device, m_offset, kOffsetRow, open && m_entryKind != kAbsolute ? m_offset.cursor() : -1);
    drawRow(device, m_target, kTargetRow, open && fieldEntry && m_entryKind == kAbsolute ? m_target.cursor() : -1);
    if (m_entryKind != kAbsolute) {
        UFont font(kSansFont, kLocateEntryFontSize, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(kLocateText));
        device.setFont(font);
        drawPanelText(device, m_entryKind == kPlus ? u"+" : u"-", kSignArea, 0);
    }
    if (numericPadMode() == kTextEntry)
        drawLine(device);
}
