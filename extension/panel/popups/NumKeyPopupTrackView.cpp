/*
 * Runs the keypad popup's track list around one current number, m_number, and m_tracks, which maps
 * a mixer number to its track. attach() fills the map, takes over the number of the first selected
 * track and starts the watches; keys and touches then change the number, and chooseTrack() or
 * pointKey() carries it over to the host's selection. Those calls into the host can lead back to
 * update(), which empties the map, so tracks in use are held by references of their own. draw()
 * reads the same number and map, and m_scroll's row count has to be set whenever the map changes.
 */
#include "extension/panel/popups/NumKeyPopupTrackView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/object/IDependent.h"
#include "base/core/object/VariantValue.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/modules/trackmixer/ITrackParent.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;
using TrackMixer::ITrackNode;

namespace {

constexpr const char16* kTrackPageTitle = u"Track";
constexpr uint32 kTrackPageWhite = 0xFFFFFFFF;
constexpr uint32 kTrackPageBlack = 0xFF000000;
// Rows not at the number are darkened, less so for a selected track while adding.
constexpr uint32 kTrackPageRowShade = 0x99000000;
// The top byte is the opacity: 0x4D is about 30 percent, against about 60 for the 0x99 of an
// ordinary row.
constexpr uint32 kTrackPageSelectedShade = 0x4D000000;
constexpr int32 kTrackPageTitleSize = 18;
constexpr int32 kTrackPageFontSize = 48;
constexpr int32 kTrackPageFrameWidth = 2;
constexpr int32 kTrackPageFrameRadius = 3;
// drawString's alignment flags.
constexpr int32 kTrackPageLeft = 0x1;
constexpr int32 kTrackPageRight = 0x2;

constexpr Rect kTrackPageVeilArea(0, 0, 800, 480);
const Point kTrackPageBackOrigin(22, 31);
constexpr Rect kTrackPageTitleArea(40, 72, 340, 97);
constexpr Rect kTrackPageFirstRow = NumKeyPopupScroll::kFirstRow;
constexpr int32 kTrackPageRowHeight = kTrackPageFirstRow.bottom - kTrackPageFirstRow.top;
// The parts of a row, from its top left corner.
constexpr Rect kTrackRowColourCell(0, 0, 133, 56);
const Point kTrackRowIconOrigin(0, 2);
constexpr Rect kTrackRowNumber(50, 0, 131, 56);
constexpr Rect kTrackRowName(145, 0, 710, 56);

// The icons by track kind, for the first host and, where they differ, for the other.
struct TrackPageIcon {
    // Used by build() as an index into m_icons without a check, so it must stay below
    // KIV_Track::kKinds.size().
    int32 kind;
    const char8* icon;
    // Null where both hosts share the icon.
    const char8* otherHostIcon;
};
// A kind without an entry here keeps a null bitmap in m_icons, and drawRow() then leaves the icon
// out.
constexpr std::array<TrackPageIcon, 9> kTrackPageIcons { {
    { 0, "popup_icon_audio", "popup_icon_audio_lumbra" },
    { 1, "popup_icon_midi", nullptr },
    { 3, "popup_icon_inst", nullptr },
    { 12, "popup_icon_group", "popup_icon_group_lumbra" },
    { 13, "popup_icon_fx", nullptr },
    { 14, "popup_icon_rewire", nullptr },
    { 15, "popup_icon_inst", nullptr },
    { 16, "popup_icon_vca", nullptr },
    { 17, "popup_icon_sample", nullptr },
} };

Rect trackPageRow(int32 top)
{
    return Rect(kTrackPageFirstRow.left, top, kTrackPageFirstRow.right, top + kTrackPageRowHeight);
}

// An empty update rectangle counts as a redraw of the whole page, so it overlaps any area.
bool trackPageOverlaps(const URect& update, const Rect& area)
{
    return update.isEmpty() || update.intersects(area);
}

std::u16string trackNumberText(int32 number)
{
    // std::to_string gives plain ASCII digits, so widening them one by one below is a full
    // conversion.
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// A missing entry or one without a host track counts as not selected.
bool isTrackPageSelected(KIV_Track* track)
{
    return track && track->hostTrack() && track->hostTrack()->isSelected();
}

} // namespace

// The scroll helper asks for its redraws through the lambda, which holds a bare this; that works
// because the page owns the helper through m_scroll.
NumKeyPopupTrackView::NumKeyPopupTrackView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : NumKeyPopupProjectView(hostContext, model, popup)
    , m_scroll(adoptRef(new NumKeyPopupScroll(popup, kBodyArea, [this](const Rect& area) { redraw(area); })))
{
}

NumKeyPopupTrackView::~NumKeyPopupTrackView()
{
    // Ends the watches that attach() started, which would otherwise leave the update handler with
    // a pointer to a destroyed page.
    if (isAttached())
        detach();
}

void NumKeyPopupTrackView::build()
{
    m_back = getPanelBitmap(*this, "popup_back_scroll");
    ViewManager* manager = popup()->viewManager();
    // Without a view manager the host counts as the other one, and its icons are used where the
    // table has them.
    const bool firstHost = manager && manager->hostProduct() == IUnitCommunication::kTessly;
    for (const TrackPageIcon& entry : kTrackPageIcons)
        m_icons[size_t(entry.kind)]
            = getPanelBitmap(*this, !firstHost && entry.otherHostIcon ? entry.otherHostIcon : entry.icon);
    m_scroll->build();
}

// The pointer is borrowed from m_tracks and lasts no longer than its entry. A caller that goes on
// to change the selection must take a reference first, as chooseTrack() does.
KIV_Track* NumKeyPopupTrackView::track(int32 number) const
{
    const auto found = m_tracks.find(number);
    return found == m_tracks.end() ? nullptr : found->second.get();
}

IValue* NumKeyPopupTrackView::modifierValue() const
{
    JMU::MultiFunctionDisplayManager* manager = popup()->displayManager();
    return manager ? manager->modifiers() : nullptr;
}

bool NumKeyPopupTrackView::isShowing() const
{
    return popup()->displayedPage() == this;
}

void NumKeyPopupTrackView::redraw(const Rect& area)
{
    // The page may get here while another page is displayed, whose area must not be invalidated
    // for it.
    if (isShowing())
        popup()->viewManager()->invalidRect(URect(area));
}

// Opening and closing

void NumKeyPopupTrackView::enter()
{
    // LED numbers start at 1, so the last one equals the size of the array.
    for (int32 led = 1; led <= int32(NumKeyPopup::kLedElements.size()); ++led)
        setKeyLed(led, NumKeyPopup::kLedDark);
}

void NumKeyPopupTrackView::buildTable()
{
    // Also sets m_number to 0, which the search for the first selected track below relies on. If
    // the model is missing or collects nothing, the list simply stays empty.
    clearTable();
    TArray<IPtr<KIV_Track>> tracks;
    if (!model() || !model()->collectTracks(tracks, KIV_Model::kAllTracks, true))
        return;
    int32 count = 0;
    for (const IPtr<KIV_Track>& entry : tracks) {
        const int32 n = entry->getMixerIndex();
        // Tracks numbered below 1 are left out, and of two tracks with the same number the first
        // collected stays. Tracks numbered 1, 2, 2 and 5 give three entries and a count of 5, with
        // rows 3 and 4 blank.
        if (n < 1 || !m_tracks.emplace(n, entry).second)
            continue;
        count = std::max(count, n);
        // The test for 0 makes the first selected track in collection order win when several are
        // selected.
        if (m_number == 0 && isTrackPageSelected(entry.get()))
            m_number = n;
    }
    m_scroll->setCount(count);
}

// Resets the number too, unlike projectLost(), which keeps it for the closing fade.
void NumKeyPopupTrackView::clearTable()
{
    m_tracks.clear();
    m_scroll->setCount(0);
    m_number = 0;
}

void NumKeyPopupTrackView::attach()
{
    m_typing = false;
    m_firstKey = true;
    m_adding = false;
    buildTable();
    // Needs the row count set by buildTable(), since a number beyond the count does not scroll.
    scrollIntoView();
    setKeyLed(NumKeyPopup::kPointLed, NumKeyPopup::kLedOff);
    NumKeyPopupView::attach();
    // The test of m_watchedModifiers keeps a second attach() from registering twice. The value is
    // remembered so that detach() removes the very object that was added.
    if (updateHandler() && !m_watchedModifiers && modifierValue()) {
        m_watchedModifiers = modifierValue();
        updateHandler()->addDependent(m_watchedModifiers, this);
    }
    followProject(activeProject());
}

void NumKeyPopupTrackView::detach()
{
    leaveProject();
    // A remembered value implies that attach() found an update handler, so the handler is not
    // tested again.
    if (m_watchedModifiers)
        updateHandler()->removeDependent(m_watchedModifiers, this);
    m_watchedModifiers = nullptr;
    NumKeyPopupView::detach();
    m_tracks.clear();
    m_scroll->setCount(0);
}

void NumKeyPopupTrackView::requestClose()
{
    NumKeyPopupView::requestClose();
    setKeyLed(NumKeyPopup::kPointLed, NumKeyPopup::kLedDark);
}

// Keys

bool NumKeyPopupTrackView::onKeyDown(const UKeyCode& key)
{
    // A closed popup leaves Escape to others. Any other key opens it and then runs through the
    // branches below as well, so a digit that opens the popup already counts.
    if (!popup()->isOpen()) {
        if (key.virtualKey == UKeyCode::kEscapeKey)
            return false;
        requestOpen();
    }
    if (key.character == u'+' || key.virtualKey == UKeyCode::kPadPlusKey) {
        stepNumber(true);
    } else if (key.character == u'-' || key.virtualKey == UKeyCode::kPadMinusKey) {
        stepNumber(false);
    } else if (key.character == u'.') {
        pointKey();
    } else if (key.character >= u'0' && key.character <= u'9') {
        // After opening, a step, a scroll button or "." the next digit starts a new number instead
        // of extending the shown one.
        if (!m_typing)
            m_number = 0;
        // The remainder keeps the last four digits typed: 1234 followed by 5 gives 12345 % 10000 =
        // 2345.
        m_number = (m_number * 10 + (key.character - u'0')) % (kMaxNumber + 1);
        scrollIntoView();
        m_typing = true;
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        if (!m_firstKey) {
            // Drops the last digit, 123 becoming 12. m_typing is left alone, so after a step the
            // next digit still starts anew.
            m_number /= 10;
            scrollIntoView();
        }
    } else if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey) {
        // The popup closes even if the number has no track; chooseTrack() then changes nothing.
        if (!m_firstKey) {
            chooseTrack(m_number);
            requestClose();
        }
    } else if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!m_firstKey)
            requestClose();
    } else if (key.virtualKey == UKeyCode::kDeleteKey) {
        m_number = 0;
    }
    redraw(kBodyArea);
    // Set even for a key that no branch takes, so a Return after such a key does act. An open
    // popup takes all keys.
    m_firstKey = false;
    return true;
}

