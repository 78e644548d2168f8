#include "engine/physics/HullShape.h"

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
    const size_t padded = (corners.size() + 3) / 4 * 4;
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
    Floats best = dots(0);
    Ints bestIndex = {0, 1, 2, 3};
    Ints index = bestIndex;
    const Ints four = {4, 4, 4, 4};
    for (size_t at = 4; at < xs_.size(); at += 4) {
        index += four;
        const Floats d = dots(at);
        // Strictly greater: each lane keeps its first farthest corner.
        const Ints better = d > best;
        best = better ? d : best;
        bestIndex = better ? index : bestIndex;
    }
    int answer = bestIndex[0];
    float most = best[0];
    for (int lane = 1; lane < 4; ++lane)
        if (best[lane] > most || (best[lane] == most && bestIndex[lane] < answer)) {
            most = best[lane];
            answer = bestIndex[lane];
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
