#include "ui/application/tooltips/TipExSpy.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/tooltips/TipKeys.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <memory>

namespace Quillmark {

namespace {

std::unique_ptr<TipExSpy> g_tipExSpy;

constexpr uint8 kSpyModifiers = UKeyCode::kAlt | UKeyCode::kCtrl;

bool removeTipExSpy(OneTimeProcedure&)
{
    if (g_tipExSpy)
        UEventHandlerRegistry::removeHandler(g_tipExSpy.get());
    g_tipExSpy.reset();
    return true;
}

OneTimeProcedure tipExSpyTerm { false, removeTipExSpy, "TipExSpy", 50 };

} // namespace

bool TipExSpy::onKey(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kF1Key || key.modifiers != kSpyModifiers)
        return false;
    IViewDesktop* desktop = viewDesktop();
    UWindow* window = desktop ? desktop->getMouseWindow() : nullptr;
    if (!window)
        return false;
    UPoint where;
    UView* view = window->getMousePos(where) ? window->findViewAt(where, true, &tipKeyFilter()) : nullptr;
    const char8* tipKey = view ? view->getTipexId() : nullptr;
    if (!tipKey) {
        showAlert(u"No TipEx");
        return true;
    }
    String text("TipExID: ");
    text.append(tipKey);
    if (askKeyAlert(text) == kCopyButton)
        TextClipboard::setText(String(tipKey).wideText());
    return true;
}

int32 TipExSpy::askKeyAlert(const String& text)
{
    return showAlert(text.wideText(), kAlertInformation, u"OK", u"Copy");
}

void installTipExSpy()
{
    if (g_tipExSpy)
        return;
    g_tipExSpy = std::make_unique<TipExSpy>();
    UEventHandlerRegistry::addHandler(g_tipExSpy.get());
}

} // namespace Quillmark
