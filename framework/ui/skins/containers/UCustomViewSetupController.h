#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/skins/dialogs/UDialogController.h"

namespace Quillmark {

class UCustomItemListDef;
class UCustomViewSettings;
class UPresetController;
class UValueContainer;

// The setup dialog of a custom view over the template "CustomViewSetup": two lists (the
// visible items and the hidden ones), the values "showItems", "hideItems", "moveUp" and
// "moveDown" that move the selected items between the lists and along the visible one,
// and the "Preset" controller. Every change applies to the settings at once, and the view
// is rebuilt.
//
// The settings are borrowed (the controller is one of their dependents) and outlive it.
// The lists are shared with their matrix views.
class UCustomViewSetupController : public UDialogController {
public:
    enum Tag : int32 {
        kShowItemsTag = 100,
        kHideItemsTag = 101,
        kMoveUpTag = 102,
        kMoveDownTag = 103,
    };
    static constexpr const char8* kVisibleListName = "visibleItems";
    static constexpr const char8* kHiddenListName = "hiddenItems";

    explicit UCustomViewSetupController(UCustomViewSettings* settings);
    UCustomViewSetupController(const UCustomViewSetupController&) = delete;
    UCustomViewSetupController& operator=(const UCustomViewSetupController&) = delete;
    ~UCustomViewSetupController() override;

    // The settings' changes update both lists; the values move the items; a value with
    // the OK tag closes the dialog.
    void notify(CmObject* sender, int32 message) override;
    UValue* findValue(const char8* name) override;
    // "Preset": the preset controller over the settings' preset list, made on first
    // request (null without a settings name).
    CmObject* getObject(const char8* name) override;
    // The two lists for the elements named kVisibleListName and kHiddenListName.
    [[nodiscard]] UView* createView(UIElement* element) override;

    UCustomItemListDef* getVisibleList() const { return m_visibleList.get(); }
    UCustomItemListDef* getHiddenList() const { return m_hiddenList.get(); }

private:
    void updateLists();
    void toggleSelected(UCustomItemListDef& list);
    void moveSelected(bool up);

    OPtr<UValueContainer> m_values;
    OPtr<UPresetController> m_presetController;
    IPtr<UCustomItemListDef> m_visibleList;
    IPtr<UCustomItemListDef> m_hiddenList;
    UCustomViewSettings* m_settings;
};

} // namespace Quillmark
