#pragma once

#include "base/core/object/Types.h"
#include "base/core/runtime/Alert.h"

namespace hostsim {

class HostRecord;

// Answers the alerts raised on the host's side while it lives, in place of a user: each
// alert is recorded with the answer the policy gives. One at a time per process.
class HostAlerts {
public:
    explicit HostAlerts(HostRecord& record);
    // Gives the alert handlers back to what was installed before.
    ~HostAlerts();
    HostAlerts(const HostAlerts&) = delete;
    HostAlerts& operator=(const HostAlerts&) = delete;

    // The button every later alert is answered with: 1 to 3, or 0 for dismissed.
    void setAnswer(Quillmark::int32 button) { m_answer = button; }

private:
    static Quillmark::int32 answerAlert(const Quillmark::char16* message, Quillmark::int32 icon,
        const Quillmark::char16* title1, const Quillmark::char16* title2, const Quillmark::char16* title3,
        bool* notAgain);
    static void answerTextAlert(const Quillmark::char16* text);

    HostRecord& m_record;
    Quillmark::int32 m_answer = 1;
    Quillmark::AlertBoxHandler m_previousBox;
    Quillmark::AlertHandler m_previousText;
};

} // namespace hostsim
