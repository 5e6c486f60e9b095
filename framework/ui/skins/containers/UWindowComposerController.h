#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controller/IControllerState.h"

#include <vector>

namespace Quillmark {

class FAttributes;
class URect;
class UValueContainer;
class UView;
class UWindowComposerDescription;
class UWindowComposerItem;

// The controller of a window composer: one show value ("show-top0", ...) and one title
// value ("title-top0", ...) per optional pane, numbered by side in skin order; panes of
// one exclusive group switch each other off; the show states are kept in the preferences
// section of the controller id under "window-composer" and restored at the next
// construction. It composes the panes around the centre with extensible views, and
// registers itself in the outer controller under the storage id ("window-composer" when
// empty), bringing in the built-in settings template "WindowComposer" for that name.
//
// The description is shared; the outer controller is borrowed and must outlive it.
class UWindowComposerController : public FController, public IControllerState {
    QM_CLASS(UWindowComposerController, FController)
    QM_REFCOUNT_METHODS(FController)
public:
    static constexpr const char8* kDefaultName = "window-composer";
    static constexpr const char8* kStateKey = "window-composer";
    static constexpr const char8* kSettingsTemplate = "WindowComposer";

    UWindowComposerController(UWindowComposerDescription* description, IController* outerController);
    // Shares the description and the values.
    UWindowComposerController(const UWindowComposerController& other);
    UWindowComposerController& operator=(const UWindowComposerController&) = delete;
    // Saves the states.
    ~UWindowComposerController() override;

    [[nodiscard]] CmObject* clone() const override { return new UWindowComposerController(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    // The value of the name, else the show value of the first pane with that value name.
    UValue* findValue(const char8* name) override;
    bool hasValue(const char8* name) { return findValue(name) != nullptr; }
    // A pane switched on turns off the others of its exclusive group.
    void notify(CmObject* sender, int32 message) override;

    // IControllerState: an attribute tree, else kInvalidArgument.
    tresult prepareState(CmObject*) override { return kNotImplemented; }
    tresult storeState(CmObject* state) override;
    tresult restoreState(CmObject* state) override;

    // The panes in wrapping order: the centre, then the inner panes of the sides left,
    // right, top and bottom (each side from its last pane), then the outer ones.
    std::vector<UWindowComposerItem*> orderItems() const;
    // The composed view for the caller, or null when nothing builds.
    OPtr<UView> compose(const URect& size);
    // The extensible view's style for the pane.
    static uint32 extensionFlags(const UWindowComposerItem& item);

    UWindowComposerDescription* getDescription() const { return m_description.get(); }
    UValueContainer& getValues() { return *m_values; }
    // The built-in settings template.
    static const char8* settingsTemplateText();

private:
    void createValues();
    void store(FAttributes& attributes);
    void restore(FAttributes& attributes);
    void saveState();

    IPtr<UWindowComposerDescription> m_description;
    IController* m_outerController;
    IPtr<UValueContainer> m_values;
};

} // namespace Quillmark
