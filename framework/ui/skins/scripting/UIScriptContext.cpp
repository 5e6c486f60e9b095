/*
 * Builds the one script context that UI scripts share and points its drawing and view objects at
 * the view a script runs for. ensure uses an existing engine list or makes one, wraps an engine
 * context from it and defines the globals; setView then only switches what two of those globals
 * refer to. terminate undoes ensure and is also called from the one-time procedure defined here.
 */
#include "ui/skins/scripting/UIScriptContext.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/modules/scripting/FScriptArgs.h"
#include "base/modules/scripting/FScriptEngineList.h"
#include "base/modules/scripting/FScriptResult.h"
#include "ui/skins/scripting/USAlert.h"
#include "ui/skins/scripting/USApplication.h"
#include "ui/skins/scripting/USBitmap.h"
#include "ui/skins/scripting/USConsole.h"
#include "ui/skins/scripting/USDrawDevice.h"
#include "ui/skins/scripting/USRect.h"
#include "ui/skins/scripting/USScheme.h"
#include "ui/skins/scripting/USSkin.h"
#include "ui/skins/scripting/USTimer.h"
#include "ui/skins/scripting/USView.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <new>
#include <utility>

namespace Quillmark {

namespace {

// The process-wide context and the engine list that ensure made; one reference each.
UIScriptContext* g_uiScriptContext = nullptr;
FScriptEngineList* g_uiScriptEngineList = nullptr;

// "DebugPrint": does nothing.
tresult scriptDebugPrint(const FScriptArgs&, FScriptResult* result)
{
    // The script gets an integer whatever it passed; a null result is allowed.
    if (result) {
        result->value.clear();
        result->value.type = VariantValue::kInteger;
    }
    return kResultOk;
}

bool endUIScripting(OneTimeProcedure&)
{
    UIScriptContext::terminate();
    return true;
}

OneTimeProcedure uiScriptingTermProcedure { false, endUIScripting, "UIScriptContext", 50 };

} // namespace

UIScriptContext::UIScriptContext(IScriptEngineContext* context)
    : FScriptContext(context)
{
}

UIScriptContext::~UIScriptContext()
{
    // A context other than the shared one must leave the pointer alone.
    if (g_uiScriptContext == this)
        g_uiScriptContext = nullptr;
}

bool UIScriptContext::ensure()
{
    if (g_uiScriptContext)
        return true;
    // An existing list is used but not recorded in g_uiScriptEngineList, so terminate releases
    // only a list made here.
    FScriptEngineList* list = FScriptEngineList::instance();
    if (!list)
        list = g_uiScriptEngineList = new (std::nothrow) FScriptEngineList;
    OPtr<IScriptEngineContext> engine = adoptRef(list ? list->createContext() : nullptr);
    if (!engine)
        return false;
    g_uiScriptContext = new UIScriptContext(engine.get());
    g_uiScriptContext->registerGlobals();
    return true;
}

UIScriptContext* UIScriptContext::instance()
{
    return g_uiScriptContext;
}

void UIScriptContext::terminate()
{
    if (UIScriptContext* context = g_uiScriptContext) {
        // Cleared first, so instance() already answers null to code that the release runs.
        g_uiScriptContext = nullptr;
        context->release();
    }
    // The list goes after the context whose engine it may have made; the exchange makes a second
    // call harmless.
    if (FScriptEngineList* list = std::exchange(g_uiScriptEngineList, nullptr))
        list->release();
}

template<class T>
bool UIScriptContext::defineGlobal(const char8* name, IPtr<T>* keep)
{
    OPtr<T> object = adoptRef(new (std::nothrow) T);
    if (!object)
        return false;
    // Filled before the engine is asked, so keep holds the object even when defineObject fails.
    if (keep)
        *keep = object;
    return getEngineContext()->defineObject(name, object.get()) == kResultOk;
}

bool UIScriptContext::registerGlobals()
{
    if (!getEngineContext())
        return false;
    // The results are not checked: a global that cannot be defined leaves the others, and the
    // answer, unaffected.
    defineGlobal<USDrawDevice>("port", &m_port);
    defineGlobal<USScheme>("scheme");
    defineGlobal<USSkin>("skin");
    defineGlobal<USAlert>("alert");
    // Made by hand because defineGlobal constructs its object without arguments and the console
    // needs its context.
    OPtr<USConsole> console = adoptRef(new (std::nothrow) USConsole(this));
    if (console)
        getEngineContext()->defineObject("console", console.get());
    defineGlobal<USView>("view", &m_view);
    defineGlobal<USApplication>("theApp");
    getEngineContext()->defineClass(USBitmap::classInfo);
    getEngineContext()->defineClass(USRect::classInfo);
    getEngineContext()->defineClass(USTimer::classInfo);
    getEngineContext()->defineFunction("DebugPrint", scriptDebugPrint, 1, 0);
    return true;
}

void UIScriptContext::setView(CmObject* view)
{
    if (!view) {
        if (m_port)
            m_port->setPort(nullptr);
        if (m_view)
            m_view->setView(nullptr);
        return;
    }
    if (!view->isTypeOf("UView", true))
        return;
    auto* target = static_cast<UView*>(view);
    if (m_port) {
        // setPort takes its own reference, so the draw port outlives this block. Without a scheme
        // it keeps the font it started with.
        OPtr<UDrawPort> port = adoptRef(new UDrawPort(target));
        if (UScheme* scheme = UScheme::resolve(target->getScheme()))
            port->setFont(scheme->getFont(1));
        m_port->setPort(port.get());
    }
    if (m_view)
        m_view->setView(target);
}

} // namespace Quillmark
