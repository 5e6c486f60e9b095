/*
 * Drives a text edit with keys, clicks and wheel messages and reads the results through the
 * running controller and its popup. The fixture makes a CandidateSource the target of the edited
 * value; it supplies the candidates and records the chosen objects. type and press dispatch the
 * queued messages before they return, so the checks see the state after that pass. Expected
 * positions depend on the headless monitor, which has to be set before the edit opens.
 */
#include "base/core/templates/BitSet.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/StringMatchResult.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/controls/autocomplete/IAutoCompleteSource.h"
#include "ui/controls/autocomplete/UAutoCompleteController.h"
#include "ui/controls/autocomplete/UAutoCompleteList.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/PlatformScreen.h"

#include <string>
#include <vector>

// The auto-completion of text edits: what the popup lists after each key, where it opens,
// which keys it takes from the edit and how a suggestion is taken.

namespace Quillmark::ControlTests {
namespace {

// The pointer exists so that its initializer registers the environment before the tests run;
// googletest takes ownership of it.
const testing::Environment* const autoCompleteFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// A std::u16string must not be built from a null pointer, so null becomes the empty string.
std::u16string textOf(const char16* text)
{
    return text ? text : u"";
}

// A value target that offers its candidates and records the objects chosen.
class CandidateSource : public CmObject, public IAutoCompleteSource {
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The texts are borrowed pointers that have to stay valid while the source may be asked;
    // second is null for a candidate without a second text.
    struct Candidate {
        const char16* name;
        const char16* second;
    };
    explicit CandidateSource(std::vector<Candidate> candidates)
        : candidates(std::move(candidates))
    {
        // this-> is needed because the parameter of the same name has already been moved from.
        // Each candidate gets an object at its own index, which later tells which one was chosen.
        for (size_t i = 0; i < this->candidates.size(); ++i)
            objects.push_back(adoptRef(new CmObject));
    }
    // This answer sets the source apart from a plain CmObject target, for which no controller
    // starts.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IAutoCompleteSource>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }
    void collectCandidates(FObjectDescriptionList& list) override
    {
        // Counted so that a test can show the candidates are not collected again for each search.
        ++collections;
        for (size_t i = 0; i < candidates.size(); ++i)
            list.add(objects[i].get(), candidates[i].name, candidates[i].second);
    }
    void candidateChosen(FUnknown* object) override { chosen.push_back(object); }

