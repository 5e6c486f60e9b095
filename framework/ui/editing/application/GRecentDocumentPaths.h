#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FNPath;
class GApplication;

// The most recently used document paths, newest first, at most getMaximum of them. The
// global instance (recentDocuments) is shared by the editor application and every
// recent-documents menu: it is the target of the menus' entries ("MenuSelect" with the
// entry's index as "Tag" opens that path through the application) and is stored in the
// preference file "Defaults" under its class name, its paths in the sub-list "Paths".
// Main thread only.
class GRecentDocumentPaths : public CmObject {
    QM_CMOBJECT_CLASS(GRecentDocumentPaths, CmObject)
public:
    static constexpr int32 kDefaultMaximum = 100;
    static constexpr const char8* kPathsList = "Paths";

    explicit GRecentDocumentPaths(int32 maximum = kDefaultMaximum);
    GRecentDocumentPaths(const GRecentDocumentPaths& other);
    GRecentDocumentPaths& operator=(const GRecentDocumentPaths&) = delete;

    // The instance of the module.
    static GRecentDocumentPaths& global();

    [[nodiscard]] CmObject* clone() const override { return new GRecentDocumentPaths(*this); }

    // Moves an equal path to the front, or puts a copy of path there, then drops the
    // oldest paths beyond the maximum; true when the list changed.
    bool addPath(const FNPath& path);
    // Removes the first equal path; true when there was one.
    bool removePath(const FNPath& path);
    // Keeps at most count - 1 paths.
    void setMaximum(int32 count);
    int32 getMaximum() const { return m_maximum; }
    const CmLinkedList& getPaths() const { return m_paths; }
    // Null for an index outside the list.
    FNPath* pathAt(int32 index) const;

    // Not held; null: entries chosen in the menus open nothing.
    void setApplication(GApplication* application) { m_application = application; }
    GApplication* getApplication() const { return m_application; }

    // The list's own stream form; reading drops the paths whose files are gone.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    // Empties the list, then reads the paths of "Paths" up to the first that does not read.
    bool restoreAttributes(FAttributes& attributes) override;
    // "MenuSelect" opens the entry of "Tag" when the application agrees; "MenuCanSelect": 1.
    int32 handleMessage(FMessage& message) override;

private:
    void dropBeyond(int32 count);

    CmLinkedList m_paths;
    int32 m_maximum;
    GApplication* m_application { nullptr };
};

} // namespace Quillmark
