#pragma once

#include "base/core/object/Types.h"

#include <initializer_list>

namespace Quillmark {

class CmObject;

// Whole objects in archive files ("<name>.bin") in the application-data folder, written
// and read through the object's own stream form with a CmObjectArchive.
namespace ObjectArchiveFiles {

// The file type of archive files.
constexpr const char16* kTypeName = u"Quillmark BIN File";
constexpr const char16* kTypeCode = u"DATA";
constexpr const char16* kExtension = u"bin";

// Writes object; a file that could not be written whole is deleted.
bool saveObject(const char16* name, CmObject& object);
// Reads object from the file in the application-data folder, else from the one in the
// module folder; the archive creates only the allowed classes (see
// CmObjectArchive::allowClass).
bool loadObject(const char16* name, CmObject& object, std::initializer_list<const char8*> allowed);
bool deleteFile(const char16* name);
bool fileExists(const char16* name);
bool renameFile(const char16* name, const char16* newName);

} // namespace ObjectArchiveFiles

} // namespace Quillmark
