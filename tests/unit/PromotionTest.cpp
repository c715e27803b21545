/*
 * Tests the promotion feature from text to tap: first the parsing of the exit list and the start
 * rules, then the downloads against a local HTTP server, last the main menu's panel that shows the
 * result. A call to callForLinks() fetches the two texts, which are stored and name the pictures
 * to fetch; flags and paths in the store tell how each picture ended. Transfers are real, so the
 * tests run frames until a flag or the report count shows the end, and then a few more to catch
 * anything that should not happen. A test first serves the good files and then replaces the one it
 * wants broken.
 */
#include "GameFixture.h"
#include "TestHttpServer.h"

#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionText.h"
#include "game/promotion/mainAd.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads in binary so that picture bytes arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The macro has to be a string literal, as it is joined with the path at compile time.
const std::string kPictures = DAWN_SOURCE_DIR "/tests/fixtures/promo/promo/";

// PNG pieces with a right checksum, so that each broken body below is broken one way only.
std::string chunk(const std::string& type, const std::string& data) {
    std::uint32_t crc = 0xffffffff;
    // The bytes are taken as unsigned: a negative char would be sign-extended and disturb the
    // upper bits of the checksum.
    for (unsigned char c : type + data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1) is all ones when the lowest bit is set and 0 otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
    }
    crc = ~crc;
    auto be = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    return be(std::uint32_t(data.size())) + type + data + be(crc);
}
// The idat bytes go in as they come, neither compressed nor checked, so a caller can pair a
// correct frame with nonsense pixels. The header declares 8-bit RGBA.
std::string png(std::uint32_t w, std::uint32_t h, const std::string& idat) {
    auto be = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be(w) + be(h) + std::string("\x08\x06\0\0\0", 5)) + chunk("IDAT", idat) +
           chunk("IEND", "");
}

