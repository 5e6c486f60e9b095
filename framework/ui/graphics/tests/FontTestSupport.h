/*
 * Writes a fontconfig file into a temporary folder, points FONTCONFIG_FILE at it and deletes the
 * folder at the end. It takes effect once registered as a global test environment, whose SetUp
 * gtest runs before the first test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Pins fontconfig to the free faces of the machine and the metric aliases, with its cache
// in a temporary folder, before any back end starts.
class FontConfigEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("qm-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream conf(folder / "fonts.conf");
        conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
             << "  <dir>/usr/share/fonts/truetype/liberation</dir>\n"
             << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n"
             << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d/30-metric-aliases.conf</include>\n"
             << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d/45-latin.conf</include>\n"
             << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d/60-latin.conf</include>\n"
             << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d/49-sansserif.conf</include>\n"
             << "</fontconfig>\n";
        // Flushes the text to disk before the variable names the file. The final 1 replaces any
        // value already set.
        conf.close();
        ::setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};
