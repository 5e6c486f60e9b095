#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FNPath;

// A document of the editor application: what the File commands work on. The editor built
// on the framework derives its documents from it; the object reader creates them only as
// this class or a class derived from it. This base keeps the path and the modified flag and
// reads and writes no content of its own. Main thread only.
class GDocument : public CmObject {
    QM_CMOBJECT_CLASS(GDocument, CmObject)
public:
    GDocument() = default;
    GDocument(const GDocument& other);
    GDocument& operator=(const GDocument&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GDocument(*this); }

    // Keeps a copy; null: none.
    virtual void setPath(const FNPath* path);
    // Null for a document never saved.
    virtual FNPath* getPath() const { return m_path; }
    // The path the save dialog starts at; the base leaves path as it is.
    virtual void getSuggestedPath(FNPath& path);
    virtual bool isModified() const { return m_modified; }
    // After a successful write: not modified.
    virtual void saved() { m_modified = false; }
    virtual void close() { }
    // True when the document read is usable.
    virtual bool open() { return true; }
    virtual void setModified(bool modified) { m_modified = modified; }

private:
    OPtr<FNPath> m_path;
    bool m_modified { false };
};

} // namespace Quillmark
