#pragma once

#include "base/core/object/OPtr.h"
#include "ui/application/windows/UPanel.h"

namespace Quillmark {

class GTool;
class URadioGroup;
class UValueContainer;

// The palette of a tool: a small floating window with one icon switch per option, laid out
// in rows of at most six (7 options: 4 + 3; 13: 5 + 5 + 3), the switch of the current option
// lit. A switch the user turns on makes its option current and tells the listener
// (notify (tool, 1)). While another tool is selected no visible switch is lit.
//
// Made and shown only by GTool::openPalette; the tool forgets it when it goes (message 2)
// and closes it when the tool goes first. Neither the tool nor the listener is counted.
// A copy builds switches of its own. Main thread only.
class GToolPanel : public UPanel {
    QM_CLASS(GToolPanel, UPanel)
public:
    // The value tags of the switches start here.
    static constexpr int32 kFirstOptionTag = 1000;
    // The bitmap of the switches, and their size without it.
    static constexpr const char8* kSwitchBitmap = "bmToolbarSwitchM";
    static constexpr int32 kSwitchSize = 30;
    static constexpr int32 kMaxPerRow = 6;

    GToolPanel(GTool* tool, CmObject* listener);
    GToolPanel(const GToolPanel& other);
    GToolPanel& operator=(const GToolPanel&) = delete;
    ~GToolPanel() override;
    [[nodiscard]] CmObject* clone() const override { return new GToolPanel(*this); }

    // A switch turned on picks its option.
    void notify(CmObject* sender, int32 message) override;
    // Empties the values and builds the switches afresh.
    virtual void rebuild();
    // Lights the switch of the tool's option (true) or none (false).
    virtual void updateSelection(bool selected);
    virtual void build();
    // Sets the group's index (clamped; the target told).
    void setSelectedIndex(int32 index);
    // The tool is going: nothing calls it any more.
    void forgetTool() { m_tool = nullptr; }
    URadioGroup* getButtons() const { return m_buttons; }

private:
    void setGroupValue(int32 value);
    void dropButtons();

    OPtr<UValueContainer> m_values;
    GTool* m_tool;
    CmObject* m_listener;
    URadioGroup* m_buttons = nullptr;
};

} // namespace Quillmark
