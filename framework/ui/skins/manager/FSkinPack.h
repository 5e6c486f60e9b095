#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FPath;
class UBitmap;
class UIDescription;

// One skin on disk: a folder's "skin.xml", a skin XML file or a resource archive, with the
// information of its header ("Skin-Name", "Author", "Contact", "Comment" and the picture
// "Preview-Bitmap"). Two packs are equal when their locations are equal paths; a copy
// shares the location and the preview. Main thread only.
class FSkinPack : public CmObject {
    QM_CLASS(FSkinPack, CmObject)
public:
    // Keeps a copy of location (may be null); empty texts, no preview.
    explicit FSkinPack(const FPath* location);
    FSkinPack(const FSkinPack& other);
    FSkinPack& operator=(const FSkinPack&) = delete;
    ~FSkinPack() override;

    bool isEqual(const CmObject* other) const override;
    [[nodiscard]] CmObject* clone() const override { return new FSkinPack(*this); }

    // Reads the header of the pack's description and takes its information. True when the
    // pack is valid for this application: its header reads and has no "Application" entry,
    // or one that contains the application's name in any letter case. With report, a
    // header that does not read and a pack of another application are told the user.
    bool readInfo(bool report);
    // Takes the four texts (an entry that is missing leaves its text) and the preview of
    // description.
    void takeInfo(const UIDescription& description);

    const FPath* getLocation() const { return m_location.get(); }
    const String& getSkinName() const { return m_skinName; }
    const String& getAuthor() const { return m_author; }
    const String& getContact() const { return m_contact; }
    const String& getComment() const { return m_comment; }
    UBitmap* getPreview() const { return m_preview.get(); }

    // The messages of readInfo, with "%s" for the location's name in the second.
    static constexpr char16 kValidationFailedText[] = u"Skin validation failed: ";
    static constexpr char16 kOtherApplicationText[] = u"'%s' is no valid skin file for this application!";

private:
    OPtr<FPath> m_location;
    String m_skinName;
    String m_author;
    String m_contact;
    String m_comment;
    IPtr<UBitmap> m_preview;
};

} // namespace Quillmark
