/*
 * Feeds argument lists to Options::parse and checks both outcomes: a filled-in options value, or
 * an empty result with one message in the error string. The local parse() helper supplies the
 * scene bound, so a test passes just the arguments and the string. One test covers the accepted
 * flags and the defaults, the other a table of refused lists with the exact text expected for
 * them.
 */
#include "runner/Options.h"

#include <gtest/gtest.h>

using runner::Options;

namespace {

// The bound the parser is given for --scene, as the game gives it its scene count.
constexpr int kScenes = 10;

// Gives an empty result when the arguments are refused; the reason is then in error, which is
// taken by reference so that the caller can compare it afterwards.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    return Options::parse(args, kScenes, error);
}

TEST(OptionsTest, ReadsEveryFlag) {
    std::string error;
    // Two values sit at an edge: -7 is taken as the seed although it starts with a dash like a
    // flag, and 10 equals kScenes, so the scene bound is inclusive.
    auto o = parse({"--headless",      "--verbose",
                    "--script",        "a.script",
                    "--events",        "e.jsonl",
                    "--data-dir",      "d",
                    "--seed",          "-7",
                    "--scene",         "10",
                    "--promo-server",  "http://127.0.0.1:8080",
                    "--assets",        "as",
                    "--ads",           "off",
                    "--banner-height", "50",
                    "--window",        "2400x1080",
                    "--app",           "demo"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->verbose);
    EXPECT_EQ(o->script, "a.script");
    EXPECT_EQ(o->events, "e.jsonl");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->seed, -7);
    EXPECT_EQ(o->scene, 10);
    EXPECT_EQ(o->promoServer, "http://127.0.0.1:8080");
    EXPECT_EQ(o->assets, "as");
    EXPECT_EQ(o->ads, Options::Ads::Off);
    EXPECT_EQ(o->bannerHeight, 50);
    EXPECT_EQ(o->app, Options::App::Demo);
    EXPECT_EQ(o->windowWidth, 2400);
    EXPECT_EQ(o->windowHeight, 1080);

    // No arguments at all is valid input, so a changed default in the parser has to be matched
    // here.
    auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->app, Options::App::Game);
    EXPECT_EQ(defaults->ads, Options::Ads::On);
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->verbose);
    EXPECT_EQ(defaults->windowWidth, 960);
    EXPECT_EQ(defaults->windowHeight, 640);
}

TEST(OptionsTest, BadFlagsAndValuesGiveOneLine) {
    // One refused argument list and the whole message it must give. Some values start well and
    // still fail: 12x begins with a number, 960x640x2 with a valid size. 0 and 11 lie just outside
    // the scenes 1 to 10. Control characters come back as hex, a line break as \x0a, which keeps
    // the message on one line.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fast"}, "unknown option --fast (see --help)"},
        {{"game.script"}, "unexpected argument game.script (see --help)"},
        {{"--script"}, "--script needs a value"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--seed", "12x"}, "--seed: expected a whole number, not \"12x\""},
        {{"--scene", "0"}, "--scene: expected a scene number from 1 to 10, not \"0\""},
        {{"--scene", "11"}, "--scene: expected a scene number from 1 to 10, not \"11\""},
        {{"--ads", "yes"}, "--ads: expected on or off, not \"yes\""},
        {{"--app", "full"}, "--app: expected game, demo or adtest, not \"full\""},
        {{"--banner-height", "-1"}, "--banner-height: expected a height in pixels (0 or more), not \"-1\""},
        {{"--promo-server", "ftp://x"},
         "--promo-server: expected an http:// or https:// address, not \"ftp://x\""},
        {{"--events", ""}, "--events: expected a path, not \"\""},
        {{"--window", "2400"}, "--window: expected a size WxH in pixels, as 2400x1080, not \"2400\""},
        {{"--window", "0x640"}, "--window: expected a size WxH in pixels, as 2400x1080, not \"0x640\""},
        {{"--window", "960x640x2"},
         "--window: expected a size WxH in pixels, as 2400x1080, not \"960x640x2\""},
        // A line break would start a line of its own in the recording's header.
        {{"--promo-server", "http://x\nquit"},
         "--promo-server: expected no control characters, not \"http://x\\x0aquit\""},
        {{"--record", "a.script\r"}, "--record: expected no control characters, not \"a.script\\x0d\""},
        {{"--data-dir", "d\tx"}, "--data-dir: expected no control characters, not \"d\\x09x\""},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by the row before cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
