/*
 * Defines the destructor, the class's only member that is not inline.
 */
#include "ui/ExtensionTableWidgetItem.h"

ExtensionTableWidgetItem::~ExtensionTableWidgetItem() = default;
