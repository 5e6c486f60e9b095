#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/scripting/FScriptContext.h"

namespace Quillmark {

class USDrawDevice;
class USView;

// The one script context of the UI: it defines the UI's script objects, classes and
// function in its engine context, and attaches "port" and "view" to the view a script
// runs for. It exists only once an engine that a module registered made a context.
class UIScriptContext : public FScriptContext {
    QM_CLASS(UIScriptContext, FScriptContext)
public:
    explicit UIScriptContext(IScriptEngineContext* context);
    UIScriptContext(const UIScriptContext&) = delete;
    UIScriptContext& operator=(const UIScriptContext&) = delete;
    ~UIScriptContext() override;

    // Makes the process-wide context (and the engine list) when there is none; true when
    // one exists afterwards.
    static bool ensure();
    // The process-wide context, or null.
    static UIScriptContext* instance();
    // Releases the process-wide context, then the engine list that ensure made (the
    // application's end).
    static void terminate();

    // Defines the globals "port", "scheme", "skin", "alert", "console", "view" and
    // "theApp", the classes "Bitmap", "Rect" and "Timer" and the function "DebugPrint".
    bool registerGlobals();
    // A view: "port" draws into a new draw port of it in its scheme's font 1, and "view"
    // names it. Null: both are detached. Any other object changes nothing.
    void setView(CmObject* view);

    USDrawDevice* getPortObject() const { return m_port; }
    USView* getViewObject() const { return m_view; }

private:
    // Defines a new object of class T under name; false when it cannot be made.
    template<class T>
    bool defineGlobal(const char8* name, IPtr<T>* keep = nullptr);

    IPtr<USDrawDevice> m_port;
    IPtr<USView> m_view;
};

} // namespace Quillmark
