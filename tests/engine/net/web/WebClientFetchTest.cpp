#include <emscripten.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "support/WorldFixture.h"

// The web client over the page's fetch. Node has no XMLHttpRequest, which fetch sends through,
// so each test puts in a stand-in that it answers by hand, at the moment a slow server's reply
// would come; like a browser's, an aborted request gets no reply.

namespace {

using engine::WebRequest;
using engine::WebResponse;

void InstallBrowserRequests() {
    EM_ASM({
        globalThis.testRequests = [];
        globalThis.nodeXMLHttpRequest = globalThis.XMLHttpRequest;
        globalThis.XMLHttpRequest = class {
            constructor() {
                this.readyState = 0;
                this.status = 0;
                this.statusText = "";
                this.response = null;
                this.aborted = false;
                testRequests.push(this);
            }
            open(method, url) {
                new URL(url);  // throws at what the parser refuses, as a browser's does
                this.url = url;
                this.readyState = 1;
            }
            setRequestHeader() {}
            overrideMimeType() {}
            send() {}
            getAllResponseHeaders() { return ""; }
            abort() {
                this.aborted = true;
                this.readyState = 4;
                if (this.onreadystatechange)
                    this.onreadystatechange({});
                this.readyState = 0;
            }
        };
    });
}

// Node's own again (none), which the other tests' requests meet.
void RemoveBrowserRequests() {
    EM_ASM({ globalThis.XMLHttpRequest = globalThis.nodeXMLHttpRequest; });
}

int BrowserRequestCount() {
    return EM_ASM_INT({ return testRequests.length; });
}

bool Aborted(int request) {
    return EM_ASM_INT({ return testRequests[$0].aborted; }, request);
}

// The server's reply to request number `request`, as the browser hands it over.
void Reply(int request, int status, const char* body) {
    EM_ASM(
        {
            const xhr = testRequests[$0];
            if (xhr.aborted)
                return;
            xhr.readyState = 4;
            xhr.status = $1;
            xhr.statusText = "OK";
            xhr.response = new TextEncoder().encode(UTF8ToString($2)).buffer;
            if (xhr.onreadystatechange)
                xhr.onreadystatechange({});
            if (xhr.onload)
                xhr.onload({});
        },
        request, status, body);
}

class Fetcher : public engine::Behaviour {
public:
    std::optional<WebResponse> response;
    int resumed = 0;

    engine::Routine Fetch(std::string url) {
        WebResponse answer = co_await WebRequest::Get(std::move(url));
        response = std::move(answer);
        ++resumed;
    }
};

class WebClientFetch : public testing_support::WorldTest {
protected:
    // A fetch's callback ends the program once nothing keeps the runtime alive, even from
    // inside main: the test holds it alive while it runs.
    WebClientFetch() {
        InstallBrowserRequests();
        EM_ASM(runtimeKeepalivePush());
    }
    ~WebClientFetch() override {
        EM_ASM(runtimeKeepalivePop());
        RemoveBrowserRequests();
    }

    Fetcher& StartFetch(std::string url = "http://service.test/slow") {
        Fetcher& fetcher = world.CreateObject("fetcher").AddComponent<Fetcher>();
        fetcher.StartCoroutine(fetcher.Fetch(std::move(url)));
        return fetcher;
    }

    std::optional<engine::WebClient> client{std::in_place, world};
};

TEST_F(WebClientFetch, AReplyResumesItsRoutineInTheFrameAfterItCame) {
    Fetcher& fetcher = StartFetch();
    ASSERT_EQ(BrowserRequestCount(), 1);
    world.StepFrames(3);
    EXPECT_FALSE(fetcher.response.has_value());

    Reply(0, 200, "{\"ok\": true}");
    EXPECT_FALSE(fetcher.response.has_value());
    world.Step();

    ASSERT_TRUE(fetcher.response.has_value());
    ASSERT_TRUE(fetcher.response->Answered()) << fetcher.response->error;
    EXPECT_EQ(fetcher.response->statusCode, 200);
    EXPECT_EQ(fetcher.response->body, "{\"ok\": true}");
    EXPECT_EQ(client->InFlightCount(), 0u);
}

TEST_F(WebClientFetch, AnAddressTheBrowserCannotParseFailsItsRequestAndThePageGoesOn) {
    for (const char* url : {"http://[", "http://service.test:80:80/"}) {
        Fetcher& fetcher = StartFetch(url);
        ASSERT_TRUE(fetcher.response.has_value()) << url;
        EXPECT_FALSE(fetcher.response->Answered()) << url;
        EXPECT_EQ(fetcher.response->error, "the address is malformed") << url;
    }
    EXPECT_EQ(BrowserRequestCount(), 0);
    EXPECT_EQ(client->InFlightCount(), 0u);
}

// How a request can be closed while the browser still has it.
struct CloseCase {
    const char* name;
    std::function<void(engine::World&, std::optional<engine::WebClient>&, Fetcher&)> close;
    int resumes;  // the routine's own resumptions, the close's included
};

class FetchClosed : public WebClientFetch, public testing::WithParamInterface<CloseCase> {};

TEST_P(FetchClosed, InFlightItIsStoppedAndALateReplyReachesNothing) {
    Fetcher& fetcher = StartFetch();
    engine::Ref<Fetcher> ref(fetcher);
    world.Step();

    GetParam().close(world, client, fetcher);
    world.Step();
    EXPECT_TRUE(Aborted(0));

    Reply(0, 200, "late");
    world.StepFrames(3);
    if (Fetcher* alive = ref.Get()) {
        EXPECT_EQ(alive->resumed, GetParam().resumes);
        if (alive->response)
            EXPECT_NE(alive->response->body, "late");
    }
    if (client)
        EXPECT_EQ(client->InFlightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FetchClosed,
    testing::Values(
        CloseCase{"RoutineStopped",
                  [](engine::World&, std::optional<engine::WebClient>&, Fetcher& f) {
                      f.StopAllCoroutines();
                  },
                  0},
        CloseCase{"OwnerDestroyed",
                  [](engine::World& w, std::optional<engine::WebClient>&, Fetcher& f) {
                      w.DestroyImmediate(f.gameObject());
                  },
                  0},
        // The routine resumes once, with the shut-down's failure, and lets its request go.
        CloseCase{"ClientShutDown",
                  [](engine::World&, std::optional<engine::WebClient>& client, Fetcher&) {
                      client.reset();
                  },
                  1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
