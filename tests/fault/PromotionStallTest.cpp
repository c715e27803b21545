// A maker's server that accepts and never answers, and one whose listen queue is full so
// that no connection is made: the text requests give up within their limits and the
// plain layouts take over, with the back key working.
#include "GameFixture.h"
#include "TestHttpServer.h"

#include "game/promotion/Promotion.h"
#include "game/promotion/mainAd.h"
#include "game/screens/exitMenu.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// Listens with a queue of one and fills it, so that later connections hang unanswered.
class FullQueue {
public:
    // The address is zeroed, so the port asked for is 0 and the kernel picks a free one, which
    // getsockname then reads back for url() and for the filler. On Linux a backlog of 0 still
    // admits one connection. The filler takes that place and is never accepted, so a later connect
    // gets no answer, neither success nor refusal.
    FullQueue() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), n);
        ::listen(m_listen, 0);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(m_filler, reinterpret_cast<sockaddr*>(&a), n);
    }
    ~FullQueue() {
        ::close(m_filler);
        ::close(m_listen);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_listen = -1;
    int m_filler = -1;
    int m_port = 0;
};

class PromotionStallTest : public GameFixture {
protected:
    // Runs more than once in a test: the framework calls it first, then each pass of a test's loop
    // calls it again. Whatever is added here must bear being repeated on the same server object.
    void SetUp() override {
        GameFixture::SetUp();
        Promotion::shared().reset();
        engine::HttpClient::getInstance().shutdown();
        engine::Log::setQuiet(true);
        server.serve("/quenfy_extra/universal/back_exit.xml", "", 200, TestHttpServer::Mode::Stall);
        server.serve("/quenfy_extra/universal/start_universal_landscape.txt", "", 200,
                     TestHttpServer::Mode::Stall);
    }
    void TearDown() override {
        engine::HttpClient::getInstance().shutdown();
        engine::HttpClient::getInstance().setBaseUrl("");
        Promotion::shared().reset();
        engine::Log::setQuiet(false);
        GameFixture::TearDown();
    }
    // Wall-clock seconds until done() holds, stepping frames; -1 past the bound.
    double secondsUntil(const std::function<bool()>& done, double bound = 8) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            // The bound is looked at only between frames, so a slow frame can overrun it. It lies
            // above kWithin: with a total limit of 5 s, kWithin is 6.5, so a finish at 7 s comes
            // back as 7 and fails the upper check, while one that has not come after 8 s comes
            // back as -1 and fails the lower one.
            double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (spent > bound) {
                return -1;
            }
            frames(1);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void back() {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    }

    // Both servers are members, so they outlast the SetUp and TearDown calls inside the loops and
    // their addresses stay valid for every pass.
    TestHttpServer server;
    FullQueue full;
};

// Within the 5 s a text request may take in all (4 s to connect) and a little slack.
constexpr double kWithin = Promotion::kTextTotalSeconds + 1.5;

TEST_F(PromotionStallTest, TheExitDialogFallsBackToItsPlainLayoutAndTheBackKeyWorks) {
    for (const std::string& base : {server.url(), full.url()}) {
        SCOPED_TRACE(base);
        SetUp();
        engine::HttpClient::getInstance().setBaseUrl(base);
        store().setBoolForKey("downloadExitImageComplete", true);
        auto* host = layer->addChild(std::make_unique<loadAd>());
        exitMenu* dialog = host->addChild(exitMenu::createExitMenu(nullptr, host), 100);
        // Without this check a dialog that never waited would end the wait below at once, and the
        // test would pass without meeting the stall.
        ASSERT_TRUE(dialog->dialogPending);
        double took = secondsUntil([&] { return !dialog->dialogPending; });
        EXPECT_GE(took, 0);
        EXPECT_LT(took, kWithin);
        EXPECT_EQ(dialog->panel.rateButton, nullptr) << "the plain layout";
        back();
        EXPECT_TRUE(dialog->dialogShown);
        TearDown();
    }
    // The last pass has already torn the fixture down, so it is set up once more for the TearDown
    // that the framework calls after the body.
    SetUp();
}

TEST_F(PromotionStallTest, TheFirstRequestsOfTheLaunchGiveUpWithinTheirLimits) {
    for (const std::string& base : {server.url(), full.url()}) {
        SCOPED_TRACE(base);
        SetUp();
        engine::HttpClient::getInstance().setBaseUrl(base);
        // As the launch leaves the client: nothing has set its limits yet.
        engine::HttpClient::getInstance().setTimeoutForConnect(30);
        // Both limits are far above the 8 s bound of the wait, so the test passes only if the
        // requests are held to shorter limits than these.
        engine::HttpClient::getInstance().setTimeoutForRead(30);
        store().setBoolForKey("laodingImages", true);
        Promotion::instance()->callForLinks();
        // The default of true makes a missing key count as still loading, so only a stored false
        // ends the wait.
        double took = secondsUntil([&] { return !store().getBoolForKey("laodingImages", true); });
        EXPECT_GE(took, 0);
        EXPECT_LT(took, kWithin);
        TearDown();
    }
    SetUp();
}

TEST_F(PromotionStallTest, TheMainMenuPanelBringsItsPrivacyPanelAndPlainExitPanel) {
    for (const std::string& base : {server.url(), full.url()}) {
        SCOPED_TRACE(base);
        SetUp();
        engine::HttpClient::getInstance().setBaseUrl(base);
        store().setStringForKey("rulesMetaResponce", "a=on|b=on|c=2|d=5|e=1|f=|g=|h=|i=");
        store().setBoolForKey("downloadExitImageComplete", true);
        mainAd* panel = layer->addChild(mainAd::createmainAd(nullptr, layer), 30);
        // Both conditions must hold in the same frame, so the time measured is that of the slower
        // one.
        double took =
            secondsUntil([&] { return panel->exitPanel.loaded() && panel->shown(mainAd::Panel::Privacy); });
        EXPECT_GE(took, 0);
        EXPECT_LT(took, kWithin);
        EXPECT_EQ(panel->exitPanel.rateButton, nullptr) << "the plain exit layout";
        TearDown();
    }
    SetUp();
}

} // namespace
