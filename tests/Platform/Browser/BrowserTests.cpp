/*
 * Checks that OpenURL accepts an https address, refuses script, file, intent and empty ones, and
 * records only the accepted address in Opened.
 */
#include <gtest/gtest.h>

#include "Platform/Browser/Browser.h"
#include "support/LogCapture.h"

TEST(Browser, OpensOnlyWebAddresses) {
    TestSupport::LogCapture log;
    Platform::Browser browser;
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "", "intent://x"})
        EXPECT_FALSE(browser.OpenURL(refused)) << refused;
    EXPECT_TRUE(browser.OpenURL("https://example.com/terms"));
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://example.com/terms"});
}