TEST(PromotionTextTest, ExitListsSplitIntoNineSlotsAndGiveIdsAndAddress) {
    const std::string list = "<ids>com.a,com.b,com.c,com.d</ids><img>/promo/exit.png</img>";
    EXPECT_EQ(PromotionText::exitAppIds(list),
              (std::array<std::string, 4>{"com.a", "com.b", "com.c", "com.d"}));
    EXPECT_EQ(PromotionText::exitImageUrl(list), "/promo/exit.png");

    // Nine slots take eight separators; whatever follows the eighth stays together in the last
    // slot.
    auto parts = PromotionText::split("1,2,3,4,5,6,7,8,9,10,11", ',');
    EXPECT_EQ(parts[7], "8");
    EXPECT_EQ(parts[8], "9,10,11") << "the ninth slot keeps the rest";

    struct Case {
        const char* text;
        std::array<std::string, 4> ids;
        const char* url;
    };
    // Without the <ids> marks the text is split as it stands, so a following <img> part ends up in
    // the fourth id. Missing ids stay empty, and an <img> that is never closed gives no address.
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
    // Fields are separated by '|' and known by position. In "b=x=off" the last '=' counts, so the
    // value is "off", and "t=" gives an empty value.
    auto v =
        PromotionText::ruleValues("a=on|b=x=off|anything=3|load|show=1|ids=p,q,r,s|t=|u=com.p|v=/ad.png");
    EXPECT_EQ(v[0], "on");
    EXPECT_EQ(v[1], "off");
    EXPECT_EQ(v[2], "3");
    EXPECT_EQ(v[3], "load") << "no '=': the whole field";
    EXPECT_EQ(v[6], "");
    EXPECT_EQ(v[8], "/ad.png");
    // Line endings are no part of any field, wherever a file's lines were broken.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        // The breaks sit after the first two fields, after the id list and at the very end, so a
        // break left in place would show up in a switch, in the fourth id or in an address.
        auto cut = PromotionText::ruleValues(std::string("a=on") + end + "|b=off" + end + "|3|4|5|p,q,r,s" +
                                             end + "|t|u|v=/ad.png" + end);
        EXPECT_EQ(cut[0], "on");
        EXPECT_EQ(cut[1], "off");
        EXPECT_EQ(PromotionText::newAppIds(cut[5])[3], "s");
        EXPECT_EQ(cut[8], "/ad.png");
        std::string exitList = std::string("<ids>a,b,c,d</ids><img>/x.png</img>") + end;
        EXPECT_EQ(PromotionText::exitAppIds(std::string(end) + exitList)[0], "a");
        EXPECT_EQ(PromotionText::exitImageUrl(exitList), "/x.png");
    }
    EXPECT_EQ(PromotionText::newAppIds(v[5]), (std::array<std::string, 4>{"p", "q", "r", "s"}));
    EXPECT_EQ(PromotionText::newAppIds("p,q"), (std::array<std::string, 4>{"p", "q", "", ""}));
    // With five ids the fourth slot takes the last one, t, and s is dropped.
    EXPECT_EQ(PromotionText::newAppIds("p,q,r,s,t"), (std::array<std::string, 4>{"p", "q", "r", "t"}));

    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Accepted are whole numbers from 0 to 3600 with blanks or line ends around them. Anything
    // else gives an empty optional, which a caller can tell from a real 0. The long numbers check
    // that a value too large for an int is refused rather than wrapped.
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
        // The client is shut down before the address changes, so the requests of this test start
        // afresh against its own server.
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl(server.url());
        engine::CurlMulti::getInstance().setWaitForTransfers(true);
        // The promotion object is shared by the whole process, and its report count and started
        // marks would otherwise carry over from the test before.
        Promotion::shared().reset();
        // As the splash leaves them at every launch.
        for (const char* key :
             {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"}) {
            // The word NULL is ordinary text that marks a value not yet there; the tests below
            // compare against it.
            store().setStringForKey(key, "NULL");
        }
        store().setBoolForKey("laodingImages", true);
    }
    void TearDown() override {
        // The client goes first, while the server, a member of this fixture, is still alive. The
        // shared services then get their usual settings back for other tests.
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl("");
        engine::CurlMulti::getInstance().setWaitForTransfers(false);
        Promotion::shared().reset();
        engine::FileUtils::getInstance().setWritablePath("./");
        GameFixture::TearDown();
    }
    // Tests that need a bad answer call serve() for that path after this. Calling this again puts
    // the good pictures back, which the loops over cases rely on.
    void serveFiles(const std::string& rules, const std::string& exitList = kExitList) {
        server.serve("/quenfy_extra/universal/back_exit.xml", exitList);
        server.serve("/quenfy_extra/universal/start_universal_landscape.txt", rules);
        server.serve("/promo/exit.png", fileText(kPictures + "exit.png"));
        server.serve("/promo/thumb.png", fileText(kPictures + "thumbs.png"));
        server.serve("/promo/ad.png", fileText(kPictures + "ad.png"));
    }
    // Frames until the flag is set, bounded in wall-clock time (the transfers are real).
    bool until(const std::function<bool()>& done) {
        // The steady clock is not moved by changes of the system time, so the limit is a true five
        // seconds.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frames(1);
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts.
        return done();
    }
    std::string path(const char* file) const { return (dir / file).string(); }

    static inline const std::string kExitList =
        "<ids>com.a,com.b,com.c,com.d</ids><img>/promo/exit.png</img>";
    // Nine fields in fixed order: two switches, three numbers, the ids, the thumbnail address, an
    // app id and the promotion address. The names before '=' play no part in reading them.
    static inline const std::string kRules = "s1=on|s2=off|useCase=3|load=4|show=2|ids=n1,n2,n3,n4|thumb=/"
                                             "promo/thumb.png|app=com.p|promo=/promo/ad.png";
    TestHttpServer server;
};

// As most editors save them: each file ends in a line break.
TEST_F(PromotionTest, BothFilesAreStoredAndTheThreePicturesDownloaded) {
    serveFiles(kRules + "\r\n", kExitList + "\n");
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] {
        return store().getBoolForKey("downloadExitImageComplete") &&
               store().getBoolForKey("downloadAdImageComplete") &&
               store().getBoolForKey("downloadThumbImageComplete");
    }));
    // The texts are stored exactly as they came, line break included; line ends are dropped when
    // the fields are read.
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), kExitList + "\n");
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), kRules + "\r\n");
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
    // Nothing is served, so both requests fail. The default of true keeps a missing key from
    // passing as a cleared flag.
    ASSERT_TRUE(until([&] { return !store().getBoolForKey("laodingImages", true); }));
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), "NULL");
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), "NULL");
    // Getting the default back shows that no number was stored.
    EXPECT_EQ(store().getIntegerForKey("useCase", 2), 2);
}

