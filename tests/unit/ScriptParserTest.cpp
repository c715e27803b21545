/*
 * Pins down the script language: which commands the parser reads, what it fills in when an option
 * is left out, and the exact wording of its errors. A good script comes back as a list of
 * commands, each with its kind, its source line and the fields that kind uses. A bad one comes
 * back as nothing, and the parser's error() then holds the line and the message. The messages are
 * compared whole, so a change of wording in the parser has to be made here too.
 */
#include "runner/ScriptParser.h"

#include <gtest/gtest.h>

using runner::ScriptCommand;
using runner::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

TEST(ScriptParserTest, ReadsEveryCommandWithItsDefaults) {
    ScriptParser parser;
    auto script = parser.parse("# a comment\n"
                               "\n"
                               "wait 1.5\n"
                               "wait-for screen name=MainMenu text=\"a b\" within 2  # trailing note\n"
                               "down 1 2\r\n"
                               "move 3 4\n"
                               "up 5 6\n"
                               "cancel 7 8\n"
                               "tap 480 320\n"
                               "tap-node bg/home\n"
                               "drag 10 20 to bin steps 5\n"
                               "drag tool to 30 40\n"
                               "rub brush over dirt\n"
                               "rub brush over dirt moves 7\n"
                               "key back\n"
                               "key backspace\n"
                               "tilt 0.1 -0.2 1\n"
                               "  bridge   {\"calling_method_name\": oops  # not a comment \n"
                               "screenshot out/shot.png\n"
                               "expect-screen MainMenu\n"
                               "expect-setting bannerHeight \"50\"\n"
                               "expect-visible bg/home\n"
                               "expect-hidden panel\n"
                               "quit\n");
    ASSERT_TRUE(script) << parser.error().message();
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 22u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].kind, Kind::WaitFor);
    EXPECT_EQ(c[1].text, "screen");
    EXPECT_DOUBLE_EQ(c[1].seconds, 2);
    // The key=value words become fields in their written order, without their quotes; "within 2"
    // goes to seconds instead, and the trailing note is dropped.
    ASSERT_EQ(c[1].fields.size(), 2u);
    EXPECT_EQ(c[1].fields[1], (std::pair<std::string, std::string>{"text", "a b"}));
    EXPECT_EQ(c[2].kind, Kind::Down);
    // This line ends in a carriage return and a line feed; the return must not become part of the
    // last number.
    EXPECT_EQ(c[2].point, (engine::Vec2{1, 2}));
    EXPECT_EQ(c[5].kind, Kind::Cancel);
    EXPECT_EQ(c[7].text, "bg/home");
    // An end of a drag that starts with a number is a point, and a word is a node path; this drag
    // has one of each.
    EXPECT_FALSE(c[8].from.isNode);
    EXPECT_EQ(c[8].from.point, (engine::Vec2{10, 20}));
    EXPECT_TRUE(c[8].to.isNode);
    EXPECT_EQ(c[8].to.path, "bin");
    EXPECT_EQ(c[8].count, 5);
    // No steps were given, so this is the default for a drag; the default for a rub, below, is 300
    // moves.
    EXPECT_EQ(c[9].count, 20);
    EXPECT_EQ(c[10].kind, Kind::Rub);
    EXPECT_EQ(c[10].count, 300);
    EXPECT_EQ(c[11].count, 7);
    EXPECT_EQ(c[12].kind, Kind::KeyBack);
    EXPECT_EQ(c[13].kind, Kind::KeyBackspace);
    EXPECT_DOUBLE_EQ(c[14].y, -0.2);
    EXPECT_EQ(c[15].kind, Kind::Bridge);
    // The message is taken as it stands, from its first character to the end of the line: the #
    // starts no comment, the trailing space stays, and broken JSON is not the parser's concern.
    EXPECT_EQ(c[15].text, "{\"calling_method_name\": oops  # not a comment ");
    EXPECT_EQ(c[16].text, "out/shot.png");
    EXPECT_EQ(c[18].text, "bannerHeight");
    EXPECT_EQ(c[18].value, "50");
    EXPECT_EQ(c[20].kind, Kind::ExpectHidden);
    EXPECT_EQ(c[21].kind, Kind::Quit);
    EXPECT_EQ(c[21].line, 24);
}

