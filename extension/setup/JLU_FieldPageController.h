#pragma once

#include "extension/setup/SetupController.h"
#include "extension/setup/SetupItemListener.h"

namespace kiv_setup {
class IKIV_SetupItem;
}

namespace JLU_HardwareSetup {

// What tells the fader window's field pages apart: the multi-field setup item of the fader
// units a page edits, one list menu per field with the same choices, and the field access.
// Menu position p stands for the field value p + 1, the last position ("none") for 0.
struct FieldPageKind {
    const Quillmark::char8* itemName;
    // The menu of each field, in tag order.
    const Quillmark::char8* const* menuNames;
    Quillmark::int32 fieldCount;
    // The choices of every menu, the last one "none"; ended by a null text.
    const Quillmark::char16* const* choices;
    Quillmark::int32 choiceCount;
    // Section page: an on/off "<menu>_active" per field after the menus, set to the
    // workgroup flag, and menu k starting at position k. Otherwise the menus start at 0 and
    // are disabled outside a workgroup.
    bool activeValues;
    Quillmark::uint8 (*read)(kiv_setup::IKIV_SetupItem& item, Quillmark::int32 field);
    // Answers kResultOk when the item took the value.
    Quillmark::tresult (*write)(kiv_setup::IKIV_SetupItem& item, Quillmark::int32 field, Quillmark::uint8 value);
};

// The section-control page ("SectionControl": the section of each of the nine buttons) and
// the channel-view-control page ("ChFilter": the filter group of each of ten channel kinds).
extern const FieldPageKind kSectionControlPage;
extern const FieldPageKind kChViewControlPage;

// A page of the fader window over one multi-field setup item: a menu per field, written
// into the item at every choice while the window's host is in the workgroup, and reread
// whole whenever the item posts its change. The reread writes nothing back, whether or not
// the host tells of the values it sets. Made with the window, initialized once, and told to
// leave the item's group before it is released; main thread only.
class FieldPageController final : public SetupController {
public:
    FieldPageController(Quillmark::IHostServiceDirectory* hostContext, bool workgroup, const FieldPageKind& kind);

    // The values, the reread, the item's group joined, ready. Always kResultOk.
    Quillmark::tresult initialize();
    // Sets every menu to the item's fields; nothing without setup model or item.
    void reload();
    void leaveGroups() { m_listener.leave(); }

    // The menu position of a field value, and the field value of a position.
    Quillmark::int32 positionOf(Quillmark::uint8 value) const;
    Quillmark::uint8 valueAt(Quillmark::int32 position) const;

    // kResultFalse outside the workgroup, before initialize and for a tag not the page's.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

private:
    kiv_setup::IKIV_SetupItem* item() const;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    const FieldPageKind& m_kind;
    const bool m_workgroup;
    bool m_ready = false;
    // Set while reload sets the menus, whose notifications must not write.
    bool m_refreshing = false;
    SetupItemListener m_listener;
};

} // namespace JLU_HardwareSetup