TEST_F(PromotionTest, AnExitListArrivingTwiceDownloadsThePictureOnce) {
    serveFiles(kRules);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return store().getBoolForKey("downloadExitImageComplete"); }));
    // With the flag cleared the list is requested a second time. That the picture is still fetched
    // once must therefore come from what the promotion object remembers, not from the store.
    store().setBoolForKey("downloadExitImageComplete", false);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return server.hits("/quenfy_extra/universal/back_exit.xml") == 2; }));
    frames(5);
    EXPECT_EQ(server.hits("/promo/exit.png"), 1);
}

TEST_F(PromotionTest, CompletedDownloadsAreNotRequestedAgain) {
    serveFiles(kRules);
    // A finished exit picture makes its list needless, but the start rules are still fetched
    // because they serve the other pictures.
    store().setBoolForKey("downloadExitImageComplete", true);
    Promotion::instance()->callForLinks();
    frames(5);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/back_exit.xml"), 0);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/start_universal_landscape.txt"), 1);
    store().setBoolForKey("downloadAdImageComplete", true);
    // Back to its value before the first call, so this flag cannot be what holds the second
    // request back.
    store().setBoolForKey("laodingImages", true);
    Promotion::instance()->callForLinks();
    frames(5);
    EXPECT_EQ(server.hits("/quenfy_extra/universal/start_universal_landscape.txt"), 1);
}

TEST_F(PromotionTest, AnEmptyPromotionAddressAndBadNumbersLeaveTheirSettings) {
    serveFiles("s1=on|s2=off|useCase=three|load=4|show=2147483647|ids=a,b,c,d|thumb=|app=com.p|promo=");
    Promotion::instance()->callForLinks();
    // load is the one valid number of the three, so its arrival shows that the rules were read;
    // the other two must then have been passed over.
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
    // The server breaks off during the body. The other pictures are served whole, so the test also
    // shows that one failure does not stop them.
    server.serve("/promo/exit.png", std::string(4096, 'x'), 200, TestHttpServer::Mode::CutOff);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] {
        // A picture brings two reports, one for the file and one for the batch, so at least two
        // must be in. The promotion flag shows that the rules' pictures got through as well.
        return Promotion::instance()->reportCount >= 2 && store().getBoolForKey("downloadAdImageComplete");
    }));
    frames(5);
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete"));
    EXPECT_FALSE(std::filesystem::exists(path("exitImage.png")));
    // A partial download has .part in its name, and none may be left behind after the failure.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    }
}

// The start of a PNG whose header declares width x height; no pixels follow.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the text contains zero bytes: 8 of signature, 4 of chunk length
    // (13) and 4 of chunk type make 16.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Highest byte first: 601 is 0x259 and becomes 00 00 02 59.
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png += char((v >> shift) & 0xff);
        }
    }
    // Five bytes end the header, four zeros stand where its checksum belongs, and a mebibyte of
    // zeros follows. The size must therefore be judged from the header fields alone.
    return png + std::string("\x08\x06\0\0\0\0\0\0\0", 9) + std::string(1 << 20, '\0');
}

// A picture that declares more than its place takes is refused before it is decoded, like
// a broken download; one that fits is kept.
TEST_F(PromotionTest, PicturesLargerThanTheirPlaceFailBeforeDecoding) {
    serveFiles(kRules);
    // Decoded at 4 bytes a pixel this would take 16384 * 16384 * 4 bytes, a full gibibyte.
    server.serve("/promo/exit.png", pngHeader(16384, 16384));
    // One pixel too wide and well within the height, which shows that a single side over its limit
    // is enough.
    server.serve("/promo/thumb.png", pngHeader(601, 300));
    server.serve("/promo/ad.png", fileText(kPictures + "ad.png"));
    std::vector<std::string> lines;
    engine::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    auto logged = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    Promotion::instance()->callForLinks();
    // Three pictures with two reports each make six, so every picture has ended, well or badly.
    ASSERT_TRUE(until([&] { return Promotion::instance()->reportCount >= 6; }));
    frames(5);
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete"));
    EXPECT_FALSE(store().getBoolForKey("downloadThumbImageComplete"));
    EXPECT_FALSE(std::filesystem::exists(path("exitImage.png")));
    EXPECT_FALSE(std::filesystem::exists(path("newImage.png")));
    EXPECT_TRUE(std::filesystem::exists(path("adImage.png")));
    EXPECT_TRUE(logged(
        "download: /promo/exit.png: 16384 x 16384 is larger than 800 x 800, the most its place takes"));
    EXPECT_TRUE(
        logged("download: /promo/thumb.png: 601 x 300 is larger than 600 x 600, the most its place takes"));
    // One line for each refused picture and none from the decoder, which was not reached.
    EXPECT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    // The sink refers to the local list of lines and must be removed before that goes out of
    // scope.
    engine::Log::setSink(nullptr);
}

