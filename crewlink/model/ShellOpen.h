#pragma once

#include <QString>

// Hands a file to the desktop's opener; false when it could not be started or the path
// is too long to hand over.
bool shellOpenFile(const QString& path);
// Opens a document that ships beside the program's executable; when that fails, answers
// false with the text that tells the user which file could not be loaded.
bool openProgramDocument(const QString& fileName, QString* failure);
