/*
 * Binds the level texts to the shared choice delegate, which does the painting, editing and
 * committing.
 */
#pragma once

#include "ui/PropertyRuxChoiceDelegate.h"
#include "ui/RuxOptionLists.h"

// A level cell: "+4dBu" (0) or "-10dBV" (1).
class PropertyRuxGainDelegate : public PropertyRuxChoiceDelegate {
public:
    explicit PropertyRuxGainDelegate(QObject* parent)
        : PropertyRuxChoiceDelegate(RuxOptionLists::level(), parent)
    {
    }
};
