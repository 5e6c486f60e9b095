#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace hostsim {

class HostRecord;

// The host's log (IHostLog): prints each text at once on the host's standard error, where the
// module's own output would have gone, and keeps its whole lines until the host's main thread
// moves them into the record (takeInto). Any thread writes.
class HostLog final : public Quillmark::FObject, public Quillmark::IHostLog {
    QM_REFCOUNT_METHODS(FObject)
public:
    // A line of the log in the record is "log <line>".
    static constexpr const char* kRecordPrefix = "log ";

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void writeLog(const char* text) override;

    // Adds the whole lines written since the last call to record, in the order they came;
    // a line not yet ended waits for its newline. Main thread.
    void takeInto(HostRecord& record);

private:
    // Under m_lock: the whole lines not yet taken, and the start of the line being written.
    std::vector<std::string> m_lines;
    std::string m_open;
    std::mutex m_lock;
};

} // namespace hostsim
