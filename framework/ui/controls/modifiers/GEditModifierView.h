#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class GEditModifierListModel;
class GEditModifierPool;
class UIntValue;
class UMatrixView;
class UStringList;
class UTextDisplay;

// The editor of the edit-modifier page: the categories of a pool on the left, the actions of
// the selected one on the right, and below them the modifier keys held now and the "Assign"
// button, which gives the selected action the keys held while it is clicked. While attached
// it watches the modifier keys in the idle pass. The pool is not owned and must outlive the
// view. Main thread only.
class GEditModifierView : public UView {
    QM_CLASS(GEditModifierView, UView)
public:
    static constexpr int32 kCategoriesTag = 1000;
    static constexpr int32 kAssignTag = 1001;
    static constexpr int32 kCategoriesWidth = 150;
    static constexpr int32 kActionWidth = 150;
    static constexpr int32 kModifiersWidth = 80;
    static constexpr int32 kColumnMinimum = 20;

    GEditModifierView(const URect& frame, GEditModifierPool& pool);
    GEditModifierView(const GEditModifierView&) = delete;
    GEditModifierView& operator=(const GEditModifierView&) = delete;
    ~GEditModifierView() override;

    // Fills the categories list again from the pool, the first one selected.
    void updateCategories();

    void notify(CmObject* changed, int32 message) override;
    void onIdle(const uint32* flags) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    UStringList* categoriesList() const { return m_categories; }
    UMatrixView* actionList() const { return m_actions; }
    GEditModifierListModel* listModel() const { return m_model; }
    UTextDisplay* modifierDisplay() const { return m_display; }
    UIntValue* assignValue() const { return m_assign; }

private:
    void showSelectedCategory();

    GEditModifierPool& m_pool;
    UStringList* m_categories = nullptr;
    UMatrixView* m_actions = nullptr;
    GEditModifierListModel* m_model = nullptr;
    int32 m_heldModifiers = 0;
    UTextDisplay* m_display = nullptr;
    IPtr<UIntValue> m_assign;
};

} // namespace Quillmark
