#pragma once

#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>

namespace Quillmark {
class IValue;
namespace TrackMixer {
class IConsoleDevice;
}
}

class ProjectLink;

namespace JLU {

class StripMap;
class UnitValues;
struct UnitState;

// A section button of the extended pane (elements 3 to 11 of area 0): selects its section
// (from "SectionControl") as the unit's section and knob function, or the overview (10)
// when its section is the function already, and has the console device show the section.
// It remembers the slot page last used per section and focus context (no focus channel, A,
// A and B): the linked units' in SharedState, else its own. Values by the linked rule. The
// unit's records outlive it; the console device is not held. Main thread only.
class ExtendedPaneButton : public WatchingButton {
    QM_CLASS(ExtendedPaneButton, WatchingButton)
public:
    static constexpr Quillmark::uint8 kNoSection = 12;

    ExtendedPaneButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 element,
        UnitValues* unitValues, StripMap* stripMap, UnitState* unitState,
        Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // LED dark, stops watching, drops its queued messages, leaves its groups and the projects.
    ~ExtendedPaneButton() override;

    // Follows the projects, takes the focus context, watches the section and slot values,
    // joins the pane and edit groups and refreshes.
    void initialize();
    void setSection(Quillmark::uint8 section) { m_section = section; }
    Quillmark::uint8 section() const { return m_section; }
    void setConsoleDevice(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) { m_consoleDevice = consoleDevice; }

    void refresh();
    void applySection();
    void showState();
    void resetToOverview();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "UpdateEP" applies the section; "EditMessage" follows the focus context.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The name the console device knows for sections 0 to 10; null for others.
    static const Quillmark::char8* sectionName(Quillmark::int32 section);

private:
    Quillmark::IValue* value(Quillmark::int32 role) const;
    bool isLinked() const;
    Quillmark::uint8 currentContext() const;
    void storePage();
    // Stores the page under the context given.
    void storePageIn(Quillmark::uint8 context);
    Quillmark::int32 recallPage() const;
    // Sets the slot to the recalled page so that its dependents hear it.
    void announcePage();
    void closePlugin();

    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    UnitState* m_unitState;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    Quillmark::uint8 m_section { 0 };
    Quillmark::uint8 m_focusContext { 0 };
    std::array<Quillmark::uint8, 3> m_pageMemory {};
    Quillmark::IPtr<Quillmark::IValue> m_ownSection;
    Quillmark::IPtr<Quillmark::IValue> m_ownSlot;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    bool m_joined { false };
};

} // namespace JLU
