/*
 * Feeds settings that are not finite to a falling crate and checks that the simulation carries on.
 * Each case is a setter call run against the world's physics and the crate; it may throw
 * std::invalid_argument or do nothing. Ten frames later position and velocity must be finite and
 * the crate must have fallen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "engine/core/Objects.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/WorldFixture.h"
#include "tests/engine/physics2d/Physics2DTestScene.h"

namespace {

using engine::Physics2DWorld;
using engine::Rigidbody2D;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// set is a plain function pointer, so the lambdas given to it cannot capture. They can still use
// kNan and kInf, which are constants at namespace scope.
struct PoisonCase {
    const char* name;
    void (*set)(Physics2DWorld&, Rigidbody2D&);
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const PoisonCase& c, std::ostream* os) {
    *os << c.name;
}

class Rigidbody2DSettingsTest : public testing_support::WorldTest,
                             public testing::WithParamInterface<PoisonCase> {};

// A value that is not finite would poison the body for good, as a force would: it is refused
// and the body goes on falling as before.
TEST_P(Rigidbody2DSettingsTest, SettingsThatAreNotFiniteDoNotPoisonTheBody) {
    Rigidbody2D& body = physics2d_test::Crate(world, {0.0f, 5.0f});
    try {
        GetParam().set(Physics2DWorld::Of(world), body);
    } catch (const std::invalid_argument&) {
        // Refusing loudly is as good as ignoring.
    }
    world.StepFrames(10);
    EXPECT_TRUE(std::isfinite(body.position().x) && std::isfinite(body.position().y));
    EXPECT_TRUE(std::isfinite(body.velocity().y));
    // Finite values alone would also fit a body that had stopped; being below the start shows that
    // the former gravity still acts.
    EXPECT_LT(body.position().y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Rigidbody2DSettingsTest,
    testing::Values(PoisonCase{"GravityScaleNan",
                               [](Physics2DWorld&, Rigidbody2D& b) { b.SetGravityScale(kNan); }},
                    PoisonCase{"GravityScaleInfinite",
                               [](Physics2DWorld&, Rigidbody2D& b) { b.SetGravityScale(kInf); }},
                    PoisonCase{"WorldGravityNan",
                               [](Physics2DWorld& w, Rigidbody2D&) {
                                   w.SetGravity({0.0f, kNan});
                               }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
