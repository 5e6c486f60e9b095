#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostFileSelector.h"

#include <deque>
#include <string>

namespace hostsim {

class HostRecord;

// The host's file dialog: the user's answers are queued beforehand (a test, or the
// control command "file"), each a path or empty for a cancelled dialog; a dialog without
// an answer left is cancelled. Every dialog lands in the record with its mode and title.
class HostFileSelector final : public Quillmark::FObject, public Quillmark::IHostFileSelector {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostFileSelector(HostRecord& record)
        : m_record(record)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The answer of the next dialog not yet answered.
    void queueAnswer(std::string path) { m_answers.push_back(std::move(path)); }

    Quillmark::tresult selectFile(Quillmark::int32 mode, const Quillmark::char16* title, const FileType& type,
        Quillmark::IStringResult* path) override;

private:
    HostRecord& m_record;
    std::deque<std::string> m_answers;
};

} // namespace hostsim