void NumKeyPopupTrackView::stepNumber(bool up)
{
    const int32 before = m_number;
    // From an empty number "+" goes to 1 and "-" to the highest number, so with a count of 12 the
    // first "-" gives 12.
    if (m_number == 0 && !m_tracks.empty())
        m_number = up ? 1 : count();
    else if (up && m_number > 0 && m_number < kMaxNumber && m_number < count())
        ++m_number;
    else if (!up && m_number > 1)
        m_number = std::min(m_number - 1, count());
    // A step that changes nothing also leaves m_typing alone, so digits typed next still extend
    // the number.
    if (m_number == before)
        return;
    scrollIntoView();
    m_typing = false;
}

void NumKeyPopupTrackView::pointKey()
{
    // As the first key, "." selects nothing and just turns adding on, so the host's present
    // selection is kept and later tracks join it.
    if (!m_firstKey) {
        // Held apart from the list, which a host change told during the selection empties.
        if (IPtr<KIV_Track> chosen = track(m_number)) {
            if (!m_adding) {
                // The others are copied before the first is deselected, because a loop over
                // m_tracks itself would break if the map were cleared under it.
                std::vector<IPtr<KIV_Track>> others;
                for (const auto& [n, entry] : m_tracks) {
                    if (entry != chosen)
                        others.push_back(entry);
                }
                for (const IPtr<KIV_Track>& other : others)
                    other->setSelected(false);
            }
            chosen->setSelected(true);
        }
        m_typing = false;
    }
    // Stays on until the next attach(), and makes chooseTrack() leave the other tracks selected.
    m_adding = true;
}

