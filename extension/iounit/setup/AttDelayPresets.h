#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/controls/presets/IPresetNameCallback.h"

namespace Quillmark {
class FAttributes;
class IHostWindowFactory;
class IValue;
class UPresetListValue;
}

namespace RUX_HardwareSetup {

class AttDelayViewController;

// The named presets of the attenuation and delay page: the four monitors' speaker switches,
// attenuations and delays with each monitor's format, kept as files of the framework's
// preset list "AttDelay" below the public documents folder (Ulmero/RUX700/Presets/AttDelay).
// A preset applies only to a monitor of the format it was saved on. The name of a new
// preset is asked in the skin dialog "presetNameDialog"; a name that cannot be a file name
// (empty, a separator, "..", a control character) stores nothing. Made and owned by one
// page, which it is lent; main thread only.
class AttDelayPresets final : public Quillmark::CmObject, public Quillmark::IPresetNameCallback {
public:
    static constexpr const Quillmark::char16* kListName = u"AttDelay";
    // The most entries of the page's preset menu; later presets are not listed.
    static constexpr Quillmark::int32 kMostMenuEntries = 257;

    // windows may be null: then no name can be asked and nothing is stored.
    AttDelayPresets(AttDelayViewController& page, Quillmark::IHostWindowFactory* windows);
    ~AttDelayPresets() override = default;
    AttDelayPresets(const AttDelayPresets&) = delete;
    AttDelayPresets& operator=(const AttDelayPresets&) = delete;

    // Lets the preset list value go, which holds this object as its target; the page calls
    // it before it drops this object. Nothing works on the presets after it.
    void close();
    // The menu's entry chosen: its preset is loaded (entry 0 is "-" while no preset is
    // current). True when the menu had no current preset.
    bool choose(Quillmark::int32 entry);
    void removeCurrent();
    // Asks a name and stores the page's set under it; the menu selects it at its next fill.
    void storeNew();
    // The entries of the page's menu value and its selection, without notification.
    void fillMenu();

    // The preset's attributes from the page, and the page from a preset's attributes.
    bool storeAttributes(Quillmark::FAttributes& attributes) override;
    bool restoreAttributes(Quillmark::FAttributes& attributes) override;

    // IPresetNameCallback.
    bool askPresetName(Quillmark::CmObject* target, Quillmark::String& name) override;
    bool confirmOverwrite(const Quillmark::char16* name) override;

    Quillmark::UPresetListValue* value() const { return m_value.get(); }

private:
    void setModalFlag(bool shown);

    AttDelayViewController& m_page;
    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windows;
    Quillmark::OPtr<Quillmark::UPresetListValue> m_value;
    Quillmark::String m_lastName;
    bool m_selectByName = false;
};

} // namespace RUX_HardwareSetup
