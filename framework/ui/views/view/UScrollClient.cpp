/*
 * Clips and backs the content of a scroll view, taking its first subview as that content. Its
 * painting and fitting follow the parent's style bits, read anew at each use; under a parent of
 * another type the style counts as 0, which means a plain fill and no fitting. Size changes run
 * both ways, from the client to the content in onSize and from the content to the scroll bars in
 * resizeSubview.
 */
#include "ui/views/view/UScrollClient.h"

#include "base/core/geometry/Rect.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"

namespace Quillmark {

UScrollClient::UScrollClient(const URect& frame, UScheme* scheme)
    : UView(frame, nullptr)
{
    if (scheme)
        m_background = scheme->getBrush(UScheme::kWorkArea);
}

uint64 UScrollClient::scrollStyle() const
{
    UView* parent = getParent();
    if (!parent || !parent->isTypeOf("UScrollView", true))
        return 0;
    return static_cast<UScrollView*>(parent)->getStyle();
}

int32 UScrollClient::handleMessage(FMessage& message)
{
    if (message.isMessage("ContextMenu") && message.getObject("BaseView") == this && content())
        return content()->handleMessage(message);
    return UView::handleMessage(message);
}

bool UScrollClient::draw(const URect& update)
{
    uint64 style = scrollStyle();
    UDrawPort port(this);
    port.setBrush(m_background);
    if (style & UScrollView::kTransparentContent) {
        Rect area(0, 0, getWidth(), getHeight());
        UView* shown = content();
        Rect extent = shown ? Rect(0, 0, width(shown->getFrame()), height(shown->getFrame())) : Rect();
        // Only the strips the content leaves free are filled. For a client of 100 by 80 and a
        // content of 60 by 50 they are (60, 0, 100, 80) and (0, 50, 60, 80), which do not overlap.
        Rect right(extent.right, area.top, area.right, area.bottom);
        Rect below(area.left, extent.bottom, std::min(extent.right, area.right), area.bottom);
        if (!right.isEmpty())
            port.fillRect(right);
        if (!below.isEmpty())
            port.fillRect(below);
    } else if (!(style & UScrollView::kTransparent)) {
        port.fillRect(update);
    }
    return UView::draw(update);
}

void UScrollClient::onSize(const URect& oldClient)
{
    if (UView* shown = content()) {
        OPtr<FMessage> message = adoptRef(new FMessage("UpdateSize"));
        message->setObject("OldSize", new URect(oldClient), true);
        message->setObject("NewSize", new URect(getClientRect()), true);
        shown->handleMessage(*message);
        uint64 style = scrollStyle();
        Rect frame = shown->getFrame();
        // The content was told first and may have changed its frame, so the frame is read after
        // the message. With both bits set only the height is fitted.
        if (style & UScrollView::kAdjustTargetHeight)
            frame.bottom = frame.top + height(getFrame());
        else if (style & UScrollView::kAdjustTargetWidth)
            frame.right = frame.left + width(getFrame());
        shown->setSize(URect(frame), true);
    }
    UView::onSize(oldClient);
}

bool UScrollClient::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    UView::resizeSubview(view, frame, redraw);
    // The bars compare the content's frame with the client's, so the new frame has to be in place
    // first.
    UView* parent = getParent();
    if (view == content() && parent && parent->isTypeOf("UScrollView", true))
        static_cast<UScrollView*>(parent)->updateScrollBars();
    return true;
}

} // namespace Quillmark
