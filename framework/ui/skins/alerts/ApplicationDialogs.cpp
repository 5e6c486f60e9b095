/*
 * Gives the application its alert, save and about dialogs by passing the calls on to the alert
 * box, the file selection and UAboutDialog. The one shared instance is put in place by a static
 * initialiser.
 */
#include "ui/skins/alerts/ApplicationDialogs.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/application/application/UApplication.h"
#include "ui/controls/dialogs/FileSelection.h"
#include "ui/controls/dialogs/UAboutDialog.h"
#include "ui/skins/alerts/AlertBox.h"

namespace Quillmark {

namespace {

TranslatableText initializingText { u"Initializing: " };

// The lambda is called on the spot, so initialising this constant does the installing; its value
// carries nothing.
const bool dialogsInstalled = [] {
    ApplicationDialogs::install();
    return true;
}();

} // namespace

int32 ApplicationDialogs::showViewAlert(UView* view, const char16* title1, const char16* title2)
{
    // Hands on the caller's reference of the view, which showAlertFor releases. Answers 1 or 2 for
    // the buttons, 0 when closed without one.
    return showAlertFor(view, kAlertWarning, title1, title2, nullptr, nullptr);
}

// The dialog starts in the folder last used for the type, else the current one, with the
// suggested name and the type's extension.
OPtr<FNPath> ApplicationDialogs::askSavePath(const char16* title, const FFileType& type, const char16* name)
{
    CmLinkedList types;
    // The list owns its entries, so the clone goes with it and the caller's type stays out of its
    // hands.
    types.setOwnership(CmContainer::kOwned);
    types.add(type.clone());
    FNPath start(FNFileSystem::instance().getDefaultPath());
    FNPath* stored = nullptr;
    String key;
    // The stored path is copied into start, so the name added below does not change the remembered
    // folder.
    if (defaultPathForType(stored, key, &types, 0) && stored)
        start = *stored;
    start.descend(ConstString(name), FPath::kFile);
    start.setFileType(type);
    return Quillmark::askSavePath(title, &types, 0, &start, 0, 0);
}

OPtr<UWindow> ApplicationDialogs::showAboutBox(bool splash)
{
    String title(UApplication::getApplicationNameText());
    title.toWideString();
    OPtr<UAboutDialog> box = adoptRef(new UAboutDialog(splash, title.wideText(), kAboutBitmapId, false));
    box->run();
    // A splash box goes to the caller, who can then update it through setStartupText; otherwise
    // the answer is empty and this reference ends here.
    return splash ? OPtr<UWindow>(std::move(box)) : OPtr<UWindow>();
}

void ApplicationDialogs::setStartupText(UWindow& box, const char16* text)
{
    // The unchecked cast below relies on this test; other windows are left alone.
    if (!box.isTypeOf("UAboutDialog", true))
        return;
    auto& about = static_cast<UAboutDialog&>(box);
    // A splash shows the prefix even for null text, and "Fonts" gives "Initializing: Fonts" when
    // untranslated. An ordinary about box ignores null and empty text and keeps what it shows.
    if (about.isSplash()) {
        String shown(initializingText.get());
        shown.append(text ? text : u"");
        about.setInfoText(shown.wideText());
    } else if (text && *text) {
        about.setInfoText(text);
    }
}

void ApplicationDialogs::install()
{
    // A function-local static is built on the first call, so it is ready even when that call comes
    // from the initialiser above.
    static ApplicationDialogs dialogs;
    if (!applicationDialogs())
        setApplicationDialogs(&dialogs);
}

} // namespace Quillmark
