/*
 * Turns skin templates into view trees and puts them into windows and modal dialogs.
 * createViewFromTemplate does the main work: it prepares the base view, background and children,
 * then the size, the wallpaper and the notice to the controller. openWindow and runModalDialog
 * reach it through buildTemplateWithScheme and then let fitWindowToView size the window around the
 * result. The application's current scheme is shared state that is switched during building and
 * put back by a scope object.
 */
#include "ui/skins/holder/UIWizard.h"

#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/views/controller/IController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

#include <climits>

namespace Quillmark {

namespace {

// Makes scheme the current scheme while it lives (nothing for a null scheme) and puts the
// one before back, also when building stops early.
class CurrentSchemeForBuilding {
public:
    explicit CurrentSchemeForBuilding(UScheme* scheme)
    {
        if (!scheme)
            return;
        m_active = true;
        // Saved before the switch, and held by a counted pointer so that the earlier scheme stays
        // alive until it is put back.
        m_saved = UApplicationSchemes::getCurrentScheme();
        UApplicationSchemes::setCurrentScheme(scheme);
    }
    ~CurrentSchemeForBuilding()
    {
        if (m_active)
            UApplicationSchemes::setCurrentScheme(m_saved.get());
    }
    // A copy would put the saved scheme back twice, possibly in the middle of another build.
    CurrentSchemeForBuilding(const CurrentSchemeForBuilding&) = delete;
    CurrentSchemeForBuilding& operator=(const CurrentSchemeForBuilding&) = delete;

private:
    bool m_active = false;
    IPtr<UScheme> m_saved;
};

// A new reference to a view the caller only borrows.
OPtr<UView> sharedView(UView* view)
{
    if (view)
        view->addRef();
    return adoptRef(view);
}

uint32 baseViewFlagsOf(uint32 viewStyle)
{
    uint32 flags = 0;
    if (viewStyle & UITemplateElement::kFocusController)
        flags |= UBaseView::kControllerTakesFocus;
    if (viewStyle & UITemplateElement::kStrippable)
        flags |= UBaseView::kStrippable;
    if (viewStyle & UITemplateElement::kAlwaysResizeToContent)
        flags |= UBaseView::kSizeToContent;
    return flags;
}

} // namespace

// Gives callers a text that is wide in every case: wide text comes back as it is, narrow text is
// converted from the ANSI code page, and a failed conversion yields an empty text.
String UIWizard::wideViewText(const String& text)
{
    String wide(text);
    if (!wide.isWideString() && !wide.toWideString(kCodePageAnsi))
        wide.assign(u"");
    return wide;
}
OPtr<UView> UIWizard::createView(const char8* templateName, IController* controller, UBaseView* view)
{
    if (!m_description)
        return nullptr;
    UIElement* element = m_description->findTemplate(templateName);
    if (!element)
        return nullptr;
    return createViewFromTemplate(*static_cast<UITemplateElement*>(element), controller, view);
}

// Fills the given view, or a new one if view is null. A given view is emptied and resized, but
// keeps its template name, base flags and controller, and its name too if the template has no
// title.
OPtr<UView> UIWizard::createViewFromTemplate(UITemplateElement& element, IController* controller, UBaseView* view)
{
    const URect size(element.getSize());
    // One missing extent is enough to have the view sized by its content further down.
    const bool emptySize = element.width <= 0 || element.height <= 0;
    OPtr<UView> result;
    UBaseView* base = view;
    if (view) {
        result = sharedView(view);
        view->removeAll();
        if (!element.title.isEmpty())
            view->setName(wideViewText(element.title).wideText());
        view->setSize(size, false);
    } else {
        base = new UBaseView(size, 0, wideViewText(element.title).wideText());
        result = adoptRef<UView>(base);
        base->setTemplateName(element.getName());
        base->setBaseFlags(baseViewFlagsOf(element.viewStyle), true);
    }

    // The template's data can name a sub-controller, which then serves the children, the wallpaper
    // and the final notice. If there is none by that name, the passed controller stays in use.
    if (controller && !element.getData().isEmpty()) {
        if (IController* sub = controller->getSubController(element.getData().narrowText()))
            controller = sub;
    }
    base->setWindowStyle(element.windowStyle);
    const URect& limits = element.sizeLimits;
    if (limits.left || limits.top || limits.right || limits.bottom)
        base->setSizeLimits(limits);

    UScheme* scheme = element.scheme.isEmpty() ? nullptr : getScheme(element.scheme.narrowText());
    // Stays in force until the function returns, so it also covers the wallpaper and viewCreated.
    CurrentSchemeForBuilding schemeScope(scheme);
    if (scheme)
        base->setScheme(scheme);
    bool sizeFixed = false;
    // With a background picture, content is the image view and the children are built inside it;
    // otherwise it is the base view.
    UView* content = applyTemplateBackground(*base, element, sizeFixed);
    buildChildren(content, element, controller);
    if (content != base && element.backgroundStyle != 0)
        content->autoSize(0, 0);
    // A size set by the background picture wins over fitting to content. Otherwise the template's
    // origin is restored after autoSize: at 10, 20 with content of 200 by 80 the frame becomes 10,
    // 20, 210, 100.
    if (emptySize && !sizeFixed) {
        base->autoSize(0, 0);
        if (size.left > 0 && size.top > 0) {
            const URect& frame = base->getFrame();
            base->setSize(URect(size.left, size.top, size.left + (frame.right - frame.left),
                              size.top + (frame.bottom - frame.top)),
                true);
        }
    }
    // Comes after the sizing, since the wallpaper copies the view's size.
    addWallpaper(*base, element, controller);
    if (element.attach)
        base->setAttach(uint16(element.attach));
    if (!view)
        base->setController(controller);
    if (scheme)
        base->setScheme(scheme);
    if (controller)
        controller->viewCreated(base, &element);
    return result;
}

// Returns the view that the children belong in. The background is tried as a bitmap name first and
// then as a color; a declared bitmap that can't be obtained leaves the view without a background.
UView* UIWizard::applyTemplateBackground(UBaseView& view, UITemplateElement& element, bool& sizeFixed)
{
    if (element.background.isEmpty())
        return &view;
    if (m_description && m_description->findBitmapElement(element.background.narrowText())) {
        UBitmap* bitmap = m_description->getBitmap(element.background.narrowText());
        return bitmap ? addBackgroundImage(view, *bitmap, element.backgroundStyle, sizeFixed) : &view;
    }
    UColor color;
    if (resolveColor(element.background.narrowText(), color))
        view.setBackground(UBrush(color));
    return &view;
}

UView* UIWizard::addBackgroundImage(UBaseView& view, UBitmap& bitmap, uint32 style, bool& sizeFixed)
{
    const URect size(0, 0, bitmap.getWidth(), bitmap.getHeight());
    OPtr<UImage> image = UImage::create(size, &bitmap, int32(style), URect());
    if (!image)
        return &view;
    if (style != 0)
        image->setAttach(UView::kAttachMask);
    UImage* shown = image.get();
    view.addSubview(image.take());
    // The view takes the picture's size where it stands, its children left where they are.
    const URect& frame = view.getFrame();
    // The earlier lock state is put back, so a lock set by a caller survives.
    const bool wasLocked = view.hasFlags(UView::kChildLayoutLocked);
    view.setFlags(UView::kChildLayoutLocked, true);
    view.setSize(URect(frame.left, frame.top, frame.left + size.right, frame.top + size.bottom), false);
    view.setFlags(UView::kChildLayoutLocked, wasLocked);
    // Keeps createViewFromTemplate from fitting the view to its content afterwards.
    sizeFixed = true;
    return shown;
}

// Builds the wallpaper as a complete view of its own, so its template may have a scheme, a
// background and children.
void UIWizard::addWallpaper(UBaseView& view, UITemplateElement& element, IController* controller)
{
    if (element.wallpaper.isEmpty() || !m_description)
        return;
    UIElement* wallpaper = m_description->findTemplate(element.wallpaper.narrowText());
    if (!wallpaper)
        return;
    OPtr<UView> behind = createViewFromTemplate(*static_cast<UITemplateElement*>(wallpaper), controller);
    URect frame;
    view.getFrameSize(frame);
    behind->setSize(frame, false);
    behind->setAttach(UView::kAttachMask);
    // Index 0 places it behind the subviews already built.
    view.insertSubview(0, behind.take());
}

// Returns the lone child of a strippable base view in place of the view, or else the view
// unchanged. The wrapper goes with the parameter, so the child must be removed from it first.
OPtr<UView> UIWizard::unwrapSingleChild(OPtr<UView> view)
{
    if (!view || !view->isA("UBaseView") || view->getSubviewCount() != 1)
        return view;
    if (!static_cast<UBaseView*>(view.get())->hasBaseFlags(UBaseView::kStrippable))
        return view;
    UView* only = view->getFirstSubview();
    view->removeSubview(only);
    return adoptRef(only);
}

void UIWizard::fitWindowToView(UView* view, UWindow* window, int32 margin)
{
    if (!view || !window)
        return;
    // A negative margin asks for the scheme's own margin; 0 is taken literally.
    if (margin < 0) {
        UScheme* scheme = window->getScheme();
        margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    }
    // addSubview takes over a reference, while the caller keeps and later releases its own.
    view->addRef();
    window->addSubview(view);
    window->autoSize(margin, margin);
    // The fitted size becomes the minimum, so this must follow autoSize; the maximum is left open.
    window->setSizeLimits(URect(window->getWidth(), window->getHeight(), INT_MAX, INT_MAX));
}

// The scheme applies just while the template is built and is switched back before the caller
// creates its window. A null scheme leaves the current one in place.
OPtr<UView> UIWizard::buildTemplateWithScheme(const char8* templateName, IController* controller, UScheme* scheme)
{
    UIElement* element = m_description ? m_description->findTemplate(templateName) : nullptr;
    if (!element)
        return nullptr;
    CurrentSchemeForBuilding schemeScope(scheme);
    return createViewFromTemplate(*static_cast<UITemplateElement*>(element), controller);
}

UWindow* UIWizard::openWindow(const char8* templateName, IController* controller, uint32 style,
    const char16* title, int32 margin)
{
    OPtr<UView> view = buildTemplateWithScheme(templateName, controller, UApplicationSchemes::getMainScheme());
    if (!view)
        return nullptr;
    // A provisional size, replaced when fitWindowToView fits the window.
    const URect frame(0, 0, 100, 100);
    OPtr<UWindow> window = adoptRef<UWindow>(new UDocWindow(&frame, style, title));
    fitWindowToView(view, window, margin);
    window->setWindowController(controller);
    window->setIdentifier(String(templateName).wideText());
    // The local owner gives up its reference on return, so the window has to be kept before that;
    // the caller gets a borrowed pointer.
    window->keepUntilClosed();
    window->show();
    return window;
}

// The result tells whether the template was found, not how the dialog ended.
bool UIWizard::runModalDialog(const char8* templateName, IController* controller, uint32 style,
    const char16* title, int32 margin)
{
    OPtr<UView> view = buildTemplateWithScheme(templateName, controller, UApplicationSchemes::getDialogScheme());
    if (!view)
        return false;
    if (!title || !*title)
        title = view->getName().wideText();
    const URect frame(0, 0, 100, 100);
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(frame, style, title));
    fitWindowToView(view, dialog, margin);
    dialog->setWindowController(controller);
    dialog->setIdentifier(String(templateName).wideText());
    dialog->beginModal();
    return true;
}

} // namespace Quillmark
