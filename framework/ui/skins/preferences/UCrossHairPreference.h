#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/preferences/GPreference.h"
#include "ui/views/controller/IController.h"

namespace Quillmark {

class UValue;

// The preference page "Cross Hair Cursor" of the cross-hair settings (UCrossHairSettings).
// Its page comes from the skin template kTemplateName (the built-in one when the skin has
// none), whose controls find the six values below through the preference's controller
// interface; the values are made on their first lookup, with the preference as their
// target, and the page only borrows them. apply copies them into the settings,
// resetToDefault puts the factory values into them, and the settings are stored in the
// "Defaults" section kSection and in the attribute form. It answers the two toggle
// commands of category "Preferences" (registered by registerPreference) as a handler of the
// command manager, and a click on a colour cell of its page runs the platform colour
// dialog on the cell's colour. Main thread only.
class UCrossHairPreference : public GPreference, public IController {
    QM_CMOBJECT_CLASS(UCrossHairPreference, GPreference)
    QM_REFCOUNT_METHODS(GPreference)
public:
    static constexpr const char16* kTitle = u"Cross Hair Cursor";
    static constexpr const char8* kTemplateName = "CrossHairCursorPreference";
    static constexpr const char8* kSection = "UCrossHairCursor";
    static constexpr const char8* kCommandCategory = "Preferences";
    static constexpr const char8* kToggleVertical = "Tools - Show Vertical Cross Hair Cursor Line";
    static constexpr const char8* kToggleHorizontal = "Tools - Show Horizontal Cross Hair Cursor Line";

    // The value names, in the order of lookup.
    static constexpr const char8* kEnabledVertical = "enabledVerti";
    static constexpr const char8* kEnabledHorizontal = "enabledHoriz";
    static constexpr const char8* kMaskWidth = "maskWidth";
    static constexpr const char8* kMaskColor = "maskColor";
    static constexpr const char8* kLineColor = "lineColor";
    static constexpr const char8* kLineStyle = "lineStyle";

    // The six values, in the order of their names above.
    enum Slot : int32 { kVerticalSlot,
        kHorizontalSlot,
        kMaskWidthSlot,
        kMaskColorSlot,
        kLineColorSlot,
        kLineStyleSlot,
        kSlotCount };

    // Joins the command manager's handlers when there is one.
    UCrossHairPreference();
    // Shares the other's values, each with a reference of its own; also a handler.
    UCrossHairPreference(const UCrossHairPreference& other);
    UCrossHairPreference& operator=(const UCrossHairPreference&) = delete;
    // Leaves the command manager's handlers.
    ~UCrossHairPreference() override;

    [[nodiscard]] CmObject* clone() const override { return new UCrossHairPreference(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    // The attributes "Enabled V", "Enabled H", "MaskWidth", "LineStyle", "UserMaskColor"
    // and "UserLineColor", from the values that exist, else from the settings. True.
    bool storeAttributes(FAttributes& attributes) override;
    // Each present attribute sets its setting, then showSettings. True.
    bool restoreAttributes(FAttributes& attributes) override;
    // "Interpret" and "CanInterpret" of the two toggle commands, and "ColorCell Selected"
    // of a colour cell over a colour value; other messages answer 0.
    int32 handleMessage(FMessage& message) override;
    // The factory values into the values that exist; the settings wait for apply.
    void resetToDefault() override;
    // The factory values of the cross-hair cursor.
    bool hasDefaults() const override { return true; }
    // The values that exist into the settings.
    void apply() override;
    // The page of the template at the top-left corner of rect, in the template's size,
    // showing the settings; null when no skin holder makes it.
    OPtr<UView> createEditor(const URect& rect) override;
    void saveToDefaults() override;
    // The keys present set their settings, then showSettings.
    void loadFromDefaults() override;

    // The settings into the values that exist; a colour setting with alpha 0 becomes
    // opaque first.
    void showSettings();

    // Registers the two toggle commands when addCommands is set, then adds a new
    // preference under path; nothing without a preference manager.
    static void registerPreference(const char16* const* path, bool addCommands);

    // IController: the values by name, made on their first lookup (no reference added);
    // nothing else.
    int32 interpret(FMessage& message) override { return handleMessage(message); }
    UValue* findValue(const char8* name) override;
    bool checkCondition(const char8*) override { return false; }
    // The values, as findValue: the skin builder looks the values of its controls up here.
    CmObject* getObject(const char8* name) override;
    bool setObject(const char8*, CmObject*, bool) override { return false; }
    IController* getSubController(const char8*) override { return nullptr; }
    [[nodiscard]] UView* createView(UIElement*) override { return nullptr; }

private:
    // The value of slot, made when missing.
    UValue* valueOf(Slot slot);
    // The value of slot when it exists, else null.
    UValue* existing(Slot slot) const { return m_values[slot].get(); }
    // The integer of slot: its value's when it exists, else the setting's.
    int32 currentInt(Slot slot) const;
    // Inverts a line setting and moves its value, when it exists, with a report.
    void toggle(Slot slot);
    int32 interpretCommand(FMessage& message, bool asking);
    int32 chooseCellColor(FMessage& message);

    OPtr<UValue> m_values[kSlotCount];
};

} // namespace Quillmark
