/*
 * Checks that running the one-time initialisers registers the XML file type, so that looking up
 * its extension or its MIME type yields the same object.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/files/FFileType.h"
#include "base/xml/parser/XmlSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Quillmark;

TEST(XmlSupport, InitMakesTheXmlFileTypeKnown)
{
    ASSERT_TRUE(OneTimeProcedure::runInit(UINT32_MAX));
    EXPECT_EQ(FFileType::findByExtension(u"xml"), &xmlFileType());
    EXPECT_EQ(FFileType::findByExtension(u"text/xml"), &xmlFileType());
    EXPECT_STREQ(xmlFileType().getName().narrowText(), "XML File");
}
