/*
 * Checks which links may be opened and how an accepted one reaches the system's opener. Each test
 * calls UrlOpener::open and reads the outcome from the event log, which records every attempt, and
 * from the captured log lines, which report refusals. Launching is off by default here; one test
 * turns it on with a script in place of xdg-open.
 */
#include "engine/services/UrlOpener.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        Log::setSink([this](const std::string& line) { logs.push_back(line); });
        EventLog::getInstance().clear();
        EventLog::getInstance().setKeep(true);
    }
    void TearDown() override {
        // The switch, the sink and the event log are shared by the whole process, so they are
        // reset here even when a test stopped at a failed ASSERT.
        UrlOpener::setLaunchExternal(false);
        Log::setSink(nullptr);
        Log::setQuiet(false);
        EventLog::getInstance().setKeep(false);
        EventLog::getInstance().clear();
    }
    std::vector<std::string> logs;
};

TEST_F(UrlOpenerTest, EveryLinkIsAnEventAndOnlyWebAndStoreLinksPass) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is compared without regard to case and must stand at the very start: a leading
    // dash, a bare host name and an empty link are all refused.
    const std::vector<Case> cases = {
        {"https://example.org/games?id=1&x=y", true},
        {"http://example.org", true},
        {"market://details?id=com.example.princess", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-https://example.org", false},
        {"example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Both logs are emptied for each case, so the counts below belong to this link alone.
        logs.clear();
        EventLog::getInstance().clear();
        UrlOpener::open(c.url);
        const auto& events = EventLog::getInstance().entries();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].ev, "open-url");
        ASSERT_NE(events[0].find("url"), nullptr);
        EXPECT_EQ(EventLog::toText(*events[0].find("url")), c.url);
        if (c.allowed) {
            // The message is evaluated only when the check fails, and then logs has a first
            // element.
            EXPECT_TRUE(logs.empty()) << logs.front();
        } else {
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_NE(logs[0].find("not opening " + c.url), std::string::npos) << logs[0];
        }
    }
}

// With launching on, a stand-in xdg-open on PATH records the arguments it was given.
TEST_F(UrlOpenerTest, LaunchingPassesTheLinkAsOneArgumentWithoutAShell) {
    // A writable array is needed, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/url-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    {
        // The inner block closes the stream, so the script is complete on disk before it is run.
        // The script writes to args.tmp and renames it, so args never appears half written.
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > " << dir << "/args.tmp && mv " << dir
               << "/args.tmp " << dir << "/args\n";
    }
    fs::permissions(dir + "/xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir + ":" + savedPath).c_str(), 1);

    UrlOpener::setLaunchExternal(true);
    UrlOpener::open("file:///etc/passwd");
    // The link holds a space and characters that a shell would act on. Passed as one argument it
    // arrives unchanged; split by a shell, the count or the text would differ, or the file pwned
    // would appear.
    std::string url = "https://example.org/?a=1;touch " + dir + "/pwned&b='$(id)'";
    UrlOpener::open(url);
    setenv("PATH", savedPath.c_str(), 1);

    // A real process: wait for it, bounded.
    for (int i = 0; i < 500 && !fs::exists(dir + "/args"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(dir + "/args");
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
    EXPECT_EQ(logs.size(), 1u); // the refused file: link only
    fs::remove_all(dir);
}

} // namespace
