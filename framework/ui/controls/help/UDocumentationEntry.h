#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One document of the documentation menu: its title and the path of its file.
class UDocumentationEntry : public CmObject {
    QM_CLASS(UDocumentationEntry, CmObject)
public:
    // Takes over the caller's reference to path.
    UDocumentationEntry(const char16* title, FNPath* path);
    // The title, and the same path with a reference of its own.
    UDocumentationEntry(const UDocumentationEntry& other) = default;
    UDocumentationEntry& operator=(const UDocumentationEntry&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UDocumentationEntry(*this); }

    // A non-empty title replaces the title; the path (taken over) replaces the path.
    void setTranslation(const char16* title, FNPath* path);

    const String& getTitle() const { return m_title; }
    FNPath* getPath() const { return m_path; }

private:
    String m_title;
    OPtr<FNPath> m_path;
};

} // namespace Quillmark
