/*
 * Registers a creator under the interface's id and runs the window and list behind that interface.
 * A new object is empty; open builds window and list together, and until then the other calls
 * answer kResultUnexpected or a count of 0. The list is then held twice, by this object and by the
 * window it is a subview of.
 */
#include "ui/application/lists/StringListWindow.h"

#include "base/core/object/MetaClass.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

constexpr int32 kStringListWindowSize = 500;
constexpr uint32 kStringListWindowStyle = UWindow::kCloseButton | UWindow::kTitle | UWindow::kFrame;
constexpr uint64 kStringListWindowListStyle = UScrollView::kHScroll | UScrollView::kVScroll | UScrollView::kBorder;

FUnknown* createStringListWindow()
{
    // The cast settles which base the caller gets: the interface registered below.
    return static_cast<IStringListWindow*>(new StringListWindow);
}

MetaClass stringListWindowRecord(nullptr, createStringListWindow, &IStringListWindow::iid);

} // namespace

StringListWindow::~StringListWindow()
{
    if (m_window && !m_window->isShown())
        m_window->closeNow();
}

tresult StringListWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStringListWindow>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult StringListWindow::open(const char16* title)
{
    // Nothing in this class resets m_window, so a later open answers kResultFalse and ignores its
    // title.
    if (m_window)
        return kResultFalse;
    const URect frame(0, 0, kStringListWindowSize, kStringListWindowSize);
    m_window = adoptRef(new UDocWindow(&frame, kStringListWindowStyle, title));
    UScheme* scheme = m_window->getScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    // A width of 500 and a margin of 8 put the list between 8 and 492.
    URect listFrame(margin, margin, m_window->getWidth() - margin, m_window->getHeight() - margin);
    m_list = adoptRef(new UStringList(listFrame, kStringListWindowListStyle, 0));
    m_list->setAttach(UView::kAttachMask);
    // The window gets a reference of its own, made here, while m_list keeps the first.
    m_window->addSubview(IPtr<UStringList>(m_list).take());
    m_window->keepUntilClosed();
    m_window->show();
    return kResultOk;
}

tresult StringListWindow::show(bool visible)
{
    if (!m_window)
        return kResultUnexpected;
    if (visible)
        m_window->show();
    else
        m_window->hide();
    return kResultOk;
}

tresult StringListWindow::addString(const char16* text)
{
    if (!m_list)
        return kResultUnexpected;
    m_list->addString(text);
    return kResultOk;
}

tresult StringListWindow::clear()
{
    if (!m_list)
        return kResultUnexpected;
    m_list->removeAll();
    return kResultOk;
}

int32 StringListWindow::getCount()
{
    return m_list ? m_list->getCount() : 0;
}

} // namespace Quillmark
