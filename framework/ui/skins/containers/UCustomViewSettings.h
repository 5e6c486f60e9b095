#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"
#include "ui/controls/presets/IPresetDataHandler.h"
#include "ui/views/controller/IController.h"

namespace Quillmark {

class FAttributes;
class FPresetList;
class UCustomSettingsItem;
class UCustomView;
class UIDescription;
class ULayout;
class UMenu;
class UMenuItem;
class UPoint;
class UView;

// The model of a custom view: the items it may show, the variants (complete alternative
// contents), and the user's choices (hidden items, their order, the sizes of sizable items,
// the current variant), with everything that changes them: the "Customize View" menu, the
// setup dialog, presets, the family messages and the stored state ("Setup" in the
// preferences section named after the settings). It builds the view's content, one view
// per visible item, which the view's layout arranges.
//
// The lists own their items. The settings hold a reference to their controller, which
// their controller interface (queryInterface of IController::iid) passes every question
// to; the bound view and its layout are borrowed and cleared by the view as it goes.
class UCustomViewSettings : public CmObject, public IPresetDataHandler {
    QM_CLASS(UCustomViewSettings, CmObject)
public:
    // The "customsettings" style keywords.
    enum Style : uint16 {
        kGrouping = 0x1,
        kReorder = 0x2,
        kSizeWindow = 0x4,
        kExtended = 0x8,
        kNoMenu = 0x10,
        kVertical = 0x20,
    };
    // The menu's tags.
    static constexpr int32 kShowAllTag = 1001;
    static constexpr int32 kFirstVariantTag = 1002;
    static constexpr int32 kDefaultTag = 2001;
    static constexpr int32 kFirstPresetTag = 2002;
    static constexpr int32 kMaxPresetEntries = 21;
    static constexpr int32 kSetupTag = 2023;
    static constexpr uint32 kMenuFlags = 0x400;
    static constexpr int16 kNoVariant = -1;
    // The family message and its attributes (its name is the framework's own).
    static constexpr const char8* kShowFamilyMessage = "ShowFamliyItems";
    static constexpr const char8* kSetupTemplate = "CustomViewSetup";
    static constexpr const char8* kSetupKey = "Setup";
    // What the controller is told as the view leaves the window tree.
    static constexpr const char8* kCloseStateMessage = "Close State";

    UCustomViewSettings(const char16* name, const char16* title);
    // Copies the items, variants, texts, style and current variant and shares the
    // controller; bound to no view.
    UCustomViewSettings(const UCustomViewSettings& other);
    UCustomViewSettings& operator=(const UCustomViewSettings&) = delete;
    ~UCustomViewSettings() override;