// A number outside the list, such as 0 or one typed too high, leaves the list where it is.
void NumKeyPopupTrackView::scrollIntoView()
{
    if (m_number >= 1 && m_number <= count())
        m_scroll->showRow(m_number - 1);
}

// Choosing a track

void NumKeyPopupTrackView::chooseTrack(int32 number)
{
    // Held apart from the list, which a host change told during the selection empties.
    IPtr<KIV_Track> chosen = track(number);
    // A number without a track leaves both the folders and the selection as they are.
    if (!chosen)
        return;
    // Open every collapsed folder on the way up to the top of the list.
    OPtr<TrackMixer::ITrackParent> parent = adoptRef(queryInterfaceOf<TrackMixer::ITrackParent>(chosen->hostTrack()));
    ITrackNode* folder = parent ? parent->getParentTrack() : nullptr;
    // Stops at the first parent that is not a folder track, or at a track without a parent.
    while (folder && folder->isKind(KIV_Track::kKinds[KIV_Model::kFolderTrack])) {
        OPtr<IHostAttributes> attributes = adoptRef(queryInterfaceOf<IHostAttributes>(folder));
        VariantValue expanded;
        // An answer of kResultFalse is what leads to the write; folders that answer otherwise are
        // not touched.
        if (attributes && attributes->getAttribute(TrackMixer::ITrackParent::kExpanded, expanded) == kResultFalse) {
            VariantValue open;
            open.type = VariantValue::kInteger;
            open.intValue = 1;
            attributes->setAttribute(TrackMixer::ITrackParent::kExpanded, open);
        }
        parent = adoptRef(queryInterfaceOf<TrackMixer::ITrackParent>(folder));
        folder = parent ? parent->getParentTrack() : nullptr;
    }
    if (!m_adding && model()) {
        // Collected anew instead of looping over m_tracks, which lacks tracks without a number and
        // those whose number was already taken.
        TArray<IPtr<KIV_Track>> tracks;
        model()->collectTracks(tracks, KIV_Model::kAllTracks, false);
        deselectOthers(tracks, chosen->hostTrack());
    }
    // Comes after the others are deselected, so the chosen track ends up selected whatever the
    // calls before did.
    chosen->setSelected(true);
}

