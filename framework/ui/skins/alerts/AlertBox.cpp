/*
 * Runs alerts as modal template dialogs and hooks them into the base library's alert and
 * file-replace questions. showAlertBox and showAlertFor each build a controller; runAlert shows
 * the dialog for it and then reads its result. Two one-time procedures put the hooks in and take
 * them out.
 */
#include "ui/skins/alerts/AlertBox.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "base/xml/attributes/FAttributesFile.h"
#include "ui/application/application/UApplication.h"
#include "ui/skins/alerts/UAlertController.h"
#include "ui/skins/holder/BuiltInSkin.h"
#include "ui/skins/holder/TemplateDialog.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

// Must equal the template name in the built-in skin below, since both the holder lookup and the
// dialog use it.
const char8* const kAlertTemplate = "AlertBox";

// Used when the current skin has no template of that name.
const char8* const kBuiltInAlertSkin = R"(<skin><templates>
<template name="AlertBox" attach="all">
  <rowcol style="vertical|equalsize" spacing="2,2,0,10">
    <rowcol style="horizontal" spacing="0,0,10,0">
      <view name="icon" size="0,0,50,50"/>
      <rowcol style="vertical" spacing="0,0,0,10">
        <view name="message" size="0,0,180,50"/>
      </rowcol>
    </rowcol>
    <variant condition="hasNotAgainOption">
      <decor style="solidrect" bgcolor="schemeGray30" size="0,0,180+50,20">
        <checkbox name="notAgain" size="2,0,180+50,20"/>
      </decor>
    </variant>
    <align style="hcenter|resizeToChild">
      <rowcol style="horizontal" spacing="0,0,5,0">
        <button name="button1" style="default" attach="left"/>
        <variant condition="hasButton2"><button name="button2" style="default" attach="left"/></variant>
        <variant condition="hasButton3"><button name="button3" style="default" attach="left"/></variant>
      </rowcol>
    </align>
  </rowcol>
</template>
</templates></skin>)";

TranslatableText replaceTitle { u"Replace" };
TranslatableText cancelTitle { u"Cancel" };

BuiltInSkin builtInAlertSkin { kBuiltInAlertSkin };

} // namespace

UIWizard* alertBoxHolder() { return &builtInAlertSkin.holderWith(kAlertTemplate); }

namespace {

bool askToReplace(const String& question)
{
    // Replace is button 1, Cancel button 2, and closing the box gives 0. The comparison with 1
    // makes both Cancel and closing keep the file.
    return showAlert(question.wideText(), kAlertQuestion, replaceTitle.get(), cancelTitle.get()) == 1;
}

bool installAlertBox(OneTimeProcedure&)
{
    setAlertBoxHandler(showAlertBox);
    // The question is asked through showAlert, which reaches showAlertBox by the handler set just
    // before.
    FAttributesFile::setConfirmReplace(askToReplace);
    return true;
}

bool removeAlertBox(OneTimeProcedure&)
{
    // The replace question is withdrawn when the handler taken out was this one; otherwise it is
    // left as it is.
    if (setAlertBoxHandler(nullptr) != showAlertBox)
        return true;
    FAttributesFile::setConfirmReplace(nullptr);
    return true;
}

OneTimeProcedure alertBoxInstall { true, installAlertBox, "AlertBox", 50 };
OneTimeProcedure alertBoxRemove { false, removeAlertBox, "AlertBox", 50 };

} // namespace

int32 runAlert(UAlertController& controller, const char16* caption)
{
    // The title is a local because wideText points into it; it has to live until the modal dialog
    // has closed.
    String title(UApplication::getApplicationNameText());
    title.toWideString(kCodePageAnsi);
    runTemplateDialog(kAlertTemplate, &controller, 0, caption ? caption : title.wideText(), alertBoxHolder(), nullptr, 0);
    return controller.getResult();
}

int32 showAlertBox(const char16* message, int32 icon, const char16* title1, const char16* title2,
    const char16* title3, bool* notAgain)
{
    // The controller keeps the notAgain pointer and writes through it while the dialog is up, so
    // the caller's bool must outlive this call.
    OPtr<UAlertController> controller = adoptRef(new UAlertController(icon, message, nullptr, title1, title2, title3, notAgain));
    return runAlert(*controller);
}

int32 showAlertFor(UView* messageView, int32 icon, const char16* title1, const char16* title2,
    const char16* title3, bool* notAgain)
{
    // Adopted before anything else, so the caller's reference is released on each way out, an
    // exception from the lines below included.
    OPtr<UView> view = adoptRef(messageView);
    OPtr<UAlertController> controller = adoptRef(new UAlertController(icon, nullptr, view, title1, title2, title3, notAgain));
    return runAlert(*controller);
}

} // namespace Quillmark