TEST_F(PromotionTest, MalformedBodiesAreStoredButStartNothing) {
    server.serve("/quenfy_extra/universal/back_exit.xml", "<html>\x01\xff no markers, at all");
    // Every field is empty here. The surplus bars land in the ninth slot, whose value is what
    // follows the last '=', again nothing.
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

namespace {

// Each picture's failure touches only its own part: the exit picture its exit list and flag,
// the other two their flags alone, as the start rules serve both; an exit list without a
// picture starts no download at all.
TEST_F(PromotionTest, AFailedPictureClearsOnlyItsOwnTextAndFlag) {
    struct Case {
        const char* name;
        const char* missing; // served as a 404
        std::string exitList;
        bool exitDone, adDone, thumbDone;
        bool exitText, rulesText; // still stored
    };
    const std::string noPicture = "<ids>com.a,com.b,com.c,com.d</ids>";
    for (const Case& c :
         {Case{"exit picture", "/promo/exit.png", kExitList, false, true, true, false, true},
          Case{"promotion picture", "/promo/ad.png", kExitList, true, false, true, true, true},
          Case{"thumbnail sheet", "/promo/thumb.png", kExitList, true, true, false, true, true},
          Case{"exit list without <img>", "", noPicture, false, true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case runs the fixture's set-up and tear-down itself to start from a fresh store and
        // promotion object. The server is a member and lives on through all cases, so serveFiles()
        // has to replace the 404 of the case before.
        SetUp();
        serveFiles(kRules);
        server.serve("/quenfy_extra/universal/back_exit.xml", c.exitList);
        if (*c.missing) {
            server.serve(c.missing, "gone", 404);
        }
        Promotion::instance()->callForLinks();
        // A file report and a batch report for each picture started.
        int reports = 2 * (c.exitList == noPicture ? 2 : 3);
        ASSERT_TRUE(until([&] { return Promotion::instance()->reportCount >= reports; }));
        frames(5);
        EXPECT_EQ(store().getBoolForKey("downloadExitImageComplete"), c.exitDone);
        EXPECT_EQ(store().getBoolForKey("downloadAdImageComplete"), c.adDone);
        EXPECT_EQ(store().getBoolForKey("downloadThumbImageComplete"), c.thumbDone);
        EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), c.exitText ? c.exitList : "NULL");
        EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), c.rulesText ? kRules : "NULL");
        if (c.exitList == noPicture) {
            EXPECT_FALSE(Promotion::instance()->exitImageStarted);
            // The count alone would not show a request for an empty address, so the log is
            // searched for one as well.
            for (const auto& e : engine::EventLog::getInstance().entries()) {
                if (e.ev == "download") {
                    EXPECT_NE(engine::EventLog::toText(*e.find("url")), "")
                        << "no download of an empty address";
                }
            }
        }
        TearDown();
    }
    SetUp(); // for the fixture's own tear-down
}

