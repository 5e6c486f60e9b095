/*
 * Keeps the view built from a template as its single content and replaces it when the watched
 * object sends kChanged. rebuild takes out the old content, asks the controller or its
 * sub-controller for a new one through the skin holder, and hands the result to placeContent, or
 * calls shrinkToNothing when there is none. The old content's frame is passed along, because both
 * the new position and the size change are derived from it.
 */
#include "ui/skins/containers/UDependentContentView.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/IController.h"
#include "ui/views/window/UWindowUpdateCollector.h"

namespace Quillmark {

namespace {

// The current holder, else the global one.
UIWizard* dependentContentHolder(UIWizard* wizard)
{
    if (wizard)
        return wizard;
    return UIWizard::current() ? UIWizard::current() : &UIWizard::instance();
}

} // namespace

UDependentContentView::UDependentContentView(const URect& frame, CmObject* watched, const char8* templateName,
    IController* controller, const char8* subControllerName, UIWizard* wizard, int32 style)
    : UView(frame, nullptr)
    , m_style(style)
    , m_watched(watched)
    , m_controller(controller)
    , m_subControllerName(subControllerName ? subControllerName : "")
    , m_templateName(templateName ? templateName : "")
    , m_wizard(dependentContentHolder(wizard))
{
    if (m_watched)
        m_watched->addDependent(this);
    rebuild();
}

// The view must not be null, since its frame, controller and template name are read at once. The
// sub-controller name stays empty, so rebuilds use that controller directly.
UDependentContentView::UDependentContentView(UBaseView* view, CmObject* watched, int32 style)
    : UView(view->getFrame(), nullptr)
    , m_style(style)
    , m_watched(watched)
    , m_controller(view->getController())
    , m_templateName(view->getTemplateName().narrowText())
    , m_content(view)
    , m_wizard(dependentContentHolder(nullptr))
{
    if (m_watched)
        m_watched->addDependent(this);
    const Rect& frame = view->getFrame();
    // This view has taken over the position, so the content moves to the origin: (10, 20, 110, 70)
    // becomes (0, 0, 100, 50).
    view->setSize(URect(0, 0, frame.right - frame.left, frame.bottom - frame.top), true);
    addSubview(view);
    autoSize(0, 0);
    // The attach bits have to be read here, before the next statement overwrites them on the
    // content.
    setAttach(static_cast<uint16>(view->getAttach()));
    view->setAttach(kAttachMask);
}

UDependentContentView::UDependentContentView(const UDependentContentView& other)
    : UView(other)
    , m_style(other.m_style)
    , m_watched(other.m_watched)
    , m_controller(other.m_controller)
    , m_subControllerName(other.m_subControllerName)
    , m_templateName(other.m_templateName)
    , m_content(other.m_content)
    , m_wizard(other.m_wizard)
{
    if (m_watched)
        m_watched->addDependent(this);
}

UDependentContentView::~UDependentContentView()
{
    if (m_watched)
        m_watched->removeDependent(this);
}

void UDependentContentView::notify(CmObject* sender, int32 message)
{
    if (m_watched && sender == m_watched.get() && message == UValue::kChanged)
        rebuild();
}

void UDependentContentView::rebuild()
{
    UWindowUpdateCollector collector(this);
    Rect old;
    if (m_content && contains(m_content)) {
        old = m_content->getFrame();
        UView* leaving = m_content;
        removeSubview(leaving);
        // removeSubview leaves the reference with the caller, so the old content has to be
        // released here.
        leaving->release();
    }
    m_content = nullptr;
    IController* controller = m_controller;
    if (controller && !m_subControllerName.isEmpty())
        controller = controller->getSubController(m_subControllerName.narrowText());
    OPtr<UView> content;
    if (controller)
        content = m_wizard->createView(m_templateName.narrowText(), controller);
    if (!content) {
        shrinkToNothing();
        return;
    }
    m_content = content.get();
    placeContent(content.take(), old);
}

// Takes over the reference to content. The new content keeps its own size and the old one's
// top-left corner, unless kSizeChild replaces both with the client rectangle.
void UDependentContentView::placeContent(UView* content, const Rect& old)
{
    const Rect& frame = content->getFrame();
    Rect r(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    if (!old.isEmpty())
        r.moveTo(Point(old.left, old.top));
    if (hasStyle(kSizeChild))
        r = getClientRect();
    content->setAttach(kAttachMask);
    content->setSize(URect(r.left, r.top, r.right, r.bottom), true);
    addSubview(content);
    if (!hasStyle(kSizeWindow)) {
        autoSize(0, 0);
        return;
    }
    // This view changes by the difference between the contents: 100 by 50 replaced by 120 by 40
    // gives dw 20 and dh -10. After shrinkToNothing there is no old content, so the whole new size
    // is added.
    const int32 dw = (r.right - r.left) - (old.right - old.left);
    const int32 dh = (r.bottom - r.top) - (old.bottom - old.top);
    if (dw == 0 && dh == 0)
        return;
    const Rect& mine = getFrame();
    const bool wasLocked = hasFlags(kChildLayoutLocked);
    // The content already has its final size and is attached on all sides, so the lock keeps this
    // resize from stretching it again. The former flag is put back in case a caller had set it.
    setFlags(kChildLayoutLocked, true);
    setSize(URect(mine.left, mine.top, mine.right + dw, mine.bottom + dh), true);
    setFlags(kChildLayoutLocked, wasLocked);
}

void UDependentContentView::shrinkToNothing()
{
    const Rect& frame = getFrame();
    URect empty(frame.left, frame.top, frame.left, frame.top);
    if (Rect(empty) == Rect(frame))
        return;
    // A parent carries out the resize itself so that it can react to it; without one the size is
    // set directly.
    if (getParent())
        getParent()->resizeSubview(this, empty, isShown());
    else
        setSize(empty, false);
}

} // namespace Quillmark
