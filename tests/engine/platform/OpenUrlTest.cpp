/*
 * Checks how an address given to Application::OpenURL travels to the current opener, which texts
 * are turned away before that, and how two ready-made openers answer. The fixture swaps in an
 * opener that records its argument list and reports success, so nothing real is launched through
 * it. Log lines are captured alongside, because a refusal or a failed start shows as a false
 * result together with a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "support/LogCapture.h"
#include "support/Platform.h"

namespace {

using engine::Application;

class OpenUrlTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    std::vector<std::vector<std::string>> opened;
    // Declared after opened, which the lambda fills: members are destroyed in reverse order, so
    // the opener goes before its vector does.
    Application::UrlOpenerScope recorder{[this](const std::vector<std::string>& arguments) {
        opened.push_back(arguments);
        return true;
    }};
};

TEST_F(OpenUrlTest, AWebAddressReachesTheOpenerAsOneArgumentWhateverItHolds) {
    const std::string kOpener = testing_support::kOnTheWeb ? "window.open" : "xdg-open";
    // A shell would split or expand the space, quotes, semicolon and $( ), so the comparison below
    // holds only if the address stays one untouched argument.
    const std::string tricky = R"(https://example.com/a b?q="x";rm -rf ~&y='z'|$(id)`id`)";
    for (const std::string& url :
         {std::string("http://example.com/terms"), tricky, std::string("HTTPS://Example.com/")}) {
        opened.clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{kOpener, url}})) << url;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(OpenUrlTest, AnythingButAWebAddressIsRefusedWithAWarning) {
    const std::string refused[] = {"file:///etc/passwd",
                                   "javascript:alert(1)",
                                   "ftp://example.com",
                                   "",
                                   "http://",
                                   "-http://example.com",
                                   "example.com",
                                   std::string("http://a\nb"),
                                   std::string("http://a\0b", 10)};
    for (const std::string& url : refused) {
        // Cleared for each address, so that the count of one line below belongs to this refusal
        // alone.
        log.Clear();
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find("only http and https addresses are opened"),
                  std::string::npos);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, TheLoggingOpenerWritesTheAddressInsteadOfOpeningIt) {
    // Replaces the fixture's recorder for this test, which is why opened must stay empty.
    Application::UrlOpenerScope headless(&Application::LogOpener);
    EXPECT_TRUE(Application::OpenURL("https://example.com/terms"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Open URL https://example.com/terms"));
}

TEST_F(OpenUrlTest, AnOpenerThatCannotStartIsReportedNotClaimed) {
    SKIP_ON_THE_WEB("processes to start: its opener is window.open");
    EXPECT_FALSE(Application::SpawnOpener({"/nonexistent/pancake-opener", "https://example.com"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Could not start /nonexistent/pancake-opener: No such file or "
                             "directory"));
    // The command "true" ignores its arguments and exits with success, so a start that works can
    // be checked without opening a page.
    EXPECT_TRUE(Application::SpawnOpener({"true", "https://example.com"}));
}

}  // namespace
