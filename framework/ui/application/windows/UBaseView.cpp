#include "ui/application/windows/UBaseView.h"

#include "ui/views/controller/IController.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UBaseView::UBaseView(const URect& frame, uint32 windowStyle, const char16* name)
    : UView(frame, name)
    , m_windowStyle(windowStyle)
    , m_sizeLimits(kNoMinimum, kNoMinimum, kDefaultMaximum, kDefaultMaximum)
{
}

UBaseView::UBaseView(const UBaseView& other)
    : UView(other)
    , m_windowStyle(other.m_windowStyle)
    , m_templateName(other.m_templateName)
    , m_controller(other.m_controller)
    , m_sizeLimits(other.m_sizeLimits)
    , m_background(other.m_background)
    , m_baseFlags(other.m_baseFlags)
    , m_scheme(other.m_scheme)
{
}

UBaseView::~UBaseView() = default;

void UBaseView::setController(IController* controller)
{
    if (controller == m_controller.get() || dynamic_cast<UView*>(controller))
        return;
    m_controller = controller;
}

void UBaseView::setSizeLimits(const URect& limits)
{
    m_sizeLimits = limits;
    if (isOnlyContent())
        getWindow()->setSizeLimits(limits);
}

void UBaseView::setBackground(const UBrush& brush)
{
    m_background = brush;
    setBaseFlags(kOwnBackground, true);
}

UScheme* UBaseView::getScheme() { return m_scheme ? m_scheme : UView::getScheme(); }

bool UBaseView::isOnlyContent()
{
    UWindow* window = getWindow();
    return window && window->getFirstSubview() == this && window->getLastSubview() == this;
}

} // namespace Quillmark
