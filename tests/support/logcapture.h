// A test fixture that collects every log text instead of printing it.
#pragma once

#include "core/helpers/tavlog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LogCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        captured().clear();
        tavSetOutputHook(captureHook);
    }
    void TearDown() override { tavSetOutputHook(nullptr); }

    static std::vector<std::string>& captured()
    {
        static std::vector<std::string> texts;
        return texts;
    }

    // Exactly one text was logged, and it holds the given part.
    static bool loggedOnce(const std::string& part)
    {
        return captured().size() == 1 && captured()[0].find(part) != std::string::npos;
    }

private:
    static void captureHook(const char* text) { captured().push_back(text); }
};
