#pragma once

#include <QString>

// Helpers for the setup_data element texts of the I/O units.

// The key itself when index < 0; <key value="option"/> when index < count; else empty.
QString makeValueElement(const QString& key, const char* const* options, int count, int index);
// <key value="value"/>
QString valueElement(const QString& key, const QString& value);
// Index of the first option equal to the text regardless of case; 0 when none matches.
int indexOfOption(const char* const* options, int count, const QString& text);

// The format-version envelope that opens every setup_data text.
QString attributeEnvelope();

extern const char* const OffOnOptions[2];