// Works down through folders by calling itself with the tracks under each. It uses model()
// unchecked, so callers must have tested it, as chooseTrack() does.
void NumKeyPopupTrackView::deselectOthers(TArray<IPtr<KIV_Track>>& tracks, ITrackNode* chosen)
{
    for (const IPtr<KIV_Track>& entry : tracks) {
        // Compares host tracks, so the chosen one is recognised whichever KIV_Track object stands
        // for it in this collection.
        if (entry->hostTrack() == chosen)
            continue;
        entry->setSelected(false);
        if (entry->kind() != KIV_Model::kFolderTrack || !entry->hostTrack())
            continue;
        TArray<IPtr<KIV_Track>> inner;
        model()->collectTracksUnder(*entry->hostTrack(), inner, KIV_Model::kAllTracks, false);
        deselectOthers(inner, chosen);
    }
}

// Touches

bool NumKeyPopupTrackView::onMouseDown(UPoint& p)
{
    // The order decides who gets the touch: first the scroll buttons, then a drag, then a press on
    // a row. A press during a scroll animation is dropped, as the rows are still moving.
    if (m_scroll->pressButton(p))
        m_typing = false;
    else if (NumKeyPopupScroll::kListArea.pointInside(p) && m_scroll->dragsOnTouch())
        m_scroll->drag(p);
    else if (NumKeyPopupScroll::kListArea.pointInside(p) && !m_scroll->isAnimating())
        pressList(p);
    return true;
}

