#pragma once

#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace Quillmark {

// A fresh folder under /tmp for each test, removed afterwards, with helpers that make
// files and folders in it and paths to them.
class FileSystemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/qm-nfs-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        m_root = folder;
    }
    void TearDown() override { std::system(("chmod -R u+w " + m_root + "; rm -rf " + m_root).c_str()); }

    std::string native(const std::string& relative) const { return m_root + "/" + relative; }
    FNPath path(const std::string& relative, uint16 kind = FPath::kFile) const
    {
        String text(native(relative).c_str());
        text.toWideString(65001);
        return FNPath(text.wideText(), kind);
    }
    void write(const std::string& relative, const std::string& text) const
    {
        std::ofstream(native(relative), std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(native(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void makeFolder(const std::string& relative) const
    {
        std::system(("mkdir -p '" + native(relative) + "'").c_str());
    }
    // The text of path relative to the test's folder, with slashes.
    std::string relative(const FPath& path) const
    {
        String text;
        path.getFullPath(text);
        text.toMultiByte(65001);
        std::string full(text.narrowText());
        for (char& c : full)
            c = c == '\\' ? '/' : c;
        return full.substr(m_root.size() + 1);
    }

    std::string m_root;
};

} // namespace Quillmark