    std::vector<Candidate> candidates;
    std::vector<OPtr<CmObject>> objects;
    // Plain pointers without references, kept to be compared with the entries of objects.
    std::vector<FUnknown*> chosen;
    int collections = 0;
};

struct AutoComplete : ControlFixture {
    AutoComplete()
    {
        // The height decides where the popup opens. The lower third of 3200 begins at about 2133,
        // so an edit at 2010 to 2030 lies above it and gets its popup below. updateScreenRect has
        // to follow for the desktop to take up the new monitor.
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 3000, 3200) });
        UDesktop::instance()->updateScreenRect();
        value->setTarget(source.get(), 1, false);
    }
    ~AutoComplete() override
    {
        // The controller is closed while the value still has its target, and the target is taken
        // off before the members are destroyed. Clearing the monitors keeps this screen from
        // carrying over into later tests.
        UAutoCompleteController::closeAutoComplete();
        value->setTarget(nullptr, 0, false);
        controller.getIdlePass().releaseQueued();
        PlatformScreen::setHeadlessMonitors({});
        UDesktop::instance()->updateScreenRect();
    }
    UTextEdit* openEdit()
    {
        // The popup positions expected in the tests put this edit at 1010, 2010 to 1110, 2030 on
        // the screen, which is 1000, 2000 away from its frame.
        UTextEdit* edit = show(adoptRef(new UTextEdit(URect(10, 10, 110, 30), 0, value.get(), nullptr, 0)));
        edit->takeFocus();
        EXPECT_TRUE(edit->isEditing());
        return edit;
    }
    // Each character as a key, then the idle pass's messages.
    static void type(UTextEdit& edit, const std::u16string& text)
    {
        for (char16 c : text)
            edit.onKeyDown(UKeyCode(c, 0, 0));
        FMessenger::instance()->dispatchMessages();
    }
    static bool press(UTextEdit& edit, uint8 key, uint8 modifiers = 0)
    {
        // The answer is stored before the messages run, because it belongs to the key alone and
        // not to what the pass does afterwards.
        bool taken = edit.onKeyDown(UKeyCode(0, key, modifiers));
        FMessenger::instance()->dispatchMessages();
        return taken;
    }
    static std::u16string editText(UTextEdit& edit)
    {
        String text;
        edit.getText(text);
        return textOf(text.wideText());
    }
    static UPopupWindow* popup()
    {
        UAutoCompleteController* running = UAutoCompleteController::running();
        UPopupWindow* window = running ? running->getPopup() : nullptr;
        // A window that is closing but still exists counts as no popup, so a test can expect null
        // right after the close.
        return window && !window->isClosing() ? window : nullptr;
    }
    // Needs a running controller, so tests first make sure that popup() is not null.
    static UAutoCompleteList* list() { return UAutoCompleteController::running()->getList(); }
    static std::vector<std::u16string> rows()
    {
        std::vector<std::u16string> names;
        // Without a popup the result is empty, so a comparison fails instead of following a null
        // controller.
        if (!popup())
            return names;
        for (int32 row = 0; row < list()->getView()->getRowCount(); ++row)
            names.push_back(textOf(list()->getSuggestion(row)->getName()));
        return names;
    }
    static std::vector<int32> marks(int32 row)
    {
        std::vector<int32> marked;
        // Bit i stands for character i of the name; the set bits are turned into a list of indices
        // that is easy to compare.
        const BitSet& positions = list()->getMatch(row)->positions;
        for (int32 i = 0; i < positions.getSize(); ++i) {
            if (positions.isSet(i))
                marked.push_back(i);
        }
        return marked;
    }

    // The names differ in case and in where they match: "al" begins the first two, while "a" also
    // occurs inside beta.
    OPtr<CandidateSource> source = adoptRef(new CandidateSource({ { u"alpha", nullptr }, { u"Alphabet", nullptr }, { u"beta", nullptr } }));
    OPtr<UStringValue> value = adoptRef(new UStringValue(u""));
};

TEST_F(AutoComplete, ThePopupListsThePrefixOrSubstringMatchesInCollectionOrder)
{
    UTextEdit* edit = openEdit();
    // Upper-case keys find both a lower-case and a capitalised name, so case does not count in the
    // match.
    type(*edit, u"ALP");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(source->collections, 1);
    EXPECT_EQ(rows(), (std::vector<std::u16string> { u"alpha", u"Alphabet" }));
    for (int32 row : { 0, 1 }) {
        EXPECT_EQ(list()->getMatch(row)->kind, StringMatchResult::kPrefix);
        EXPECT_TRUE(marks(row).empty()) << "a prefix match is drawn without marks";
    }
    EXPECT_EQ(list()->getView()->getSelectedIndex(), 0);
    EXPECT_EQ(list()->getView()->getColumnList()->getColumn(1)->getWidth(), 0) << "no second texts";
    // Two rows of 20 pixels below the edit's bottom at 2030 end at 2070.
    EXPECT_EQ(popup()->getFrame(), URect(1010, 2030, 1010 + list()->getView()->getColumnList()->getTotalWidth(), 2070))
        << "below the edit, one 20-pixel row per suggestion";

    for (int i = 0; i < 3; ++i)
        press(*edit, UKeyCode::kBackspaceKey);
    EXPECT_EQ(popup(), nullptr) << "deleting the whole text closes the popup";
    // "pha" sits at characters 2, 3 and 4 of both names, which gives the marks checked below.
    type(*edit, u"pha");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(rows(), (std::vector<std::u16string> { u"alpha", u"Alphabet" }));
    EXPECT_EQ(source->collections, 1) << "the candidates are collected once per controller";
    for (int32 row : { 0, 1 }) {
        EXPECT_EQ(list()->getMatch(row)->kind, StringMatchResult::kSubstring);
        EXPECT_EQ(marks(row), (std::vector<int32> { 2, 3, 4 }));
    }
    for (int i = 0; i < 3; ++i)
        press(*edit, UKeyCode::kBackspaceKey);
    // Alphabet contains a b and beta begins with one, yet Alphabet stays first: a prefix match is
    // not moved ahead of a substring match.
    type(*edit, u"b");
    EXPECT_EQ(rows(), (std::vector<std::u16string> { u"Alphabet", u"beta" }));
    type(*edit, u"x");
    EXPECT_EQ(popup(), nullptr) << "no suggestion left";
    EXPECT_NE(UAutoCompleteController::running(), nullptr) << "the controller runs on";
}

