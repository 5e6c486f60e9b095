#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

class FNPath;
class UStringValue;

// A path edited by a skin template: controls bind to "pathString" (the path's text) and
// "browse" (a button that opens the file selector). A typed or chosen path that must
// exist (kMustExist) and does not is refused; the path's dependents hear each change.
class UPathController : public UValueContainer {
    QM_CLASS(UPathController, UValueContainer)
public:
    static constexpr int32 kPathStringTag = 100;
    static constexpr int32 kBrowseTag = 101;
    static constexpr int32 kMustExist = 0x1;

    // A null path gives an empty folder path.
    explicit UPathController(FNPath* path);
    // An empty path, a folder one when folder is 1.
    explicit UPathController(int32 folder);
    UPathController(const UPathController&) = delete;
    UPathController& operator=(const UPathController&) = delete;

    FNPath* getPath() const { return m_path; }
    // Null keeps the path; the kind follows the path given.
    void setPath(FNPath* path);
    void updateText();
    bool isFolder() const { return m_folder == 1; }
    bool isAcceptable(const FNPath& path) const;
    int32 getFlags() const { return m_flags; }

    // "pathString" takes the typed text, "browse" opens the file selector.
    void notify(CmObject* sender, int32 message) override;

private:
    void addValues();
    void applyText();
    void browse();

    IPtr<FNPath> m_path;
    int32 m_folder;
    int32 m_flags = 0;
    UStringValue* m_text = nullptr;
};

} // namespace Quillmark
