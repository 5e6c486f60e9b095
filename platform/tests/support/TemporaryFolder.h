#pragma once

#include "platform/tests/support/RunTemporaryFolder.h"

#include <string>

namespace TestSupport {

// A new empty folder under the test program's temporary folder for one test, removed with
// everything in it, read-only entries included, when the object goes.
class TemporaryFolder {
public:
    // The folder's name starts with prefix; it lies in parent, which must exist: by default
    // the run's temporary folder (RunTemporaryFolder), whatever $TMPDIR names meanwhile. A
    // test that cannot make it fails.
    explicit TemporaryFolder(const std::string& prefix = "qm-test", const std::string& parent = RunTemporaryFolder::path());
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's absolute path, without a trailing slash.
    const std::string& path() const { return m_path; }
    // The path of relative inside the folder.
    std::string at(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};

} // namespace TestSupport
