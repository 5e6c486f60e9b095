#pragma once

#include <QtGlobal>

class QWidget;

// The property page of a model, made with the property dialog as parent: the I/O racks'
// pages and the MADI and Dante
// interface's; null for models without one.
QWidget* createPropertyPage(quint16 modelId, QWidget* parent);
