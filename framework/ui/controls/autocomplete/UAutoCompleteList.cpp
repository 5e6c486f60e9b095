/*
 * Presents a match list as the rows of a matrix view and turns clicks and activations into
 * selections and commits. Row lookups go through matchIndex, so that drawing, measuring and
 * committing agree on the suggestion a row stands for. setSuggestions swaps the matches while the
 * view stays, after which the controller measures and sets the columns again. Once
 * forgetController has cleared the plain pointer to the controller, activating a row does nothing.
 */
#include "ui/controls/autocomplete/UAutoCompleteList.h"

#include "base/core/string/String.h"
#include "base/core/templates/BitSet.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/StringMatchResult.h"
#include "ui/controls/autocomplete/UAutoCompleteController.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

int32 autoCompleteTextLength(const char16* text)
{
    return text ? String(text).length() : 0;
}

UFont autoCompleteFont(UScheme* scheme, StandardColor colour)
{
    UFont font = scheme ? scheme->getFont(UScheme::kDataFont) : UFont();
    font.setColor(UColor(colour));
    return font;
}

} // namespace

UAutoCompleteList::UAutoCompleteList(UAutoCompleteController* controller, IStringMatchList* suggestions)
    : m_controller(controller)
    , m_suggestions(suggestions)
{
}

int32 UAutoCompleteList::getSuggestionCount() const
{
    return m_suggestions ? m_suggestions->getCount() : 0;
}

// Every suggestion left in a match list has the same score, and the matcher puts each one
// in front of those before it.
int32 UAutoCompleteList::matchIndex(int32 row) const
{
    // With 5 matches, row 0 maps to index 4 and row 4 to index 0. Row 5 and row -1, the index of
    // an empty selection, both give -1, which the callers turn into null.
    int32 count = getSuggestionCount();
    return row >= 0 && row < count ? count - 1 - row : -1;
}

IObjectDescription* UAutoCompleteList::getSuggestion(int32 row) const
{
    int32 index = matchIndex(row);
    return index >= 0 ? m_suggestions->getDescription(index) : nullptr;
}

const StringMatchResult* UAutoCompleteList::getMatch(int32 row) const
{
    int32 index = matchIndex(row);
    return index >= 0 ? m_suggestions->getResult(index) : nullptr;
}

void UAutoCompleteList::setMatrixView(UMatrixView* view)
{
    UMatrixDef::setMatrixView(view);
    if (view)
        view->setRowCount(getSuggestionCount());
}

void UAutoCompleteList::setSuggestions(IStringMatchList* suggestions)
{
    m_suggestions = suggestions;
    UMatrixView* view = getView();
    if (!view)
        return;
    // The old selection refers to rows of the previous matches, so it is dropped once the new
    // count is set. Row 0 is then selected, and Return takes the first suggestion unless the user
    // moves.
    view->setRowCount(getSuggestionCount());
    view->deselectAll();
    if (getSuggestionCount() > 0)
        view->select(0);
    view->invalidateRow(-1);
}

bool UAutoCompleteList::rowActivated()
{
    UMatrixView* view = getView();
    if (!m_controller || !view)
        return false;
    int32 row = view->getSelectedIndex();
    if (row < 0)
        return false;
    // The commit can end the controller and with it the popup, so a reference is held across the
    // call and no member is used afterwards.
    IPtr<UAutoCompleteController> keep = m_controller;
    keep->commit(row);
    return true;
}

bool UAutoCompleteList::rowClicked(int32 row)
{
    // The old selection is cleared first, so that the clicked row is the only one selected when an
    // activation reads the index.
    if (UMatrixView* view = getView(); view && row >= 0 && row < view->getRowCount()) {
        view->deselectAll();
        view->select(row);
    }
    return false;
}

void UAutoCompleteList::measureColumns(int32& width0, int32& width1)
{
    const char16* longestName = nullptr;
    const char16* longestSecond = nullptr;
    // Starting at -1 lets even an empty name count as the longest, while starting at 0 makes an
    // empty second text count as none. On a tie the earlier row stays.
    int32 nameLength = -1;
    int32 secondLength = 0;
    for (int32 row = 0; row < getSuggestionCount(); ++row) {
        IObjectDescription* suggestion = getSuggestion(row);
        if (!suggestion)
            continue;
        if (int32 length = autoCompleteTextLength(suggestion->getName()); length > nameLength) {
            nameLength = length;
            longestName = suggestion->getName();
        }
        if (int32 length = autoCompleteTextLength(suggestion->getSecondText()); length > secondLength) {
            secondLength = length;
            longestSecond = suggestion->getSecondText();
        }
    }
    // A longest name 140 wide gives a column of 200 with the padding. Without second texts the
    // other column gets 0, not the bare padding, and so takes no room in the popup.
    width0 = getTextWidth(longestName ? longestName : u"", false) + kColumnPadding;
    width1 = longestSecond ? getTextWidth(longestSecond, false) + kColumnPadding : 0;
}

void UAutoCompleteList::setColumnWidths(int32 width0, int32 width1)
{
    UMatrixView* view = getView();
    UColumnList* columns = view ? view->getColumnList() : nullptr;
    if (!columns)
        return;
    columns->setColumnWidth(0, width0);
    columns->setColumnWidth(1, width1);
    view->updateContentSize();
}

// For length 5 with marks at 0, 1 and 3 the runs are 0-1 marked, 2 plain, 3 marked and 4 plain.
// Positions beyond the size of the marks count as plain, and length 0 gives no runs.
std::vector<UAutoCompleteList::Run> UAutoCompleteList::markedRuns(int32 length, const BitSet& marks)
{
    std::vector<Run> runs;
    for (int32 i = 0; i < length; ++i) {
        bool marked = i < marks.getSize() && marks.isSet(i);
        // A new run starts with length 0, because the increment below counts its first character
        // too.
        if (runs.empty() || runs.back().marked != marked)
            runs.push_back(Run { i, 0, marked });
        ++runs.back().length;
    }
    return runs;
}

// The second column stays empty: the primary text alone is drawn, in runs of the matched
// and the other characters.
bool UAutoCompleteList::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    IObjectDescription* suggestion = getSuggestion(row);
    const StringMatchResult* match = getMatch(row);
    // A cell with nothing to draw still answers true, like a drawn one.
    if (column != 0 || !suggestion || !match || !suggestion->getName())
        return true;
    UScheme* scheme = getView() ? getView()->getScheme() : nullptr;
    const UFont markedFont = autoCompleteFont(scheme, kBlack);
    const UFont plainFont = autoCompleteFont(scheme, kGray90);
    const String text(suggestion->getName());
    int32 x = rect.left;
    for (const Run& run : markedRuns(text.length(), match->positions)) {
        const String part(text.wideText() + run.start, run.length);
        port.setFont(run.marked ? markedFont : plainFont);
        port.drawString(part.wideText(), Rect(x, rect.top, rect.right, rect.bottom), Graphics::kAlignLeft, 0);
        // The width is measured in the font just set for this run, so the next run starts where
        // this one ends.
        x += port.getStringWidth(part.wideText());
    }
    return true;
}

} // namespace Quillmark
