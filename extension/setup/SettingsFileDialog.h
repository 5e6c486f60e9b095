#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <string>

namespace Quillmark {
class FNPath;
class IHostServiceDirectory;
} // namespace Quillmark

// The host's file dialog for a user-assignable settings file (type "xml", "User Assignable
// Settings File"), titled for opening or saving, and the path the user chose as a file
// path of the framework. Main thread only.
class SettingsFileDialog {
public:
    // The alerts of a file the setup model cannot take and of a save that failed.
    static constexpr const Quillmark::char16* kLoadRefused
        = u"The file is no readable user assignable settings file. Nothing was loaded.";
    static constexpr const Quillmark::char16* kSaveFailed = u"The user assignable settings file could not be saved.";

    // The path the user chose in the dialog of the mode (IHostFileSelector::kOpenFile or
    // kSaveFile); empty without a file selector or when the user cancels.
    static std::string choose(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 mode);
    // The framework's file path of a native path text.
    static Quillmark::OPtr<Quillmark::FNPath> nativePath(const std::string& text);
};
