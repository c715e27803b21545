#include "GameFixture.h"
#include "TestHttpServer.h"

#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

TEST(PromotionTextTest, ExitListsSplitIntoNineSlotsAndGiveIdsAndAddress) {
    const std::string list = "<ids>com.a,com.b,com.c,com.d</ids><img>/promo/exit.png</img>";
    EXPECT_EQ(PromotionText::exitAppIds(list),
              (std::array<std::string, 4>{"com.a", "com.b", "com.c", "com.d"}));
    EXPECT_EQ(PromotionText::exitImageUrl(list), "/promo/exit.png");

    auto parts = PromotionText::split("1,2,3,4,5,6,7,8,9,10,11", ',');
    EXPECT_EQ(parts[7], "8");
    EXPECT_EQ(parts[8], "9,10,11") << "the ninth slot keeps the rest";

    struct Case {
        const char* text;
        std::array<std::string, 4> ids;
        const char* url;
    };
    const Case odd[] = {
        {"", {"", "", "", ""}, ""},
        {"a,b", {"a", "b", "", ""}, ""},
        {"<ids>a,b,c,d</ids>", {"a", "b", "c", "d"}, ""},
        {"a,b,c,d<img>x</img>", {"a", "b", "c", "d<img>x</img>"}, ""},
        {"<ids>a,b,c,d</ids><img>unterminated", {"a", "b", "c", "d"}, ""},
    };
    for (const Case& c : odd) {
        EXPECT_EQ(PromotionText::exitAppIds(c.text), c.ids) << c.text;
        EXPECT_EQ(PromotionText::exitImageUrl(c.text), c.url) << c.text;
    }
}

TEST(PromotionTextTest, StartRuleValuesAreTheTextAfterTheLastEquals) {
    auto v =
        PromotionText::ruleValues("a=on|b=x=off|anything=3|load|show=1|ids=p,q,r,s|t=|u=com.p|v=/ad.png");
    EXPECT_EQ(v[0], "on");
    EXPECT_EQ(v[1], "off");
    EXPECT_EQ(v[2], "3");
    EXPECT_EQ(v[3], "load") << "no '=': the whole field";
    EXPECT_EQ(v[6], "");
    EXPECT_EQ(v[8], "/ad.png");
    EXPECT_EQ(PromotionText::newAppIds(v[5]), (std::array<std::string, 4>{"p", "q", "r", "s"}));
    EXPECT_EQ(PromotionText::newAppIds("p,q"), (std::array<std::string, 4>{"p", "q", "", ""}));
    EXPECT_EQ(PromotionText::newAppIds("p,q,r,s,t"), (std::array<std::string, 4>{"p", "q", "r", "t"}));

    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c : {Case{"3", 3}, Case{" 0 ", 0}, Case{"3600\r\n", 3600}, Case{" -2 ", {}},
                          Case{"3601", {}}, Case{"2147483647", {}}, Case{"-2147483648", {}}, Case{"3x", {}},
                          Case{"", {}}, Case{"on", {}}, Case{"99999999999", {}}}) {
        EXPECT_EQ(PromotionText::ruleInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

class PromotionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils::getInstance().setWritablePath(dir.string());
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl(server.url());
        engine::CurlMulti::getInstance().setWaitForTransfers(true);
        Promotion::shared().reset();
        // As the splash leaves them at every launch.
        for (const char* key :
             {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"}) {
            store().setStringForKey(key, "NULL");
        }
        store().setBoolForKey("laodingImages", true);
    }
    void TearDown() override {
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl("");
        engine::CurlMulti::getInstance().setWaitForTransfers(false);
        Promotion::shared().reset();
        engine::FileUtils::getInstance().setWritablePath("./");
        GameFixture::TearDown();
    }
    void serveFiles(const std::string& rules) {
        server.serve("/quenfy_extra/universal/back_exit.xml", kExitList);
        server.serve("/quenfy_extra/universal/start_universal_landscape.txt", rules);
        for (const char* p : {"/promo/exit.png", "/promo/thumb.png", "/promo/ad.png"}) {
            server.serve(p, std::string("picture ") + p);
        }
    }
    // Frames until the flag is set, bounded in wall-clock time (the transfers are real).
    bool until(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frames(1);
        }
        return done();
    }
    std::string path(const char* file) const { return (dir / file).string(); }

    static inline const std::string kExitList =
        "<ids>com.a,com.b,com.c,com.d</ids><img>/promo/exit.png</img>";
    static inline const std::string kRules = "s1=on|s2=off|useCase=3|load=4|show=2|ids=n1,n2,n3,n4|thumb=/"
                                             "promo/thumb.png|app=com.p|promo=/promo/ad.png";
    TestHttpServer server;
};

TEST_F(PromotionTest, BothFilesAreStoredAndTheThreePicturesDownloaded) {
    serveFiles(kRules);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] {
        return store().getBoolForKey("downloadExitImageComplete") &&
               store().getBoolForKey("downloadAdImageComplete") &&
               store().getBoolForKey("downloadThumbImageComplete");
    }));
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), kExitList);
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), kRules);
    EXPECT_EQ(store().getIntegerForKey("useCase"), 3);
    EXPECT_EQ(store().getIntegerForKey("load"), 4);
    EXPECT_EQ(store().getIntegerForKey("show"), 2);
    EXPECT_EQ(store().getStringForKey("exitImagePath"), path("exitImage.png"));
    EXPECT_EQ(store().getStringForKey("adImagePath"), path("adImage.png"));
    EXPECT_EQ(store().getStringForKey("newImagePath"), path("newImage.png"));
    EXPECT_TRUE(std::filesystem::exists(path("exitImage.png")));
    EXPECT_TRUE(std::filesystem::exists(path("adImage.png")));
    EXPECT_TRUE(std::filesystem::exists(path("newImage.png")));
}

