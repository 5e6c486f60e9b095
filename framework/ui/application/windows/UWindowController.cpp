#include "ui/application/windows/UWindowController.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr int32 kWindowOpacityMaximum = 100;

template<class Value>
OPtr<Value> copiedWindowValue(const Value& value)
{
    return adoptRef(static_cast<Value*>(value.clone()));
}

} // namespace

UWindowController::UWindowController(IController* owner)
    : m_minimize(adoptRef(new UValue))
    , m_maximize(adoptRef(new UValue))
    , m_close(adoptRef(new UValue))
    , m_title(adoptRef(new UStringValue))
    , m_opacity(adoptRef(new UIntValue(0, kWindowOpacityMaximum)))
    , m_owner(owner)
{
    targetValues();
    m_opacity->setValue(kWindowOpacityMaximum);
}

UWindowController::UWindowController(const UWindowController& other)
    : FController(other)
    , m_minimize(copiedWindowValue(*other.m_minimize))
    , m_maximize(copiedWindowValue(*other.m_maximize))
    , m_close(copiedWindowValue(*other.m_close))
    , m_title(copiedWindowValue(*other.m_title))
    , m_opacity(copiedWindowValue(*other.m_opacity))
    , m_owner(other.m_owner)
{
    targetValues();
}

UWindowController::~UWindowController()
{
    // Controls may keep the values longer: they must not name this as their target.
    for (UValue* value : { m_minimize.get(), m_maximize.get(), m_close.get(), static_cast<UValue*>(m_title.get()),
             static_cast<UValue*>(m_opacity.get()) })
        value->setTarget(nullptr, value->getTag(), false);
}

void UWindowController::targetValues()
{
    m_minimize->setTarget(this, kMinimizeTag, false);
    m_maximize->setTarget(this, kMaximizeTag, false);
    m_close->setTarget(this, kCloseTag, false);
    m_title->setTarget(this, m_title->getTag(), false);
    m_opacity->setTarget(this, kOpacityTag, false);
}

UWindow* UWindowController::getWindow()
{
    UDesktop* desktop = UDesktop::instance();
    return m_owner && desktop ? desktop->findWindowByController(m_owner) : nullptr;
}

UValue* UWindowController::findValue(const char8* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "window.minimize") == 0)
        return m_minimize;
    if (std::strcmp(name, "window.maximize") == 0)
        return m_maximize;
    if (std::strcmp(name, "window.close") == 0)
        return m_close;
    if (std::strcmp(name, "window.title") == 0)
        return m_title;
    if (std::strcmp(name, "window.opacity") == 0)
        return m_opacity;
    return nullptr;
}

void UWindowController::takeShowState(UWindow& window)
{
    m_minimize->setValue(window.isMinimized() ? 1 : 0);
    m_maximize->setValue(window.isMaximized() ? 1 : 0);
}

int32 UWindowController::handleMessage(FMessage& message)
{
    if (message.isMessage("MsgWindowMaximized") || message.isMessage("MsgWindowMinimized")
        || message.isMessage("Before Open")) {
        if (auto* window = dynamic_cast<UWindow*>(message.getObject("Window")))
            takeShowState(*window);
        return 0;
    }
    if (message.isMessage("MsgWindowTitle")) {
        if (auto* view = dynamic_cast<UView*>(message.getObject("Window")))
            m_title->setString(view->getName().wideText());
        return 1;
    }
    return FController::handleMessage(message);
}

void UWindowController::notify(CmObject* changed, int32 message)
{
    UWindow* window = message == UValue::kChanged ? getWindow() : nullptr;
    if (!window)
        return FController::notify(changed, message);
    uint32 style = window->getStyle();
    if (changed == m_minimize.get()) {
        if (style & UWindow::kMinimize)
            window->minimize(m_minimize->getValue() != 0);
        else
            m_minimize->setValue(0);
    } else if (changed == m_maximize.get()) {
        if (style & UWindow::kMaximize)
            window->maximize(m_maximize->getValue() != 0);
        else
            m_maximize->setValue(0);
    } else if (changed == m_close.get()) {
        if (m_close->getValue() != 0)
            window->deferClose();
    } else if (changed == m_opacity.get()) {
        if (style & UWindow::kTransparent)
            window->setOpacity(m_opacity->getNormalized());
    }
}

} // namespace Quillmark