// Follows the pointer until release, showing the row under it as the current number, and chooses
// on release. Sliding onto another row therefore changes the choice, and sliding off the rows
// cancels it.
void NumKeyPopupTrackView::pressList(const UPoint& touch)
{
    const int32 remembered = m_number;
    UPoint point = touch;
    do {
        // The number of the row under the pointer, 0 outside the rows.
        const int32 n = m_scroll->rowAt(point) + 1;
        if (n != m_number) {
            m_number = n;
            redraw(kBodyArea);
        }
        // Lets pending events run inside the loop, so the popup may close or the list be emptied
        // before the next line.
        NumKeyPopupScroll::flushEvents();
        popup()->getMousePos(point);
    } while (m_scroll->tracking());
    // Closed from elsewhere during the touch: nothing is chosen.
    if (!popup()->isOpen())
        return;
    if (m_number >= 1 && m_number <= count()) {
        chooseTrack(m_number);
        requestClose();
        return;
    }
    // Released outside the list's numbers, so the number from before the touch comes back and the
    // popup stays open.
    m_number = remembered;
    redraw(kBodyArea);
}

// Host changes and messages

void NumKeyPopupTrackView::update(FUnknown* changed, int32 message)
{
    if (!changed)
        return;
    if (isWatchedProject(changed)) {
        // Other messages about the project do not affect the list and are ignored.
        if (message != UValue::kChanged && message != UValue::kDestroyed && message != IDependent::kAboutToBeDestroyed)
            return;
        // A changed project stays watched until the close; one that goes is forgotten.
        if (message != UValue::kChanged)
            forgetProject(message == UValue::kDestroyed);
        closeList();
        return;
    }
    // Compares identities, since one object can be reached through different interface pointers.
    if (m_watchedModifiers && identityOf(changed) == identityOf(m_watchedModifiers) && message == UValue::kChanged)
        redraw(kBodyArea);
}

// The tracks of a project that goes may go with it, while the closing fade still draws the
// list: the list is emptied at once.
void NumKeyPopupTrackView::closeList()
{
    // Comes before the close request so that the fade has no tracks left to draw.
    projectLost();
    requestClose();
}

// Leaves m_number as it is, so the number field can still show it during the fade.
void NumKeyPopupTrackView::projectLost()
{
    m_tracks.clear();
    m_scroll->setCount(0);
}

int32 NumKeyPopupTrackView::handleMessage(FMessage& message)
{
    if (message.isMessage(kNumericPadMessage)) {
        requestClose();
        return 1;
    }
    return NumKeyPopupView::handleMessage(message);
}

// Drawing