TEST_F(PromotionTest, FailedRequestsOnlyClearTheLoadingFlag) {
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return !store().getBoolForKey("laodingImages", true); }));
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), "NULL");
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), "NULL");
    EXPECT_EQ(store().getIntegerForKey("useCase", 2), 2);
}

TEST_F(PromotionTest, AnExitListArrivingTwiceDownloadsThePictureOnce) {
    serveFiles(kRules);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return store().getBoolForKey("downloadExitImageComplete"); }));
    store().setBoolForKey("downloadExitImageComplete", false);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return server.hits("/quenfy_extra/universal/back_exit.xml") == 2; }));
    frames(5);
    EXPECT_EQ(server.hits("/promo/exit.png"), 1);
}

TEST_F(PromotionTest, CompletedDownloadsAreNotRequestedAgain) {
    serveFiles(kRules);
    store().setBoolForKey("downloadExitImageComplete", true);
    Promotion::instance()->callForLinks();
    frames(5);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/back_exit.xml"), 0);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/start_universal_landscape.txt"), 1);
    store().setBoolForKey("downloadAdImageComplete", true);
    store().setBoolForKey("laodingImages", true);
    Promotion::instance()->callForLinks();
    frames(5);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/start_universal_landscape.txt"), 1);
}

TEST_F(PromotionTest, AnEmptyPromotionAddressAndBadNumbersLeaveTheirSettings) {
    serveFiles("s1=on|s2=off|useCase=three|load=4|show=2147483647|ids=a,b,c,d|thumb=|app=com.p|promo=");
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return store().getIntegerForKey("load") == 4; }));
    frames(5);
    EXPECT_EQ(store().getIntegerForKey("useCase", 2), 2);
    EXPECT_EQ(store().getIntegerForKey("show", 1), 1);
    EXPECT_FALSE(store().getBoolForKey("downloadAdImageComplete"));
    EXPECT_EQ(store().getStringForKey("adImagePath"), "NULL");
    EXPECT_EQ(server.hits("/promo/ad.png"), 0);
}

} // namespace

namespace {

TEST_F(PromotionTest, APictureCutOffMidwayIsNeitherMarkedNorLeftInPlace) {
    serveFiles(kRules);
    server.serve("/promo/exit.png", std::string(4096, 'x'), 200, TestHttpServer::Mode::CutOff);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] {
        return Promotion::instance()->reportCount >= 2 && store().getBoolForKey("downloadAdImageComplete");
    }));
    frames(5);
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete"));
    EXPECT_FALSE(std::filesystem::exists(path("exitImage.png")));
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    }
}

// The start of a PNG whose header declares width x height; no pixels follow.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += char((v >> shift) & 0xff);
        }
    }
    return png + std::string("\x08\x06\0\0\0\0\0\0\0", 9) + std::string(1 << 20, '\0');
}

// A picture that declares more than its place takes is refused before it is decoded, like
// a broken download; one that just fits is kept.
TEST_F(PromotionTest, PicturesLargerThanTheirPlaceFailBeforeDecoding) {
    serveFiles(kRules);
    server.serve("/promo/exit.png", pngHeader(16384, 16384));
    server.serve("/promo/thumb.png", pngHeader(601, 300));
    server.serve("/promo/ad.png", pngHeader(1200, 800));
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    auto logged = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return Promotion::instance()->reportCount >= 6; }));
    frames(5);
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete"));
    EXPECT_FALSE(store().getBoolForKey("downloadThumbImageComplete"));
    EXPECT_FALSE(std::filesystem::exists(path("exitImage.png")));
    EXPECT_FALSE(std::filesystem::exists(path("newImage.png")));
    EXPECT_TRUE(std::filesystem::exists(path("adImage.png")));
    EXPECT_TRUE(logged("promotion: exitImage.png is 16384 x 16384, larger than 800 x 800; not used"));
    EXPECT_TRUE(logged("promotion: newImage.png is 601 x 300, larger than 600 x 600; not used"));
    EXPECT_EQ(lines.size(), 2u);
    engine::Log::setSink(nullptr);
}

TEST_F(PromotionTest, MalformedBodiesAreStoredButStartNothing) {
    server.serve("/quenfy_extra/universal/back_exit.xml", "<html>\x01\xff no markers, at all");
    server.serve("/quenfy_extra/universal/start_universal_landscape.txt", "|||||||||||||||=");
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] {
        return store().getStringForKey("rulesMetaResponce") != "NULL" &&
               store().getStringForKey("rulesExitMetaResponce") != "NULL";
    }));
    frames(5);
    EXPECT_EQ(Promotion::instance()->exitImageUrl, "");
    EXPECT_EQ(store().getIntegerForKey("useCase", 2), 2);
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete"));
    EXPECT_FALSE(store().getBoolForKey("downloadAdImageComplete"));
}

} // namespace
