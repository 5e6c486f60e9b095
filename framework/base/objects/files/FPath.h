#pragma once

#include "base/core/string/FString.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/IPathAccess.h"

namespace Quillmark {

// A file path as a plain value: the folder text (ending with its separator), the last
// component, a kind, attribute flags and a file type. The backslash is the only separator;
// no file system is consulted. The full text is the folder directly followed by the name.
class FPath : public CmObject {
    QM_CMOBJECT_CLASS(FPath, CmObject)
public:
    enum Kind : uint16 { kFile = 0,
        kFolder = 1,
        kLink = 2,
        kSpecialFolder = 3 };
    static constexpr uint16 kHidden = 1;
    static constexpr char16 kSeparator = u'\\';

    FPath() = default;
    // Both texts as given; no separator is added.
    FPath(const char16* name, const char16* folder, uint16 kind);
    FPath(const char16* path, uint16 kind);
    FPath(const FPath& other);
    // name below parent: inside it when parent is a folder, beside it otherwise.
    FPath(const char16* name, const FPath& parent, uint16 kind);
    // The path, kind and file type read from another object's path face.
    explicit FPath(IPathAccess& other);
    FPath& operator=(const FPath&) = delete;

    // Answers both path interface ids with the path face.
    tresult queryInterface(const FUID& iid, void** obj) override;
    IPathAccess& access() { return m_access; }

    // Another FPath that compares equal.
    bool isEqual(const CmObject* other) const override;
    // comparePaths, case-sensitive; -1 for objects that are not paths.
    int32 compare(const CmObject* other) const override;
    // Over the folder then the name, case-sensitive.
    uint32 hash(uint32 tableSize) const override;
    // A path has no stream form.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    virtual void setName(const ConstString& text);
    virtual const FString& getName() const { return m_name; }
    // The text after the dot, as the name has it; false when there is no acceptable one.
    virtual bool getExtension(String& out) const;
    // The name, cut at the dot of its extension when it has one.
    virtual bool getNameWithoutExtension(String& out, bool matchFileType) const;
    virtual bool makeUnique();
    virtual void setFileType(const FFileType& type);
    virtual void applyFileTypeExtension(bool replace);
    // DOS and Unix type from the extension, or "???" without one.
    virtual void determineFileType(bool force);
    virtual bool isFile() const { return m_kind == kFile; }
    virtual bool isFolder() const { return m_kind == kFolder || m_kind == kSpecialFolder; }
    virtual bool isLink() const { return m_kind == kLink; }
    virtual bool isSpecialFolder() const { return m_kind == kSpecialFolder; }
    virtual bool isVisible() const { return !(m_attributes & kHidden); }
    // Makes the current name a folder of the path and text its new name.
    virtual void descend(const ConstString& text, uint16 kind);
    // The folder becomes the path (kind folder); false at the top.
    virtual bool ascend();
    virtual bool isRoot() const;
    virtual bool isAbsolute() const;
    // True when this path lies within the folder that ancestor names.
    virtual bool isInside(const FPath& ancestor) const;
    virtual const FString& getFolder() const { return m_folder; }
    // Appends the separator to a non-empty text that lacks it.
    virtual void setFolder(const ConstString& text);
    virtual bool getFullPath(String& out) const;
    // Splits text at its last separator into folder and name.
    virtual bool setPath(const ConstString& text, uint16 kind);
    virtual bool isCaseSensitive() const { return true; }
    // Only the one-character text "\".
    virtual bool isRootPath(const ConstString& text) const;

    void assign(const FPath& other);
    // The file type, determined first when it is unset.
    const FFileType& getFileType();
    // Index of the extension's first character in the name, or -1.
    int32 extensionStart(bool matchFileType) const;
    uint16 getKind() const { return m_kind; }
    uint16 getAttributes() const { return m_attributes; }
    void setAttributes(uint16 attributes) { m_attributes = attributes; }
    // -1, 0 or 1; the separator sorts before every other character. Either may be null.
    static int32 comparePaths(const FPath* a, const FPath* b, bool caseSensitive);
    // Whether a text of a path ends with the separator.
    static bool endsWithSeparator(const ConstString& text);
    bool operator==(const FPath& other) const { return compare(&other) == 0; }

protected:
    // Sets the three parts as given, for subclasses whose paths are not built from
    // backslash-separated text.
    void setPathParts(const ConstString& folder, const ConstString& name, uint16 kind);

private:
    // The path face: IPathAccess operations and FPath operations share names, so the face
    // is a member object whose reference count is the path's.
    class Access : public IPathAccess {
    public:
        explicit Access(FPath& path)
            : m_path(path)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override { return m_path.queryInterface(iid, obj); }
        uint32 addRef() override { return m_path.addRef(); }
        uint32 release() override { return m_path.release(); }
        tresult getFullPath(char16* buffer) override;
        tresult setPath(const char16* text, int32 kind) override;
        tresult setName(const char16* text) override;
        tresult getName(char16* buffer) override;
        tresult getFolder(char16* buffer) override;
        tresult getKind(int32& kind) override;
        tresult descend(const char16* text, int32 kind) override;
        tresult ascend() override;
        tresult getFileType(FileTypeRecord& record) override;
        tresult setFileType(const FileTypeRecord& record) override;
        tresult makeUnique() override;
        tresult clone(IPathAccess*& result) override;
        tresult applyFileTypeExtension(bool replace) override;
        tresult getExtension(char16* buffer) override;
        tresult getNameWithoutExtension(char16* buffer) override;

    private:
        FPath& m_path;
    };

    uint32 fullLength() const { return m_folder.length() + m_name.length(); }
    char16 fullChar(uint32 index) const;

protected:
    // Native path classes keep these in their own form.
    FString m_name;
    FFileType m_fileType;
    uint16 m_attributes = 0;
    uint16 m_kind = kFile;
    FString m_folder;

private:
    Access m_access { *this };
};

} // namespace Quillmark
