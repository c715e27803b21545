/*
 * Sends real requests to a local test server and checks what the completions receive and what is
 * logged. get() hands a request to the client and returns a Seen record that the completion fills
 * in later, while the test runs frames until it is called. Completions come on the test's own
 * thread during a frame and not inside send(), so each test must run frames before it reads a
 * result. The cases cover whole answers, broken transfers, a read timeout, refused addresses,
 * shutdown and the mode that waits for transfers.
 */
#include "HttpFixture.h"

#include <chrono>
#include <optional>
#include <thread>

using namespace engine;

namespace {

// What one completion saw.
struct Seen {
    // Kept apart from the response, so that a completion that has not come can be told from one
    // that came with a null response.
    bool called = false;
    bool nullResponse = false;
    HttpResponse response;
    std::thread::id thread;
    std::uint64_t frame = 0;
};

class HttpClientTest : public HttpFixture {
protected:
    // Sends one request and returns the record its completion will fill. The record stays empty
    // until a later frame, and records stand in seen in the order of the calls, which lets a test
    // match them to its table by index.
    Seen& get(const std::string& url, const std::string& tag = "Get Response") {
        seen.push_back(std::make_unique<Seen>());
        Seen* s = seen.back().get();
        HttpClient::getInstance().send({url, tag, [s](HttpClient* client, const HttpResponse* response) {
                                            EXPECT_EQ(client, &HttpClient::getInstance());
                                            EXPECT_FALSE(s->called) << "completion ran twice";
                                            s->called = true;
                                            s->nullResponse = response == nullptr;
                                            if (response) {
                                                // The response is copied whole, so the test can
                                                // examine it after the completion has returned.
                                                s->response = *response;
                                            }
                                            s->thread = std::this_thread::get_id();
                                            s->frame = Director::getInstance().getFrameCount();
                                        }});
        return *s;
    }

