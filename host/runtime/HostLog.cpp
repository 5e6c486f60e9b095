#include "host/runtime/HostLog.h"

#include "host/objects/HostRecord.h"
#include <cstdio>
#include <utility>

using namespace Quillmark;

namespace hostsim {

tresult HostLog::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostLog>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostLog::writeLog(const char* text)
{
    if (!text)
        return;
    // Printed before it is kept: the line is seen even when the process ends before the
    // record takes it (an assertion's text before its abort). Straight to standard error, not
    // through the debugging output, which a route in the host's own image sends here.
    std::fputs(text, stderr);
    std::lock_guard guard(m_lock);
    for (const char* next = text; *next != '\0'; ++next) {
        if (*next != '\n') {
            m_open += *next;
            continue;
        }
        m_lines.push_back(std::move(m_open));
        m_open.clear();
    }
}

void HostLog::takeInto(HostRecord& record)
{
    std::vector<std::string> lines;
    {
        std::lock_guard guard(m_lock);
        lines.swap(m_lines);
    }
    for (std::string& line : lines)
        record.add(kRecordPrefix + std::move(line));
}

} // namespace hostsim
