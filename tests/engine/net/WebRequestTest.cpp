/*
 * Steps a test world against a loopback HTTP server and checks what an awaiting routine gets back,
 * and in which frame. A test usually sets a route, starts the server and hands a request to a
 * Fetcher, whose routine awaits it and stores the answer; the test then steps frames until that
 * answer shows up. A gate in the handler or reply reader holds a reply back until the test opens
 * it. An error status still counts as answered, while a closed port, a time-out or an oversized
 * reply comes back as a failure with an error text. The client's in-flight count tells whether it
 * still holds a request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/net/TestHttpServer.h"
#include "engine/net/UrlQuery.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "support/Platform.h"
#include "support/WorldFixture.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;
using net_testing::StepUntil;
using net_testing::TestHttpServer;

// Keeps the outcome of an awaited request where a test can read it between steps. An empty
// response means the routine has not got past its await, which is how the tests tell "not
// delivered" from "delivered as a failure".
class Fetcher : public engine::Behaviour {
public:
    std::optional<WebResponse> response;
    int64_t startFrame = -1;
    int64_t resumedFrame = -1;

    engine::Routine Fetch(WebRequest request) {
        // Read before the await, and the routine runs up to its first suspension inside
        // StartCoroutine, so this is the frame in which the request is sent.
        startFrame = engine::Time::frameCount();
        WebResponse answer = co_await request;
        // Nothing suspends between here and the end, so a test that finds a response between steps
        // can rely on resumedFrame as well.
        response = std::move(answer);
        resumedFrame = engine::Time::frameCount();
    }

    // The request as a temporary of the co_await expression.
    engine::Routine FetchTemporary(std::string url) {
        // The temporary lives until the full expression ends, which is after the resumption, so
        // the request outlasts the suspension without a named variable to hold it.
        WebResponse answer = co_await WebRequest::Get(std::move(url));
        response = std::move(answer);
    }
};

class WebRequestTest : public testing_support::WorldTest {
protected:
    // The reference is good only while the game object lives, so a test that destroys the object
    // must hold an engine::Ref too.
    Fetcher& MakeFetcher() { return world.CreateObject("fetcher").AddComponent<Fetcher>(); }

    // Starts the request and steps frames until it completed.
    WebResponse Run(WebRequest request) {
        Fetcher& fetcher = MakeFetcher();
        fetcher.StartCoroutine(fetcher.Fetch(std::move(request)));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(StepUntil(world, [&] { return fetcher.response.has_value(); }));
        // If the routine never resumed, the caller gets a failure with its own text, so the checks
        // that follow read a real response instead of an empty optional.
        return fetcher.response.value_or(WebResponse::Failure("did not complete"));
    }

    TestHttpServer server;
    // Declared after the server and so destroyed before it, while the world, a member of the base
    // fixture, outlives both.
    engine::WebClient client{world};
};

TEST_F(WebRequestTest, GetSendsTheAddressAndHeadersAndReturnsTheBody) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.set_content("{\"ok\":true}", "application/json");
    });
    server.Start();

    // The query already contains an escape. The target checked below must still read b=x%20y, so
    // the client may neither decode it nor escape it again to %2520.
    WebResponse response = Run(WebRequest::Get(server.BaseUrl() + "/api/thing?a=1&b=x%20y",
                                               {{"X-First", "one"}, {"X-Second", "two"}}));

    ASSERT_TRUE(response.Answered()) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "{\"ok\":true}");
    // Must stop the test when it fails, since the next line indexes the first recorded request.
    ASSERT_EQ(server.RequestCount(), 1u);
    auto seen = server.Requests()[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/api/thing?a=1&b=x%20y");
    EXPECT_EQ(seen.Header("X-First"), "one");
    EXPECT_EQ(seen.Header("X-Second"), "two");
    EXPECT_EQ(client.InFlightCount(), 0u);
}

// One reply for the server to give. The name becomes the suffix of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct StatusCase {
    const char* name;
    int status;
    const char* body;
};

class WebRequestStatus : public WebRequestTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(WebRequestStatus, AnErrorStatusIsAnAnswerNotATransportFailure) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    const StatusCase& c = GetParam();
    // The handler may hold the case by reference, because gtest keeps the parameter alive for the
    // whole test.
    server.Route([&c](const net_testing::SeenRequest&, httplib::Response& response) {
        response.status = c.status;
        response.set_content(c.body, "text/plain");
    });
    server.Start();

    WebResponse response = Run(WebRequest::Get(server.BaseUrl() + "/status"));

    ASSERT_TRUE(response.Answered()) << response.error;
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_EQ(response.body, c.body);
    EXPECT_TRUE(response.error.empty());
}

// 204 is a success status that carries no content, so its empty body also checks that a reply
// without a body counts as answered.
INSTANTIATE_TEST_SUITE_P(Statuses, WebRequestStatus,
                         testing::Values(StatusCase{"NotFound", 404, "missing"},
                                         StatusCase{"ServerError", 500, "broken"},
                                         StatusCase{"NoContent", 204, ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WebRequestTest, PostSendsAnEncodedFormThatDecodesToTheOriginalValues) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Start();
    engine::UrlQuery form;
    // The first value holds both characters that structure a form. Left raw, "a&b=c d" would end
    // the name field after "a" and start a second field called b.
    form.Add("name", "a&b=c d").Add("empty", "").Add("word", "блин+1");

    WebResponse response = Run(WebRequest::PostForm(server.BaseUrl() + "/form", form));

    ASSERT_TRUE(response.Answered()) << response.error;
    ASSERT_EQ(server.RequestCount(), 1u);
    auto seen = server.Requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
    // Traced by character: & becomes %26, = becomes %3D and the space becomes %20. The literal
    // plus must become %2B, since form decoders read a raw plus as a space. Each Cyrillic letter
    // is two UTF-8 bytes and so two escapes, the first being %D0%B1. The empty value keeps its
    // name and equals sign.
    EXPECT_EQ(seen.body, "name=a%26b%3Dc%20d&empty=&word=%D0%B1%D0%BB%D0%B8%D0%BD%2B1");
    EXPECT_EQ(seen.Param("name"), "a&b=c d");
    EXPECT_EQ(seen.Param("empty"), "");
    EXPECT_EQ(seen.Param("word"), "блин+1");
}

TEST_F(WebRequestTest, AClosedPortIsATransportFailureWithCurlsText) {
    SKIP_ON_THE_WEB("sockets to find a closed port with");
    const int port = net_testing::ClosedPort();

    WebResponse response = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));

    EXPECT_FALSE(response.Answered());
    // No HTTP exchange took place, so there is no status to report and the field stays at zero.
    EXPECT_EQ(response.statusCode, 0);
    // Leaving out the first letter lets the search match both "Connect" and "connect".
    EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST_F(WebRequestTest, ASlowReplyCompletesFramesLaterWithoutBlockingAFrame) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([this](const net_testing::SeenRequest&, httplib::Response& response) {
        // Blocks the server's handler, not the test: the reply cannot exist before the test opens
        // the gate.
        server.gate.Wait();
        response.set_content("late", "text/plain");
    });
    server.Start();
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.Fetch(WebRequest::Get(server.BaseUrl() + "/slow")));

    // Waits until the handler stands at the gate. Without this, the 30 frames below might pass
    // before the request had even reached the server and would prove nothing about a pending
    // reply.
    ASSERT_TRUE(StepUntil(world, [&] { return server.gate.Waiting() == 1; }));
    world.StepFrames(30);
    EXPECT_FALSE(fetcher.response.has_value());
    EXPECT_EQ(client.InFlightCount(), 1u);

    server.gate.Open();
    ASSERT_TRUE(StepUntil(world, [&] { return fetcher.response.has_value(); }));
    EXPECT_EQ(fetcher.response->body, "late");
    // At least 30 frames passed after the start without an answer, so a request sent in frame 5
    // can resume in frame 36 at the earliest.
    EXPECT_GT(fetcher.resumedFrame, fetcher.startFrame + 30);
}

TEST_F(WebRequestTest, ATimeoutEndsTheRequestAsATransportFailure) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([this](const net_testing::SeenRequest&, httplib::Response& response) {
        server.gate.Wait();
        response.set_content("too late", "text/plain");
    });
    server.Start();
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/slow");
    // The gate stays shut while Run steps the world, so the time-out is what ends this request.
    request.SetTimeout(std::chrono::milliseconds(100));

    WebResponse response = Run(std::move(request));

    EXPECT_FALSE(response.Answered());
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_EQ(client.InFlightCount(), 0u);
}

// A headless run waits for replies: however slow the server, the reply lands in the frame
// after the request, and a server that never answers costs one frame and the time-out.
TEST_F(WebRequestTest, WaitingForRepliesDeliversInTheNextFrameOrAtTheTimeOut) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    // From here on a step holds until the replies in flight have arrived or timed out. That is why
    // a single Step is enough below, where other tests poll with StepUntil.
    client.SetWaitForReplies(true);
    server.Route([this](const net_testing::SeenRequest& seen, httplib::Response& response) {
        // One handler serves both halves of the test: /never blocks at the gate, any other path
        // answers after the delay.
        if (seen.path == "/never")
            server.gate.Wait();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a slow network
        response.set_content("late", "text/plain");
    });
    server.Start();
    Fetcher& slow = MakeFetcher();
    slow.StartCoroutine(slow.Fetch(WebRequest::Get(server.BaseUrl() + "/slow")));
    world.Step();
    ASSERT_TRUE(slow.response.has_value());
    EXPECT_EQ(slow.response->body, "late");
    // The reply took at least 150 ms of real time but exactly one frame of world time.
    EXPECT_EQ(slow.resumedFrame, slow.startFrame + 1);

    Fetcher& silent = MakeFetcher();
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/never");
    // The step below waits for this request while the gate is still shut, so the time-out is what
    // lets the step return.
    request.SetTimeout(std::chrono::milliseconds(100));
    silent.StartCoroutine(silent.Fetch(std::move(request)));
    world.Step();
    ASSERT_TRUE(silent.response.has_value());
    EXPECT_FALSE(silent.response->Answered());
    // Releases the handler still standing at the gate; the client gave up on that reply in the
    // step above.
    server.gate.Open();
}

// A reply reader works on its own thread: frames go on while it reads, and the routine sees
// what it made of the reply once it is done.
TEST_F(WebRequestTest, AReplyReaderRunsOffTheFrameBeforeTheRoutineResumes) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.set_content("12345", "text/plain");
    });
    server.Start();
    // The reader captures this gate and the two variables below by reference, so they must stay
    // alive until it has finished.
    net_testing::Gate reading;
    std::atomic<bool> started{false};
    std::thread::id readerThread;
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/big");
    request.ReadReplyOffFrame([&](WebResponse& reply) {
        // A plain variable is enough here: it is written before the atomic flag is set, and the
        // test reads it only after seeing that flag.
        readerThread = std::this_thread::get_id();
        started = true;
        reading.Wait();
        // The reader edits the reply in place, and the routine receives the edited one: "12345"
        // arrives as "read 12345".
        reply.body = "read " + reply.body;
    });
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.Fetch(std::move(request)));

    ASSERT_TRUE(StepUntil(world, [&] { return started.load(); }));
    // These frames return although the reader is blocked, which shows that it does not hold up the
    // stepping thread. The request counts as in flight until its reader is done, even though the
    // server has already replied.
    world.StepFrames(30);
    EXPECT_FALSE(fetcher.response.has_value());
    EXPECT_EQ(client.InFlightCount(), 1u);
    reading.Open();
    ASSERT_TRUE(StepUntil(world, [&] { return fetcher.response.has_value(); }));
    EXPECT_EQ(fetcher.response->body, "read 12345");
    EXPECT_NE(readerThread, std::this_thread::get_id());
    EXPECT_EQ(client.InFlightCount(), 0u);
}

// Waiting for replies waits for their readers too, so a headless run sees the same frames.
TEST_F(WebRequestTest, WaitingForRepliesDeliversReadRepliesInTheNextFrame) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    client.SetWaitForReplies(true);
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    server.Start();
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/reply");
    request.ReadReplyOffFrame([](WebResponse& reply) {
        // With waiting switched on, the step has to cover this pause as well as the transfer, or
        // the response would still be empty after the single Step below.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a slow parse
        reply.body = "parsed";
    });
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.Fetch(std::move(request)));
    world.Step();
    ASSERT_TRUE(fetcher.response.has_value());
    EXPECT_EQ(fetcher.response->body, "parsed");
    EXPECT_EQ(fetcher.resumedFrame, fetcher.startFrame + 1);
}

// A routine stopped while its reply is read never resumes; the reader is waited for.
TEST_F(WebRequestTest, AStoppedRoutineWaitsForItsReaderAndIsNotResumed) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.set_content("x", "text/plain");
    });
    server.Start();
    // Atomic because the reader sets them on its own thread while the test thread reads them.
    std::atomic<bool> started{false}, finished{false};
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/x");
    request.ReadReplyOffFrame([&](WebResponse&) {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    });
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.Fetch(std::move(request)));
    ASSERT_TRUE(StepUntil(world, [&] { return started.load(); }));
    fetcher.StopAllCoroutines();
    world.Step();
    // Checked straight after the step, without polling. The flag is set only after the 20 ms
    // pause, so finding it true means the reader was waited for. That wait matters because the
    // reader writes to this test's local variables.
    EXPECT_TRUE(finished);
    EXPECT_EQ(client.InFlightCount(), 0u);
    world.StepFrames(3);
    EXPECT_FALSE(fetcher.response.has_value());
}

// How a routine can lose its owner while its request is on the wire.
struct StopCase {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit; whatever a case needs has to
    // come in through the two arguments.
    void (*stop)(engine::World&, Fetcher&);
};

class WebRequestStopped : public WebRequestTest, public testing::WithParamInterface<StopCase> {};

TEST_P(WebRequestStopped, AStoppedRoutineIsNeverResumedAndItsTransferIsRemoved) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([this](const net_testing::SeenRequest&, httplib::Response& response) {
        server.gate.Wait();
        response.set_content("ignored", "text/plain");
    });
    server.Start();
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.Fetch(WebRequest::Get(server.BaseUrl() + "/slow")));
    // Taken before the stop, because some of the ways destroy the fetcher and leave the plain
    // reference dangling.
    engine::Ref<Fetcher> ref(fetcher);
    ASSERT_TRUE(StepUntil(world, [&] { return server.gate.Waiting() == 1; }));

    GetParam().stop(world, fetcher);
    // One step must be enough for the client to drop the transfer. The gate is still shut, so the
    // count cannot reach zero by the reply arriving.
    world.Step();
    EXPECT_EQ(client.InFlightCount(), 0u);

    server.gate.Open();
    // Gives the released reply many frames in which it could wrongly reach the routine.
    world.StepFrames(200);
    // Empty when the fetcher was destroyed, and then there is no response left to look at.
    if (Fetcher* alive = ref.Get()) {
        EXPECT_FALSE(alive->response.has_value());
    }
    EXPECT_EQ(client.InFlightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WebRequestStopped,
    testing::Values(
        StopCase{"Destroyed", [](engine::World& w, Fetcher& f) { w.Destroy(f.gameObject()); }},
        StopCase{"DestroyedAtOnce",
                 [](engine::World& w, Fetcher& f) { w.DestroyImmediate(f.gameObject()); }},
        StopCase{"Deactivated",
                 [](engine::World&, Fetcher& f) { f.gameObject().SetActive(false); }},
        StopCase{"RoutinesStopped", [](engine::World&, Fetcher& f) { f.StopAllCoroutines(); }}),
    [](const auto& info) { return info.param.name; });

// Finishes the request in the input phase, then deactivates the fetcher in Update, before the
// routine phase would resume it.
class Deactivator : public engine::Behaviour {
public:
    // Not owned, and Update uses it without a null check, so it has to be set before the first
    // Update.
    engine::WebClient* client = nullptr;
    engine::Ref<Fetcher> target;

protected:
    void Update() override {
        // Zero is read as "the request has finished", which holds only if the request is already
        // in flight when the first Update runs.
        if (Fetcher* fetcher = target.Get(); fetcher && client->InFlightCount() == 0)
            fetcher->gameObject().SetActive(false);
    }
};

TEST_F(WebRequestTest, ARequestThatCompletedInTheFrameItsRoutineStoppedIsNotDelivered) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Start();
    Fetcher& fetcher = MakeFetcher();
    // Sent before the deactivator is created, so that component never meets an in-flight count
    // that is zero because nothing has started.
    fetcher.StartCoroutine(fetcher.Fetch(WebRequest::Get(server.BaseUrl() + "/")));
    world.CreateObject("deactivator").AddComponentWith<Deactivator>([&](Deactivator& d) {
        d.client = &client;
        d.target = engine::Ref<Fetcher>(fetcher);
    });

    // The step in which the count drops also runs the deactivator's Update, so the fetcher is
    // already inactive when StepUntil returns. The extra frames after it would reveal a delivery
    // that was merely late.
    ASSERT_TRUE(StepUntil(world, [&] { return client.InFlightCount() == 0; }));
    world.StepFrames(3);
    EXPECT_FALSE(fetcher.response.has_value());
}

TEST_F(WebRequestTest, ATemporaryRequestInTheAwaitWorks) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.set_content("temporary", "text/plain");
    });
    server.Start();
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.FetchTemporary(server.BaseUrl() + "/"));

    ASSERT_TRUE(StepUntil(world, [&] { return fetcher.response.has_value(); }));
    EXPECT_EQ(fetcher.response->body, "temporary");
}

TEST_F(WebRequestTest, AHeaderWithALineBreakIsRefusedAndNothingIsSent) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Start();
    WebRequest request = WebRequest::Get(server.BaseUrl() + "/");
    // A carriage return and line feed end a header line in HTTP, so this value sent as it stands
    // would put a second header, X-Injected, on the wire.
    request.SetRequestHeader("X-Id", "1\r\nX-Injected: yes");
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartCoroutine(fetcher.Fetch(std::move(request)));

    // Refused at once: the routine went on inside StartCoroutine.
    ASSERT_TRUE(fetcher.response.has_value());
    EXPECT_FALSE(fetcher.response->Answered());
    EXPECT_NE(fetcher.response->error.find("X-Id"), std::string::npos);
    // Leaves time for a request that went out in spite of the refusal to reach the server and be
    // counted.
    world.StepFrames(20);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(WebRequestTest, HeadersGoInOrderWithReplacementsInPlaceAndEmptyValuesKept) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    // Works on the request head as raw text, because the order, spelling and empty values of the
    // header lines are what is being checked.
    net_testing::RawHttpServer raw;
    WebRequest request = WebRequest::Get(raw.BaseUrl() + "/", {{"X-Token", "old"}, {"X-B", "b"}});
    // Differs from the existing name only in case, so it must replace the value "old" rather than
    // add a second line.
    request.SetRequestHeader("x-token", "new");
    request.SetRequestHeader("X-Empty", "");
    request.SetRequestHeader("X-A", "a");

    WebResponse response = Run(std::move(request));

    ASSERT_TRUE(response.Answered()) << response.error;
    EXPECT_EQ(response.body, "ok");
    ASSERT_EQ(raw.Heads().size(), 1u);
    std::vector<std::string> ours;
    // Accepts either case of the prefix, so a stray "x-token" line would end up in the list and
    // break the comparison.
    for (const std::string& line : net_testing::HeaderLines(raw.Heads()[0]))
        if (line.rfind("X-", 0) == 0 || line.rfind("x-", 0) == 0)
            ours.push_back(line);
    // X-Token keeps its first spelling and first place but carries the new value. The two names
    // added later follow in the order of their calls, and the empty value still produces a line.
    EXPECT_EQ(ours, (std::vector<std::string>{"X-Token: new", "X-B: b", "X-Empty:", "X-A: a"}));
}

// A browser's fetch would read a data: address itself.
TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // Neither address needs a server, so this test has no skip. The second one carries its own
    // content, "hello", which would show up as a body if the address were accepted.
    for (const char* url : {"file:///etc/hostname", "data:text/plain,hello"}) {
        WebResponse response = Run(WebRequest::Get(url));

        EXPECT_FALSE(response.Answered()) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST_F(WebRequestTest, AReplyBeyondTheSizeLimitIsATransportFailure) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        // One byte past the limit, the smallest excess there is.
        response.set_content(std::string(WebRequest::kMaxBodyBytes + 1, 'x'), "text/plain");
    });
    server.Start();

    WebResponse response = Run(WebRequest::Get(server.BaseUrl() + "/big"));

    EXPECT_FALSE(response.Answered());
    // The part received before the limit was hit must not be handed over as if it were a reply.
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("larger"), std::string::npos) << response.error;
}

TEST_F(WebRequestTest, RequestsInFlightFailWhenTheClientGoesAway) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([this](const net_testing::SeenRequest&, httplib::Response& response) {
        server.gate.Wait();
        response.set_content("ignored", "text/plain");
    });
    server.Start();
    std::optional<engine::WebClient> own;
    Fetcher* fetcher = nullptr;
    {
        // A second world with a client that can be ended early.
        engine::World other;
        // The fixture's own client serves the fixture's world, so this second world needs one that
        // the test can end by itself.
        own.emplace(other);
        fetcher = &other.CreateObject("fetcher").AddComponent<Fetcher>();
        fetcher->StartCoroutine(fetcher->Fetch(WebRequest::Get(server.BaseUrl() + "/slow")));
        ASSERT_TRUE(StepUntil(other, [&] { return server.gate.Waiting() == 1; }));

        // Ends the client while the handler is still held at the gate, so the request cannot have
        // completed normally. One step later the routine must have resumed with a failure instead
        // of staying suspended.
        own.reset();
        other.Step();
        ASSERT_TRUE(fetcher->response.has_value());
        EXPECT_FALSE(fetcher->response->Answered());
        EXPECT_EQ(fetcher->response->error, "the web client was shut down");
    }
}

// Uses no fixture, since WebRequestTest would bring a client along.
TEST(WebRequestWithoutClient, FailsAtOnceWithAnError) {
    testing_support::LogCapture log;
    engine::World world;
    Fetcher& fetcher = world.CreateObject("fetcher").AddComponent<Fetcher>();

    fetcher.StartCoroutine(fetcher.Fetch(WebRequest::Get("http://127.0.0.1:1/")));

    // Checked without a step: the failure has to arrive inside StartCoroutine, because there is no
    // client to complete the request in a later frame.
    ASSERT_TRUE(fetcher.response.has_value());
    EXPECT_FALSE(fetcher.response->Answered());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "A web request was sent in a world without a web client"));
}

}  // namespace
