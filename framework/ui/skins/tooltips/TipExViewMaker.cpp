#include "ui/skins/tooltips/TipExViewMaker.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/skins/holder/BuiltInSkin.h"
#include "ui/skins/tooltips/TipExController.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

// The tip's templates when the skin has none: a title with an expansion box that opens
// the brief text and the "More..." button, or the title alone, or the extended part alone.
constexpr const char8* kBuiltInTipExDescription = R"tip(<skin><templates><template name="TipExTitleAndExpansion"><rowcol style="horizontal|equalsize" spacing="4,0,4,0"><control name="expand" class="ExpansionBox" size="0,0,15,15" boxStyle="transparent" penCol="black"/><textview name="title" size="0,0,10,20" maxwidth="400" style="auto-size" just="left"/></rowcol></template> <template name="TipExExtendedView"><rowcol style="vertical" spacing="4,1,4,0"><variant condition="hasBrief"><textview name="brief" size="0,0,200,20" maxwidth="400" style="auto-size" just="left top"/></variant><variant condition="hasLink"><button name="link" title="More..." size="0,0,100,scheme.buttonheight" style="push"/></variant></rowcol></template> <template name="TipExView" attach="all" background="tooltipback" sizelimit="1,1,10000,10000"><variant condition="hasTitle"><variant condition="hasBrief OR hasLink"><extensible name="expand" attach="all" style="bottom|resize|no-defsize" base="TipExTitleAndExpansion" extension="TipExExtendedView"/></variant><variant condition="NOT hasBrief AND NOT hasLink"><rowcol style="horizontal" spacing="3,2,3,2" attach="all"><!-- Just for spacing --><textview name="title" size="0,0,0,0" maxwidth="400" style="auto-size" just="center"/></rowcol></variant></variant><variant condition="NOT hasTitle"><view name="TipExExtendedView" attach="all"/></variant></template></templates></skin>)tip";

TipExViewMaker g_tipExViewMaker;
BuiltInSkin g_builtInTipExSkin { kBuiltInTipExDescription };

bool installTipExViewMaker(OneTimeProcedure&)
{
    UToolTipHandler::setViewMaker(&g_tipExViewMaker);
    return true;
}

bool removeTipExViewMaker(OneTimeProcedure&)
{
    UToolTipHandler::setViewMaker(nullptr);
    TipExViewMaker::releaseBuiltInHolder();
    return true;
}

OneTimeProcedure tipExViewMakerInstall { true, installTipExViewMaker, "TipExView", 50 };
OneTimeProcedure tipExViewMakerRemove { false, removeTipExViewMaker, "TipExView", 50 };

} // namespace

UIWizard& TipExViewMaker::builtInHolder() { return g_builtInTipExSkin.holder(); }

void TipExViewMaker::releaseBuiltInHolder() { g_builtInTipExSkin.release(); }

OPtr<UView> TipExViewMaker::createTipExView(UView* owner, UTipExItem* item)
{
    OPtr<TipExController> controller = TipExController::create(owner, item);
    if (!controller)
        return nullptr;
    return g_builtInTipExSkin.holderWith(kTemplateName).createView(kTemplateName, controller.get());
}

} // namespace Quillmark
