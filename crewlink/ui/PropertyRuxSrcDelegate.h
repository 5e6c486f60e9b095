#pragma once

#include "ui/PropertyRuxChoiceDelegate.h"
#include "ui/RuxOptionLists.h"

// An SRC cell: "Off" (0) or "On" (1).
class PropertyRuxSrcDelegate : public PropertyRuxChoiceDelegate {
public:
    explicit PropertyRuxSrcDelegate(QObject* parent)
        : PropertyRuxChoiceDelegate(RuxOptionLists::offOn(), parent)
    {
    }
};
