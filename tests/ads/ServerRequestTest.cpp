/*
 * Tests ServerRequest, which signs GET and POST requests with three headers and reports through
 * one of two callbacks. A test starts a routine on a host object, steps the world until text or
 * error is filled, and compares that with what the test server saw. The salt is set through the
 * static Configure and outlives a test, so the fixture sets it and puts an empty one back. The
 * last tests check which salts are warned about.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "ads/RotationFixture.h"
#include "base/tools/ServerRequest.h"
#include "engine/net/Md5.h"
#include "engine/platform/Settings.h"
#include "support/Platform.h"

namespace {

using BaseModule::Tools::ServerRequest;

// Exactly 16 ASCII characters, which Configure takes without a warning; tests that expect an empty
// log rely on that.
constexpr const char* kSalt = "S4lt-0f-16-chars";

int64_t Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void ConfigureSalt(const std::string& salt) {
    engine::Settings settings;
    settings.Set("requestSalt", salt);
    ServerRequest::Configure(settings);
}

class ServerRequestTest : public rotation_testing::RotationTest {
protected:
    ServerRequestTest() { ConfigureSalt(kSalt); }
    ~ServerRequestTest() override { ConfigureSalt(""); }

    void Start(engine::Routine routine) { MakeHost().StartCoroutine(std::move(routine)); }
    // An optional is true once it is set, so an empty body counts as an answer too.
    bool StepUntilAnswered() {
        return net_testing::StepUntil(world, [&] { return text || error; });
    }
    ServerRequest::SuccessCallback OnSuccess() {
        return [this](const std::string& body) { text = body; };
    }
    ServerRequest::ErrorCallback OnError() {
        return [this](const std::string& message) { error = message; };
    }

    // The three signature headers must fit a timestamp taken while the request was made.
    void ExpectSigned(const net_testing::SeenRequest& seen, int64_t from, int64_t to) {
        // Tries each second in the given range: with 100 and 101 as its ends, the hardware header
        // may be the MD5 of the salt followed by 100 or by 101. The user header chains on it: the
        // MD5 of the salt, the device id and the hardware header as received.
        const std::string device = engine::DeviceInfo::DeviceUniqueIdentifier();
        EXPECT_EQ(seen.Header("deviceUniqueIdentifier"), device);
        const std::string hardware = seen.Header("AuthorizationHardware");
        bool matched = false;
        for (int64_t t = from; t <= to && !matched; ++t)
            matched = hardware == engine::Md5::Hex(kSalt + std::to_string(t));
        EXPECT_TRUE(matched) << hardware;
        EXPECT_EQ(seen.Header("AuthorizationUser"), engine::Md5::Hex(kSalt + device + hardware));
    }

    std::optional<std::string> text;
    std::optional<std::string> error;
};

TEST_F(ServerRequestTest, GetIsSignedWithTheThreeHeaders) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.set_content("signed ok", "text/plain");
    });
    server.Start();
    // The clock is read just around Start, not after the answer, so the signature must be made
    // while Start runs.
    const int64_t before = Now();
    Start(ServerRequest::Get(server.BaseUrl() + "/user?id=1", OnSuccess(), OnError()));
    const int64_t after = Now();
    ASSERT_TRUE(StepUntilAnswered());

    EXPECT_EQ(text, "signed ok");
    EXPECT_FALSE(error);
    auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/user?id=1");
    ExpectSigned(seen, before, after);
}

// Reads the raw request head, because looking headers up by name, as ExpectSigned does, does not
// show the order they were sent in.
TEST_F(ServerRequestTest, TheSignatureHeadersGoInTheirOrder) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    net_testing::RawHttpServer raw;
    Start(ServerRequest::Get(raw.BaseUrl() + "/", OnSuccess(), OnError()));
    ASSERT_TRUE(StepUntilAnswered());
    ASSERT_EQ(raw.Heads().size(), 1u);

    std::vector<std::string> names;
    for (const std::string& line : net_testing::HeaderLines(raw.Heads()[0])) {
        std::string name = line.substr(0, line.find(':'));
        // Other headers, such as Host, are left out; the prefix takes in both Authorization
        // headers.
        if (name == "deviceUniqueIdentifier" || name.rfind("Authorization", 0) == 0)
            names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"deviceUniqueIdentifier", "AuthorizationHardware",
                                               "AuthorizationUser"}));
}

TEST_F(ServerRequestTest, PostSendsTheFormInKeyOrderAndIsSigned) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Start();
    const int64_t before = Now();
    // score is given first, but name is sent first. In the body the space becomes %20 and the
    // ampersand %26, since a bare & would end the value.
    Start(ServerRequest::Post(server.BaseUrl() + "/save", {{"score", "10 & more"}, {"name", "Ann"}},
                              OnSuccess(), OnError()));
    const int64_t after = Now();
    ASSERT_TRUE(StepUntilAnswered());

    auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "name=Ann&score=10%20%26%20more");
    EXPECT_EQ(seen.Param("score"), "10 & more");
    ExpectSigned(seen, before, after);
}

// An HTTP status does not choose the callback: a 403 that arrives is a success here, and its body
// is the text.
TEST_F(ServerRequestTest, AnHttpErrorStatusReachesOnSuccessWithTheBody) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([](const net_testing::SeenRequest&, httplib::Response& response) {
        response.status = 403;
        response.set_content("forbidden", "text/plain");
    });
    server.Start();
    Start(ServerRequest::Get(server.BaseUrl() + "/", OnSuccess(), OnError()));
    ASSERT_TRUE(StepUntilAnswered());

    EXPECT_EQ(text, "forbidden");
    EXPECT_FALSE(error);
}

TEST_F(ServerRequestTest, ATransportFailureReachesOnErrorWithTheErrorText) {
    SKIP_ON_THE_WEB("sockets to find a closed port with");
    const std::string url = "http://127.0.0.1:" + std::to_string(net_testing::ClosedPort()) + "/";
    Start(ServerRequest::Get(url, OnSuccess(), OnError()));
    ASSERT_TRUE(StepUntilAnswered());

    EXPECT_FALSE(text);
    ASSERT_TRUE(error);
    // Leaving out the first letter matches both Connect and connect.
    EXPECT_NE(error->find("onnect"), std::string::npos) << *error;
}

TEST_F(ServerRequestTest, CallbacksNotGivenAreSkipped) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Start();
    // The GET succeeds and the POST fails, so both a missing success callback and a missing error
    // callback come up. With no callback to wait for, the test watches the request counts, then
    // steps three more frames for the routines to finish.
    Start(ServerRequest::Get(server.BaseUrl() + "/"));
    Start(ServerRequest::Post("http://127.0.0.1:" + std::to_string(net_testing::ClosedPort()), {}));
    ASSERT_TRUE(net_testing::StepUntil(
        world, [&] { return server.RequestCount() == 1 && client.InFlightCount() == 0; }));
    world.StepFrames(3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ServerRequestTest, AnOwnerDestroyedMidRequestNeverCallsBack) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    server.Route([this](const net_testing::SeenRequest&, httplib::Response& response) {
        // Holds the reply back, so that the request is still under way when its owner is
        // destroyed.
        server.gate.Wait();
        response.set_content("late", "text/plain");
    });
    server.Start();
    auto& host = MakeHost();
    host.StartCoroutine(ServerRequest::Get(server.BaseUrl() + "/", OnSuccess(), OnError()));
    ASSERT_TRUE(net_testing::StepUntil(world, [&] { return server.gate.Waiting() == 1; }));

    world.Destroy(host.gameObject());
    world.Step();
    // The reply is let go only after the owner is gone; 200 frames give a late callback time to
    // show itself.
    server.gate.Open();
    world.StepFrames(200);

    EXPECT_FALSE(text);
    EXPECT_FALSE(error);
    EXPECT_EQ(client.InFlightCount(), 0u);
}

struct SaltCase {
    const char* name;
    std::optional<std::string> salt;
    bool warned;
};

class ServerRequestSalt : public testing::TestWithParam<SaltCase> {};

// The salt is checked but never written to the log.
TEST_P(ServerRequestSalt, IsCheckedWithoutBeingLogged) {
    testing_support::LogCapture log;
    engine::Settings settings;
    if (GetParam().salt)
        settings.Set("requestSalt", *GetParam().salt);
    ServerRequest::Configure(settings);

    EXPECT_EQ(log.lines.size(), GetParam().warned ? 1u : 0u);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        if (GetParam().salt && !GetParam().salt->empty()) {
            EXPECT_EQ(line.text.find(*GetParam().salt), std::string::npos) << line.text;
        }
    }
    // The salt is shared by the whole process, so it is put back. This comes after the checks, so
    // that a line logged by this call is not counted.
    ConfigureSalt("");
}

// The development set-up runs without a salt and says so itself; a salt it is given must still
// be well formed.
TEST(ServerRequestSaltOptional, OnlyABadSaltIsWarnedAbout) {
    // With saltRequired false an empty salt passes silently, while one of 12 characters is still
    // warned about. The log capture is new in each turn, so the count starts at zero.
    for (const auto& [salt, warned] : {std::pair{"", false}, std::pair{"short-secret", true}}) {
        testing_support::LogCapture log;
        engine::Settings settings;
        settings.Set("requestSalt", std::string(salt));
        ServerRequest::Configure(settings, /*saltRequired=*/false);
        EXPECT_EQ(log.lines.size(), warned ? 1u : 0u) << salt;
    }
    ConfigureSalt("");
}

// TooShort has 12 characters and TooLong 21, against the 16 of Good. NotAscii is 16 bytes long
// too, so only its two bytes above 127 can cause the warning. Its literal is split because the c
// of cret is a hex digit and would be read as part of the escape before it.
INSTANTIATE_TEST_SUITE_P(Cases, ServerRequestSalt,
                         testing::Values(SaltCase{"Good", std::string(kSalt), false},
                                         SaltCase{"Missing", std::nullopt, true},
                                         SaltCase{"TooShort", std::string("short-secret"), true},
                                         SaltCase{"TooLong", std::string("a-secret-of-twenty-ch"),
                                                  true},
                                         SaltCase{"NotAscii",
                                                  std::string("s\xc3\xa9"
                                                              "cret-15chars!"),
                                                  true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
