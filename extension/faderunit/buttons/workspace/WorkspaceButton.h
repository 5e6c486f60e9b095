#pragma once

#include "extension/device/controls/KIV_Button.h"

#include <string>

namespace JLU {

// A workspace key of a fader unit (area 2, index 0 to 3): a press runs the host command
// "Workspaces" "Workspace <index + 1>" and lights the LED; a release dims it. A press while
// the host is modal is ignored. Main thread only.
class WorkspaceButton : public KIV_Button {
    QM_CLASS(WorkspaceButton, KIV_Button)
public:
    // ledId is the key's element id.
    WorkspaceButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, Quillmark::int32 index);
    ~WorkspaceButton() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;

    // "Workspace <index + 1>".
    const std::string& commandName() const { return m_commandName; }

private:
    std::string m_commandName;
};

} // namespace JLU