TEST_F(AutoComplete, TheMarkedCharactersAreDrawnInRunsToTheLastCharacter)
{
    BitSet marks(8);
    // Eight characters give plain 0 to 1, marked 2 to 4, plain 5 to 6 and marked 7. The mark on
    // the last character checks that a run open at the end is still returned.
    for (int32 i : { 2, 3, 4, 7 })
        marks.set(i);
    std::vector<UAutoCompleteList::Run> runs = UAutoCompleteList::markedRuns(8, marks);
    // Asserted before the loop, which indexes the four expected runs by the size of the result.
    ASSERT_EQ(runs.size(), 4u);
    const UAutoCompleteList::Run expected[] = { { 0, 2, false }, { 2, 3, true }, { 5, 2, false }, { 7, 1, true } };
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].start, expected[i].start) << i;
        EXPECT_EQ(runs[i].length, expected[i].length) << i;
        EXPECT_EQ(runs[i].marked, expected[i].marked) << i;
    }
    // The set is smaller than the text here, so characters beyond its end have to count as
    // unmarked.
    ASSERT_EQ(UAutoCompleteList::markedRuns(5, BitSet()).size(), 1u) << "no marks: one plain run";
}

// Draws the suggestions of a list, one 20-pixel row each, on white.
class SuggestionRows : public UView {
public:
    // The view borrows the list, which has to outlive it. Its height follows the count: two
    // suggestions make 40 pixels.
    SuggestionRows(UAutoCompleteList& list, int32 width)
        : UView(URect(0, 0, width, UAutoCompleteController::kRowHeight * list.getSuggestionCount()), nullptr)
        , m_list(list)
    {
    }
    bool draw(const URect&) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(kWhite)));
        port.fillRect(getClientRect());
        for (int32 row = 0; row < m_list.getSuggestionCount(); ++row) {
            // Rows are stacked without gaps: row 1 covers 20 to 40.
            int32 top = row * UAutoCompleteController::kRowHeight;
            m_list.drawCell(port, URect(4, top, getWidth(), top + UAutoCompleteController::kRowHeight), 0, row);
        }
        return true;
    }

private:
    UAutoCompleteList& m_list;
};

TEST_F(AutoComplete, TheMatchedCharactersAreDrawnDarkerThanTheOthers)
{
    UTextEdit* edit = openEdit();
    type(*edit, u"pha");
    ASSERT_NE(popup(), nullptr);
    // This local hides the fixture's rows() for the rest of the test.
    OPtr<SuggestionRows> rows = adoptRef(new SuggestionRows(*list(), 100));
    Sheet sheet(1, 1, 100, rows->getHeight());
    sheet.draw(rows.get());
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "auto-complete-rows", 8, 40);
}

TEST_F(AutoComplete, AnEditWhoseTargetOffersNoCandidatesNeverPopsUp)
{
    // The target lives on the stack of the test body, so it has to be taken off the value before
    // the body ends; the fixture's destructor would do that too late.
    CmObject plainTarget;
    value->setTarget(&plainTarget, 1, false);
    UTextEdit* edit = openEdit();
    type(*edit, u"alp");
    EXPECT_EQ(UAutoCompleteController::running(), nullptr);
    EXPECT_EQ(editText(*edit), u"alp");
    value->setTarget(nullptr, 0, false);
}

