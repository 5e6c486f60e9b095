#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class UMenuValue;
class UPresetListValue;
class UValue;

// Publishes one preset list value to skin templates: "preset list" itself, the on/off
// values "store preset", "remove preset" and "rename preset", the menu value
// "storeremovemenu", and a preset option menu for a view or control element named
// "preset control". The four on-demand values are made on first request.
class UPresetController : public FController {
    QM_CLASS(UPresetController, FController)
public:
    // The tags of the entries of "storeremovemenu".
    static constexpr int32 kSaveTag = 8888;
    static constexpr int32 kRemoveTag = 8889;

    // Takes over the creator's reference to value.
    explicit UPresetController(UPresetListValue* value);
    // Shares the five values.
    UPresetController(const UPresetController& other);
    UPresetController& operator=(const UPresetController&) = delete;
    ~UPresetController() override;

    [[nodiscard]] CmObject* clone() const override;

    // The published values by exact name; other names as the base answers them.
    CmObject* getObject(const char8* name) override;
    // A preset option menu for the element named "preset control"; null for the others.
    [[nodiscard]] UView* createView(UIElement* element) override;
    // The controller's values run their preset commands.
    void notify(CmObject* changed, int32 message) override;

    UPresetListValue* getPresetValue() const { return m_presetValue.get(); }

private:
    // A new on/off value telling this controller.
    OPtr<UValue> newCommandValue();
    UMenuValue* menuValue();

    OPtr<UPresetListValue> m_presetValue;
    OPtr<UValue> m_storeValue;
    OPtr<UValue> m_removeValue;
    OPtr<UValue> m_renameValue;
    OPtr<UMenuValue> m_menuValue;
};

} // namespace Quillmark
