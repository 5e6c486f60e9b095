#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class FFileType;
class FNPath;
class FPath;
class UControl;
class UStringValue;

// A file or folder path chosen in a compound view: an optional label, a text field that
// shows and edits the path and an optional browse button that opens the file selector.
// The path changes only through a typed text that is accepted, a browse choice or
// setPath; with kMustExist a text naming nothing of the mode's kind reverts. The text
// value may be shared with other controls; the view is its dependent.
class UPathSelectorView : public UView {
    QM_CLASS(UPathSelectorView, UView)
public:
    // The nibble of the mode: kFileMode is a file path, any other value a folder path.
    static constexpr int32 kModeMask = 0xF0;
    static constexpr int32 kFileMode = 0x10;
    static constexpr int32 kLabelAbove = 0x1;
    static constexpr int32 kFramedField = 0x2;
    static constexpr int32 kMustExist = 0x4;
    static constexpr int32 kBrowseTag = 101;
    // Styles of the text field.
    static constexpr uint32 kFieldStyle = 129;
    static constexpr uint32 kFramedFieldStyle = 137;

    // path and value may be null; empty label and button texts leave those parts out.
    UPathSelectorView(const URect& frame, int32 flags, FNPath* path, const char16* label, const char16* buttonTitle,
        UStringValue* value);
    // The same flags, path and text value and a copy of the file types.
    UPathSelectorView(const UPathSelectorView& other);
    UPathSelectorView& operator=(const UPathSelectorView&) = delete;
    ~UPathSelectorView() override;

    [[nodiscard]] CmObject* clone() const override { return new UPathSelectorView(*this); }

    FNPath* getPath() const { return m_path; }
    bool hasPath() const;
    // Null is ignored.
    void setPath(FNPath* path);
    // The text value shows the path; the view reports changed.
    void updateText();
    void addFileType(const FFileType& type);
    bool isFolderMode() const { return (m_flags & kModeMask) != kFileMode; }
    // Always without kMustExist, else whether path names an existing file or folder of
    // the mode.
    bool isAcceptable(FNPath& path) const;
    // The text value's and the button's; answers the text value's state.
    bool enablePath(bool enabled);
    virtual bool isPathEnabled();
    UStringValue* getTextValue() const { return m_textValue; }

    // A typed text is taken, the browse button opens the file selector.
    void notify(CmObject* sender, int32 message) override;

    // The file selector's kind for the flags.
    int32 selectorKind() const;
    // The path as the user reads and types it: native, UTF-8 with slashes; the
    // framework's form for a path that is not native.
    static String displayText(const FPath& path);
    // Whether path names an existing folder (folder) or file.
    static bool existsAs(const FNPath& path, bool folder);

private:
    void build(const char16* label, const char16* buttonTitle);
    void applyText();
    void browse();

    int32 m_flags;
    IPtr<FNPath> m_path;
    IPtr<UStringValue> m_textValue;
    UControl* m_browseButton = nullptr;
    CmArray m_fileTypes { 0, 10 };
};

} // namespace Quillmark
