/*
 * Puts a text button creator and a dialog window maker into the framework's static hooks for as
 * long as a DialogMakers object lives. The destructor sets both hooks to null and does not restore
 * earlier values, so the lifetimes of two such objects must not overlap.
 */
#pragma once

#include "base/core/object/OPtr.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark::SkinTests {

// The push button and the dialog window that the framework's start installs, while the
// test runs.
struct DialogMakers {
    DialogMakers()
    {
        UScheme::setControlCreator(UScheme::kTextButton, makeButton);
        UBaseView::setDialogWindowMaker(makeDialog);
    }
    ~DialogMakers()
    {
        UScheme::setControlCreator(UScheme::kTextButton, nullptr);
        UBaseView::setDialogWindowMaker(nullptr);
    }
    // A copy's destructor would clear the hooks while the first object still counts on them.
    DialogMakers(const DialogMakers&) = delete;
    DialogMakers& operator=(const DialogMakers&) = delete;

    static OPtr<UView> makeButton(const URect& rect, int32 style, UValue* value, const char16* title)
    {
        return adoptRef<UView>(new UTextButton(rect, value, title, uint32(style)));
    }
    static OPtr<UWindow> makeDialog(const URect& frame, uint32 style, const char16* title, UScheme*)
    {
        return adoptRef<UWindow>(new UModalDialog(frame, style, title));
    }
};

} // namespace Quillmark::SkinTests
