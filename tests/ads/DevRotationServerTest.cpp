/*
 * Tests the local service that answers rotation requests from a JSON table. Most tests go through
 * VelmoraService, while the query tests send hand-written URLs, so that missing and malformed
 * parameters get through, and compare whole reply bodies. The table is read when the server is
 * constructed, so tableLoaded() and the log can be checked before a fetch. FetchAll points
 * VelmoraService's static base address at the server under test, which must live until the fetch
 * has called back.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/RotationFixture.h"
#include "engine/net/WebRequest.h"
#include "sdk/rotation/DevRotationServer.h"
#include "support/Platform.h"

namespace {

using AdsModule::AdBlock;
using AdsModule::VelmoraService;

// Three parent_path() calls climb from tests/ads/DevRotationServerTest.cpp to the directory that
// holds assets; moving this source file to another depth breaks the path.
std::filesystem::path ShippedTable() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" /
           "rotation" / "rotation.json";
}

class DevRotationServerTest : public rotation_testing::RotationTest {
protected:
    // Steps the world until the host is called back and returns its blocks. The base address must
    // be set before the request starts. A missing callback is an EXPECT failure plus an empty
    // list, since ASSERT cannot be used in a function that returns a value.
    std::vector<AdBlock> FetchAll(const sdk::DevRotationServer& rotation,
                                  std::vector<int32_t> placements) {
        VelmoraService::SetBaseUrl(rotation.BaseUrl());
        AdsHost& host = MakeHost();
        host.Fetch(service, std::move(placements));
        EXPECT_TRUE(StepUntilCalledBack(host));
        return host.blocks.value_or(std::vector<AdBlock>{});
    }

    using AdsHost = rotation_testing::AdsHost;
    VelmoraService service{1, "dev"};
};

TEST_F(DevRotationServerTest, TheShippedTableServesEveryGamePlacement) {
    sdk::DevRotationServer rotation(ShippedTable());
    ASSERT_TRUE(rotation.tableLoaded());
    // A page cannot listen on a port: the service answers in the page itself.
    EXPECT_EQ(rotation.BaseUrl(), testing_support::kOnTheWeb
                                      ? std::string("http://rotation.in-page")
                                      : "http://127.0.0.1:" + std::to_string(rotation.port()));

    auto blocks = FetchAll(rotation, {74838, 74839, 74840, 74841, 74842, 74843, 74844});

    // The last two values are the placement and the block's position in its reply: 74838 lists two
    // blocks, so its banner has position 1, and 74839 starts at 0 again.
    EXPECT_EQ(blocks,
              (std::vector<AdBlock>{{"dev-rewarded-74838", "rewarded", 24, 74838, 0},
                                    {"dev-banner", "banner", 24, 74838, 1},
                                    {"dev-rewarded-74839", "rewarded", 24, 74839, 0},
                                    {"dev-rewarded-74840", "rewarded", 24, 74840, 0},
                                    {"dev-rewarded-74841", "rewarded", 24, 74841, 0},
                                    {"dev-rewarded-74842", "rewarded", 24, 74842, 0},
                                    {"dev-interstitial-74843", "interstitial", 24, 74843, 0},
                                    {"dev-banner-74844", "banner", 24, 74844, 0}}));
}

// An unknown placement is a valid answer: the reply has ret 1 and an empty data list, as in the
// Unknown query case below, so there is nothing to warn about.
TEST_F(DevRotationServerTest, APlacementNotInTheTableHasNoBlocksAndNoWarning) {
    sdk::DevRotationServer rotation(ShippedTable());
    auto blocks = FetchAll(rotation, {1});
    EXPECT_TRUE(blocks.empty());
    for (const auto& line : log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

struct BadTableCase {
    const char* name;
    std::optional<std::string> contents;  // none: no file
    const char* reason;
};

class DevRotationServerBadTable : public DevRotationServerTest,
                                  public testing::WithParamInterface<BadTableCase> {};

// With a bad table the server still starts and answers, but with failed replies: the warning is
// the one for corrupted data, not the one for a request that did not get through.
TEST_P(DevRotationServerBadTable, IsAnErrorAndEveryReplyIsAFailedOne) {
    const BadTableCase& c = GetParam();
    const auto path = dir / "rotation.json";
    if (c.contents)
        storage_testing::WriteText(path, *c.contents);

    sdk::DevRotationServer rotation(path);

    EXPECT_FALSE(rotation.tableLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The development rotation table " + path.string() + " " + c.reason));
    auto blocks = FetchAll(rotation, {74838});
    EXPECT_TRUE(blocks.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "AdManager Received corrupted data from Velmora to placement 74838"));
}

// BytesAfterNul gives the string its length, 4, because a plain literal would end at the NUL and
// leave just {}. The last two cases share one message: a placement must hold a list, and the
// entries of that list must be objects.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevRotationServerBadTable,
    testing::Values(BadTableCase{"Missing", std::nullopt,
                                 "cannot be read: No such file or directory"},
                    BadTableCase{"NotJson", "{\"74838\": [", "is not valid JSON"},
                    BadTableCase{"BytesAfterNul", std::string("{}\0{", 4), "is not valid JSON"},
                    BadTableCase{"Array", "[]", "must be a JSON object of placement ids"},
                    BadTableCase{"KeyNotANumber", R"({"x1": []})",
                                 "has a key \"x1\" that is not a placement id"},
                    BadTableCase{"BlocksNotAList", R"({"74838": {"provider_id": 24}})",
                                 "placement 74838 must list its blocks as objects"},
                    BadTableCase{"BlockNotAnObject", R"({"74838": [24]})",
                                 "placement 74838 must list its blocks as objects"}),
    [](const auto& info) { return info.param.name; });

// Opening a FIFO for reading normally blocks until some process opens it for writing. No writer
// comes here, so a server that simply opened the path would hang in its constructor.
TEST_F(DevRotationServerTest, AFifoForATableIsRefusedWithoutWaitingForAWriter) {
    SKIP_ON_THE_WEB("FIFOs");
    const auto path = dir / "rotation.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    sdk::DevRotationServer rotation(path);
    EXPECT_FALSE(rotation.tableLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The development rotation table " + path.string() +
                                 " cannot be read: it is a FIFO, not a regular file"));
}

class Getter : public engine::Behaviour {
public:
    std::optional<engine::WebResponse> response;
    // The url is taken by value so that the coroutine frame owns it: the caller passes a temporary
    // string. response stays empty until the request has finished.
    engine::Routine Fetch(std::string url) {
        engine::WebRequest request = engine::WebRequest::Get(std::move(url));
        engine::WebResponse answer = co_await request;
        response = std::move(answer);
    }
};

struct QueryCase {
    const char* name;
    const char* query;
    const char* body;
};

class DevRotationServerQuery : public DevRotationServerTest,
                               public testing::WithParamInterface<QueryCase> {};

TEST_P(DevRotationServerQuery, AnswersWhatTheQueryAsks) {
    sdk::DevRotationServer rotation(ShippedTable());
    auto& getter = world.CreateObject("getter").AddComponent<Getter>();
    getter.StartCoroutine(
        getter.Fetch(rotation.BaseUrl() + "/api/v1/sdk/rotation" + GetParam().query));
    ASSERT_TRUE(net_testing::StepUntil(world, [&] { return getter.response.has_value(); }));

    ASSERT_TRUE(getter.response->Answered()) << getter.response->error;
    EXPECT_EQ(getter.response->body, GetParam().body);
}

// With no query at all the error names the token, so that is checked before placement_id. 7a is
// refused although it starts with a digit, and 5, a well-formed id without an entry in the table,
// gives ret 1 with no blocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevRotationServerQuery,
    testing::Values(QueryCase{"NoQuery", "",
                              R"({"data":[],"error":"the query has no token","ret":0})"},
                    QueryCase{"NoPlacement", "?token=t&user_id=u&app_id=1&version_app=1",
                              R"({"data":[],"error":"the query has no placement_id","ret":0})"},
                    QueryCase{"PlacementNotANumber",
                              "?token=t&user_id=u&app_id=1&version_app=1&placement_id=7a",
                              R"({"data":[],"error":"placement_id is not a number","ret":0})"},
                    QueryCase{"Unknown", "?token=t&user_id=u&app_id=1&version_app=1&placement_id=5",
                              R"({"data":[],"error":"","ret":1})"}),
    [](const auto& info) { return info.param.name; });

// A client that takes every encoding still gets plain JSON: compressing a large table's reply
// cost the local service most of its time.
TEST(DevRotationServerEncoding, RepliesArePlainJsonWhateverTheClientAccepts) {
    SKIP_ON_THE_WEB("HTTP server of our own: the service answers in the page");
    testing_support::LogCapture log;
    sdk::DevRotationServer rotation(ShippedTable());
    httplib::Client client("127.0.0.1", rotation.port());
    // Left on, the client would unpack a compressed body itself; switched off, the body is parsed
    // below just as it was sent.
    client.set_decompress(false);
    const auto reply = client.Get(
        "/api/v1/sdk/rotation?token=t&user_id=u&app_id=1&version_app=1&placement_id=74838",
        {{"Accept-Encoding", "br, gzip, deflate"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_FALSE(reply->has_header("Content-Encoding"));
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(nlohmann::json::parse(reply->body).at("ret"), 1);
}

// Each turn destroys the server right after its constructor, with no request in between. Twenty
// turns give a hang or a crash that depends on thread timing more chances to show.
TEST(DevRotationServerLifetime, StopsCleanlyEvenRightAfterStarting) {
    SKIP_ON_THE_WEB("server thread to stop");
    testing_support::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        sdk::DevRotationServer rotation(ShippedTable());
        EXPECT_GT(rotation.port(), 0);
    }
}

}  // namespace