    [[nodiscard]] CmObject* clone() const override { return new UCustomViewSettings(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return CmObject::addRef(); }
    uint32 release() override { return CmObject::release(); }

    // New settings from the description's "customsettings" element of that name (its
    // "customitem" children the items and variants); null without such an element.
    static OPtr<UCustomViewSettings> findCustomSettings(UIDescription* description, const char16* name);

    // Take over the caller's reference.
    void addItem(UCustomSettingsItem* item);
    void addVariant(UCustomSettingsItem* item);

    // "MenuSelect" runs menuSelect (1); kShowFamilyMessage shows or hides the items of the
    // family (1); the rest 0.
    int32 handleMessage(FMessage& message) override;

    // Hooks of subclasses.
    virtual bool itemsLoaded() { return true; }
    // No condition, or the skin's condition holds with the settings' controller.
    virtual bool isItemEnabled(UCustomSettingsItem& item);
    virtual void restoreState();
    virtual void saveState();
    virtual void buildItems();
    // The last visible item cannot be hidden; notifyFamily tells every custom view of the
    // desktop to show or hide the item's family too. Rebuilds.
    virtual void showItem(UCustomSettingsItem& item, bool show, bool notifyFamily);
    virtual bool getShortcut(UCustomSettingsItem&, String&) { return false; }
    virtual OPtr<UView> createItemView(UCustomSettingsItem& item, IController* controller);
    virtual void variantShown() { }
    virtual void sendResetState();

    // Builds the bound view's content anew.
    void rebuild();
    // A new "Customize View" menu.
    OPtr<UMenu> buildMenu();
    // False without a bound view or a controller.
    bool showContextMenu(const UPoint& screenPoint);
    void menuSelect(UMenuItem& item);
    // The stored-state format, one sub-tree per item.
    bool storeSetup(FAttributes& attributes);
    bool restoreSetup(FAttributes& attributes);
    // For presets: a new tree filled by storeSetup, and its application (rebuilt and
    // announced); false for an object that is no attribute tree.
    OPtr<FAttributes> createPresetAttributes();
    bool applyPresetAttributes(CmObject* object);
    // The current width (row) or height (column) of the item's view, or
    // UCustomSettingsItem::kNotMeasured.
    int32 measureItem(UCustomSettingsItem& item);

    // The first item, else variant, of the name (case-sensitive); null when none.
    UCustomSettingsItem* findItem(const char8* name) const;
    void setCurrentVariant(int16 index) { m_currentVariant = index; }
    int16 getCurrentVariant() const { return m_currentVariant; }
    void showAllItems();
    void bind(UCustomView* view, IController* controller, ULayout* layout);
    void sendCloseState();

    // IPresetDataHandler
    [[nodiscard]] CmObject* createPresetData(CmObject* context) override;
    void applyPresetData(CmObject*, CmObject* data) override { applyPresetAttributes(data); }

    const CmLinkedList& getItems() const { return m_items; }
    CmLinkedList& items() { return m_items; }
    const CmLinkedList& getVariants() const { return m_variants; }
    UCustomSettingsItem* getItem(int32 index) const;
    UCustomSettingsItem* getVariant(int32 index) const;
    const String& getName() const { return m_name; }
    const String& getTitle() const { return m_title; }
    uint16 getStyle() const { return m_style; }
    void setStyle(uint16 style) { m_style = style; }
    bool hasStyle(uint16 bits) const { return (m_style & bits) != 0; }
    UCustomView* getView() const { return m_view; }
    IController* getController() const { return m_controller.get(); }
    // The controller interface that passes on to the controller.
    IController* getControllerForwarder() { return &m_forwarder; }
    // The preset list of the settings' name, or null.
    FPresetList* getPresetList() const;

private:
    // Passes every controller question to the settings' controller; answers none
    // without one and never takes objects.
    class ControllerForwarder : public IController {
    public:
        explicit ControllerForwarder(UCustomViewSettings& owner)
            : m_owner(owner)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override { return m_owner.queryInterface(iid, obj); }
        uint32 addRef() override { return m_owner.addRef(); }
        uint32 release() override { return m_owner.release(); }
        int32 interpret(FMessage& message) override;
        UValue* findValue(const char8* name) override;
        bool checkCondition(const char8* name) override;
        CmObject* getObject(const char8* name) override;
        bool setObject(const char8*, CmObject*, bool) override { return false; }
        IController* getSubController(const char8* name) override;
        [[nodiscard]] UView* createView(UIElement* element) override;

    private:
        IController* target() const { return m_owner.m_controller.get(); }
        UCustomViewSettings& m_owner;
    };

    bool isVertical() const { return hasStyle(kVertical); }
    int32 countVisibleItems() const;
    void showVariant();
    void addItemEntries(UMenu& menu);
    void addPresetEntries(UMenu& menu);
    void sizeWindowToView();
    void notifyFamily(const String& family, bool show);
    void applyDefaults();
    void runSetupDialog();

    ControllerForwarder m_forwarder { *this };
    CmLinkedList m_items;
    CmLinkedList m_variants;
    String m_name;
    String m_title;
    uint16 m_style = 0;
    int16 m_currentVariant = kNoVariant;
    UCustomView* m_view = nullptr;
    ULayout* m_layout = nullptr;
    IPtr<IController> m_controller;
};

} // namespace Quillmark
