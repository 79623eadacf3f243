// The one log capture of the tests: every log text is collected instead of
// printed, from startLogCapture until stopLogCapture; and a fixture that
// captures for the whole of each test.
#pragma once

#include "core/helpers/tavlog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavtest
{
// The texts logged since the capture started.
std::vector<std::string>& capturedLog();
// Clears the texts and starts collecting.
void startLogCapture();
void stopLogCapture();
// True when a text ends with the text.
bool loggedEnding(const std::string& text);
// True when a text of the level ("Warn", "Error") ends with the text (the
// file and line before it are not checked).
bool logged(const char* level, const std::string& text);
} // namespace tavtest

class LogCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override { tavtest::startLogCapture(); }
    void TearDown() override { tavtest::stopLogCapture(); }

    static std::vector<std::string>& captured() { return tavtest::capturedLog(); }

    // Exactly one text was logged, and it holds the given part.
    static bool loggedOnce(const std::string& part)
    {
        return captured().size() == 1 && captured()[0].find(part) != std::string::npos;
    }
};
