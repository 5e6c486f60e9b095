#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class IUpdateHandler;
}

namespace JLU {

// A fader-unit button that watches host values as a dependent through the host's update
// handler, taken at construction, and reacts in its update. Main thread only.
class WatchingButton : public KIV_Button {
    QM_CLASS(WatchingButton, KIV_Button)
public:
    ~WatchingButton() override;

protected:
    WatchingButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue);

    // Dependent of object at the host's update handler; nothing without either.
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);
    bool hasUpdateHandler() const { return m_updateHandler; }

private:
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
};

} // namespace JLU
