#include "extension/panel/NumKeyPopupTrackView.h"

#include "extension/panel/NumKeyPopup.h"
#include "extension/panel/ViewManager.h"
#include "extension/panel/widgets/DragSamples.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/FUnknownIdentity.h"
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
#include <cmath>
#include <string>
#include <vector>

using namespace Quillmark;
using TrackMixer::ITrackNode;

namespace {

constexpr const char8* kTrackPageTimer = "Timer";
constexpr const char16* kTrackPageTitle = u"Track";
// The update handler's message that a watched object is about to go.
constexpr int32 kTrackPageObjectGoing = 3;
// The "." key's LED (the keypad's third).
constexpr int32 kTrackPagePointLed = 3;
constexpr uint32 kTrackPageVeil = 0xC0000000;
constexpr uint32 kTrackPageWhite = 0xFFFFFFFF;
constexpr uint32 kTrackPageBlack = 0xFF000000;
// Rows not at the number are darkened, less so for a selected track while adding.
constexpr uint32 kTrackPageRowShade = 0x99000000;
constexpr uint32 kTrackPageSelectedShade = 0x4D000000;
constexpr int32 kTrackPageTitleSize = 18;
constexpr int32 kTrackPageFontSize = 48;
constexpr int32 kTrackPageFrameWidth = 2;
constexpr int32 kTrackPageFrameRadius = 3;
// drawString's alignment flags.
constexpr int32 kTrackPageLeft = 0x1;
constexpr int32 kTrackPageRight = 0x2;
constexpr float kTrackPageGrey = 0.5f;
constexpr float kTrackPageGreyAlpha = 0.5f;
// The easing moves a quarter of the way a tick and ends within 0.01 row.
constexpr double kTrackPageEasingShare = 0.25;
constexpr double kTrackPageEasingEnd = 0.01;
// A drag may overshoot either end by a quarter row; the fling follows 300 ms of samples.
constexpr double kTrackPageOvershoot = 0.25;
constexpr uint32 kTrackPageFlingWindowMs = 300;
constexpr DragSamples::FlingRule kTrackPageFling { 25, 100, 0.25 };
// The row that a number scrolled into view takes, counted from 1.
constexpr int32 kTrackPageNumberRow = 3;
// The scroll buttons are film strips of two states, each this high.
constexpr int32 kTrackPageButtonHeight = 34;

constexpr Rect kTrackPageVeilArea(0, 0, 800, 480);
const Point kTrackPageBackOrigin(22, 31);
constexpr Rect kTrackPageTitleArea(40, 72, 340, 97);
constexpr Rect kTrackPageFirstRow(45, 122, 755, 178);
constexpr int32 kTrackPageRowHeight = kTrackPageFirstRow.bottom - kTrackPageFirstRow.top;
constexpr Rect kTrackPageScrollBar(758, 122, 762, 410);
const Point kTrackPageArrowOrigin(356, 160);
// The parts of a row, from its top left corner.
constexpr Rect kTrackRowColourCell(0, 0, 133, 56);
const Point kTrackRowIconOrigin(0, 2);
constexpr Rect kTrackRowNumber(50, 0, 131, 56);
constexpr Rect kTrackRowName(145, 0, 710, 56);

// The icons by track kind, for the first host and, where they differ, for the other.
struct TrackPageIcon {
    int32 kind;
    const char8* icon;
    const char8* otherHostIcon;
};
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

bool trackPageOverlaps(const URect& update, const Rect& area)
{
    return update.isEmpty() || update.intersects(area);
}

std::u16string trackNumberText(int32 number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

uint32 trackPageTicks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

void trackPageFlush()
{
    if (IViewEventController* controller = viewEventController())
        controller->flushDisplay();
}

bool isTrackPageSelected(KIV_Track* track)
{
    return track && track->hostTrack() && track->hostTrack()->isSelected();
}

} // namespace

NumKeyPopupTrackView::NumKeyPopupTrackView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : NumKeyPopupProjectView(hostContext, model, popup)
{
}

NumKeyPopupTrackView::~NumKeyPopupTrackView()
{
    if (isAttached())
        detach();
    if (m_timer)
        m_timer->stop();
}

void NumKeyPopupTrackView::build()
{
    m_back = getPanelBitmap(*this, "popup_back_scroll");
    ViewManager* manager = popup()->viewManager();
    const bool firstHost = manager && manager->hostProduct() == IUnitCommunication::kTessly;
    for (const TrackPageIcon& entry : kTrackPageIcons)
        m_icons[size_t(entry.kind)]
            = getPanelBitmap(*this, !firstHost && entry.otherHostIcon ? entry.otherHostIcon : entry.icon);
    m_upBitmap = getPanelBitmap(*this, "list_btn_scroll_up_l");
    m_downBitmap = getPanelBitmap(*this, "list_btn_scroll_down_l");
    if (m_upBitmap)
        m_upGreyed = getDesaturatedBitmap(m_upBitmap.get(), kTrackPageGrey, kTrackPageGreyAlpha);
    if (m_downBitmap)
        m_downGreyed = getDesaturatedBitmap(m_downBitmap.get(), kTrackPageGrey, kTrackPageGreyAlpha);
    m_scrollArrow = getPanelBitmap(*this, "scroll_arrow");
    m_scrollBar = adoptRef(new ScrollBar(URect(kTrackPageScrollBar)));
    m_timer = adoptRef(new UTimer(this, 0, kEasingMs));
    m_timer->stop();
}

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

int32 NumKeyPopupTrackView::modifierKeys() const
{
    IValue* keys = modifierValue();
    return keys ? keys->getValue() : 0;
}

int32 NumKeyPopupTrackView::lastTopRow() const
{
    return std::max(0, m_count - kVisibleRows);
}

bool NumKeyPopupTrackView::isShowing() const
{
    return popup()->displayedPage() == this;
}

void NumKeyPopupTrackView::redraw(const Rect& area)
{
    if (isShowing())
        popup()->viewManager()->invalidRect(URect(area));
}

void NumKeyPopupTrackView::redrawButtons()
{
    redraw(kUpButton);
    redraw(kDownButton);
}

// Opening and closing

void NumKeyPopupTrackView::enter()
{
    for (int32 led = 1; led <= int32(NumKeyPopup::kLedElements.size()); ++led) {
        if (popup()->ledState(led) != NumKeyPopup::kLedDark)
            popup()->setLed(led, NumKeyPopup::kLedDark);
    }
}

void NumKeyPopupTrackView::buildTable()
{
    clearTable();
    TArray<IPtr<KIV_Track>> tracks;
    if (!model() || !model()->collectTracks(tracks, KIV_Model::kAllTracks, true))
        return;
    for (const IPtr<KIV_Track>& entry : tracks) {
        const int32 n = entry->getMixerIndex();
        if (n < 1 || !m_tracks.emplace(n, entry).second)
            continue;
        m_count = std::max(m_count, n);
        if (m_number == 0 && isTrackPageSelected(entry.get()))
            m_number = n;
    }
}

void NumKeyPopupTrackView::clearTable()
{
    m_tracks.clear();
    m_count = 0;
    m_number = 0;
}

void NumKeyPopupTrackView::attach()
{
    m_typing = false;
    m_firstKey = true;
    m_adding = false;
    buildTable();
    m_topRow = std::max(0, std::min(m_number - kTrackPageNumberRow, m_count - kVisibleRows));
    if (popup()->ledState(kTrackPagePointLed) != NumKeyPopup::kLedOff)
        popup()->setLed(kTrackPagePointLed, NumKeyPopup::kLedOff);
    NumKeyPopupView::attach();
    if (updateHandler() && !m_watchedModifiers && modifierValue()) {
        m_watchedModifiers = modifierValue();
        updateHandler()->addDependent(m_watchedModifiers, this);
    }
    followProject(activeProject());
}

void NumKeyPopupTrackView::detach()
{
    leaveProject();
    if (m_watchedModifiers)
        updateHandler()->removeDependent(m_watchedModifiers, this);
    m_watchedModifiers = nullptr;
    NumKeyPopupView::detach();
    stopEasing();
    m_tracks.clear();
    m_count = 0;
}

void NumKeyPopupTrackView::requestClose()
{
    NumKeyPopupView::requestClose();
    if (popup()->ledState(kTrackPagePointLed) != NumKeyPopup::kLedDark)
        popup()->setLed(kTrackPagePointLed, NumKeyPopup::kLedDark);
}

// Keys

bool NumKeyPopupTrackView::onKeyDown(const UKeyCode& key)
{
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
        if (!m_typing)
            m_number = 0;
        m_number = (m_number * 10 + (key.character - u'0')) % (kMaxNumber + 1);
        scrollIntoView();
        m_typing = true;
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        if (!m_firstKey) {
            m_number /= 10;
            scrollIntoView();
        }
    } else if (key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey) {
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
    m_firstKey = false;
    return true;
}

void NumKeyPopupTrackView::stepNumber(bool up)
{
    const int32 before = m_number;
    if (m_number == 0 && !m_tracks.empty())
        m_number = up ? 1 : m_count;
    else if (up && m_number > 0 && m_number < kMaxNumber && m_number < m_count)
        ++m_number;
    else if (!up && m_number > 1)
        m_number = std::min(m_number - 1, m_count);
    if (m_number == before)
        return;
    scrollIntoView();
    m_typing = false;
}

void NumKeyPopupTrackView::pointKey()
{
    if (!m_firstKey) {
        // Held apart from the list, which a host change told during the selection empties.
        if (IPtr<KIV_Track> chosen = track(m_number)) {
            if (!m_adding) {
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
    m_adding = true;
}

void NumKeyPopupTrackView::scrollIntoView()
{
    if (m_dragging || m_number < 1 || m_number > m_count)
        return;
    const int32 top = std::max(0, std::min(m_count - kVisibleRows, m_number - kTrackPageNumberRow));
    if (top == m_topRow)
        return;
    stopEasing();
    m_topRow = top;
    redraw(kBodyArea);
    redrawButtons();
}

// Choosing a track

void NumKeyPopupTrackView::chooseTrack(int32 number)
{
    // Held apart from the list, which a host change told during the selection empties.
    IPtr<KIV_Track> chosen = track(number);
    if (!chosen)
        return;
    // Open every collapsed folder on the way up to the top of the list.
    OPtr<TrackMixer::ITrackParent> parent = adoptRef(queryInterfaceOf<TrackMixer::ITrackParent>(chosen->hostTrack()));
    ITrackNode* folder = parent ? parent->getParentTrack() : nullptr;
    while (folder && folder->isKind(KIV_Track::kKinds[KIV_Model::kFolderTrack])) {
        OPtr<IHostAttributes> attributes = adoptRef(queryInterfaceOf<IHostAttributes>(folder));
        VariantValue expanded;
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
        TArray<IPtr<KIV_Track>> tracks;
        model()->collectTracks(tracks, KIV_Model::kAllTracks, false);
        deselectOthers(tracks, chosen->hostTrack());
    }
    chosen->setSelected(true);
}

void NumKeyPopupTrackView::deselectOthers(TArray<IPtr<KIV_Track>>& tracks, ITrackNode* chosen)
{
    for (const IPtr<KIV_Track>& entry : tracks) {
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

// Scrolling

void NumKeyPopupTrackView::stopEasing()
{
    if (m_timer)
        m_timer->stop();
    m_animating = false;
}

void NumKeyPopupTrackView::startEasing()
{
    m_animating = true;
    if (!m_timer->start()) {
        m_animating = false;
        redraw(kBodyArea);
    }
}

void NumKeyPopupTrackView::ease()
{
    m_scrollPosition += (m_topRow - m_scrollPosition) * kTrackPageEasingShare;
    if (std::abs(m_topRow - m_scrollPosition) <= kTrackPageEasingEnd)
        stopEasing();
    redraw(kBodyArea);
}

void NumKeyPopupTrackView::scrollOneRow(int32 direction)
{
    const bool inBounds = direction < 0 ? m_topRow > 0 : m_topRow < m_count - kVisibleRows;
    if (m_dragging || !inBounds)
        return;
    if (!m_animating) {
        m_scrollPosition = m_topRow;
        startEasing();
    }
    m_topRow += direction;
    redraw(kBodyArea);
    redrawButtons();
}

// Touches

bool NumKeyPopupTrackView::touchGoesOn() const
{
    return popup()->isOpen() && popup()->getMouseButtons() != 0;
}

bool NumKeyPopupTrackView::onMouseDown(UPoint& p)
{
    if (m_topRow > 0 && kUpButton.pointInside(p))
        holdButton(m_upPressed, -1);
    else if (m_topRow <= m_count - kVisibleRows && kDownButton.pointInside(p))
        holdButton(m_downPressed, 1);
    else if (kListArea.pointInside(p) && m_count > kVisibleRows && (modifierKeys() & kDragModifier))
        dragList(p);
    else if (kListArea.pointInside(p) && !m_animating)
        pressList(p);
    return true;
}

void NumKeyPopupTrackView::holdButton(bool& held, int32 direction)
{
    m_typing = false;
    held = true;
    redraw(direction < 0 ? kUpButton : kDownButton);
    scrollOneRow(direction);
    const uint32 pressed = trackPageTicks();
    uint32 lastStep = pressed;
    bool repeating = false;
    while (touchGoesOn()) {
        trackPageFlush();
        const uint32 now = trackPageTicks();
        const uint32 wait = repeating ? uint32(ViewManager::kRepeatMs) : uint32(ViewManager::kFirstRepeatMs);
        if (now - lastStep >= wait) {
            repeating = true;
            lastStep = now;
            scrollOneRow(direction);
        }
    }
    held = false;
    redraw(direction < 0 ? kUpButton : kDownButton);
}

void NumKeyPopupTrackView::dragList(const UPoint& touch)
{
    if (m_animating)
        stopEasing();
    else
        m_scrollPosition = m_topRow;
    m_dragging = true;
    const double start = m_scrollPosition;
    DragSamples samples(kTrackPageFlingWindowMs, trackPageTicks(), touch.y);
    UPoint point = touch;
    do {
        const double upper = (m_count < kVisibleRows + 1 ? 0 : m_count - kVisibleRows) + kTrackPageOvershoot;
        const double position = std::clamp(start - double(point.y - touch.y) / kRowPitch, -kTrackPageOvershoot, upper);
        if (position != m_scrollPosition) {
            m_scrollPosition = position;
            redraw(kBodyArea);
        }
        trackPageFlush();
        popup()->getMousePos(point);
        samples.add(trackPageTicks(), point.y);
    } while (touchGoesOn() && m_count > kVisibleRows);
    m_dragging = false;
    if (m_count <= kVisibleRows) {
        redraw(kBodyArea);
        return;
    }
    const int32 rest = int32(m_scrollPosition + 0.5);
    m_topRow = std::clamp(samples.flingRow(kTrackPageFling, kVisibleRows, m_topRow, rest), 0, lastTopRow());
    startEasing();
    redrawButtons();
}

int32 NumKeyPopupTrackView::numberAt(const UPoint& point) const
{
    for (int32 row = 0; row < kVisibleRows; ++row) {
        const int32 n = m_topRow + row + 1;
        if (n <= m_count && trackPageRow(kTrackPageFirstRow.top + row * kRowPitch).pointInside(point))
            return n;
    }
    return 0;
}

void NumKeyPopupTrackView::pressList(const UPoint& touch)
{
    const int32 remembered = m_number;
    UPoint point = touch;
    do {
        const int32 n = numberAt(point);
        if (n != m_number) {
            m_number = n;
            redraw(kBodyArea);
        }
        trackPageFlush();
        popup()->getMousePos(point);
    } while (touchGoesOn());
    if (!popup()->isOpen())
        return;
    if (m_number >= 1 && m_number <= m_count) {
        chooseTrack(m_number);
        requestClose();
        return;
    }
    m_number = remembered;
    redraw(kBodyArea);
}

// Host changes and messages

void NumKeyPopupTrackView::update(FUnknown* changed, int32 message)
{
    if (!changed)
        return;
    if (isWatchedProject(changed)) {
        if (message != UValue::kChanged && message != UValue::kDestroyed && message != kTrackPageObjectGoing)
            return;
        // A changed project stays watched until the close; one that goes is forgotten.
        if (message != UValue::kChanged)
            forgetProject(message == UValue::kDestroyed);
        closeList();
        return;
    }
    if (m_watchedModifiers && identityOf(changed) == identityOf(m_watchedModifiers) && message == UValue::kChanged)
        redraw(kBodyArea);
}

// The tracks of a project that goes may go with it, while the closing fade still draws the
// list: the list is emptied at once.
void NumKeyPopupTrackView::closeList()
{
    projectLost();
    requestClose();
}

void NumKeyPopupTrackView::projectLost()
{
    m_tracks.clear();
    m_count = 0;
}

int32 NumKeyPopupTrackView::handleMessage(FMessage& message)
{
    if (message.isMessage(kTrackPageTimer)) {
        if (m_animating && message.getObject(kTrackPageTimer) == m_timer.get())
            ease();
        return 1;
    }
    if (message.isMessage(kNumericPadMessage)) {
        requestClose();
        return 1;
    }
    return NumKeyPopupView::handleMessage(message);
}

// Drawing

void NumKeyPopupTrackView::draw(UDrawDevice& device, const URect& update)
{
    device.setBrush(UBrush(UColor(kTrackPageVeil)));
    device.fillRect(kTrackPageVeilArea);
    if (m_back)
        device.drawBitmapAt(m_back.get(), kTrackPageBackOrigin, 0);
    UFont title(kSansFont, kTrackPageTitleSize, UFont::kBold, 0, 1.0f);
    title.setColor(UColor(kTrackPageWhite));
    device.setFont(title);
    drawPanelText(device, TranslationTable::translateText(kTrackPageTitle), kTrackPageTitleArea, kTrackPageLeft);

    const bool open = popup()->isOpen();
    if (trackPageOverlaps(update, kNumberField)) {
        if (open) {
            device.setBrush(UBrush(UColor(kTrackPageWhite)));
            device.fillRect(kNumberField);
        }
        if (m_number > 0) {
            UFont font(kSansFont, kTrackPageFontSize, UFont::kBold, 0, 1.0f);
            font.setColor(UColor(open ? kTrackPageBlack : kTrackPageWhite));
            device.setFont(font);
            drawPanelText(device, trackNumberText(m_number).c_str(), kNumberField, kTrackPageRight);
        }
    }
    if (trackPageOverlaps(update, kListArea))
        drawList(device);
    const bool moving = m_animating || m_dragging;
    if (trackPageOverlaps(update, kTrackPageScrollBar) && m_scrollBar) {
        if (moving)
            m_scrollBar->drawFraction(device, m_scrollPosition, m_count, kVisibleRows, false);
        else
            m_scrollBar->drawInt(device, m_topRow, m_count, kVisibleRows, false);
    }
    if (m_scrollArrow && m_count > kVisibleRows && ((modifierKeys() & kDragModifier) || m_dragging))
        device.drawBitmapAt(m_scrollArrow.get(), kTrackPageArrowOrigin, 0);
    if (trackPageOverlaps(update, kUpButton))
        drawButton(device, kUpButton, m_topRow > 0, m_upPressed, m_upBitmap.get(), m_upGreyed.get());
    if (trackPageOverlaps(update, kDownButton))
        drawButton(device, kDownButton, m_topRow < m_count - kVisibleRows, m_downPressed, m_downBitmap.get(),
            m_downGreyed.get());
}

void NumKeyPopupTrackView::drawList(UDrawDevice& device)
{
    Rect clip;
    device.getClipRect(clip);
    device.setClipRect(kListArea);
    if (m_animating || m_dragging) {
        const double whole = std::floor(m_scrollPosition);
        const double fraction = m_scrollPosition - whole;
        for (int32 row = 0; row <= kVisibleRows; ++row) {
            const int32 top = kTrackPageFirstRow.top + int32(std::lround((row - fraction) * kRowPitch));
            drawRow(device, int32(whole) + row + 1, trackPageRow(top));
        }
    } else {
        for (int32 row = 0; row < kVisibleRows; ++row)
            drawRow(device, m_topRow + row + 1, trackPageRow(kTrackPageFirstRow.top + row * kRowPitch));
    }
    device.setClipRect(clip);
}

void NumKeyPopupTrackView::drawRow(UDrawDevice& device, int32 number, const Rect& row)
{
    if (number < 1 || number > m_count)
        return;
    KIV_Track* entry = track(number);
    KIV_Value* name = entry ? entry->value(KIV_Track::kName) : nullptr;
    if (!name || !name->hostValue())
        return;
    device.setBrush(UBrush(UColor(StandardColor(kGray90))));
    device.fillRect(row);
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
    if (number == m_number) {
        device.setPen(UPen(UColor(kTrackPageWhite), kTrackPageFrameWidth, true));
        device.drawRoundRect(row, kTrackPageFrameRadius);
        return;
    }
    device.setBrush(UBrush(UColor(m_adding && isTrackPageSelected(entry) ? kTrackPageSelectedShade : kTrackPageRowShade)));
    device.fillRect(row);
}

void NumKeyPopupTrackView::drawButton(
    UDrawDevice& device, const Rect& area, bool enabled, bool held, UBitmap* normal, UBitmap* greyed)
{
    UBitmap* bitmap = enabled ? normal : greyed;
    if (!bitmap)
        return;
    const int32 state = enabled && held ? kTrackPageButtonHeight : 0;
    device.drawBitmap(bitmap, Rect(0, state, bitmap->getWidth(), state + kTrackPageButtonHeight), area, 0);
}
