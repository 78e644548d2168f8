#include "engine/physics/HullShape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

Floats Load(const float* from) {
    Floats v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

}  // namespace

HullShape::HullShape(const std::vector<btVector3>& corners) {
    // Bullet's switch on the shape type would take a hull's support from its own scan; a
    // custom polyhedral type asks this class and is still treated as a polyhedron.
    m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
    for (const btVector3& corner : corners)
        addPoint(corner, false);
    const size_t padded = corners.empty() ? 0 : std::max<size_t>(8, (corners.size() + 7) / 8 * 8);
    for (size_t i = 0; i < padded; ++i) {
        // A copy of the first corner never beats the first corner itself.
        const btVector3& c = corners[i < corners.size() ? i : 0];
        xs_.push_back(c.x());
        ys_.push_back(c.y());
        zs_.push_back(c.z());
    }
    recalcLocalAabb();
}

int HullShape::Farthest(const btVector3& direction) const {
    const Floats dx = {direction.x(), direction.x(), direction.x(), direction.x()};
    const Floats dy = {direction.y(), direction.y(), direction.y(), direction.y()};
    const Floats dz = {direction.z(), direction.z(), direction.z(), direction.z()};
    // The same sums in the same order as btVector3::dot, so the same values as Bullet's.
    auto dots = [&](size_t at) {
        return Load(&xs_[at]) * dx + Load(&ys_[at]) * dy + Load(&zs_[at]) * dz;
    };
    // Two runs of four lanes, over alternate groups of four, so that neither waits on the
    // other; strictly greater, so each lane keeps its first farthest corner.
    Floats bestA = dots(0), bestB = dots(4);
    Ints indexA = {0, 1, 2, 3}, indexB = {4, 5, 6, 7};
    Ints atA = indexA, atB = indexB;
    const Ints eight = {8, 8, 8, 8};
    for (size_t at = 8; at < xs_.size(); at += 8) {
        atA += eight;
        atB += eight;
        const Floats a = dots(at), b = dots(at + 4);
        const Ints betterA = a > bestA, betterB = b > bestB;
        bestA = betterA ? a : bestA;
        indexA = betterA ? atA : indexA;
        bestB = betterB ? b : bestB;
        indexB = betterB ? atB : indexB;
    }
    int answer = indexA[0];
    float most = bestA[0];
    auto consider = [&](float value, int index) {
        if (value > most || (value == most && index < answer)) {
            most = value;
            answer = index;
        }
    };
    for (int lane = 0; lane < 4; ++lane) {
        consider(bestA[lane], indexA[lane]);
        consider(bestB[lane], indexB[lane]);
    }
    return answer;
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const {
    if (getNumPoints() == 0)
        return btVector3(0, 0, 0);
    // The points are unscaled: the farthest one along the direction scaled the same way.
    const btVector3 scaling = getLocalScaling();
    return getUnscaledPoints()[Farthest(direction * scaling)] * scaling;
}

void HullShape::batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions,
                                                                  btVector3* out, int count) const {
    for (int i = 0; i < count; ++i) {
        out[i] = localGetSupportingVertexWithoutMargin(directions[i]);
        // Bullet's batched form leaves the dot product in the fourth lane.
        out[i][3] = directions[i].dot(out[i]);
    }
}

}  // namespace engine