// The promotion picture gone (404) and the thumbnail sheet come: the main menu's panel shows
// the sheet and its tiles open their apps; the promotion stays out of sight.
TEST_F(PromotionTest, AFailedPromotionPictureLeavesTheThumbnailToTheMainMenu) {
    serveFiles(kRules);
    server.serve("/promo/ad.png", "gone", 404);
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(until([&] { return Promotion::instance()->reportCount >= 6; }));
    frames(5);
    ASSERT_TRUE(store().getBoolForKey("downloadThumbImageComplete"));

    mainAd* panel = layer->addChild(mainAd::createmainAd(nullptr, layer), 30);
    ASSERT_NE(panel->thumbNode, nullptr);
    // The panel takes up the picture over the following frames, so its name is waited for rather
    // than read at once.
    ASSERT_TRUE(until([&] { return panel->thumbNode->getPictureName() == path("newImage.png"); }));
    EXPECT_TRUE(panel->thumbNode->isVisible());
    EXPECT_EQ(panel->thumbNode->getOpacity(), 255);
    EXPECT_FALSE(panel->adNode->isVisible());
    EXPECT_EQ(panel->newAppIds[0], "n1");

    // Entries from here on belong to the tap; addresses opened earlier do not count.
    const std::size_t from = engine::EventLog::getInstance().entries().size();
    // The bounding box is in the parent's coordinates, so it is the parent that converts its
    // centre to the world.
    engine::Vec2 at =
        panel->thumbNode->getParent()->convertToWorldSpace(panel->thumbNode->getBoundingBox().center());
    // The first point counts y from the top and the second from the bottom of a screen 640 high: a
    // world y of 100 is 540 there.
    engine::Touch t(0, {at.x, 640 - at.y}, at);
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(engine::EventDispatcher::TouchPhase::Began, t);
    events.dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, t);
    frames(2);
    std::vector<std::string> opened;
    const auto& entries = engine::EventLog::getInstance().entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (entries[i].ev == "open-url") {
            opened.push_back(engine::EventLog::toText(*entries[i].find("url")));
        }
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=n1"}));
}

// A body that came whole with status 200 but is no readable picture fails like a 404, and
// an earlier good copy stays in place.
TEST_F(PromotionTest, APictureThatDoesNotDecodeIsNotMarkedDownloaded) {
    const std::string good = fileText(kPictures + "ad.png");
    std::string badCrc = good;
    // Flipping bits with a mask other than 0 changes the byte for certain, whatever it was.
    badCrc[good.size() / 2] ^= 0x55;
    // The real start of the compressed data, up to 8192 bytes, so that the 0 x 0 case is wrong in
    // its size and not in its first pixel bytes.
    const std::string idat = good.substr(good.find("IDAT") + 4, 8192);
    struct Case {
        const char* name;
        std::string body;
    };
    for (const Case& c :
         {Case{"html", "<html><body>Not found</body></html>"},
          Case{"gif", "GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
                      "\0\0\0\0\x01\0\x01\0\0\x02\x02D\x01\0;"},
          Case{"empty", ""}, Case{"truncated", good.substr(0, good.size() / 2)}, Case{"bad crc", badCrc},
          Case{"0 x 0", png(0, 0, idat)}, Case{"garbage pixels", png(400, 400, std::string(8192, '\x5a'))}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The earlier copy is a different picture from the one requested, so an overwritten file
        // could not pass for the old one. copy_file throws if the target exists, so each round
        // needs a directory without adImage.png.
        std::filesystem::copy_file(kPictures + "exit.png", path("adImage.png"));
        // The thumbnail address is left empty so that the rules start no picture but the
        // promotion.
        serveFiles(
            "s1=on|s2=off|useCase=3|load=4|show=2|ids=n1,n2,n3,n4|thumb=|app=com.p|promo=/promo/ad.png");
        server.serve("/promo/ad.png", c.body);
        Promotion::instance()->callForLinks();
        // The flag waited for elsewhere never comes in these cases, so the logged download of this
        // address marks the end instead.
        ASSERT_TRUE(until([&] {
            for (const auto& e : engine::EventLog::getInstance().entries()) {
                if (e.ev == "download" && engine::EventLog::toText(*e.find("url")) == "/promo/ad.png") {
                    return true;
                }
            }
            return false;
        }));
        frames(3);
        EXPECT_FALSE(store().getBoolForKey("downloadAdImageComplete"));
        EXPECT_NE(store().getStringForKey("rulesMetaResponce"), "NULL") << "as after a 404";
        EXPECT_EQ(fileText(path("adImage.png")), fileText(kPictures + "exit.png")) << "the old copy stays";
        TearDown();
    }
    // Balances the tear-down that the framework runs after the test, as the loop has already
    // undone its own set-up.
    SetUp();
}

} // namespace
