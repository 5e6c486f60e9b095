#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

#include <string>

namespace JMU {

// The base of the keys whose host command a setting's assignment gives by category and
// name: the command (copied; set again when the assignment changes), whether the host can
// run a command of the key's category, running one, and whether the key is held. While the
// key has joined the idle passes (startRefresh), its LED is refreshed about every
// kRefreshMs of idle time that it is up (refreshCommandLed); a key with idle logic of its
// own overrides onIdle. Main thread only.
class AssignedCommandBtn : public Jmu_Btn {
    QM_CLASS(AssignedCommandBtn, Jmu_Btn)
public:
    static constexpr Quillmark::int32 kRefreshMs = 1000;

    // category and name are copied and may be null.
    AssignedCommandBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        Quillmark::uint8 areaId, const Quillmark::char8* category, const Quillmark::char8* name);

    const std::string& commandCategory() const { return m_category; }
    const std::string& commandName() const { return m_command; }

    // Once more than kRefreshMs passed since the last refresh: refreshCommandLed unless the
    // key is held.
    void onIdle() override;

protected:
    // Null stands for empty.
    void setCommand(const Quillmark::char8* category, const Quillmark::char8* name);
    // False for an empty category or name, or without the host's command table.
    bool canRun(const std::string& category, const std::string& name) const;
    bool canRunCommand() const { return canRun(m_category, m_command); }
    // Nothing without the host's command table.
    void run(const std::string& category, const std::string& name);
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    // Joins the idle passes; the refresh period counts from now.
    void startRefresh();
    // What the idle refresh shows.
    virtual void refreshCommandLed() = 0;

private:
    std::string m_category;
    std::string m_command;
    Quillmark::int32 m_lastRefresh { 0 };
    bool m_pressed { false };
};

} // namespace JMU
