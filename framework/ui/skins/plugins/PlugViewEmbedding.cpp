#include "ui/skins/plugins/PlugViewEmbedding.h"

#include "base/core/geometry/Rect.h"
#include "base/core/string/String.h"
#include "platform/system/DebugOutput.h"
#include "ui/application/hostviews/UPlugView.h"
#include "ui/application/hostviews/UPlugViewObsolete.h"

namespace Quillmark {

OPtr<UView> embedPlugView(FUnknown* view, bool obsolete, const Rect& rect, const String& title)
{
    String name(title);
    if (!name.toWideString())
        name.assign(u"");
    // The old interface is tried first.
    if (IEmbeddableViewOld* old = queryInterfaceOf<IEmbeddableViewOld>(view))
        return adoptRef(static_cast<UView*>(new UPlugViewObsolete(URect(rect), name.wideText(), old)));
    if (IEmbeddableView* current = queryInterfaceOf<IEmbeddableView>(view))
        return adoptRef(static_cast<UView*>(new UPlugView(URect(rect), name.wideText(), current)));
    String line;
    line.printf("Skin: the plug-in view%s '%s' is not embedded: it has no embedding interface\n",
        obsolete ? " (old form)" : "", title.narrowText());
    platform::debugOutput(line.narrowText());
    return nullptr;
}

} // namespace Quillmark
