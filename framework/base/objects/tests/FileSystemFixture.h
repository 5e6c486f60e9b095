#pragma once

#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Quillmark {

// A fresh folder under /tmp for each test, removed afterwards, with helpers that make
// files and folders in it and paths to them.
class FileSystemFixture : public ::testing::Test {
protected:
    std::string native(const std::string& relative) const { return m_root + "/" + relative; }
    FNPath path(const std::string& relative, uint16 kind = FPath::kFile) const
    {
        String text(native(relative).c_str());
        text.toWideString(kCodePageUtf8);
        return FNPath(text.wideText(), kind);
    }
    void write(const std::string& relative, const std::string& text) const
    {
        TestSupport::writeFile(native(relative), text);
    }
    std::string read(const std::string& relative) const { return TestSupport::readFile(native(relative)); }
    void makeFolder(const std::string& relative) const { std::filesystem::create_directories(native(relative)); }
    // The text of path relative to the test's folder, with slashes.
    std::string relative(const FPath& path) const
    {
        String text;
        path.getFullPath(text);
        text.toMultiByte(kCodePageUtf8);
        std::string full(text.narrowText());
        for (char& c : full)
            c = c == '\\' ? '/' : c;
        return full.substr(m_root.size() + 1);
    }

    TestSupport::TemporaryFolder m_temporary { "qm-nfs" };
    std::string m_root = m_temporary.path();
};

} // namespace Quillmark
