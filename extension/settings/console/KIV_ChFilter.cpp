/*
 * Fixes the field order that the header's accessors index by; "midi" and the four fields after it
 * share group 6 by default.
 */
#include "extension/settings/console/KIV_ChFilter.h"

using namespace Quillmark;

KIV_ChFilter::KIV_ChFilter(INewXmlHandler* owner)
    : KIV_FieldsSetupItem(owner, "ChFilter", { { { "inputs", 1 }, { "audio", 2 }, { "outputs", 3 }, { "effect", 4 }, { "group", 5 }, { "midi", 6 }, { "synth", 6 }, { "rewire", 6 }, { "vca", 6 }, { "sampler", 6 } } }, kMaxGroupBit)
{
}
