#pragma once

#include "ui/skins/model/UIElementKinds.h"

// The element families whose rows make the kinds table, each defined in its own file of
// skins/kinds and initialised as a constant, so that the table may be read before any code
// runs. The table names every family here: a program that links the table links each one,
// and a family left out of the build fails the link. The table checks at its first use that
// the families give each kind once.
namespace Quillmark::UIElementFamilies {

extern constinit const UIElementKinds::Family kModel;
extern constinit const UIElementKinds::Family kDocument;
extern constinit const UIElementKinds::Family kResources;
extern constinit const UIElementKinds::Family kStyles;
extern constinit const UIElementKinds::Family kStructure;
extern constinit const UIElementKinds::Family kLayout;
extern constinit const UIElementKinds::Family kButtons;
extern constinit const UIElementKinds::Family kValueControls;
extern constinit const UIElementKinds::Family kPads;
extern constinit const UIElementKinds::Family kGenericControls;
extern constinit const UIElementKinds::Family kTexts;
extern constinit const UIElementKinds::Family kImages;
extern constinit const UIElementKinds::Family kLists;

} // namespace Quillmark::UIElementFamilies
