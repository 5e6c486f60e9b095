#pragma once

#include "ui/tree/informers/GTreeInformer.h"

namespace Quillmark {

// The informer of the preference editor's tree: entries show their items' titles, and the
// "Store" column (column 1) marks groups for presets. A click in it toggles the entry's
// mark and gives the same mark to every markable entry below it (in the whole tree while
// a modifier key is held). It keeps the class name of its base. Main thread only.
class PreferenceTreeInformer : public GTreeInformer {
public:
    static constexpr int32 kStoreColumn = 1;
    static constexpr int32 kInformerFlags = kEditsTitles | kNoDragMove;

    explicit PreferenceTreeInformer(GTree* tree);
    PreferenceTreeInformer(const PreferenceTreeInformer& other) = default;
    PreferenceTreeInformer& operator=(const PreferenceTreeInformer&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new PreferenceTreeInformer(*this); }

    const char16* getTitle(CmObject* object) override;
    bool beginEdit(GTreeEntry* entry, const URect& rect, int32 column, GViewer* viewer, int32 mode) override;
    bool drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32 row) override;
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return kNoIcon; }
};

} // namespace Quillmark
