/*
 * Tests the JSON bridge between the game and Java in both directions. Outgoing calls are read from
 * toJava as finished text; incoming text goes through CPPNativeCallHandler, is queued, and reaches
 * a callback from the NDKHelper registry only when frames run on the main thread. Tests therefore
 * check that nothing has happened right after the call and look for the result after some frames.
 * Conversion between JSON and Value, the order of the registry, bad input and calls from a second
 * thread are covered too.
 */
#include "GameFixture.h"

#include "game/bridge/CPPNativeCallHandler.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

#include "engine/services/Log.h"

#include <climits>
#include <optional>
#include <thread>

using engine::Value;

namespace {

class BridgeTest : public GameFixture {
protected:
    // Registers a callback that writes "<tag>:<params as text>" into calls.
    void listen(const std::string& group, const std::string& name, const std::string& tag,
                engine::Node* target) {
        NDKHelper::AddSelector(
            group, name,
            [this, tag](engine::Node*, const Value* params) {
                // A message without parameters passes a null pointer, which is recorded as "none".
                calls.push_back(tag + ":" + (params ? dump(*params) : "none"));
            },
            target);
    }
    static std::string dump(const Value& v) {
        json_t* j = NDKHelper::GetJsonFromObject(v);
        // Sorted keys make the text independent of the dictionary's order, and JSON_ENCODE_ANY
        // also admits a bare string as the root.
        char* text = json_dumps(j, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
        std::string out = text ? text : "";
        // json_dumps returns memory that the caller must free, and null on failure; free accepts
        // null.
        std::free(text);
        json_decref(j);
        return out;
    }
    // Keeps the registry's own order, which the group removal test depends on.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : NDKHelper::getRegistry()) {
            out.push_back(e.getName());
        }
        return out;
    }
    std::vector<std::string> calls;
    std::vector<std::string> lines;
};

TEST_F(BridgeTest, OutgoingMessagesAreCompactAsciiEnvelopes) {
    SendMessageWithParams("hideAd", nullptr);
    Value bundle{Value::Dictionary{{"bundleid", "loadADMob"}}};
    SendMessageWithParams("loadAdMobBanner", &bundle);
    Value odd{Value::Dictionary{
        {"text", "caf\xc3\xa9"}, {"none", Value{}}, {"list", Value::Array{"a", Value{}, "b"}}}};
    SendMessageWithParams("x", &odd);
    // An empty name sends nothing, hence three messages from four calls.
    SendMessageWithParams("", nullptr);
    ASSERT_EQ(toJava.size(), 3u);
    EXPECT_EQ(toJava[0].second, R"({"calling_method_name":"hideAd"})");
    EXPECT_EQ(
        toJava[1].second,
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");
    EXPECT_EQ(toJava[2].second,
              R"({"calling_method_name":"x","calling_method_params":{"list":["a","b"],"text":"caf\u00E9"}})");
}

TEST_F(BridgeTest, IncomingValuesBecomeStringsDictionariesAndArrays) {
    json_error_t err;
    json_t* in = json_loads(
        R"({"a":5,"b":true,"c":false,"d":null,"e":[1,"x",null,2.5],"f":{"g":1.23456789}})", 0, &err);
    Value v = NDKHelper::GetObjectFromJson(in);
    // The tree is released before v is dumped, so v must hold its own data. Numbers and booleans
    // arrive as strings, nulls are left out, and 1.23456789 is cut to six significant digits.
    json_decref(in);
    EXPECT_EQ(dump(v), R"({"a":"5","b":"1","c":"0","e":["1","x","2.5"],"f":{"g":"1.23457"}})");
}

TEST_F(BridgeTest, GroupRemovalMovesTheLastEntryIntoEachFreedPlace) {
    listen("g1", "n1", "", layer);
    listen("g2", "n2", "", layer);
    listen("g1", "n3", "", layer);
    listen("g2", "n4", "", layer);
    NDKHelper::RemoveSelectorsInGroup("nothing");
    EXPECT_EQ(names(), (std::vector<std::string>{"n1", "n2", "n3", "n4"}));
    // n4 takes the place of n1, and n3 is dropped from the end, which leaves n4, n2. An erase that
    // shifts the rest would leave n2, n4.
    NDKHelper::RemoveSelectorsInGroup("g1");
    EXPECT_EQ(names(), (std::vector<std::string>{"n4", "n2"}));
}

TEST_F(BridgeTest, OnlyTheFirstEntryOfANameIsCalledOnTheTargetsNextUpdate) {
    listen("g", "hello", "first", layer);
    listen("g", "hello", "second", layer);
    CPPNativeCallHandler(R"({"calling_method_name":"hello","calling_method_params":{"a":5,"b":true}})");
    EXPECT_TRUE(calls.empty()) << "nothing happens on the caller's thread";
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{R"(first:{"a":"5","b":"1"})"}));
    CPPNativeCallHandler(R"({"calling_method_name":"hello"})");
    // No entry has this name, so the message is dropped and the last call stays "first:none".
    CPPNativeCallHandler(R"({"calling_method_name":"nobody"})");
    frames(2);
    EXPECT_EQ(calls.back(), "first:none");
}

