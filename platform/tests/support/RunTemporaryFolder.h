#pragma once

#include <memory>
#include <string>

namespace TestSupport {

class TemporaryFolder;

// The temporary folder of one run of a test program: made below $TMPDIR (else /tmp) when the
// run starts and set as $TMPDIR, so that what the tests and the programs they start put into
// the temporary folder lies in it, and TemporaryFolder makes its folders in it. It is its
// owner's alone (mode 0700): a test that another user must reach makes its folder elsewhere.
// At the end of the run it must be empty: what is left in it is a test's leftover, which the
// run reports, a folder that a test keeps for the rest of the program (a static
// TemporaryFolder) included. It goes with everything in it when the object goes. The test
// main makes one, before the tests run; the child run of a death test takes its parent's,
// which it neither checks nor removes. One per process.
class RunTemporaryFolder {
public:
    RunTemporaryFolder();
    ~RunTemporaryFolder();
    RunTemporaryFolder(const RunTemporaryFolder&) = delete;
    RunTemporaryFolder& operator=(const RunTemporaryFolder&) = delete;

    // Whether the run has its folder; one that could not be made failed with a message.
    bool isValid() const;
    // What lies in the folder, a path relative to it a line, the folders' contents after
    // them; empty when nothing does, and in a death test's child run.
    std::string leftovers() const;

    // The folder of the process's run; /tmp while there is none.
    static const std::string& path();

private:
    std::unique_ptr<TemporaryFolder> m_owned;
};

} // namespace TestSupport
