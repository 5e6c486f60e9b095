#pragma once

#include "base/objects/files/FPath.h"

#include <string>

namespace Quillmark {

// A path to a file or folder on this machine. Inside, it keeps the framework's form: a
// folder text ending with a backslash plus the last component, with backslashes as the
// only separators. The file system's root "/" is the folder "\" with an empty name; an
// absolute path's folder starts with a backslash. The native form (UTF-8 with slashes) is
// made only when the disk is asked (getNativePath). Names are compared with case, as the
// file system does.
class FNPath : public FPath {
    QM_CMOBJECT_CLASS(FNPath, FPath)
public:
    // The longest native text, terminator included, and the longest name.
    static constexpr int32 kMaxNativePath = 4096;
    static constexpr int32 kMaxNameLength = 255;

    explicit FNPath(uint16 kind = kFile);
    FNPath(const char16* text, uint16 kind);
    // name inside the folder that folderPath names.
    FNPath(const char16* name, const FNPath& folderPath, uint16 kind);
    FNPath(const FNPath& other);
    explicit FNPath(const FPath& other);
    // name in a standard folder (setStandardFolder); flags 0, size hint unknown.
    FNPath(const char16* name, int32 standardFolder, uint16 kind, const char16* subPath, bool create);
    // The relative path from the folder base to target (see makeRelative).
    FNPath(const FNPath& base, const FNPath& target);
    // Name, kind, file type and folder; flags and size hint stay.
    FNPath& operator=(const FNPath& other);

    // Another FNPath with the same folder and name.
    bool isEqual(const CmObject* other) const override;
    // Folders first, then names, with case; -1 for anything but an FNPath.
    int32 compare(const CmObject* other) const override;
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    // Gives the name the first extension of the file type unless it has one of the type's
    // extensions already; with cutOld an extension it has is replaced.
    void applyFileTypeExtension(bool cutOld) override;
    // Gives the path the next free numbered name when it names something that exists
    // (Take.wav becomes Take-01.wav, Take-07.wav becomes Take-08.wav). True.
    bool makeUnique() override;
    // A registered type for the name's extension, else (with probeContent) the type that
    // the file's first bytes show, else the extension itself or "???".
    void determineFileType(bool probeContent) override;
    bool isAbsolute() const override;
    // The kind, then the text as setPathText reads it.
    bool setPath(const ConstString& text, uint16 kind) override;
    bool isCaseSensitive() const override { return true; }
    // Only "\", the file system's root.
    bool isRootPath(const ConstString& text) const override;

    // Repairs the name (trimmed first) and the folder for use on disk; replacement 0 takes
    // the rules' defaults. True.
    virtual bool makeValid(char16 replacement);
    // The file size recorded by a folder listing; 0 when unknown.
    virtual int32 getSizeHint() const { return m_sizeHint < 0 ? 0 : m_sizeHint; }
    // The native text: UTF-8 with slashes. False, and empty, when it is kMaxNativePath
    // bytes or longer or does not convert; every file operation then fails.
    virtual bool getNativePath(std::string& out) const;
    // Sets folder and name from a full path text, taking slashes as separators. A null
    // text changes nothing; a root text makes the path a folder.
    virtual void setPathText(const char16* text);

    // Standard folders of setStandardFolder.
    enum StandardFolder : int32 {
        kApplicationData = 1,
        kTemporary = 2,
        kModule = 3,
        kSystem = 4,
    };
    // Puts the path (name and kind kept) into a standard folder, below subPath (levels
    // separated by backslashes) when given. With create, missing folders are made; false
    // when a folder is missing or cannot be made, the folder text then left as far as it
    // got. Other folder numbers leave the folder alone.
    bool setStandardFolder(int32 standardFolder, const char16* subPath, bool create);
    // The folder itself, as a folder path; false when there is none.
    static bool getStandardFolder(int32 standardFolder, FNPath& folder);

    // The path of a native UTF-8 text.
    void setNativePath(const char8* text, uint16 kind);

    // Writes the full path under key into the preference section "Default Paths"; an
    // empty key writes nothing.
    void storeAsDefaultPath(const char8* key) const;
    // The path becomes the one stored under key, its kind and flags kept and its file type
    // emptied; false when none is stored.
    bool restoreDefaultPath(const char8* key);
    void setSizeHint(int32 size) { m_sizeHint = size; }

    // This path becomes target written relative to the folder base. False, unchanged,
    // when base is no folder or target is not absolute.
    bool makeRelative(const FNPath* base, const FNPath* target);
    bool makeRelativeTo(const FNPath& base);
    // A new path (the caller owns it) for this relative path read from the folder base;
    // null when this path is absolute.
    [[nodiscard]] FNPath* resolveAgainst(const FNPath& base) const;
    bool resolveInPlace(const FNPath& base);
    // The number of leading ".." steps of the folder.
    int32 countParentSteps() const;

    // The file-name rule: replaces each of \ * ? / : < > | " by replacement (0: '_'),
    // after cutting to kMaxNameLength characters and, with trim, trimming white space.
    // True when anything changed.
    static bool makeValidFileName(String& text, char16 replacement, bool trim);
    // The folder rule: colons after the first and * ? / " < > | are replaced; without a
    // replacement '?' becomes 'S', '*' 'x' and the others '_'. True when anything changed.
    static bool makeValidFolder(String& text, char16 replacement);

private:
    // The result of makeRelative: folder and name with target's kind and file type (the
    // type determined first when unset).
    void setRelative(const FNPath& target, const String& folder, const ConstString& name);
    // How many times this path ascends to reach ancestor; -1 when it never does.
    int32 levelsUpTo(const FNPath& ancestor) const;
    // Whether the path names a file, or a folder when it is a folder path, that exists,
    // letter case ignored.
    bool exists();
    // The largest trailing number + 1 of the entries beside the path whose names match its
    // name, letter case ignored, except in their last three characters; 0 when none.
    int32 highestNumberBeside();
    // The registered type that the file's first bytes show, or null.
    const FFileType* detectFileType() const;
    // Whether the folder text names a folder that exists, made first with create.
    bool folderReady(bool create);
    // Appends the separator to a non-empty folder lacking it when there is a name; turns
    // slashes into backslashes first when slashes is set.
    void repairFolder(bool slashes);

    int32 m_sizeHint = -1;
};

} // namespace Quillmark
