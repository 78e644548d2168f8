/*
 * Makes one GL call that must fail and checks who reports it: the wrapper's log in debug builds,
 * or the caller's own GetError in release builds.
 */
#include "engine/backend/GlFunctions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "tests/engine/backend/OffscreenFixture.h"

namespace {

using GlFunctionsTest = backend_test::OffscreenTest;

TEST_F(GlFunctionsTest, ACallThatFailsIsLoggedByNameInDebugBuilds) {
    std::string missing;
    std::optional<engine::backend::GlFunctions> gl = engine::backend::GlFunctions::Load(missing);
    ASSERT_TRUE(gl) << missing;
    // Capturing starts after loading, so the log holds just what the bad call writes.
    testing_support::LogCapture log;
    gl->BindTexture(0x1234, 0);  // not a texture target
#ifdef NDEBUG
    // Nothing has read the error yet, so it is still pending.
    EXPECT_EQ(gl->GetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    EXPECT_TRUE(log.Texts().empty());
#else
    // Read and cleared by the check.
    EXPECT_EQ(gl->GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"GL error GL_INVALID_ENUM after glBindTexture"});
#endif
}

}  // namespace
