#pragma once

namespace Quillmark {

class FFileType;
class FNPath;

// What a running file dialog reports: a file or a folder the user selected or entered, a
// file type picked, and the end (OK or cancel). The paths and the type belong to the
// dialog; a receiver that keeps one copies it.
class IFileSelectorCallback {
public:
    virtual void newSelectedPath(FNPath* path) = 0;
    virtual void newSelectedFolder(FNPath* path) = 0;
    virtual void newFileType(FFileType* type) = 0;
    virtual void okClicked(bool ok) = 0;

protected:
    ~IFileSelectorCallback() = default;
};

} // namespace Quillmark