// A script without commands still counts as parsed: the result holds a value, and that value is
// empty. A failed parse holds no value at all.
TEST(ScriptParserTest, AnEmptyScriptIsValid) {
    ScriptParser parser;
    auto script = parser.parse("# nothing to do\n\n");
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->empty());
}

// A line the parser must refuse, and the message expected after the "script:3: " prefix.
struct BadLine {
    const char* line;
    const char* why;
};

class ScriptParserErrorTest : public ::testing::TestWithParam<BadLine> {};

// Each bad line comes third, after two good ones, so the reported line must be 3.
TEST_P(ScriptParserErrorTest, ReportsTheLineAndWhy) {
    ScriptParser parser;
    std::string text = std::string("wait 1\n# fine\n") + GetParam().line + "\nquit\n";
    EXPECT_FALSE(parser.parse(text));
    EXPECT_EQ(parser.error().line, 3);
    EXPECT_EQ(parser.error().message(), std::string("script:3: ") + GetParam().why);
}

// Several rows fix which reason wins when more than one could apply. "wait 1e400" is too large
// even for a double, yet is reported as more than a day, while "wait 1e-400" is within the day and
// so fails on the float range. A count too large for an int is still told apart by its sign:
// 99999999999 is over the limit, -99999999999 is not at least 1. In "drag 1 to 3 4" the leading
// number already makes the start a point, so "to" is read as its y.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserErrorTest,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown command \"jump\""}, BadLine{"Wait 1", "unknown command \"Wait\""},
        BadLine{"wait", "wait: missing time"}, BadLine{"wait soon", "wait: time \"soon\" is not a number"},
        BadLine{"wait -1", "wait: time cannot be negative"},
        BadLine{"wait 1s", "wait: time \"1s\" is not a number"},
        BadLine{"wait nan", "wait: time \"nan\" is not a number"},
        BadLine{"wait 1 2", "wait: unexpected \"2\""}, BadLine{"tap 10", "tap: missing y"},
        BadLine{"tap x 10", "tap: x \"x\" is not a number"}, BadLine{"down 1 2 3", "down: unexpected \"3\""},
        BadLine{"tap-node", "tap-node: missing node path"},
        BadLine{"tap-node a//b", "tap-node: \"a//b\" is not a node path (names joined by /)"},
        BadLine{"drag 1 2 3 4", "drag: expected \"to\" before \"3\""},
        BadLine{"drag 1 2 to", "drag: missing end (X Y or node path)"},
        BadLine{"drag 1 to 3 4", "drag: y \"to\" is not a number"},
        BadLine{"drag a to b steps", "drag: missing count"},
        BadLine{"drag a to b steps 0", "drag: count \"0\" is not a whole number of at least 1"},
        BadLine{"drag a to b steps 2.5", "drag: count \"2.5\" is not a whole number of at least 1"},
        BadLine{"drag a to b moves 3", "drag: expected \"steps\" before \"moves\""},
        BadLine{"rub a to b", "rub: expected \"over\" before \"to\""},
        BadLine{"key home", "key: unknown key \"home\" (back or backspace)"},
        BadLine{"key", "key: missing key name (back or backspace)"}, BadLine{"tilt 0 0", "tilt: missing z"},
        BadLine{"bridge", "bridge: missing message text"},
        BadLine{"wait-for", "wait-for: missing event type"},
        BadLine{"wait-for log text", "wait-for: expected key=value or \"within S\", not \"text\""},
        BadLine{"wait-for log =x", "wait-for: expected key=value or \"within S\", not \"=x\""},
        BadLine{"wait-for log within -2", "wait-for: time cannot be negative"},
        BadLine{"wait-for log within 2 a=b", "wait-for: unexpected \"a=b\""},
        BadLine{"wait-for log text=\"open", "unterminated quote"},
        BadLine{"screenshot", "screenshot: missing file name"},
        BadLine{"expect-setting key", "expect-setting: missing value"},
        BadLine{"expect-screen A B", "expect-screen: unexpected \"B\""},
        BadLine{"quit now", "quit: unexpected \"now\""},
        BadLine{"wait 1e18", "wait: time \"1e18\" is more than a day (86400 s)"},
        BadLine{"wait 1e400", "wait: time \"1e400\" is more than a day (86400 s)"},
        BadLine{"wait 86400.5", "wait: time \"86400.5\" is more than a day (86400 s)"},
        BadLine{"wait-for log within 1e300", "wait-for: time \"1e300\" is more than a day (86400 s)"},
        BadLine{"drag a to b steps 2147483647", "drag: count \"2147483647\" is more than 5000"},
        BadLine{"rub a over b moves 5001", "rub: count \"5001\" is more than 5000"},
        BadLine{"drag a to b steps 99999999999", "drag: count \"99999999999\" is more than 5000"},
        BadLine{"drag a to b steps -99999999999",
                "drag: count \"-99999999999\" is not a whole number of at least 1"},
        // Beyond a float: refused with the reason rather than read as 0 or infinity.
        BadLine{"wait 1e-400",
                "wait: time \"1e-400\" is beyond the range of a float (0, or 1.2e-38 to 3.4e38 either way)"},
        BadLine{"tap 1e308 10",
                "tap: x \"1e308\" is beyond the range of a float (0, or 1.2e-38 to 3.4e38 either way)"},
        BadLine{"drag 10 -1e39 to a",
                "drag: y \"-1e39\" is beyond the range of a float (0, or 1.2e-38 to 3.4e38 either way)"},
        BadLine{"tilt 0 1e-40 0",
                "tilt: y \"1e-40\" is beyond the range of a float (0, or 1.2e-38 to 3.4e38 either way)"}));

