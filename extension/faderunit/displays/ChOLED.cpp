/*
 * Shows one strip's picture on its small display and slides the neighbours' pictures in while the
 * unit scrolls. Requests come in through handleMessage, or through readRequest and take; updates
 * are only noted until flush sends them, while a preview is sent at once. What goes out is a
 * window onto a strip bitmap of three cells: previous, own and next picture. That bitmap is
 * composed late, when a redraw is owed and the own picture alone will not do. Until initialize has
 * made the bitmap, nothing is sent.
 */
#include "extension/faderunit/displays/ChOLED.h"

#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/device/KIV_Device.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/attributes/FStringIDAttribute.h"
#include "base/objects/containers/CmOrderedArray.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UColor.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Quillmark;

namespace JLU {

namespace {

constexpr int32 kOledSeparatorWidth = 2;
// Pictures left of strip 0 and right of strip 15.
constexpr int32 kOledPictureLeftOfUnit = 16;
constexpr int32 kOledPictureRightOfUnit = 17;

// The strip's picture at index, or null; pictures beyond the unit's strips are never hatched.
UBitmap* oledCellPicture(const StripMap& unitState, int32 index, bool skipHatched)
{
    if (index < 0 || index >= StripMap::kPictureCount)
        return nullptr;
    // The index test must come first: slotFlags has 16 entries but there are 18 pictures, so 16
    // and 17 would read past its end.
    const bool hatched = index < StripMap::kStripCount && unitState.slotFlags[size_t(index)];
    if (skipHatched && hatched)
        return nullptr;
    return unitState.pictures[size_t(index)].get();
}

// The picture at the cell's left edge, or black when there is none.
void drawOledCell(UOffscreen& port, UBitmap* picture, int32 left)
{
    if (picture) {
        port.drawBitmapAt(picture, Point(left, 0), 0);
        return;
    }
    // The fill uses the port's current brush, which drawScrollStrip sets to black before the first
    // cell.
    port.fillRect(Rect(left, 0, left + KIV_SmallDisplay::kWidth, KIV_SmallDisplay::kHeight));
}

} // namespace

// A StripMap cannot be copied, so the display refers to the unit's own and must not outlive it.
ChOLED::ChOLED(KIV_Device* device, IHostServiceDirectory* hostContext, int8 stripIndex, uint8 areaId,
    StripMap& unitState)
    : KIV_SmallDisplay(device)
    , m_hostContext(hostContext)
    , m_stripIndex(stripIndex)
    , m_areaId(areaId)
    , m_unitState(unitState)
{
}

int32 ChOLED::initialize()
{
    m_stripBitmap = adoptRef(new UBitmap(Point(kStripWidth, kHeight), 0));
    {
        // The white separators are drawn only here; drawScrollStrip repaints the cells and does
        // not draw them again.
        UOffscreen port(m_stripBitmap.get());
        port.setBrushColor(kWhite);
        port.fillRect(Rect(kWidth, 0, kWidth + kOledSeparatorWidth, kHeight));
        port.fillRect(Rect(kCellPitch + kWidth, 0, kCellPitch + kWidth + kOledSeparatorWidth, kHeight));
    }
    return 1;
}

std::optional<ChOLED::Request> ChOLED::readRequest(FMessage& message)
{
    if (!message.isMessage(kRequestMessage))
        return std::nullopt;
    // The request's few attributes are read in one pass: each look-up by name would search
    // them with an attribute made for the name, and a moving fader's strip makes a request
    // every tick. An attribute of a name that comes again counts at its first place.
    FStringIDAttribute* type = nullptr;
    FStringIDAttribute* index = nullptr;
    FStringIDAttribute* redraw = nullptr;
    FStringIDAttribute* travel = nullptr;
    const CmOrderedArray* attributes = message.attributes();
    for (int32 at = 0; attributes && at < attributes->count(); ++at) {
        auto* attribute = static_cast<FStringIDAttribute*>(attributes->at(at));
        const ConstString& name = attribute->getName();
        for (auto [field, fieldName] : { std::pair { &type, kRequestType }, std::pair { &index, kRequestIndex },
                 std::pair { &redraw, kRequestRedraw }, std::pair { &travel, kRequestTravel } }) {
            if (!*field && name == fieldName)
                *field = attribute;
        }
    }
    Request request;
    // A message without a type counts as an update, and an update without an index is meant for
    // every display.
    const int64 kind = type ? type->getInt() : 0;
    if (kind == 0) {
        request.kind = Request::kUpdate;
        request.everyPort = !index;
        if (index)
            request.index = uint8(index->getInt());
        request.redraw = redraw && redraw->getInt() != 0;
    } else if (kind == 1) {
        request.kind = Request::kPreview;
        request.travel = travel ? travel->getFloat() : 0;
    }
    return request;
}

int32 ChOLED::handleMessage(FMessage& message)
{
    const std::optional<Request> request = readRequest(message);
    if (!request)
        return 0;
    // Flushing right away gives one send per message; a caller that uses take itself can gather
    // several updates and flush once.
    take(*request);
    flush();
    return 1;
}

void ChOLED::take(const Request& request)
{
    if (request.kind == Request::kUpdate) {
        // A preview is dropped at either end of the bank. Its travel is not stored, so the next
        // ordinary send goes back to the scroll store's travel.
        if (request.everyPort || request.index == uint8(m_stripIndex))
            noteUpdate(request.redraw);
    } else if (request.kind == Request::kPreview && m_stripBitmap && !isAtFirstChannel() && !isAtLastChannel()) {
        // Updates noted earlier go out first, so that a redraw among them is owed before the
        // shifted window is built.
        flush();
        sendWindow(request.travel);
    }
}

void ChOLED::noteUpdate(bool redraw)
{
    m_updateNoted = true;
    // A wanted redraw sticks: a note with redraw followed by one without still redraws at the next
    // flush.
    m_redrawNoted = m_redrawNoted || redraw;
}

void ChOLED::flush()
{
    if (!m_updateNoted)
        return;
    const bool redraw = m_redrawNoted;
    // The notes are cleared before sending, so one made during the send waits for the next flush
    // instead of being lost.
    m_updateNoted = false;
    m_redrawNoted = false;
    // The debt outlives this flush when sendWindow can do without the strip, and is paid in
    // drawScrollStrip.
    m_stripOwed = m_stripOwed || redraw;
    send();
}

int32 ChOLED::drawScrollStrip()
{
    if (!m_stripBitmap)
        return 0;
    // Strip 3 takes pictures 2, 3 and 4, strip 0 takes 16, 0 and 1, and strip 15 takes 14, 15 and
    // 17. A hatched neighbour shows black, but the own picture is shown even when hatched.
    const int32 previous = m_stripIndex == 0 ? kOledPictureLeftOfUnit : m_stripIndex - 1;
    const int32 next = m_stripIndex == StripMap::kStripCount - 1 ? kOledPictureRightOfUnit : m_stripIndex + 1;
    m_stripOwed = false;
    UOffscreen port(m_stripBitmap.get());
    port.setBrushColor(kBlack);
    drawOledCell(port, oledCellPicture(m_unitState, previous, true), 0);
    drawOledCell(port, oledCellPicture(m_unitState, m_stripIndex, false), kCellPitch);
    drawOledCell(port, oledCellPicture(m_unitState, next, true), 2 * kCellPitch);
    return 0;
}

int32 ChOLED::send()
{
    if (m_stripBitmap)
        sendWindow(storedTravel());
    return 1;
}

int32 ChOLED::windowLeft(double travel) const
{
    // With scrolling locked the window stays on the own cell, whatever the travel.
    if (m_scrollLocked)
        return kCellPitch;
    // A travel of 3 moves the window by one whole cell. Travel 0 gives kCellPitch, the own
    // picture; 1.5 gives half of it, so both the previous and the own picture show in part; 3
    // gives 0, the previous picture; -3 gives two pitches, the next one. The clamp keeps the
    // window inside the strip when the travel goes further.
    const auto left = int32(std::trunc(kCellPitch - (travel / 3.0) * kCellPitch));
    return std::clamp(left, 0, kStripWidth - kWidth);
}

double ChOLED::storedTravel() const
{
    const SliderStore& store = m_unitState.sliderStore();
    return store.last - store.start;
}

void ChOLED::sendWindow(double travel)
{
    const int32 left = windowLeft(travel);
    // Redrawn, the strip would show the own picture there as it is.
    UBitmap* own = oledCellPicture(m_unitState, m_stripIndex, false);
    // At rest the own picture goes out directly, which saves composing three cells. m_stripOwed
    // stays set on purpose: the strip bitmap is still out of date and must be drawn before a
    // shifted window uses it.
    if (m_stripOwed && left == kCellPitch && own) {
        sendSmallDisplayPicture(*this, m_areaId, kDisplayElement, *own,
            m_unitState.pictureDrawings[size_t(m_stripIndex)], 0, ownChangedRows());
        return;
    }
    if (m_stripOwed)
        drawScrollStrip();
    sendSmallDisplayBitmap(*this, m_areaId, kDisplayElement, *m_stripBitmap, 0, left);
}

void ChOLED::convertOwnPicture()
{
    UBitmap* own = oledCellPicture(m_unitState, m_stripIndex, false);
    // Only at rest can sendWindow send the own picture itself; with a shifted window it sends the
    // strip, and this conversion would be of no use.
    if (!own || !m_stripBitmap || windowLeft(storedTravel()) != kCellPitch)
        return;
    convertSmallDisplayPicture(*this, *own, m_unitState.pictureDrawings[size_t(m_stripIndex)], ownChangedRows());
}

SmallDisplayRows ChOLED::ownChangedRows() const
{
    const uint32 drawing = m_unitState.pictureDrawings[size_t(m_stripIndex)];
    const StripMap::PaintedRows& painted = m_unitState.paintedRows[size_t(m_stripIndex)];
    // The noted rows count only for the current drawing: with drawing 7 and rows noted for 6, the
    // default rows are answered, which stand for the whole picture.
    return painted.drawing == drawing ? painted.rows : SmallDisplayRows();
}

bool ChOLED::isAtFirstChannel() const
{
    return isAtBankEdge(true);
}

bool ChOLED::isAtLastChannel() const
{
    return isAtBankEdge(false);
}

bool ChOLED::isAtBankEdge(bool first) const
{
    // Without linked-unit data no edge is reported, so previews are not held back.
    if (!LinkedUnits::instance())
        return false;
    const SharedState& shared = SharedState::instance();
    int32 unit = m_unitState.unitIndex;
    // Linked units that are aligned or scroll freely are treated as one bank, so the edge flag of
    // the first or last linked unit counts instead of this unit's own.
    if (shared.isLinked(unit) && (getChAlign(m_hostContext.get()) || getFreeScroll(m_hostContext.get())))
        unit = first ? LinkedUnits::firstLinkedUnit() : LinkedUnits::lastLinkedUnit();
    // The unit may have been replaced just above, so it is checked here before it indexes the edge
    // flags.
    if (!SharedState::isUnitIndex(unit))
        return false;
    return (first ? shared.atBankStart : shared.atBankEnd)[size_t(unit)] != 0;
}

} // namespace JLU
