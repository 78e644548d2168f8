#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/HullShape.h"

namespace {

// The support point must be the very corner Bullet's own hull gives, first of the farthest
// on ties, for any number of corners (the search takes them four at a time) and any scaling.
TEST(HullShapeTest, FindsTheCornerBulletsHullFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    auto cloud = [&](int count) {
        std::vector<btVector3> points;
        for (int i = 0; i < count; ++i)
            points.emplace_back(coordinate(random), coordinate(random), coordinate(random));
        return points;
    };
    // A flat slab: every corner of a face ties for directions straight through it.
    std::vector<btVector3> slab;
    for (int i = 0; i < 9; ++i)
        for (float y : {-0.1f, 0.1f})
            slab.emplace_back(static_cast<float>(i % 3), y, static_cast<float>(i / 3));
    const std::vector<std::vector<btVector3>> hulls = {cloud(1), cloud(3),  cloud(4),
                                                       cloud(5), cloud(70), slab};
    std::vector<btVector3> directions = {{0, 1, 0},  {0, -1, 0}, {1, 0, 0},
                                         {0, 0, -1}, {1, 1, 1},  {0, 0, 0}};
    for (int i = 0; i < 50; ++i)
        directions.emplace_back(coordinate(random), coordinate(random), coordinate(random));

    for (size_t h = 0; h < hulls.size(); ++h) {
        for (const btVector3 scaling : {btVector3(1, 1, 1), btVector3(2, 0.5f, -1)}) {
            SCOPED_TRACE(testing::Message() << "hull " << h << ", scaling " << scaling.x());
            engine::HullShape fast(hulls[h]);
            btConvexHullShape plain;
            for (const btVector3& p : hulls[h])
                plain.addPoint(p, false);
            fast.setLocalScaling(scaling);
            plain.setLocalScaling(scaling);
            for (const btVector3& d : directions) {
                const btVector3 a = fast.localGetSupportingVertexWithoutMargin(d);
                const btVector3 b = plain.localGetSupportingVertexWithoutMargin(d);
                EXPECT_EQ(a.x(), b.x());
                EXPECT_EQ(a.y(), b.y());
                EXPECT_EQ(a.z(), b.z());
                // What the contact tests call: it must reach this class, not Bullet's scan.
                const btVector3 c = fast.localGetSupportVertexWithoutMarginNonVirtual(d);
                EXPECT_TRUE(c == a);
            }
            btVector3 lo, hi, plainLo, plainHi;
            fast.getAabb(btTransform::getIdentity(), lo, hi);
            plain.getAabb(btTransform::getIdentity(), plainLo, plainHi);
            EXPECT_TRUE(lo == plainLo && hi == plainHi);
        }
    }
}

}  // namespace
