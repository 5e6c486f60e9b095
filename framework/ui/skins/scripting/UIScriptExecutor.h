#pragma once

#include "base/core/object/IPtr.h"
#include "ui/skins/scripting/UIEventHandler.h"

namespace Quillmark {

class UIScript;
class UView;

// Runs a script for its view.
class UIScriptExecutor : public UIEventHandler {
    QM_CLASS(UIScriptExecutor, UIEventHandler)
public:
    // Keeps a reference to the script; the view is not retained (its handlers go before
    // it does).
    UIScriptExecutor(UIScript* script, UView* view);
    // Its own reference to the same script.
    UIScriptExecutor(const UIScriptExecutor& other);
    UIScriptExecutor& operator=(const UIScriptExecutor&) = delete;
    ~UIScriptExecutor() override;

    [[nodiscard]] CmObject* clone() const override { return new UIScriptExecutor(*this); }

    void execute() override;

    UIScript* getScript() const { return m_script; }

private:
    IPtr<UIScript> m_script;
    UView* m_view;
};

} // namespace Quillmark
