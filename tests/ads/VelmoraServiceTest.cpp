/*
 * Tests how VelmoraService asks for the ad blocks of placements and what it makes of the replies:
 * the blocks handed to the callback, the warnings logged and the events given to the statistics
 * handler. Serve loads the test server with replies by placement and points the service's static
 * base address at it; a host object then runs the routine while the test steps the world. A reply
 * can be held at a gate to look at the time before it arrives. GetAdBlocks takes a list and calls
 * back once, while GetAdBlock takes one placement and has separate callbacks for success and
 * failure.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/RotationFixture.h"
#include "engine/net/UrlEncode.h"
#include "engine/net/WebRequest.h"
#include "support/Platform.h"

namespace {

using AdsModule::AdBlock;
using AdsModule::VelmoraRotation;
using AdsModule::VelmoraService;
using engine::LogLevel;
using rotation_testing::AdsHost;

// The placement id is appended to this prefix and to the next one: a failure of 74840 is reported
// as this text followed by 74840.
const std::string kFailedEvent = "ads_manager_group_failed_to_load_placement_from_velmora_";
const std::string kNotAllowedEvent =
    "ads_manager_group_get_not_allowed_mediation_type_in_placement_";

// Writes the JSON by hand with no escaping, so type and unit must not hold quotes or backslashes.
std::string Block(int provider, const std::string& type, const std::string& unit) {
    return "{\"id\": 9, \"provider_id\": " + std::to_string(provider) +
           ", \"attributes\": {\"type\": \"" + type + "\", \"native_template_id\": 0, " +
           "\"block_id\": \"" + unit + "\"}}";
}

// A comma goes before each block but the first, and an empty list gives "data": [].
std::string Ok(const std::vector<std::string>& blocks) {
    std::string data;
    for (const auto& block : blocks)
        data += (data.empty() ? "" : ",") + block;
    return "{\"ret\": 1, \"error\": \"\", \"data\": [" + data + "]}";
}

// Replies by placement id; a placement without an entry gets an empty list.
struct Reply {
    // Cases fill these by position, as in {200, body, true} for a slow reply, so the order of the
    // fields matters.
    int status = 200;
    std::string body;
    bool slow = false;    // waits at the server's gate
    bool broken = false;  // the connection drops in the middle of the reply
};

Reply Broken() {
    Reply reply;
    reply.broken = true;
    return reply;
}

class VelmoraServiceTest : public rotation_testing::RotationTest {
protected:
    // Replaces the map, installs the handler and starts the server before its address is read. The
    // handler looks into replies_ while the test runs, so the map must not change after this call.
    void Serve(std::map<std::string, Reply> replies) {
        replies_ = std::move(replies);
        server.Route([this](const net_testing::SeenRequest& seen, httplib::Response& response) {
            auto it = replies_.find(seen.Param("placement_id"));
            Reply reply = it == replies_.end() ? Reply{200, Ok({})} : it->second;
            if (reply.slow)
                server.gate.Wait();
            if (reply.broken) {
                // A provider that returns false at once makes httplib give up the chunked body.
                // The client sees a reply that breaks off, which is a transport failure and not a
                // corrupted reply.
                response.set_chunked_content_provider(
                    "application/json", [](size_t, httplib::DataSink&) { return false; });
                return;
            }
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
        server.Start();
        VelmoraService::SetBaseUrl(server.BaseUrl());
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Warning)
                out.push_back(line.text);
        return out;
    }

    VelmoraService service{7, "token-1"};
    std::map<std::string, Reply> replies_;
};

TEST_F(VelmoraServiceTest, TheRequestHasThePathAndTheEncodedQuery) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({});
    // The token holds characters that would split the query: unencoded, t&k=1 x would be read as
    // token=t and a sixth parameter k, which the count of 5 below would catch.
    VelmoraService awkward(7, "t&k=1 x");
    AdsHost& host = MakeHost();
    host.Fetch(awkward, {74838});
    ASSERT_TRUE(StepUntilCalledBack(host));

    ASSERT_EQ(server.RequestCount(), 1u);
    auto seen = server.Requests()[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target,
              "/api/v1/sdk/rotation?token=t%26k%3D1%20x&user_id=device-42&app_id=7"
              "&version_app=" +
                  engine::UrlEncode(PANCAKE_VERSION) + "&placement_id=74838");
    EXPECT_EQ(seen.Param("token"), "t&k=1 x");
    EXPECT_EQ(seen.Param("version_app"), PANCAKE_VERSION);
    EXPECT_EQ(seen.params.size(), 5u);
    // The rotation request is not signed.
    EXPECT_EQ(seen.headers.count("AuthorizationHardware"), 0u);
    EXPECT_EQ(seen.headers.count("deviceUniqueIdentifier"), 0u);
}

// Needs no server, since no request is sent. Both slashes go, so the path joins with a single one,
// and a negative placement id keeps its sign.
TEST_F(VelmoraServiceTest, TheBaseAddressLosesItsTrailingSlash) {
    VelmoraService::SetBaseUrl("http://127.0.0.1:9//");
    EXPECT_EQ(VelmoraService::BaseUrl(), "http://127.0.0.1:9");
    EXPECT_EQ(service.RotationRequestUrl(-5).rfind("http://127.0.0.1:9/api/v1/sdk/rotation?", 0),
              0u);
    EXPECT_NE(service.RotationRequestUrl(-5).find("&placement_id=-5"), std::string::npos);
}

TEST_F(VelmoraServiceTest, AnEmptyPlacementListCallsBackOnceWithNothingAndSendsNothing) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({});
    AdsHost& host = MakeHost();
    host.Fetch(service, {});

    EXPECT_EQ(host.callbacks, 1);  // inside the start, no request to wait for
    ASSERT_TRUE(host.blocks.has_value());
    EXPECT_TRUE(host.blocks->empty());
    // Ten more frames would show a second callback or a late request.
    world.StepFrames(10);
    EXPECT_EQ(host.callbacks, 1);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Asks for 74839 before 74838, so blocks sorted by placement id would fail. Positions count within
// one reply: b1 has 0, while r1 and i1 have 0 and 1.
TEST_F(VelmoraServiceTest, BlocksKeepThePlacementAndReplyOrder) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", {200, Ok({Block(24, "rewarded", "r1"), Block(24, "interstitial", "i1")})}},
           {"74839", {200, Ok({Block(24, "banner", "b1")})}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74839, 74838});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(*host.blocks, (std::vector<AdBlock>{{"b1", "banner", 24, 74839, 0},
                                                  {"r1", "rewarded", 24, 74838, 0},
                                                  {"i1", "interstitial", 24, 74838, 1}}));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"AdManager AdBlocks banner", "AdManager AdBlocks rewarded",
                                        "AdManager AdBlocks interstitial"}));
    EXPECT_TRUE(statistic->events.empty());
}

// One placement's reply and what it must come to.
struct ReplyCase {
    const char* name;
    Reply reply;
    size_t blocks;
    bool corrupted;  // warned about and reported as failed
};

class VelmoraServiceReply : public VelmoraServiceTest,
                            public testing::WithParamInterface<ReplyCase> {};

TEST_P(VelmoraServiceReply, IsTakenOrWarnedAbout) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    const ReplyCase& c = GetParam();
    Serve({{"74840", c.reply}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74840});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(host.callbacks, 1);
    EXPECT_EQ(host.blocks->size(), c.blocks);
    // A corrupted reply leaves one warning and one event, and neither tells the reason, such as a
    // wrong ret or broken JSON. The callback still comes, with an empty list.
    if (c.corrupted) {
        EXPECT_EQ(Warnings(),
                  (std::vector<std::string>{
                      "AdManager Received corrupted data from Velmora to placement 74840"}));
        EXPECT_EQ(statistic->events, (std::vector<std::pair<std::string, std::string>>{
                                         {"ads_manager_group", kFailedEvent + "74840"}}));
    } else {
        EXPECT_TRUE(Warnings().empty());
        EXPECT_TRUE(statistic->events.empty());
    }
}

// The body decides, not the HTTP status: a 500 with a good body gives its block, while a 502 with
// an HTML page is corrupted because it is not JSON. ret must be the number 1, so 0, 2, the text
// "1" and a missing ret are refused; a missing data list just means no blocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelmoraServiceReply,
    testing::Values(
        ReplyCase{"EmptyData", {200, R"({"ret": 1, "data": []})"}, 0, false},
        ReplyCase{"NoData", {200, R"({"ret": 1})"}, 0, false},
        ReplyCase{"ErrorStatusWithAGoodBody", {500, Ok({Block(24, "rewarded", "r")})}, 1, false},
        ReplyCase{"UnknownKeysIgnored",
                  {200, R"({"ret": 1, "extra": {"x": 1}, "data": [{"provider_id": 24,
                           "attributes": {"type": "rewarded", "block_id": "r", "more": 2}}]})"},
                  1,
                  false},
        ReplyCase{"RetMissing", {200, R"({"data": [{"provider_id": 24}]})"}, 0, true},
        ReplyCase{"RetZero", {200, R"({"ret": 0, "error": "bad token", "data": []})"}, 0, true},
        ReplyCase{"RetTwo", {200, R"({"ret": 2, "data": []})"}, 0, true},
        ReplyCase{"RetAsText", {200, R"({"ret": "1", "data": []})"}, 0, true},
        ReplyCase{"NotJson", {502, "<html>Bad gateway</html>"}, 0, true},
        ReplyCase{"EmptyBody", {200, ""}, 0, true},
        ReplyCase{"JsonArray", {200, "[1, 2]"}, 0, true},
        ReplyCase{"JsonNull", {200, "null"}, 0, true},
        // Read to its length: a valid reply, a NUL and garbage is no valid reply.
        ReplyCase{"BytesAfterNul", {200, Ok({Block(24, "rewarded", "r")}) + '\0' + "x"}, 0, true}),
    [](const auto& info) { return info.param.name; });

// With a cap of 100 the reply has 300 entries. The first 100 have provider 24 and are taken,
// ending with unit-99; the other 200 have provider 1, which would be warned about and reported.
// One warning and no event show that the list is cut before the providers are checked.
TEST_F(VelmoraServiceTest, AReplyOfFarTooManyBlocksIsCutWithOneWarning) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    const size_t cap = VelmoraService::MaxBlocksPerPlacement;
    std::vector<std::string> entries;
    for (size_t i = 0; i < 3 * cap; ++i)  // past the cut, even blocks the game refuses
        entries.push_back(Block(i < cap ? 24 : 1, "rewarded", "unit-" + std::to_string(i)));
    Serve({{"74838", {200, Ok(entries)}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838});
    ASSERT_TRUE(StepUntilCalledBack(host));

    ASSERT_EQ(host.blocks->size(), cap);
    EXPECT_EQ(host.blocks->back().AdUnitId, "unit-" + std::to_string(cap - 1));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"AdManager Placement 74838 lists 300 blocks; "
                                                   "only the first 100 are used"});
    EXPECT_TRUE(statistic->events.empty());
}

// The position is the index in the reply, counted before the filter: with entry 1 refused, the
// third block keeps position 2 instead of moving up to 1.
TEST_F(VelmoraServiceTest, ANotAllowedProviderIsSkippedAndTheOthersKeepTheirPositions) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838",
            {200, Ok({Block(24, "rewarded", "first"), Block(1, "rewarded", "other"),
                      Block(24, "rewarded", "third")})}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(*host.blocks, (std::vector<AdBlock>{{"first", "rewarded", 24, 74838, 0},
                                                  {"third", "rewarded", 24, 74838, 2}}));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "AdManager Get not allowed AdsMediatorType form Velmora. Placement: "
                              "74838, Provider_id: 1"}));
    EXPECT_EQ(statistic->events, (std::vector<std::pair<std::string, std::string>>{
                                     {"ads_manager_group", kNotAllowedEvent + "74838"}}));
}

// Provider 24, accepted in the other tests, is refused here, and 33 is taken at position 1. The
// allowed provider 2 has no block and changes nothing; the one event is for the refused block.
TEST_F(VelmoraServiceTest, TheAllowedListDecidesWhichProvidersAreTaken) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", {200, Ok({Block(24, "rewarded", "a"), Block(33, "rewarded", "b")})}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838}, {33, 2});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(*host.blocks, (std::vector<AdBlock>{{"b", "rewarded", 33, 74838, 1}}));
    EXPECT_EQ(statistic->events.size(), 1u);
}

// A transport failure has its own warning text, different from that of a corrupted reply, but the
// same event. The failed placement adds no blocks and the routine goes on to 74839, so the server
// sees two requests.
TEST_F(VelmoraServiceTest, ATransportFailureOnTheFirstPlacementStillFetchesTheSecond) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", Broken()}, {"74839", {200, Ok({Block(24, "rewarded", "second")})}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838, 74839});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(host.callbacks, 1);
    EXPECT_EQ(*host.blocks, (std::vector<AdBlock>{{"second", "rewarded", 24, 74839, 0}}));
    EXPECT_EQ(
        Warnings(),
        (std::vector<std::string>{"AdManager Failed to load Placements : 74838 from Velmora"}));
    EXPECT_EQ(statistic->events, (std::vector<std::pair<std::string, std::string>>{
                                     {"ads_manager_group", kFailedEvent + "74838"}}));
    EXPECT_EQ(server.RequestCount(), 2u);
}

// Nothing gets through, yet the callback still comes, with an empty list. Each placement leaves
// one warning, in the order asked, and one event.
TEST_F(VelmoraServiceTest, AClosedPortFailsEveryPlacementAndStillCallsBackOnce) {
    SKIP_ON_THE_WEB("sockets to find a closed port with");
    VelmoraService::SetBaseUrl("http://127.0.0.1:" + std::to_string(net_testing::ClosedPort()));
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838, 74839});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(host.callbacks, 1);
    EXPECT_TRUE(host.blocks->empty());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "AdManager Failed to load Placements : 74838 from Velmora",
                              "AdManager Failed to load Placements : 74839 from Velmora"}));
    EXPECT_EQ(statistic->events.size(), 2u);
}

TEST_F(VelmoraServiceTest, ASlowReplyCompletesFramesLaterAndThePlacementsGoOneAtATime) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", {200, Ok({Block(24, "rewarded", "slow")}), true}},
           {"74839", {200, Ok({Block(24, "rewarded", "fast")})}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838, 74839});

    ASSERT_TRUE(net_testing::StepUntil(world, [&] { return server.gate.Waiting() == 1; }));
    // The handler for 74838 now stands at the gate. Sixty frames with the gate shut show that no
    // partial result is handed over.
    world.StepFrames(60);
    EXPECT_EQ(host.callbacks, 0);
    EXPECT_EQ(server.RequestCount(), 1u);  // the second waits for the first

    server.gate.Open();
    ASSERT_TRUE(StepUntilCalledBack(host));
    EXPECT_EQ(*host.blocks, (std::vector<AdBlock>{{"slow", "rewarded", 24, 74838, 0},
                                                  {"fast", "rewarded", 24, 74839, 0}}));
}

TEST_F(VelmoraServiceTest, AnOwnerDestroyedMidRequestNeverCallsBack) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", {200, Ok({Block(24, "rewarded", "slow")}), true}}});
    AdsHost& host = MakeHost();
    // The count is kept in the test and not read from the host, because the host is destroyed on
    // the way.
    int calls = 0;
    auto counted = [&calls](std::vector<AdBlock>) { ++calls; };
    host.StartCoroutine(service.GetAdBlocks({74838, 74839}, {24}, counted));
    ASSERT_TRUE(net_testing::StepUntil(world, [&] { return server.gate.Waiting() == 1; }));

    world.Destroy(host.gameObject());
    world.Step();
    // Checked while the gate is still shut: the request is dropped with its owner, without waiting
    // for the reply.
    EXPECT_EQ(client.InFlightCount(), 0u);
    server.gate.Open();
    world.StepFrames(200);

    EXPECT_EQ(calls, 0);
    // The routine ended with its owner, so 74839 was not asked for.
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(VelmoraServiceTest, TheServiceMayGoBeforeItsRoutineEnds) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", {200, Ok({Block(24, "rewarded", "r")}), true}}});
    AdsHost& host = MakeHost();
    {
        // The service is destroyed at the closing brace while its request is still unanswered, so
        // the routine must not reach back into the service object when it resumes.
        VelmoraService shortLived(7, "token-1");
        host.Fetch(shortLived, {74838});
    }
    server.gate.Open();
    ASSERT_TRUE(StepUntilCalledBack(host));
    EXPECT_EQ(host.blocks->size(), 1u);
}

// Blocks are not merged by ad unit: one unit id may come back under two placements, and the
// placement value tells them apart.
TEST_F(VelmoraServiceTest, TheSameAdUnitInTwoPlacementsGivesTwoBlocks) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74838", {200, Ok({Block(24, "rewarded", "shared")})}},
           {"74839", {200, Ok({Block(24, "rewarded", "shared")})}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838, 74839});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(*host.blocks, (std::vector<AdBlock>{{"shared", "rewarded", 24, 74838, 0},
                                                  {"shared", "rewarded", 24, 74839, 0}}));
}

TEST_F(VelmoraServiceTest, WithoutAStatisticsHandlerOnlyTheWarningIsLeft) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    // With a null handler no event may reach statistic, though that object still exists. The reply
    // {} has no ret, so it is corrupted and the warning still comes.
    AdsModule::Statistics::AdStatisticService::SetHandler(nullptr);
    Serve({{"74838", {200, "{}"}}});
    AdsHost& host = MakeHost();
    host.Fetch(service, {74838});
    ASSERT_TRUE(StepUntilCalledBack(host));

    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "AdManager Received corrupted data from Velmora to placement 74838"}));
    EXPECT_TRUE(statistic->events.empty());
}

// A failed request is the case to check, since it writes a warning and the token is part of the
// request's URL.
TEST_F(VelmoraServiceTest, NoLogLineHoldsTheToken) {
    SKIP_ON_THE_WEB("sockets to find a closed port with");
    VelmoraService secret(7, "secret-token-value");
    VelmoraService::SetBaseUrl("http://127.0.0.1:" + std::to_string(net_testing::ClosedPort()));
    AdsHost& host = MakeHost();
    host.Fetch(secret, {74838});
    ASSERT_TRUE(StepUntilCalledBack(host));
    for (const auto& text : log.Texts())
        EXPECT_EQ(text.find("secret-token-value"), std::string::npos) << text;
}

// GetAdBlock hands over the reply unchanged, or calls onError; it logs and reports nothing.
struct SingleCase {
    const char* name;
    Reply reply;
    bool success;
};

class VelmoraServiceSingle : public VelmoraServiceTest,
                             public testing::WithParamInterface<SingleCase> {};

TEST_P(VelmoraServiceSingle, CallsExactlyOneCallback) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74841", GetParam().reply}});
    AdsHost& host = MakeHost();
    int errors = 0;
    std::optional<VelmoraRotation> rotation;
    auto onSuccess = [&rotation](const VelmoraRotation& reply) { rotation = reply; };
    auto onError = [&errors] { ++errors; };
    host.StartCoroutine(service.GetAdBlock(74841, onSuccess, onError));
    // Waits for whichever callback comes first; the five frames after it give a second, unwanted
    // one time to show.
    ASSERT_TRUE(net_testing::StepUntil(world, [&] { return rotation || errors > 0; }));
    world.StepFrames(5);

    EXPECT_EQ(rotation.has_value(), GetParam().success);
    EXPECT_EQ(errors, GetParam().success ? 0 : 1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(statistic->events.empty());
    if (rotation) {
        // Not filtered: the provider that GetAdBlocks would drop is still there.
        ASSERT_EQ(rotation->data.size(), 2u);
        EXPECT_EQ(rotation->data[1].provider_id, 2);
        EXPECT_EQ(rotation->data[1].attributes.block_id, "b");
        EXPECT_EQ(rotation->ret, 1);
    }
}

// The Success reply has a block of provider 2 at index 1 for the filter check. The other three end
// in the same onError, which takes no argument, so a refused ret, a body that is not JSON and a
// broken connection look alike to the caller.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelmoraServiceSingle,
    testing::Values(SingleCase{"Success",
                               {200, Ok({Block(24, "rewarded", "a"), Block(2, "banner", "b")})},
                               true},
                    SingleCase{"RetZero", {200, R"({"ret": 0})"}, false},
                    SingleCase{"NotJson", {200, "nope"}, false},
                    SingleCase{"TransportFailure", Broken(), false}),
    [](const auto& info) { return info.param.name; });

TEST_F(VelmoraServiceTest, GetAdBlockSkipsCallbacksNotGiven) {
    SKIP_ON_THE_WEB("HTTP server of our own");
    Serve({{"74841", {200, R"({"ret": 0})"}}});
    AdsHost& host = MakeHost();
    host.StartCoroutine(service.GetAdBlock(74841, {}, {}));
    // ret 0 takes the failure path, where onError would be called. With both callbacks empty only
    // the counts can be waited for: one request seen and none in flight, then five frames for the
    // routine to end.
    ASSERT_TRUE(net_testing::StepUntil(
        world, [&] { return server.RequestCount() == 1 && client.InFlightCount() == 0; }));
    world.StepFrames(5);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
