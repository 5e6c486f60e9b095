#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

class IUnitCommunication;
class KIV_Model;

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
class UWindow;
} // namespace Quillmark

namespace JMU {

class MultiFunctionDisplayManager;

// The touch pages of the panel as the master unit drives them: the unit makes them through
// the factory it was given, once its panel frame, model and knob manager exist, and tells them
// of its start, reconnection, reports and shutdown. The pages live in a layer above the unit,
// which reaches them only through this interface; the module hands the unit the factory.
// Main thread only, but setPendingNumPadMode.
class IPanelViews {
public:
    // What the factory gets; pointers outlive the views.
    struct Parts {
        Quillmark::IHostServiceDirectory* hostContext;
        Quillmark::UWindow* panelFrame;
        Quillmark::IValue* pageValue;
        Quillmark::IValue* keypadModeValue;
        KIV_Model* model;
        MultiFunctionDisplayManager* displayManager;
        IUnitCommunication* communication;
        Quillmark::int32 deviceId;
        // One of IUnitCommunication::HostProductKind, or 0.
        Quillmark::int16 hostProduct;
    };
    using Factory = Quillmark::OPtr<IPanelViews> (*)(const Parts& parts);

    virtual Quillmark::uint32 addRef() = 0;
    virtual Quillmark::uint32 release() = 0;

    // Creates the pages and joins the panel frame.
    virtual void createViews() = 0;
    virtual void setMonitorAvailable(bool available) = 0;
    // Makes the panel live (idle calls, redraws, modal tracking) or idle.
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
    // The unit's "MsgNumPadMode", taken in the next idle pass; safe from any thread.
    virtual void setPendingNumPadMode(Quillmark::uint8 mode, Quillmark::uint8 flags) = 0;
    // Redraws the whole panel and takes the keyboard focus (the unit reconnected).
    virtual void refresh() = 0;
    // Stops key repeat and takes the keypad focus away (the unit shuts down).
    virtual void releaseKeys() = 0;
    // Hides the panel and leaves the panel frame; the last call before the views are let go.
    virtual void close() = 0;

protected:
    ~IPanelViews() = default;
};

} // namespace JMU
