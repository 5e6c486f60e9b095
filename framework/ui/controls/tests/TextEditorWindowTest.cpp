/*
 * Checks the hosts of the text editor view, a document window, a panel and a modal dialog, and the
 * text view that opens the dialog to edit its own caption. The modal tests need no user: a window
 * script acts on the dialog while it is shown, then either closes it or leaves the answer to the
 * default button. Text reaches the caller only if the editor stored it before the dialog ended,
 * which is why the view's style decides some results.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"
#include "ui/controls/texteditor/UTextEditorDialog.h"
#include "ui/controls/texteditor/UTextEditorPanel.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/controls/texteditor/UTextEditorWindow.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

const testing::Environment* const editorWindowFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// put adds no terminator of its own, so the closing zero is written as a separate character.
OPtr<UTextEditorBuffer> bufferWith(const char16* text)
{
    OPtr<UTextEditorBuffer> buffer = adoptRef(new UTextEditorBuffer(true));
    buffer->put(text);
    buffer->put(char16(0));
    return buffer;
}

// The window's return value is the answer: 1 if it shows this model, 0 if not.
int32 compared(UWindow& window, CmObject* model)
{
    FMessage message("ModelCompare");
    message.setObject("Model", model, false);
    return window.handleMessage(message);
}

// Records the "Text Edit" messages of a text view.
class EditTarget : public CmObject {
public:
    // Keeps plain pointers without taking references, so they are good for comparing only while
    // the view lives. Other messages are accepted without being recorded.
    int32 handleMessage(FMessage& message) override
    {
        if (message.isMessage("Text Edit"))
            views.push_back(message.getObject("TextView"));
        return 1;
    }
    std::vector<CmObject*> views;
};

// Modal runs answer at once with the default button after the installed window script,
// with the application's scheme as the dialog scheme.
struct EditorDialogs : ::testing::Test {
    EditorDialogs()
    {
        OneTimeProcedure::runInit(50);
        UApplicationSchemes::setDialogScheme(application.scheme);
        // The call returns the earlier state, which the destructor puts back so that later tests
        // find the policy as it was.
        wasScripted = ModalAnswerPolicy::setScripted(true);
    }
    ~EditorDialogs() override
    {
        // A script may hold references to locals of the test, and those are already gone by now,
        // so it must not stay installed.
        ModalAnswerPolicy::setWindowScript(nullptr);
        ModalAnswerPolicy::setScripted(wasScripted);
        // Members are destroyed after this body, so the scheme is withdrawn while the application
        // that holds it still exists.
        UApplicationSchemes::setDialogScheme(nullptr);
    }

    ViewTests::SchemeApplication application;
    bool wasScripted = false;
};

TEST(TextEditorWindows, ModelCompareCountsTheBufferObjectNotItsText)
{
    ViewTests::SchemeApplication application;
    OPtr<UTextEditorBuffer> shown = bufferWith(u"same");
    OPtr<UTextEditorBuffer> twin = bufferWith(u"same");
    OPtr<UTextEditorWindow> window
        = adoptRef(new UTextEditorWindow(URect(0, 0, 300, 200), u"Notes", shown, 0, nullptr));
    OPtr<UTextEditorPanel> panel = adoptRef(new UTextEditorPanel(URect(0, 0, 300, 200), u"Notes", shown, 0, nullptr));
    // The casts give both hosts a common type for the list. Both were built on the same buffer, so
    // the same checks apply to each.
    for (UWindow* host : { static_cast<UWindow*>(window.get()), static_cast<UWindow*>(panel.get()) }) {
        EXPECT_EQ(compared(*host, shown), 1);
        EXPECT_EQ(compared(*host, twin), 0) << "equal text in another buffer";
        UView* view = host->getFirstSubview();
        ASSERT_TRUE(view->isTypeOf("UTextEditorView", true));
        EXPECT_EQ(view->getAttach(), uint32(UView::kAttachMask));
        // The editor fills its host from the start, and the full attach mask goes with that frame.
        EXPECT_EQ(view->getFrame(), URect(0, 0, host->getWidth(), host->getHeight()));
        EXPECT_EQ(host->getFocusView(), view);
    }
    EXPECT_TRUE(window->isTypeOf("UDocWindow", true));
    EXPECT_TRUE(panel->isTypeOf("UPanel", true));
    UFont font;
    font.setSize(20);
    panel->setFont(font);
    // A font set on the panel has to reach the editor inside it.
    EXPECT_EQ(static_cast<UTextEditorView*>(panel->getFirstSubview())->getFont().getSize(), 20);
}

TEST_F(EditorDialogs, OkReadsTheEditorOnlyWithItsStyleAndCancelStaysCancelled)
{
    // In the first case OK is pressed after an edit and the old text is still kept, because
    // without the style nothing moves the editor's text into the dialog. In the last one the style
    // is set, but cancelling must discard the edit.
    struct Case {
        uint32 style;
        bool cancel;
        std::u16string kept;
        bool cancelled;
    } cases[] = {
        { 0, false, u"first", false },
        { UTextEditorView::kStoreOnFocusLoss, false, u"edited", false },
        { UTextEditorView::kStoreOnFocusLoss, true, u"first", true },
    };
    for (const Case& c : cases) {
        OPtr<UTextEditorDialog> dialog = adoptRef(new UTextEditorDialog(URect(0, 0, 300, 200), u"Edit", c.style));
        dialog->setText(u"first");
        std::u16string whileShown;
        // Runs inside beginModal, while the dialog is on screen. It captures by reference, which
        // is fine because the locals of this pass outlast that call.
        ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
            auto& shown = static_cast<UTextEditorDialog&>(window);
            whileShown = shown.getText();
            shown.getView()->setText(u"edited", true);
            // Returning false leaves the answer to the default button; true says the script has
            // dealt with the window, here by closing it, which counts as cancelling.
            if (!c.cancel)
                return false;
            window.close();
            return true;
        });
        dialog->beginModal();
        EXPECT_EQ(whileShown, u"first") << "the view got the text on attachment";
        EXPECT_EQ(std::u16string(dialog->getText()), c.kept) << c.style;
        EXPECT_EQ(dialog->isCancelled(), c.cancelled);
    }
}

TEST_F(EditorDialogs, TheDialogStopsAtItsLeastSize)
{
    OPtr<UTextEditorDialog> dialog = adoptRef(new UTextEditorDialog(URect(0, 0, 120, 80), u"Edit", 0));
    // The limits come as a rectangle whose left and top hold the least width and height, not a
    // position.
    EXPECT_EQ(dialog->getSizeLimits().left, UTextEditorDialog::kMinWidth);
    EXPECT_EQ(dialog->getSizeLimits().top, UTextEditorDialog::kMinHeight);
    URect proposal(0, 0, 50, 50);
    // The proposal is corrected in place: 50 by 50 must grow to the least size in both directions.
    dialog->checkSize(proposal);
    EXPECT_EQ(proposal.right - proposal.left, UTextEditorDialog::kMinWidth);
    EXPECT_EQ(proposal.bottom - proposal.top, UTextEditorDialog::kMinHeight);
}

TEST_F(EditorDialogs, AnEditTextViewEditsItsTextInTheDialog)
{
    OPtr<UTextView> view = adoptRef(new UTextView(URect(0, 0, 200, 40), u"caption", UTextView::kEdit, nullptr, 0));
    EditTarget target;
    view->setTarget(&target);
    ModalAnswerPolicy::setWindowScript([](UWindow& window) {
        static_cast<UTextEditorDialog&>(window).getView()->setText(u"new caption", true);
        return false;
    });
    UPoint where(5, 5);
    // The click opens the dialog and returns only after it has ended, so the new caption and the
    // message can be checked straight away.
    EXPECT_TRUE(view->onMouseDown(where));
    EXPECT_EQ(std::u16string(view->getName().wideText()), u"new caption");
    // Exactly one message is expected, naming this view.
    EXPECT_EQ(target.views, (std::vector<CmObject*> { view.get() }));
}

} // namespace
} // namespace Quillmark::ControlTests
