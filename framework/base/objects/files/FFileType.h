#pragma once

#include "base/core/string/FString.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class IByteStream;
struct FileTypeRecord;

// A kind of file: a four-character type code, extensions for DOS-style and Unix-style
// names, a MIME type, one further type text (all four texts lower-case) and a description
// shown to users. Two types match when they share a DOS type, a Unix type or a MIME type.
//
// The process keeps a list of known types, searched by extension, and a list of
// detectors, asked with the first bytes of a file. Both are filled during start-up on the
// main thread and only read afterwards; they are not locked. A registered type must live
// as long as the process.
class FFileType : public CmObject {
    QM_CMOBJECT_CLASS(FFileType, CmObject)
public:
    // Answers the known type that count bytes (the start of a file) are, or null.
    using Detector = const FFileType* (*)(const void* bytes, int32 count);

    // At most this many bytes of a file go to the detectors.
    static constexpr int32 kDetectSize = 1024;

    FFileType() = default;
    // Null texts are empty; a null or empty code text gives code 0. The code is made of
    // the low bytes of the first four characters, the first the most significant; a
    // shorter code is filled with spaces.
    FFileType(const char16* name, const char16* code, const char16* dosType,
        const char16* unixType, const char16* mimeType, const char16* extraType);
    explicit FFileType(int32 code);
    FFileType(const FFileType& other);
    FFileType& operator=(const FFileType&) = delete;

    // Another FFileType that matches this one.
    bool isEqual(const CmObject* other) const override;
    // The code, then the DOS type, the Unix type and the description; MIME and extra
    // type are not part of it. Texts read are taken as they are.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // "MacType" (when the code is not 0), "DosType", "UnixType" and "Name" (when not
    // empty). Restoring leaves the field of a missing attribute as it is.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    int32 getCode() const { return m_code; }
    void setCode(int32 code) { m_code = code; }
    const FString& getExtension() const { return m_dosType; }
    const FString& getDosType() const { return m_dosType; }
    const FString& getUnixType() const { return m_unixType; }
    const FString& getMimeType() const { return m_mimeType; }
    const FString& getExtraType() const { return m_extraType; }
    const FString& getName() const { return m_name; }
    // The four type setters store the text lower-cased; the description is kept as given.
    void setDosType(const ConstString& text);
    void setUnixType(const ConstString& text);
    void setMimeType(const ConstString& text);
    void setExtraType(const ConstString& text);
    void setName(const ConstString& text);

    void assign(const FFileType& other);
    void clear();
    // True when both have the same non-empty DOS type, Unix type or MIME type (exact
    // comparison).
    bool matches(const FFileType& other) const;
    // Any type text or the code is set; the description alone does not count.
    bool isValid() const;
    void toRecord(FileTypeRecord& record) const;
    // Takes the code, DOS type and description; the other texts become empty.
    void fromRecord(const FileTypeRecord& record);

    static void registerType(const FFileType* type);
    static void registerDetector(Detector detector);
    // The first registered type that matches an extension (or MIME type) of text, in any
    // letter case; null when none does.
    static const FFileType* findByExtension(const char16* text);
    // The first answer of the detectors to up to kDetectSize bytes read from the stream's
    // position; null for an empty or unreadable stream or when no detector knows the
    // bytes. The stream is moved back to where it was.
    static const FFileType* detect(IByteStream* stream);
    // "Text File": code "TEXT", extension "txt", MIME type "text/plain".
    static const FFileType& textFileType();

private:
    int32 m_code = 0;
    FString m_dosType;
    FString m_unixType;
    FString m_mimeType;
    FString m_extraType;
    FString m_name;
};

} // namespace Quillmark