// Heights from 0 to half the screen (640 pixels here) are stored; others change nothing.
TEST_F(BridgeTest, TheBannerHeightIsStoredAndHandledByTheBridgeItself) {
    // An empty `stored` means that the height is refused.
    struct Case {
        const char* bundle;
        std::optional<int> stored;
    };
    // Both limits count as valid: 320 is stored and 321 is not. Text is read as a number from its
    // start, so "abc" gives 0, which is in range, while "  -12px" gives -12 and is refused.
    const Case cases[] = {{R"("90")", 90},         {"75", 75},         {R"("abc")", 0},
                          {R"("320")", 320},       {R"("321")", {}},   {R"("640")", {}},
                          {R"("1000")", {}},       {R"("-5000")", {}}, {R"("  -12px")", {}},
                          {R"("99999999999")", {}}};
    // A screen's own entry under the same name, there to show that the bridge handles this message
    // without calling it.
    listen("bannerSel", "returnFromBanner", "banner", layer);
    engine::Log::setSink([this](const std::string& text) { lines.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        toJava.clear();
        lines.clear();
        store().setBoolForKey("scaleY", false);
        // 7 is not among the expected heights, so a refused value shows as an untouched 7.
        store().setIntegerForKey("adData", 7);
        CPPNativeCallHandler(
            std::string(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)") +
            c.bundle + "}}");
        frames(2);
        if (c.stored) {
            EXPECT_EQ(store().getIntegerForKey("adData"), *c.stored);
            EXPECT_TRUE(store().getBoolForKey("scaleY"));
            ASSERT_EQ(toJava.size(), 1u);
            EXPECT_EQ(toJava[0].second, R"({"calling_method_name":"hideAd"})");
        } else {
            EXPECT_EQ(store().getIntegerForKey("adData"), 7);
            EXPECT_FALSE(store().getBoolForKey("scaleY"));
            EXPECT_TRUE(toJava.empty());
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("is outside 0 to 320; ignored"), std::string::npos) << lines[0];
        }
    }
    engine::Log::setSink(nullptr);
    EXPECT_TRUE(calls.empty()) << "the screen's own handler is not called";
}

TEST_F(BridgeTest, MessagesForAGoneTargetAreDropped) {
    engine::Node* n = layer->addChild(engine::Node::create());
    listen("g", "late", "late", n);
    CPPNativeCallHandler(R"({"calling_method_name":"late"})");
    // The message is already queued when its target leaves the tree, and delivery must notice
    // that.
    n->removeFromParent();
    frames(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, MalformedTextIsDroppedWithOneLogLineGivingTheParsersReason) {
    listen("g", "x", "x", layer);
    engine::Log::setSink([this](const std::string& text) { lines.push_back(text); });
    testing::internal::CaptureStderr();
    // Three kinds of bad text: cut off in the middle, valid JSON that is not an object, and a
    // valid object with text after its end.
    CPPNativeCallHandler(R"({"calling_method_name": "x",)");
    CPPNativeCallHandler(R"(["calling_method_name"])");
    CPPNativeCallHandler(R"({"calling_method_name":"x"} trailing)");
    EXPECT_TRUE(lines.empty()) << "told on the main thread, in order with the message";
    frames(2);
    std::string err = testing::internal::GetCapturedStderr();
    engine::Log::setSink(nullptr);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(lines.size(), 3u);
    const std::string prefix = "bridge: a malformed message from Java was dropped: ";
    // rfind with position 0 tests whether the line starts with this text; the parser's wording
    // after it may vary.
    EXPECT_EQ(lines[0].rfind(prefix + "error: on line 1: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], prefix + "not a JSON object");
    EXPECT_EQ(lines[2].rfind(prefix + "error: on line 1: end of file expected", 0), 0u) << lines[2];
    // Standard error has the log's own echo of these lines and nothing else.
    EXPECT_TRUE(err.rfind("error:", 0) != 0 && err.find("\nerror:") == std::string::npos) << err;
}

TEST_F(BridgeTest, TheNativeEntryMayBeCalledFromAnotherThread) {
    listen("g", "ping", "ping", layer);
    std::thread java([] {
        for (int i = 0; i < 50; ++i) {
            CPPNativeCallHandler(R"({"calling_method_name":"ping","calling_method_params":{"i":1}})");
        }
    });
    // Registers and removes entries while the other thread posts, so changes to the registry
    // overlap with incoming messages. Group "h" is separate, so "ping" stays registered.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        listen("h", "other", "other", layer);
        NDKHelper::RemoveSelectorsInGroup("h");
    }
    // Joining first makes sure that all 50 messages are posted before the last frames deliver the
    // rest. A lost or repeated one would change the count.
    java.join();
    frames(2);
    EXPECT_EQ(calls.size(), 50u);
}

} // namespace
