#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/presets/IPresetDataHandler.h"
#include "ui/views/controller/FController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quillmark {

class IPlugState;
class UPresetController;

class FAttributes;
class IPlugController;
class UPluginValue;
class UValue;

// The controller a skin is built with for a component that offers its values through
// IPlugController instead of the framework: values, conditions, sub-controllers, custom
// views and messages are asked of the plug-in side and of the optional interfaces the same
// object has. A fallback controller, when set, is asked first for objects and last for
// messages and views. Values and sub-controllers are made once per name and kept until the
// controller goes.
class UPluginController : public FController, private IPresetDataHandler {
    QM_CLASS(UPluginController, FController)
public:
    // What a controller is attached to; told with null when the controller goes.
    class IOwner {
    public:
        virtual void detach(UPluginController* controller) = 0;

    protected:
        ~IOwner() = default;
    };

    // The name of the preset sub-controller.
    static constexpr const char8* kPresetName = "Preset";

    UPluginController(IPlugController* plugController, IOwner* owner);
    // A copy takes its own references to the plug-in side and the fallback; it makes its
    // own values and sub-controllers.
    UPluginController(const UPluginController& other);
    UPluginController& operator=(const UPluginController&) = delete;
    ~UPluginController() override;

    [[nodiscard]] CmObject* clone() const override { return new UPluginController(*this); }

    void setFallback(IController* controller) { m_fallback = controller; }
    IController* getFallback() const { return m_fallback; }
    IPlugController* getPlugController() const { return m_plugController; }

    // The state face, through which presets store the plug-in side's state (IPlugState).
    // A new FAttributes filled by the plug-in side, or null.
    OPtr<FAttributes> getState();
    // True when attributes is an FAttributes and the plug-in side took it.
    bool setState(CmObject* attributes);

    // IController
    CmObject* getObject(const char8* name) override;
    bool checkCondition(const char8* name) override;
    IController* getSubController(const char8* name) override;
    [[nodiscard]] UView* createView(UIElement* element) override;
    // "Interpret" and "CanInterpret" of an "Action" go to IPlugActionHandler, "modal apply"
    // and "Apply" to IPlugApply, "Selection Changed" to IPlugSelectionListener; other
    // messages, and actions the plug-in side does not answer, to the fallback.
    int32 interpret(FMessage& message) override;

private:
    // The answer of the plug-in side's action handler: -1 refused, 1 handled, 0 unanswered.
    int32 interpretAction(FMessage& message, bool checkOnly);
    // The preset sub-controller over the plug-in side's state: the controller of a value
    // over the pool's list named by the plug-in side's class id, made on the first request.
    IController* presetController(IPlugState& state);
    // The state face as the presets use it.
    [[nodiscard]] CmObject* createPresetData(CmObject* context) override;
    void applyPresetData(CmObject* context, CmObject* data) override;

    IPtr<IPlugController> m_plugController;
    IOwner* m_owner = nullptr;
    IPtr<IController> m_fallback;
    std::vector<std::unique_ptr<UPluginValue>> m_values;
    // Framework values the plug-in side answered, kept while they are handed out.
    std::vector<IPtr<UValue>> m_frameworkValues;
    std::map<std::string, OPtr<UPluginController>> m_subControllers;
    IPtr<UPresetController> m_presetController;
};

} // namespace Quillmark