TEST_F(AutoComplete, NavigationKeysMoveTheListAndReturnTakesTheSuggestion)
{
    UTextEdit* edit = openEdit();
    type(*edit, u"al");
    ASSERT_NE(popup(), nullptr);

    // Shift is set in the platform state as well as in the key code, and updateModifierState
    // follows each change so that the controller knows of it.
    platform.modifiers = UKeyCode::kShift;
    controller.updateModifierState();
    press(*edit, UKeyCode::kHomeKey, UKeyCode::kShift);
    int32 start = -1;
    int32 end = -1;
    edit->getEditField()->getSelection(start, end);
    // The selection may be reported with either end first, so the two are put in order before the
    // check.
    EXPECT_EQ(std::min(start, end), 0);
    EXPECT_EQ(std::max(start, end), 2) << "Shift+Home reached the edit, which selected its text";
    // The row is still the first: with Shift the key went to the edit and not to the list.
    EXPECT_EQ(list()->getView()->getSelectedIndex(), 0);
    platform.modifiers = 0;
    controller.updateModifierState();

    EXPECT_TRUE(press(*edit, UKeyCode::kDownKey));
    EXPECT_EQ(list()->getView()->getSelectedIndex(), 1);
    EXPECT_EQ(editText(*edit), u"Alphabet") << "the edit shows the selected suggestion";
    // A new search for the shown text "Alphabet" would leave one row, so two rows prove that none
    // took place.
    EXPECT_EQ(rows().size(), 2u) << "showing it does not search again";
    EXPECT_TRUE(press(*edit, UKeyCode::kHomeKey));
    EXPECT_EQ(editText(*edit), u"alpha");
    // End selects the last row, Alphabet, and that is the suggestion Return takes below.
    EXPECT_TRUE(press(*edit, UKeyCode::kEndKey));

    // The reference keeps the window alive after Return, so that isClosing can still be asked.
    IPtr<UPopupWindow> shownPopup = popup();
    EXPECT_TRUE(press(*edit, UKeyCode::kReturnKey));
    EXPECT_EQ(textOf(value->getString().wideText()), u"Alphabet");
    EXPECT_EQ(source->chosen, (std::vector<FUnknown*> { source->objects[1].get() }));
    EXPECT_FALSE(edit->isEditing()) << "the desktop dropped the focus";
    EXPECT_EQ(UAutoCompleteController::running(), nullptr);
    EXPECT_TRUE(shownPopup->isClosing());
}

TEST_F(AutoComplete, EscapeEndsTheControllerAndTheEditCancels)
{
    UTextEdit* edit = openEdit();
    type(*edit, u"be");
    IPtr<UPopupWindow> shownPopup = popup();
    ASSERT_NE(shownPopup, nullptr);
    // The copy carries the same popup pointer. Releasing it destroys the copy, which must not
    // close a popup that the running controller still uses.
    OPtr<CmObject> copy = adoptRef(UAutoCompleteController::running()->clone());
    EXPECT_EQ(static_cast<UAutoCompleteController*>(copy.get())->getPopup(), shownPopup.get());
    copy = nullptr;
    EXPECT_FALSE(shownPopup->isClosing()) << "a copy leaves the popup to its controller";
    EXPECT_TRUE(press(*edit, UKeyCode::kEscapeKey));
    EXPECT_EQ(UAutoCompleteController::running(), nullptr);
    EXPECT_TRUE(shownPopup->isClosing());
    EXPECT_FALSE(edit->isEditing());
    // The typed "be" is dropped and the value keeps the empty text it started with.
    EXPECT_EQ(textOf(value->getString().wideText()), u"");
}