// A byte-order mark before the first command is skipped; anywhere else it is text.
TEST(ScriptParserTest, AByteOrderMarkAtTheStartIsSkipped) {
    ScriptParser parser;
    // A hex escape in a literal takes in every hex digit after it, so the word behind the mark
    // must not begin with a to f: "\xBFwait" is fine, "\xBFdown" would not be.
    auto script = parser.parse("\xEF\xBB\xBFwait 1\r\nquit\r\n");
    ASSERT_TRUE(script) << parser.error().message();
    EXPECT_EQ(script->size(), 2u);
    EXPECT_FALSE(parser.parse("wait 1\n\xEF\xBB\xBFquit\n"));
    EXPECT_EQ(parser.error().line, 2);
}

// The limits themselves are fine.
TEST(ScriptParserTest, TimesUpToADayAndCountsUpToTheLimitAreRead) {
    ScriptParser parser;
    auto script = parser.parse("wait 86400\nwait-for log within 86400\ndrag a to b steps 5000\n"
                               "rub a over b moves 5000\n");
    ASSERT_TRUE(script) << parser.error().message();
    // Both limits are inclusive; 86400.5 seconds and 5001 moves are refused in the table above.
    EXPECT_EQ(script->commands()[0].seconds, 86400);
    EXPECT_EQ(script->commands()[1].seconds, 86400);
    EXPECT_EQ(script->commands()[2].count, 5000);
    EXPECT_EQ(script->commands()[3].count, 5000);
}

// An error quotes a short excerpt of a long word, and a control byte in it is written out,
// so the message stays one short, whole line.
TEST(ScriptParserTest, ErrorsEchoAShortWholeExcerpt) {
    ScriptParser parser;
    // The excerpt keeps 40 bytes of the word, "jump" and 36 of the x's, and gives the full length,
    // 4 + 100000 bytes.
    EXPECT_FALSE(parser.parse("jump" + std::string(100000, 'x') + " 1\n"));
    EXPECT_EQ(parser.error().message(),
              "script:1: unknown command \"jump" + std::string(36, 'x') + "...\" (100004 bytes)");
    // The length is passed because a string made from the bare literal would end at the zero byte,
    // leaving "wait 1", which is a valid command.
    EXPECT_FALSE(parser.parse(std::string("wait 1\0later\n", 14)));
    EXPECT_EQ(parser.error().message(), "script:1: wait: time \"1\\x00later\" is not a number");
    // The escape byte must come out as the four characters \x1b, so that printing the message
    // cannot send a control sequence to a terminal.
    EXPECT_FALSE(parser.parse("key \x1b[2J\n"));
    EXPECT_EQ(parser.error().message(), "script:1: key: unknown key \"\\x1b[2J\" (back or backspace)");
}

} // namespace