    // Each record has its own heap allocation, because the completion keeps a raw pointer and the
    // test a reference, and both must stay good when a later get() makes the vector grow.
    std::vector<std::unique_ptr<Seen>> seen;
};

TEST_F(HttpClientTest, FetchesABodyOnTheMainThreadInALaterFrame) {
    server.serve("/quenfy_extra/universal/back_exit.xml", "<ids>a,b,c,d</ids><img>x</img>");
    server.serve("/abs.txt", "absolute");
    Seen& relative = get("/quenfy_extra/universal/back_exit.xml");
    Seen& absolute = get(server.url("/abs.txt"), "other");
    EXPECT_FALSE(relative.called) << "never inside send()";

    ASSERT_TRUE(runUntil([&] { return relative.called && absolute.called; }));
    EXPECT_TRUE(relative.response.succeeded());
    EXPECT_EQ(relative.response.responseCode, 200);
    EXPECT_EQ(relative.response.body, "<ids>a,b,c,d</ids><img>x</img>");
    EXPECT_EQ(relative.response.tag, "Get Response");
    // runUntil() runs the frames on this thread, so equal ids mean that the completion was called
    // from the frame loop and not from a worker.
    EXPECT_EQ(relative.thread, std::this_thread::get_id());
    EXPECT_GE(relative.frame, 1u);
    EXPECT_EQ(absolute.response.body, "absolute");
    EXPECT_EQ(absolute.response.tag, "other");

    auto logged = events("http");
    ASSERT_EQ(logged.size(), 2u);
    for (auto* e : logged) {
        EXPECT_EQ(field(e, "status"), "200");
    }
    // The two transfers may finish in either order, so the path is looked for in both events.
    EXPECT_TRUE(field(logged[0], "url") == "/quenfy_extra/universal/back_exit.xml" ||
                field(logged[1], "url") == "/quenfy_extra/universal/back_exit.xml");
}

// Every way a request can go wrong gives one failed response with no body mistaken for a
// whole answer, and the log line for it.
TEST_F(HttpClientTest, FailedTransfersGiveAFailedResponse) {
    const std::string whole(1000, 'w');
    server.serve("/missing", "not here", 404);
    server.serve("/cut", whole, 200, TestHttpServer::Mode::CutOff);
    server.serve("/short", whole, 200, TestHttpServer::Mode::WrongLength);
    // One byte over the limit, the smallest body that must be refused for its size.
    server.serve("/huge", std::string(HttpClient::kMaxBodyBytes + 1, 'h'));
    struct Case {
        std::string url;
        long code;
        std::string body;
    };
    // An answer that arrived whole keeps its code and body even when it is a 404. A transfer that
    // broke off, or was never connected, reports code 0 and an empty body, although the server
    // meant to send 200 for three of them.
    const std::vector<Case> cases = {
        {"/missing", 404, "not here"},
        {"/cut", 0, ""},
        {"/short", 0, ""},
        {"/huge", 0, ""},
        {"http://127.0.0.1:" + std::to_string(TestHttpServer::unusedPort()) + "/x", 0, ""},
    };
    for (const Case& c : cases) {
        get(c.url);
    }
    ASSERT_TRUE(runUntil([&] {
        for (auto& s : seen) {
            if (!s->called) {
                return false;
            }
        }
        return true;
    }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        const Seen& s = *seen[i];
        ASSERT_FALSE(s.nullResponse);
        EXPECT_FALSE(s.response.succeeded());
        EXPECT_FALSE(s.response.error.empty());
        EXPECT_EQ(s.response.responseCode, cases[i].code);
        EXPECT_EQ(s.response.body, cases[i].body);
    }
    // Index 3 is the oversized body; its error must say that size was the reason, which code 0
    // alone does not tell.
    EXPECT_NE(seen[3]->response.error.find("larger"), std::string::npos) << seen[3]->response.error;
    auto logged = events("http");
    ASSERT_EQ(logged.size(), cases.size());
    int zeros = 0;
    for (auto* e : logged) {
        zeros += field(e, "status") == "0";
    }
    // Four of the five cases have no usable status and are logged as 0; the fifth is the 404.
    EXPECT_EQ(zeros, 4);
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    server.serve("/stall", "", 200, TestHttpServer::Mode::Stall);
    HttpClient::getInstance().setTimeoutForRead(1);
    auto start = std::chrono::steady_clock::now();
    Seen& s = get("/stall");
    // The 4 s limit leaves room beyond the 1 s read timeout. The lower bound on the time taken
    // then shows that the client really waited and did not fail at once.
    ASSERT_TRUE(runUntil([&] { return s.called; }, 4));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(s.response.succeeded());
    EXPECT_EQ(s.response.responseCode, 0);
    EXPECT_GT(took, 0.8);
    EXPECT_LT(took, 3.0);
}

// Refused before any connection is made, answered on the next frame, one log line each.
TEST_F(HttpClientTest, RefusesWhatItMustNotFetch) {
    const std::vector<std::string> urls = {
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/a",
        "file:///etc/passwd",
        "127.0.0.1/a",
        "",
    };
    for (const std::string& url : urls) {
        get(url);
    }
    // With no base address a path alone names no host, so this request must be refused like the
    // four above.
    HttpClient::getInstance().setBaseUrl("");
    get("/quenfy_extra/universal/start_universal_landscape.txt");
    // The lines are already there before a frame has run, so the refusal is logged inside send()
    // while its completion still waits.
    EXPECT_EQ(logLines.size(), urls.size() + 1);

    for (auto& s : seen) {
        EXPECT_FALSE(s->called);
    }
    frames(1);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(seen[i]->called);
        ASSERT_FALSE(seen[i]->nullResponse);
        EXPECT_FALSE(seen[i]->response.succeeded());
        EXPECT_EQ(seen[i]->response.responseCode, 0);
        EXPECT_EQ(seen[i]->response.tag, "Get Response");
    }
    EXPECT_EQ(events("http").size(), seen.size());
    EXPECT_EQ(server.hits("/a"), 0);
}

TEST_F(HttpClientTest, ShutdownDropsPendingRequestsAndTheClientWorksAfterwards) {
    server.serve("/stall", "", 200, TestHttpServer::Mode::Stall);
    server.serve("/queued", "never seen");
    server.serve("/after", "after");
    Seen& inFlight = get("/stall");
    // Waiting for the server's hit makes sure the first request is truly in flight. No frame runs
    // between here and shutdown(), so the next two are still pending: one not yet fetched, one
    // refused but not yet answered.
    ASSERT_TRUE(runUntil([&] { return server.hits("/stall") == 1; }));
    Seen& queued = get("/queued");
    Seen& refused = get("gopher://127.0.0.1/");
    HttpClient::getInstance().shutdown();

    Seen& after = get("/after");
    ASSERT_TRUE(runUntil([&] { return after.called; }));
    // Five more frames give a dropped completion the chance to show up wrongly before the checks.
    frames(5);
    EXPECT_EQ(after.response.body, "after");
    EXPECT_FALSE(inFlight.called);
    EXPECT_FALSE(queued.called);
    EXPECT_FALSE(refused.called);
    EXPECT_EQ(server.hits("/queued"), 0);
    // The one event belongs to the request sent after shutdown; the three dropped ones leave none.
    EXPECT_EQ(events("http").size(), 1u);
}

// Waiting for transfers in each frame gives the same frame for an answer on every run.
TEST_F(HttpClientTest, WaitingForTransfersAnswersOnTheNextFrame) {
    CurlMulti::getInstance().setWaitForTransfers(true);
    server.serve("/a", "A");
    server.serve("/b", std::string(200000, 'b'));
    frames(3);
    Seen& a = get("/a");
    Seen& b = get("/b");
    // Both requests go out in this frame, so one frame later both answers must be in, the
    // 200000-byte body as well as the single letter.
    std::uint64_t sentIn = Director::getInstance().getFrameCount();
    frames(1);
    ASSERT_TRUE(a.called);
    ASSERT_TRUE(b.called);
    EXPECT_EQ(a.frame, sentIn + 1);
    EXPECT_EQ(b.frame, sentIn + 1);
    EXPECT_EQ(b.response.body.size(), 200000u);
}

} // namespace
