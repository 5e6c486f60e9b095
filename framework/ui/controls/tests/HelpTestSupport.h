#pragma once

#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "base/objects/text/FLanguage.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/controls/help/GHTMLBrowser.h"
#include "ui/controls/help/UOnlineHelp.h"
#include "ui/controls/tests/SwitchTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Quillmark::HelpTests {

inline std::u16string textOf(const char16* text)
{
    return text ? std::u16string(text) : std::u16string();
}

// Puts recording programs named "xdg-open" and "recording-browser" first in PATH (and
// takes "$BROWSER" away) while it lives. Each start of one writes a record file: the
// program's name, then every argument it got, one a line.
class RecordingOpener {
public:
    RecordingOpener()
    {
        std::string script = "#!/bin/sh\n"
                             "record=\""
            + m_folder.at("record") + "\"\n"
                                      "{ basename \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$record.$$.tmp\"\n"
                                      "mv \"$record.$$.tmp\" \"$record.$$\"\n";
        for (const char* name : { "xdg-open", "recording-browser" }) {
            std::ofstream(m_folder.at(name)) << script;
            std::filesystem::permissions(m_folder.at(name), std::filesystem::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        if (const char* browser = std::getenv("BROWSER"))
            m_savedBrowser = browser;
        setenv("PATH", (m_folder.path() + ":" + m_savedPath).c_str(), 1);
        unsetenv("BROWSER");
    }
    ~RecordingOpener()
    {
        setenv("PATH", m_savedPath.c_str(), 1);
        if (!m_savedBrowser.empty())
            setenv("BROWSER", m_savedBrowser.c_str(), 1);
        else
            unsetenv("BROWSER");
    }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The next start's program name and arguments; empty when none came within 10 s.
    std::vector<std::string> takeLaunch()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
                std::string name = entry.path().filename().string();
                if (name.rfind("record.", 0) != 0 || name.find(".tmp") != std::string::npos)
                    continue;
                std::vector<std::string> lines;
                std::ifstream in(entry.path());
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
                std::filesystem::remove(entry.path());
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    // No record file exists now.
    bool nothingLaunched() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
            if (entry.path().filename().string().rfind("record.", 0) == 0)
                return false;
        }
        return true;
    }

private:
    TestSupport::TemporaryFolder m_folder { "qm-opener" };
    std::string m_savedPath;
    std::string m_savedBrowser;
};

// The texts of the alerts shown while it lives.
class RecordingAlerts {
public:
    // The alert box, when the program holds it, is taken away meanwhile: its alerts would
    // not reach the handler.
    RecordingAlerts()
        : m_previous(setAlertHandler(record))
        , m_previousBox(setAlertBoxHandler(nullptr))
    {
    }
    ~RecordingAlerts()
    {
        setAlertBoxHandler(m_previousBox);
        setAlertHandler(m_previous);
        texts().clear();
    }
    RecordingAlerts(const RecordingAlerts&) = delete;
    RecordingAlerts& operator=(const RecordingAlerts&) = delete;

    static std::vector<std::u16string>& texts()
    {
        static std::vector<std::u16string> recorded;
        return recorded;
    }

private:
    static void record(const char16* text) { texts().push_back(textOf(text)); }

    AlertHandler m_previous = nullptr;
    AlertBoxHandler m_previousBox = nullptr;
};

// The UI language for a test, the one before it restored after.
class UILanguage {
public:
    explicit UILanguage(const char8* code)
        : m_previous(FLanguage::uiLanguageIndex())
    {
        FLanguage::setUILanguageIndex(FLanguage::indexOfCode(code));
    }
    ~UILanguage() { FLanguage::setUILanguageIndex(m_previous); }
    UILanguage(const UILanguage&) = delete;
    UILanguage& operator=(const UILanguage&) = delete;

private:
    int32 m_previous;
};

// A controller and a shown window (ControlFixture), a temporary folder, the recording
// opener and alerts; the online help and the browser that a test made go with it.
struct HelpFixture : ControlTests::ControlFixture {
    ~HelpFixture() override
    {
        UOnlineHelp::releaseInstance();
        GHTMLBrowser::releaseInstance();
    }
    std::string write(const std::string& relative, const std::string& contents)
    {
        std::string path = folder.at(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    static OPtr<FNPath> nativePath(const std::string& path, uint16 kind = FPath::kFile)
    {
        OPtr<FNPath> result = adoptRef(new FNPath(kind));
        result->setNativePath(path.c_str(), kind);
        return result;
    }
    std::vector<std::u16string>& alerts() { return RecordingAlerts::texts(); }

    TestSupport::TemporaryFolder folder { "qm-help" };
    RecordingOpener opener;
    RecordingAlerts recordedAlerts;
};

} // namespace Quillmark::HelpTests
