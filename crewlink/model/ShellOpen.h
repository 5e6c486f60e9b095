#pragma once

#include <QString>

// Hands a file to the desktop's opener; false when it could not be started or the path
// is too long to hand over.
bool shellOpenFile(const QString& path);
// Opens a document that ships beside the program's executable; logs a warning and
// answers false when that fails.
bool openProgramDocument(const QString& fileName);
