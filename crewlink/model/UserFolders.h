#pragma once

#include <QString>

// The per-user data folder of the program, created when missing.
QString appDataFolder();
// The path of the settings file kwm_setting.xml in the data folder.
QString settingsFilePath();
// The user's documents folder, the home folder when there is none.
QString documentsFolder();
// Creates the folder and every missing parent; true when it exists afterwards.
bool makePath(const QString& path);
