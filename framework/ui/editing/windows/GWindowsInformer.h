#pragma once

#include "ui/tree/informers/GTreeInformer.h"

namespace Quillmark {

// The windows of the desktop as a tree: the desktop at the root, each window with the
// windows it owns. It follows the desktop: when a window joins or leaves, the viewers lose
// their selection and current entry and the tree is built afresh. A double click on a
// window activates it. Main thread only.
class GWindowsInformer : public GTreeInformer {
    QM_CLASS(GWindowsInformer, GTreeInformer)
public:
    static constexpr int32 kInformerFlags = kEditsTitles | ITreeInformer::kNoDragMove;

    GWindowsInformer();
    // The tree informer's copy: the same tree, which it does not enter as its informer; the
    // copy does not follow the desktop.
    GWindowsInformer(const GWindowsInformer& other) = default;
    GWindowsInformer& operator=(const GWindowsInformer&) = delete;
    ~GWindowsInformer() override;

    [[nodiscard]] CmObject* clone() const override { return new GWindowsInformer(*this); }

    void notify(CmObject* changed, int32 message) override;
    const char16* getTitle(CmObject* object) override;
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return kNoIcon; }
    bool beginEdit(GTreeEntry* entry, const URect& rect, int32 column, GViewer* viewer, int32 mode) override;
    bool canHaveChildren(CmObject* object, GTreeEntry* entry) override;
    bool collectChildren(CmObject* object, CmContainer& objects, int32& flags) override;
};

} // namespace Quillmark
