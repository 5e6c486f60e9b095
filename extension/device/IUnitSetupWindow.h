#pragma once

// A unit kind's setup window as the extension object holds it: made by the kind's factory
// row (KIV_DeviceFactory::createSetupWindow) as the extension starts, attached once every
// kind's is made, and deleted as it stops, which closes a window still open. The setup
// layer's window managers implement it. Main thread only.
class IUnitSetupWindow {
public:
    virtual ~IUnitSetupWindow() = default;

    // Takes the host's window service, in place of an earlier one.
    virtual void attach() = 0;
    // Closes the open window and forgets it; nothing when none is open.
    virtual void closeWindow() = 0;
    // Builds the open window anew when the kind's unit code asked for it; a kind that never
    // asks does nothing.
    virtual void reopenWhenAsked() { }
};
