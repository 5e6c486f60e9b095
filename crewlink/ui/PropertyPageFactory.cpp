/*
 * Chooses the page class by model id for the four models that have one. PropertyDlg::placePage()
 * takes null as the sign to keep the dialog without a page.
 */
#include "ui/PropertyPageFactory.h"
#include "ui/ModelIds.h"
#include "ui/PropertyRuxA16.h"
#include "ui/PropertyRuxA8D8.h"
#include "ui/PropertyRuxD16.h"
#include "ui/PropertyVamo64D.h"

QWidget* createPropertyPage(quint16 modelId, QWidget* parent)
{
    switch (modelId) {
    case ModelIds::RuxD16:
        return new PropertyRuxD16(parent);
    case ModelIds::RuxA16:
        return new PropertyRuxA16(parent);
    case ModelIds::RuxA8D8:
        return new PropertyRuxA8D8(parent);
    case ModelIds::Vamo64D:
        return new PropertyVamo64D(parent);
    default:
        return nullptr;
    }
}
