#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/controls/presets/IPresetNameCallback.h"

class SetupController;

namespace Quillmark {
class FAttributes;
class IHostWindowFactory;
class UPresetListValue;
}

namespace RUX_HardwareSetup {

// The preset strip of an I/O rack page: the menu value of the page's named presets, its
// remove and store buttons, and the name dialog "presetNameDialog" of a new preset. The
// presets are files of the framework's preset list of the page's name below the public
// documents folder (Ulmero/RUX700/Presets/<list name>); the page's content says what a
// preset holds. A name that cannot be a file name (empty, a separator, "..", a control
// character) stores nothing; a store goes through a temporary file, so a failed one leaves
// the old preset. Made and owned by one page, which, with its content, outlives it; main
// thread only.
class PagePresets final : public Quillmark::CmObject, public Quillmark::IPresetNameCallback {
public:
    // The most presets the menu lists, and the most UTF-16 units of a menu entry or a name
    // typed.
    static constexpr Quillmark::int32 kMostPresets = 256;
    static constexpr Quillmark::int32 kMostNameUnits = 127;

    // What a page's preset holds: its settings to the attributes, and back.
    class Content {
    public:
        virtual bool storePreset(Quillmark::FAttributes& attributes) = 0;
        virtual bool restorePreset(Quillmark::FAttributes& attributes) = 0;

    protected:
        ~Content() = default;
    };
    // The page's tags of its menu value ("preset_edit") and its two buttons.
    struct Tags {
        Quillmark::int32 menu;
        Quillmark::int32 remove;
        Quillmark::int32 store;
    };

    // windows may be null: then no name can be asked and nothing is stored.
    PagePresets(SetupController& page, Content& content, const Quillmark::char16* listName, Tags tags,
        Quillmark::IHostWindowFactory* windows);
    ~PagePresets() override = default;
    PagePresets(const PagePresets&) = delete;
    PagePresets& operator=(const PagePresets&) = delete;

    // Lets the preset list value go, which holds this object as its target; the page calls
    // it before it drops this object. Nothing works on the presets after it.
    void close();
    // The menu's entry chosen: its preset is loaded (entry 0 is "-" while no preset is
    // current). True when the menu had no current preset.
    bool choose(Quillmark::int32 entry);
    void removeCurrent();
    // Asks a name and stores the page's set under it; the menu selects it at the first fill
    // that lists it.
    void storeNew();
    // The entries of the page's menu value and its selection, without notification.
    void fillMenu();
    // The menu enabled when the page is usable; the store button while it is and fewer than
    // kMostPresets are listed, the remove button while it is and one is.
    void enableControls(bool usable);
    // Reacts to a change of the menu or of a button (nothing for another tag); true when the
    // menu is to be filled again. The store runs the modal name dialog inside the page's
    // value change, which holds the page.
    bool onValueChanged(Quillmark::int32 tag, Quillmark::int32 value);

    // The preset's attributes from the page, and the page from a preset's attributes.
    bool storeAttributes(Quillmark::FAttributes& attributes) override { return m_content.storePreset(attributes); }
    bool restoreAttributes(Quillmark::FAttributes& attributes) override { return m_content.restorePreset(attributes); }

    // IPresetNameCallback.
    bool askPresetName(Quillmark::CmObject* target, Quillmark::String& name) override;
    bool confirmOverwrite(const Quillmark::char16* name) override;

    Quillmark::UPresetListValue* value() const { return m_value.get(); }

private:
    void setModalFlag(bool shown);

    SetupController& m_page;
    Content& m_content;
    const Tags m_tags;
    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windows;
    Quillmark::OPtr<Quillmark::UPresetListValue> m_value;
    Quillmark::String m_lastName;
    bool m_selectByName = false;
};

} // namespace RUX_HardwareSetup
