#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

class ProjectLink;

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// The zoom memory keys of the edit area (area 11): MEM (LED 11) stores the zoom when held for
// kHoldMs (it sets the jog-wheel container's "zoomMEM"); ZAP (LED 12) switches "zoomZAP", or
// runs the host command "Zoom ZAP" without the value. Both act only while the host offers
// their command and a project is open. From the first project activated on, MEM has a hold
// timer and both a refresh timer (restarted at each activation, stopped when the project
// ends), by which MEM's LED follows whether it can store. Watches both values from
// construction to destruction. Main thread only.
class MemZapBtn final : public Jmu_Btn {
    QM_CLASS(MemZapBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 11;
    static constexpr Quillmark::uint8 kMemLed = 11;
    static constexpr Quillmark::uint8 kZapLed = 12;
    static constexpr Quillmark::int32 kHoldTimerTag = 119;
    static constexpr Quillmark::int32 kHoldMs = 500;
    static constexpr Quillmark::int32 kRefreshTimerTag = 200;
    static constexpr Quillmark::int32 kRefreshMs = 800;

    // elementId is kMemLed or kZapLed.
    MemZapBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, JMU_SharedValues* sharedValues,
        IControlDevice* device);
    ~MemZapBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The base's messages first; then MEM's timers: the hold timer stores the zoom while the
    // key is held, the refresh timer shows whether MEM can store while it is not.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

    // Null until the first project activation (the hold timer: only for MEM).
    Quillmark::UTimer* holdTimer() const { return m_holdTimer.get(); }
    Quillmark::UTimer* refreshTimer() const { return m_refreshTimer.get(); }

private:
    bool isMem() const { return ledId() == kMemLed; }
    // True with a project registry that has no active project.
    bool noProjectOpen() const;
    void projectActivated();
    void projectEnded();
    void storeZoom();
    void zap();

    Quillmark::IPtr<Quillmark::IValue> m_memory;
    Quillmark::IPtr<Quillmark::IValue> m_zap;
    Quillmark::OPtr<Quillmark::UTimer> m_holdTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_refreshTimer;
    Quillmark::OPtr<ProjectLink> m_projectLink;
    bool m_pressed { false };
};

} // namespace JMU
