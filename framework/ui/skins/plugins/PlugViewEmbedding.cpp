#include "ui/skins/plugins/PlugViewEmbedding.h"

#include "base/core/geometry/Rect.h"
#include "base/core/string/String.h"
#include "platform/DebugOutput.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

OPtr<UView> embedPlugView(FUnknown*, bool obsolete, const Rect&, const String& title)
{
    String line;
    line.printf("Skin: the plug-in view%s '%s' is not embedded: no view embeds plug-in views\n",
        obsolete ? " (old form)" : "", title.narrowText());
    platform::debugOutput(line.narrowText());
    return nullptr;
}

} // namespace Quillmark
