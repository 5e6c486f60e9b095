/*
 * Shows an about box or a splash screen, with either a picture or the application name and an info
 * line as its content. Both main constructors end in setUp(), which chooses the style and passes
 * on to layOut() for the content, size and position. run() then shows the window, modally for an
 * about box and without waiting for a splash. Info text exists only in the layout without a
 * picture, and setPicture() works only when an image view is present.
 */
#include "ui/controls/dialogs/UAboutDialog.h"

#include "base/objects/text/TranslationTable.h"
#include "platform/system/Assert.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapResource.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/PlatformScreen.h"

namespace Quillmark {

namespace {

// Looks at direct subviews only; an image nested deeper is not found.
UImage* firstImage(UView& root)
{
    for (int32 index = 0; index < root.getSubviewCount(); ++index) {
        UView* view = root.getSubviewAt(index);
        if (view->isTypeOf("UImage", true))
            return static_cast<UImage*>(view);
    }
    return nullptr;
}

String applicationName()
{
    String name(UApplication::getApplicationNameText());
    name.toWideString();
    return name;
}

} // namespace

UAboutDialog::UAboutDialog(bool splash, const char16* title, int32 bitmapResourceId, bool withFrame)
    : UModalDialog(URect(), 0, title)
    , m_splash(splash)
{
    // An invalid resource counts as no bitmap, which leads to the text layout instead of an empty
    // picture.
    OPtr<UBitmapResource> bitmap = adoptRef(new UBitmapResource(bitmapResourceId, nullptr));
    setUp(withFrame, bitmap->isValid() ? bitmap.get() : nullptr);
}

UAboutDialog::UAboutDialog(bool splash, const char16* title, UBitmap* bitmap, bool withFrame)
    : UModalDialog(URect(), 0, title)
    , m_splash(splash)
{
    setUp(withFrame, bitmap);
}

UAboutDialog::UAboutDialog(const UAboutDialog& other)
    : UModalDialog(other)
    , m_splash(other.m_splash)
{
}

UAboutDialog::~UAboutDialog() = default;

void UAboutDialog::setUp(bool withFrame, UBitmap* bitmap)
{
    // Without a frame the splash setting makes no difference to the style.
    setStyle(!withFrame ? kPlainStyle : m_splash ? kFramedSplashStyle
                                                 : kFramedStyle);
    if (!bitmap) {
        layOut(nullptr);
        return;
    }
    OPtr<UImage> image = adoptRef(new UImage(URect(0, 0, bitmap->getWidth(), bitmap->getHeight()), bitmap));
    UBrush background = getBackgroundBrush();
    UColor colour = background.getColor();
    // Red, green and blue stay as they are and only the last component becomes 0.
    colour.set(colour.getRed(), colour.getGreen(), colour.getBlue(), 0);
    background.setColor(colour);
    setBackground(background);
    layOut(image.get());
}

void UAboutDialog::layOut(UView* image)
{
    URect frame = image ? image->getFrame() : URect(0, 0, kTextBoxWidth, kTextBoxHeight);
    if (image) {
        // addSubview takes over a reference, and the one setUp() holds is released when it
        // returns. The extra reference keeps the image alive in the dialog.
        image->addRef();
        addSubview(image);
    } else {
        setStyleFlags(kNoErase | kFrame, false);
        String name = applicationName();
        addTextView(*this, frame, name.wideText(), 0, nullptr);
        // Both vertical insets count upwards from the bottom edge, so the info line stays at the
        // lower end whatever the height of the frame.
        URect info(frame.left + kInfoInsetLeft, frame.bottom - kInfoInsetTop, frame.right, frame.bottom - kInfoInsetBottom);
        m_infoText = addTextView(*this, info, TranslationTable::translateText(u""), kInfoTextStyle, nullptr);
    }
    // The size is set before placing, because placeFrame() changes only the position.
    setClientSize(UPoint(width(frame), height(frame)));
    placeFrame(frame);
}

// Centred on the one screen, else on the first monitor's work area, else on creation.
void UAboutDialog::placeFrame(URect& frame)
{
    UDesktop* desktop = UDesktop::instance();
    Rect area;
    if (desktop && PlatformScreen::getMonitorCount() == 1) {
        frame.center(desktop->getScreenRect());
    } else if (PlatformScreen::getMonitorRect(0, area, true)) {
        frame.center(area);
    } else {
        center();
        return;
    }
    setPosition(UPoint(frame.left, frame.top));
}

void UAboutDialog::run()
{
    if (!m_splash) {
        beginModal();
        return;
    }
    // A splash does not enter a modal loop: it is drawn at once and run() returns, so the caller
    // can go on working and update the info text.
    setStyleFlags(kAnimated, true);
    show();
    redrawNow();
}

// Changes the text while both this window and its owner collect their updates, then lets the owner
// redraw at once. Does nothing in the picture layout, which has no info view.
void UAboutDialog::setInfoText(const char16* text)
{
    if (!m_infoText)
        return;
    invalidate();
    UWindow* parent = getOwnerWindow();
    // The owner may already be collecting for someone else. Its state is noted first, and
    // collecting is ended below only if it was started here.
    bool parentCollecting = parent && parent->isCollectingUpdates();
    collectUpdates(1);
    if (parent)
        parent->collectUpdates(1);
    m_infoText->setName(text);
    collectUpdates(0);
    if (parent && !parentCollecting)
        parent->collectUpdates(0);
    if (parent)
        parent->redrawNow();
}

// Answers false when there is no image view to change. A null bitmap is passed on to the view and
// the window keeps its size; a bitmap of the same size as the old one also leaves size and
// position alone.
bool UAboutDialog::setPicture(UBitmap* bitmap)
{
    UImage* image = firstImage(*this);
    if (!image)
        return false;
    UBitmap* old = image->getBitmap();
    bool resized = !old || !bitmap || old->getWidth() != bitmap->getWidth() || old->getHeight() != bitmap->getHeight();
    image->setBitmap(bitmap);
    if (!resized || !bitmap)
        return true;
    // The frame starts at 0, 0, so its right and bottom are the width and height for the client
    // size. Centring then moves it, which is why the size is used first.
    URect frame(0, 0, bitmap->getWidth(), bitmap->getHeight());
    image->setSize(frame, false);
    setClientSize(UPoint(frame.right, frame.bottom));
    Rect area;
    if (UDesktop::instance() && PlatformScreen::getMonitorRect(0, area, true)) {
        frame.center(area);
        setPosition(UPoint(frame.left, frame.top));
    } else {
        center();
    }
    return true;
}

// Subviews get the click first. A splash ignores what they leave, so it cannot be clicked away; an
// about box is dragged while a button is still reported down and closes otherwise.
bool UAboutDialog::onMouseDown(UPoint& point)
{
    if (UView::onMouseDown(point))
        return true;
    if (m_splash)
        return false;
    IViewEventController* controller = viewEventController();
    if (controller && controller->getMouseButtonState() != 0) {
        beginMouseMove(point);
        return true;
    }
    close();
    return true;
}

UTextView* UAboutDialog::addTextView(UView& parent, const URect& rect, const char16* text, int32 style,
    const UFont* font)
{
    // The view is created with one reference, which addSubview takes over; the returned pointer is
    // borrowed and lasts as long as the parent keeps the view.
    auto* view = new UTextView(rect, text, style, nullptr, 0);
    if (font)
        view->setFont(*font);
    view->autoSize(0, 0);
    parent.addSubview(view);
    return view;
}

// Starts from the parent's whole client area and moves in only the edges named in insets. In a 300
// by 200 area, left and top with dx 10 and dy 20 give a rectangle from 10, 20 to 300, 200.
UTextView* UAboutDialog::addTextView(UView& parent, int32 insets, int32 dx, int32 dy, const char16* text, int32 style,
    const UFont* font)
{
    URect rect = parent.getClientRect();
    if (insets & kInsetLeft)
        rect.left += dx;
    if (insets & kInsetRight)
        rect.right -= dx;
    if (insets & kInsetTop)
        rect.top += dy;
    if (insets & kInsetBottom)
        rect.bottom -= dy;
    return addTextView(parent, rect, text, style, font);
}

} // namespace Quillmark