void NumKeyPopupTrackView::draw(UDrawDevice& device, const URect& update)
{
    device.setBrush(UBrush(UColor(kPanelVeilColour)));
    device.fillRect(kTrackPageVeilArea);
    if (m_back)
        device.drawBitmapAt(m_back.get(), kTrackPageBackOrigin, 0);
    UFont title(kSansFont, kTrackPageTitleSize, UFont::kBold, 0, 1.0f);
    title.setColor(UColor(kTrackPageWhite));
    device.setFont(title);
    drawPanelText(device, TranslationTable::translateText(kTrackPageTitle), kTrackPageTitleArea, kTrackPageLeft);

    const bool open = popup()->isOpen();
    if (trackPageOverlaps(update, kNumberField)) {
        // The white field belongs to the open popup; during the fade the number is drawn in white
        // straight on the background instead.
        if (open) {
            device.setBrush(UBrush(UColor(kTrackPageWhite)));
            device.fillRect(kNumberField);
        }
        // 0 stands for no number and leaves the field blank.
        if (m_number > 0) {
            UFont font(kSansFont, kTrackPageFontSize, UFont::kBold, 0, 1.0f);
            font.setColor(UColor(open ? kTrackPageBlack : kTrackPageWhite));
            device.setFont(font);
            drawPanelText(device, trackNumberText(m_number).c_str(), kNumberField, kTrackPageRight);
        }
    }
    if (trackPageOverlaps(update, NumKeyPopupScroll::kListArea))
        drawList(device);
    m_scroll->drawControls(device);
}

void NumKeyPopupTrackView::drawList(UDrawDevice& device)
{
    Rect clip;
    device.getClipRect(clip);
    // Keeps rows that are scrolled partly out of view from painting over the rest of the page; the
    // former clip is put back at the end.
    device.setClipRect(NumKeyPopupScroll::kListArea);
    m_scroll->forEachRow([this, &device](int32 index, int32 top) { drawRow(device, index + 1, trackPageRow(top)); });
    device.setClipRect(clip);
}

void NumKeyPopupTrackView::drawRow(UDrawDevice& device, int32 number, const Rect& row)
{
    // Guards against row indexes outside the list.
    if (number < 1 || number > count())
        return;
    KIV_Track* entry = track(number);
    KIV_Value* name = entry ? entry->value(KIV_Track::kName) : nullptr;
    // A number without a track, or a track without a name value, leaves its row blank.
    if (!name || !name->hostValue())
        return;
    device.setBrush(UBrush(UColor(StandardColor(kGray90))));
    device.fillRect(row);
    // A colour of 0 means none, and the cell keeps the gray of the row.
    if (const uint32 colour = entry->getColor(watchedProject()); colour != 0) {
        device.setBrush(UBrush(UColor(colour)));
        device.fillRect(offsetRect(kTrackRowColourCell, row.left, row.top));
    }
    const int32 kind = entry->kind();
    if (kind >= 0 && kind < int32(m_icons.size()) && m_icons[size_t(kind)])
        device.drawBitmapAt(m_icons[size_t(kind)].get(), Point(row.left + kTrackRowIconOrigin.x, row.top + kTrackRowIconOrigin.y), 0);
    UFont font(kSansFont, kTrackPageFontSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kTrackPageBlack));
    device.setFont(font);
    drawPanelText(device, trackNumberText(number).c_str(), offsetRect(kTrackRowNumber, row.left, row.top), kTrackPageRight);
    if (const std::u16string text = valueText(name->hostValue()); !text.empty()) {
        font.setColor(UColor(kTrackPageWhite));
        device.setFont(font);
        drawPanelTextClipped(device, text.c_str(), offsetRect(kTrackRowName, row.left, row.top), kTrackPageLeft);
    }
    // The current row gets a frame and skips the shade below, which makes it the brightest one.
    if (number == m_number) {
        device.setPen(UPen(UColor(kTrackPageWhite), kTrackPageFrameWidth, true));
        device.drawRoundRect(row, kTrackPageFrameRadius);
        return;
    }
    // Painted last, because the translucent shade has to darken the colour, icon and text already
    // drawn.
    device.setBrush(UBrush(UColor(m_adding && isTrackPageSelected(entry) ? kTrackPageSelectedShade : kTrackPageRowShade)));
    device.fillRect(row);
}
