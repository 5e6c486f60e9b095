#pragma once

#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class GEditModifiers;

// The rows of the edit-modifier editor's action list: one per action of the category shown,
// with the columns "Action" (the translated name) and "Modifiers" (the combination's names,
// "(none)" for 0). Assigning a combination another action holds asks first whether to take
// it from that action. The category is not owned; the model shows nothing without one.
class GEditModifierListModel : public UMatrixDef {
    QM_CLASS(GEditModifierListModel, UMatrixDef)
public:
    enum Column : int32 { kActionColumn,
        kModifiersColumn };
    // The answers of the conflict question.
    static constexpr int32 kOverwrite = 1;

    GEditModifierListModel() = default;
    GEditModifierListModel(const GEditModifierListModel& other) = default;
    GEditModifierListModel& operator=(const GEditModifierListModel&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GEditModifierListModel(*this); }

    // Shows the category's actions with row 0 selected; the window redraws at once.
    void setCategory(GEditModifiers* category);
    GEditModifiers* category() const { return m_category; }
    // Gives the selected row the combination (0 clears it); false when nothing changed.
    bool assign(int32 modifiers);

    // False, nothing drawn, without a category or for a row outside it.
    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override;
    bool getCellText(int32 row, String& text, int32 column) override;

    // The names of the modifiers of a combination as the screen shows them, empty for 0.
    static String modifierNames(int32 modifiers);

private:
    GEditModifiers* m_category = nullptr;
};

} // namespace Quillmark
