/*
 * Shows one bitmap in a view, at its own size or fitted, and passes events on to a handler.
 * Placement is done through the client rectangle: updateClientRect computes it from the frame, the
 * bitmap and the display flags, and drawBackground stretches the bitmap over it. Whatever changes
 * the bitmap or the flags must therefore go through refit. The context menu offers a switch for
 * fitting, and the handler decides about drops.
 */
#include "ui/controls/images/UImageViewer.h"

#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>

namespace Quillmark {

UImageViewer::UImageViewer(const URect& frame, CmObject* handler)
    : UView(frame, nullptr)
    , m_handler(handler)
{
}

void UImageViewer::setBitmap(UBitmap* bitmap)
{
    m_bitmap = bitmap;
    refit();
}

void UImageViewer::setDisplayFlags(uint32 flags)
{
    // The flags are replaced as a whole, so a caller must pass the ones it wants to keep.
    m_displayFlags = flags;
    refit();
}

void UImageViewer::refit()
{
    updateClientRect();
    invalidateFrame();
}

void UImageViewer::updateClientRect()
{
    const int32 viewWidth = width(getFrame());
    const int32 viewHeight = height(getFrame());
    Rect image(0, 0, viewWidth, viewHeight);
    if (m_bitmap) {
        // A bitmap without width or height counts as 1 pixel here, which keeps the divisions below
        // from dividing by zero.
        const int32 w = std::max(m_bitmap->getWidth(), 1);
        const int32 h = std::max(m_bitmap->getHeight(), 1);
        if (!(m_displayFlags & kFit)) {
            image = Rect(0, 0, m_bitmap->getWidth(), m_bitmap->getHeight());
        } else if (m_displayFlags & kKeepAspect) {
            // 64-bit products: a large bitmap in a large view stays in range.
            const int64 fittedHeight = int64(h) * viewWidth / w;
            // Full width is tried first. A 400 x 300 bitmap in a 200 x 100 view would need a
            // height of 150, so the height limits it and the image becomes 133 x 100.
            if (viewHeight < fittedHeight)
                image = Rect(0, 0, int32(int64(w) * viewHeight / h), viewHeight);
            else
                image = Rect(0, 0, viewWidth, int32(fittedHeight));
        }
        if (m_displayFlags & kCenter) {
            // A side that is larger than the view is not shifted, so its start stays visible. The
            // 133 x 100 image in a 200 x 100 view moves right by (200 - 133) / 2 = 33.
            const int32 dx = width(image) < viewWidth ? (viewWidth - width(image)) / 2 : 0;
            const int32 dy = height(image) < viewHeight ? (viewHeight - height(image)) / 2 : 0;
            image.moveTo(Point(image.left + dx, image.top + dy));
        }
    }
    setClientRectValue(image);
}

bool UImageViewer::drawBackground(const URect&)
{
    if (!m_bitmap)
        return true;
    UDrawPort port(this);
    const URect& client = getClientRect();
    // Client coordinates start at the image rectangle's corner.
    port.drawBitmap(m_bitmap.get(), Rect(0, 0, m_bitmap->getWidth(), m_bitmap->getHeight()),
        Rect(0, 0, width(client), height(client)), 0);
    return true;
}

int32 UImageViewer::tellHandler(const char8* name, CmObject* dragPack)
{
    // Without a handler the answer is 0, which the drag methods take as a refusal.
    if (!m_handler)
        return 0;
    FMessage message(name);
    message.setObject(kViewerAttribute, this, false);
    if (dragPack)
        message.setObject(kDragPackAttribute, dragPack, false);
    return m_handler->handleMessage(message);
}

int32 UImageViewer::handleMessage(FMessage& message)
{
    int32 answer = 0;
    if (!(m_displayFlags & kNoContextMenu)) {
        if (message.isMessage("ContextMenu")) {
            // An incomplete message is answered with -1 at once and does not reach the handler.
            UMenu* menu = UMenu::cast(message.getObject("Menu"));
            if (!menu || !message.getObject("Where"))
                return -1;
            menu->addCommandItem(TranslationTable::translateText(u"Auto-shrink to fit"), kFitTag, this)
                ->setChecked((m_displayFlags & kFit) != 0);
            answer = 2;
        } else if (message.isMessage("MenuSelect")) {
            UMenuItem* item = UMenuItem::cast(message.getObject("MenuItem"));
            if (!item)
                return -1;
            if (item->getTag() == kFitTag) {
                // The item's check mark, set when the menu was built, decides the direction: a
                // checked item turns fitting off, an unchecked one turns it on.
                m_displayFlags = item->isChecked() ? m_displayFlags & ~uint32(kFit) : m_displayFlags | kFit;
                refit();
            }
            answer = 2;
        }
    }
    // The handler also sees the messages handled above, so it can add items to the same menu. Its
    // answer then replaces the 2.
    return m_handler ? m_handler->handleMessage(message) : answer;
}

bool UImageViewer::onMouseDown(UPoint& p)
{
    tellHandler(kMouseDownMessage, nullptr);
    return UView::onMouseDown(p);
}

bool UImageViewer::onDragEnter(CmObject* dragPack)
{
    // Cleared first, so that a drag refused early does not keep the acceptance of an earlier one.
    m_dropAccepted = false;
    if (!m_handler || !isShown())
        return false;
    // Only an answer of exactly 1 accepts the drag.
    m_dropAccepted = tellHandler(kWantsDropMessage, dragPack) == 1;
    return m_dropAccepted;
}

int32 UImageViewer::onDrop(CmObject* dragPack)
{
    return tellHandler(kDropMessage, dragPack) == 1 ? 2 : 0;
}

void UImageViewer::onSize(const URect&)
{
    // A fitted or centred image can change everywhere when the size changes, so the whole frame is
    // redrawn and not just the newly exposed part.
    invalidateFrame();
}

} // namespace Quillmark
