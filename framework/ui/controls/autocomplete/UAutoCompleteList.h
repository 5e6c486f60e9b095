#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/text/IStringMatchList.h"
#include "ui/views/matrix/UMatrixDef.h"

#include <vector>

namespace Quillmark {

class BitSet;
class IObjectDescription;
class UAutoCompleteController;
class UFont;

// The model of the auto-complete popup's list: one row per suggestion, in the order the
// candidates were collected, the primary text drawn with the matched characters dark. It
// holds the suggestions and borrows its controller, which forgets itself here as it goes.
class UAutoCompleteList : public UMatrixDef {
public:
    // The widths a column gets beyond its longest text.
    static constexpr int32 kColumnPadding = 60;

    UAutoCompleteList(UAutoCompleteController* controller, IStringMatchList* suggestions);
    UAutoCompleteList(const UAutoCompleteList& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UAutoCompleteList(*this); }

    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override;
    // Commits the suggestion of the selected row.
    bool rowActivated() override;
    // Selects the row; the click is left to the view.
    bool rowClicked(int32 row) override;
    // Also sets the view's row count to the number of suggestions.
    void setMatrixView(UMatrixView* view) override;

    // With a view: its row count follows and row 0 is selected.
    void setSuggestions(IStringMatchList* suggestions);
    IStringMatchList* getSuggestions() const { return m_suggestions.get(); }
    int32 getSuggestionCount() const;
    // The suggestion a row shows and its match; null outside the rows.
    IObjectDescription* getSuggestion(int32 row) const;
    const StringMatchResult* getMatch(int32 row) const;
    // The longest primary and second texts (by characters) in the list font, plus the
    // padding; the second width is 0 when no suggestion has a second text.
    void measureColumns(int32& width0, int32& width1);
    void setColumnWidths(int32 width0, int32 width1);
    // The controller that opened the list; null once it went.
    UAutoCompleteController* getController() const { return m_controller; }
    void forgetController() { m_controller = nullptr; }

    // One run of text drawn in one font: its first character and length.
    struct Run {
        int32 start;
        int32 length;
        bool marked;
    };
    // The runs of consecutive characters of the same mark over a text of length characters.
    static std::vector<Run> markedRuns(int32 length, const BitSet& marks);

private:
    // The match list holds the collection's order reversed.
    int32 matchIndex(int32 row) const;

    UAutoCompleteController* m_controller;
    IPtr<IStringMatchList> m_suggestions;
};

} // namespace Quillmark
