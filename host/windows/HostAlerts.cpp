/*
 * Replaces the process's two alert handlers with static functions that record each alert and
 * return a preset answer, and puts the earlier handlers back on destruction. The static functions
 * find the object through one file-level pointer.
 */
#include "host/windows/HostAlerts.h"

#include "host/objects/HostRecord.h"

#include "ui/graphics/text/Utf8Text.h"

#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

HostAlerts* theHostAlerts = nullptr;

} // namespace

HostAlerts::HostAlerts(HostRecord& record)
    : m_record(record)
    , m_previousBox(setAlertBoxHandler(&answerAlert))
    , m_previousText(setAlertHandler(&answerTextAlert))
{
    theHostAlerts = this;
}

HostAlerts::~HostAlerts()
{
    if (theHostAlerts == this)
        theHostAlerts = nullptr;
    setAlertBoxHandler(m_previousBox);
    setAlertHandler(m_previousText);
}

int32 HostAlerts::answerAlert(const char16* message, int32, const char16*, const char16*, const char16*, bool*)
{
    // Without a registered object the alert is answered 0, dismissed, and nothing is recorded.
    if (!theHostAlerts)
        return 0;
    const int32 answer = theHostAlerts->m_answer;
    theHostAlerts->m_record.add("alert \"" + utf8Of(message) + "\" -> " + std::to_string(answer));
    return answer;
}

// A text alert takes the same path, so it is recorded in the same form, and its answer is dropped.
void HostAlerts::answerTextAlert(const char16* text)
{
    answerAlert(text, kAlertWarning, nullptr, nullptr, nullptr, nullptr);
}

} // namespace hostsim
