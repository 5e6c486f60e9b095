/*
 * Hosts the browser view in a document window and carries its place and size from one opening to
 * the next through the preferences. A one-time procedure creates the section and fills in missing
 * values; the constructor reads them and the destructor writes them back. Both of these only look
 * the section up, and do without it if it is absent.
 */
#include "ui/editing/windows/GWindowsBrowserWindow.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/text/TranslatableText.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/editing/windows/GWindowsBrowserView.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

QM_REGISTER_CLASS(GWindowsBrowserWindow, nullptr);

namespace {

TranslatableText browserWindowTitle { u"Windows" };

constexpr uint32 kBrowserWindowStyle = 0x820F1;
constexpr uint16 kFollowsAllSides = UView::kAttachMask;

FDefaults* browserSettings(bool create)
{
    return FDefaultPool::global().getDefaults(GWindowsBrowserWindow::kSettingsSection, 0, create);
}

bool enterBrowserDefaults(OneTimeProcedure&)
{
    if (FDefaults* settings = browserSettings(true)) {
        // Only missing keys are written, so values stored by an earlier window survive.
        settings->setIntIfMissing("Width", GWindowsBrowserWindow::kDefaultSize);
        settings->setIntIfMissing("Height", GWindowsBrowserWindow::kDefaultSize);
        settings->setIntIfMissing("XPos", GWindowsBrowserWindow::kNoPlace);
        settings->setIntIfMissing("YPos", GWindowsBrowserWindow::kNoPlace);
    }
    return true;
}

OneTimeProcedure browserDefaults { true, enterBrowserDefaults, "GWindowsBrowser", 50 };

const URect kBrowserFrame(0, 0, GWindowsBrowserWindow::kDefaultSize, GWindowsBrowserWindow::kDefaultSize);

} // namespace

GWindowsBrowserWindow::GWindowsBrowserWindow()
    : UDocWindow(&kBrowserFrame, kBrowserWindowStyle, browserWindowTitle.get())
{
    auto* content = new GWindowsBrowserView(getClientRect());
    content->setAttach(kFollowsAllSides);
    addSubview(content);
    if (FDefaults* settings = browserSettings(false)) {
        // The starting values stand for nothing stored and remain in use for a key that yields no
        // value.
        int32 x = kNoPlace;
        int32 y = kNoPlace;
        int32 width = kDefaultSize;
        int32 height = kDefaultSize;
        settings->queryInt("XPos", x);
        settings->queryInt("YPos", y);
        settings->queryInt("Width", width);
        settings->queryInt("Height", height);
        // XPos alone decides: at -1 the stored size is left unused as well. The client size is set
        // because the destructor stores the client size, not the outer one.
        if (x != kNoPlace) {
            setPosition(UPoint(x, y));
            setClientSize(UPoint(width, height));
        }
    }
    UScheme* scheme = getScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 buttonHeight = scheme ? scheme->getMetric(UScheme::kButtonHeight) : 0;
    int32 columnWidth = scheme ? scheme->getMetric(UScheme::kButtonWidth) * 3 / 2 : 0;
    // The minimum height is where the view's column ends: with "Activate" shown, six buttons and
    // seven margins down to the bottom of "Close Windows". A margin of 10, a button height of 20
    // and a button width of 80 give 240 by 190. Keep this in step with addControls in the view.
    setSizeLimits(URect(2 * columnWidth, 7 * margin + 6 * buttonHeight, kMaximumSize, kMaximumSize));
    // Shown last, so the window appears with its restored place and its limits set.
    show();
}

GWindowsBrowserWindow::~GWindowsBrowserWindow()
{
    FDefaults* settings = browserSettings(false);
    if (!settings)
        return;
    UPoint size;
    UPoint position;
    // If the size can't be had, the stored one stays; the position is written either way.
    if (getClientSize(size)) {
        settings->setInt("Width", size.x);
        settings->setInt("Height", size.y);
    }
    getPosition(position);
    settings->setInt("XPos", position.x);
    settings->setInt("YPos", position.y);
}

void GWindowsBrowserWindow::notify(CmObject* changed, int32 message)
{
    if (changed && message == UValue::kChanged && changed->isTypeOf("UValue", true)) {
        int32 tag = static_cast<UValue*>(changed)->getTag();
        if (tag == GWindowsBrowserView::kOkTag || tag == GWindowsBrowserView::kCancelTag) {
            close();
            return;
        }
    }
    UDocWindow::notify(changed, message);
}

} // namespace Quillmark
