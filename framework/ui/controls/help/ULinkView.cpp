/*
 * Shows a link as a view and hands its address to the browser when clicked. The two factory
 * methods put a label or an image inside a link view; the outer view holds the address and handles
 * the mouse. Clicks are posted to the browser and not carried out inside the mouse handler.
 */
#include "ui/controls/help/ULinkView.h"

#include "ui/controls/images/UImage.h"

#include "ui/controls/help/GHTMLBrowser.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The number of characters in "mailto:", which has to agree with the browser's prefix constant.
constexpr int32 kMailToPrefixLength = 7;

} // namespace

ULinkView::ULinkView(const URect& frame, const char16* address)
    : UView(frame, nullptr)
{
    setURL(address);
}

ULinkView::ULinkView(const ULinkView& other)
    : UView(other)
    , m_address(other.m_address)
{
}

OPtr<ULinkView> ULinkView::createTextLink(const URect& frame, const char16* title, const char16* address)
{
    // The child's rectangle starts at 0, 0 because it lies inside the link view: a frame from 10
    // to 110 gives a width of 100.
    URect size(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    OPtr<ULabel> label = adoptRef(new ULabel(size, title, ULabel::kLeft, ULabel::kAutoWidth));
    UFont font(label->getFont());
    font.setStyle(UFont::kUnderline);
    if (UScheme* scheme = UScheme::resolve(label->getScheme()))
        font.setColor(scheme->getColor(UScheme::kHyperlink));
    label->setFont(font);
    label->setAttach(UView::kAttachMask);
    OPtr<ULinkView> link = adoptRef(new ULinkView(frame, address));
    // The plain pointer is stored before take() empties the label's OPtr on the next line.
    link->m_innerView = label;
    link->addSubview(label.take());
    link->autoSize(0, 0);
    return link;
}

OPtr<ULinkView> ULinkView::createImageLink(const URect& frame, UBitmap* bitmap, const char16* address)
{
    OPtr<ULinkView> link = adoptRef(new ULinkView(frame, address));
    link->addSubview(new UImage(URect(0, 0, frame.right - frame.left, frame.bottom - frame.top), bitmap));
    return link;
}

void ULinkView::setURL(const char16* address)
{
    m_address = String(address ? address : u"");
    setTooltip(m_address.wideText());
}

void ULinkView::setName(const char16* name)
{
    // Image links and copies have no inner view, so a name given to them is dropped.
    if (m_innerView)
        m_innerView->setName(name);
}

bool ULinkView::onMouseEnter(UPoint&)
{
    return setCursorByName("pointhand");
}

bool ULinkView::onMouseDown(UPoint& p)
{
    GHTMLBrowser* browser = GHTMLBrowser::instance();
    // Without a browser or an address the click gets the plain view's treatment.
    if (!browser || m_address.isEmpty())
        return UView::onMouseDown(p);
    if (m_address.startsWith(GHTMLBrowser::kMailToPrefix)) {
        String rest;
        m_address.extract(rest, kMailToPrefixLength);
        GHTMLBrowser::postMailTo(browser, rest.wideText());
        return true;
    }
    GHTMLBrowser::postOpenURL(browser, m_address.wideText());
    return true;
}

} // namespace Quillmark