TEST_F(AutoComplete, ADoubleClickOnARowTakesItsSuggestion)
{
    UTextEdit* edit = openEdit();
    type(*edit, u"a");
    ASSERT_EQ(rows().size(), 3u) << "two prefix matches and the substring match beta";
    UMatrixClient* client = list()->getView()->getMatrixClient();
    controller.setMouseState(UPoint(5, 45), 0);
    platform.doubleClick = true;
    // With rows 20 pixels high, y 45 falls into row 2, which covers 40 to 59 and holds beta.
    UPoint p(5, 45);
    client->onMouseDown(p);
    EXPECT_EQ(textOf(value->getString().wideText()), u"beta");
    EXPECT_EQ(source->chosen, (std::vector<FUnknown*> { source->objects[2].get() }));
    EXPECT_EQ(UAutoCompleteController::running(), nullptr);
}

TEST_F(AutoComplete, ALongListStaysInsideTheScreenAndTheWheelOverTheEditScrollsIt)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < 200; ++i)
        names.push_back(u"item " + std::u16string(1, char16(u'a' + i % 26)) + std::u16string(1, char16(u'a' + i / 26)));
    source->candidates.clear();
    source->objects.clear();
    // Pointers are taken only now that names is complete, since a growing vector would move its
    // strings. Candidates and objects are refilled together to keep their indices matching.
    for (const std::u16string& name : names) {
        source->candidates.push_back({ name.c_str(), nullptr });
        source->objects.push_back(adoptRef(new CmObject));
    }
    UTextEdit* edit = openEdit();
    type(*edit, u"it");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(rows().size(), 200u);
    EXPECT_EQ(popup()->getFrame().top, 2030);
    // 200 rows would need 4000 pixels. From 2030 to 3200 - 30 = 3170 there is room for 1140, or 57
    // rows.
    EXPECT_EQ(popup()->getFrame().bottom, 3200 - UAutoCompleteController::kScreenInset) << "cut 30 inside the screen";
    UMatrixView* view = list()->getView();
    // The view is no taller than the cut popup, so the remaining rows are reached by scrolling.
    EXPECT_EQ(height(view->getFrame()), height(popup()->getFrame()));
    UValue* scroll = view->getVScrollValue();
    ASSERT_NE(scroll, nullptr);
    const double before = scroll->getValue();
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", -1.0);
    // The message goes to the edit, but the value compared afterwards is the list's scroll
    // position.
    EXPECT_EQ(edit->handleMessage(wheel), 1) << "the popup's list takes the edit's wheel";
    EXPECT_NE(scroll->getValue(), before);

    UAutoCompleteController::closeAutoComplete();
    EXPECT_FALSE(UAutoCompleteController::autoCompleteWheel(wheel)) << "without a popup the edit has the wheel";
}

TEST_F(AutoComplete, AnEditInTheLowerThirdGetsItsPopupAboveAndItGrowsFromItsBottom)
{
    // Replaces the fixture's monitor before the edit opens. The lower third of 2900 begins at
    // about 1933, so the edit at 2010 now lies inside it.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 3000, 2900) });
    UDesktop::instance()->updateScreenRect();
    // Set before the first search collects the candidates; one second text is enough to give
    // column 1 a width.
    source->candidates[1].second = u"the whole set of letters";
    UTextEdit* edit = openEdit();
    type(*edit, u"a");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getFrame().bottom, 2010) << "its bottom at the edit's top";
    // Three rows put the top at 2010 - 60 = 1950. After the next key two rows are left and the top
    // drops to 1970, while the bottom stays at the edit.
    EXPECT_EQ(popup()->getFrame().top, 2010 - 3 * 20);
    EXPECT_GT(list()->getView()->getColumnList()->getColumn(1)->getWidth(), UAutoCompleteList::kColumnPadding);
    type(*edit, u"l");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(popup()->getFrame().bottom, 2010);
    EXPECT_EQ(popup()->getFrame().top, 2010 - 2 * 20);
    // The width is checked again because the popup has to follow the columns when the rows change.
    EXPECT_EQ(width(popup()->getFrame()), list()->getView()->getColumnList()->getTotalWidth());
}

} // namespace
} // namespace Quillmark::ControlTests
