#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using engine::Vector3;

struct ScreenSize {
    int width;
    int height;
};

// A piece of the room as it lies in the world.
struct Piece {
    std::string name;
    std::vector<Vector3> corners;  // three a triangle
    bool opaque;
};

// Where the ray first meets a triangle, or nothing (Moller and Trumbore).
std::optional<float> Hit(const engine::Ray& ray, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a, ac = c - a;
    const Vector3 p = Vector3::Cross(ray.direction, ac);
    const float det = Vector3::Dot(ab, p);
    if (std::abs(det) < 1e-9f)
        return std::nullopt;
    const Vector3 t = ray.origin - a;
    const float u = Vector3::Dot(t, p) / det;
    const Vector3 q = Vector3::Cross(t, ab);
    const float v = Vector3::Dot(ray.direction, q) / det;
    const float along = Vector3::Dot(ac, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || along <= 0)
        return std::nullopt;
    return along;
}

// On phones from 9:16 to 9:21 and a 3:4 tablet, which together span the guide's painted area
// (x -120 ... 840, y -200 ... 1480 of the reference screen).
class KitchenRoomTest : public content_test::ContentSceneTest,
                        public testing::WithParamInterface<ScreenSize> {
protected:
    std::vector<Piece> Room() const {
        std::vector<Piece> pieces;
        for (const engine::MeshRenderer* renderer :
             engine::FindObjectsOfType<engine::MeshRenderer>()) {
            const engine::Transform* root = &renderer->transform();
            while (root->parent())
                root = root->parent();
            if (root->gameObject().name() != "Room")
                continue;
            const auto mesh = renderer->GetComponent<engine::MeshFilter>()->sharedMesh();
            const engine::Matrix4x4 model =
                engine::RectTransform::LocalToWorld(&renderer->transform());
            Piece piece{renderer->gameObject().name(), {}, true};
            mesh->ForEachTriangle([&](size_t a, size_t b, size_t c) {
                for (size_t i : {a, b, c})
                    piece.corners.push_back(model.MultiplyPoint3x4(mesh->vertices()[i]));
            });
            const auto material = renderer->sharedMaterial();
            piece.opaque = material->color.a >= 1 &&
                           (!material->mainTexture || material->mainTexture->opaque());
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }
};

// Every point of the screen shows the room, and what shows there is drawn without blending:
// the background costs one opaque layer, whatever the screen's shape. The wall is the camera's
// background with its tile lines over it, so a point that no piece covers must look at the
// wall where it stands, above the counter. The lines are laid only where the screen may show
// their surface, so wherever the wall or the counter shows, its lines reach.
TEST_P(KitchenRoomTest, TheRoomCoversTheWholeScreenWithOpaquePieces) {
    const ScreenSize size = GetParam();
    engine::Screen::SetResolution(size.width, size.height);
    Build();
    const std::vector<Piece> room = Room();
    ASSERT_FALSE(room.empty());
    const engine::Camera& camera = *engine::Camera::main();
    EXPECT_EQ(camera.backgroundColor().a, 1) << "the background shows as the wall";
    const auto wall = std::find_if(room.begin(), room.end(),
                                   [](const Piece& piece) { return piece.name == "wall"; });
    ASSERT_NE(wall, room.end());
    const auto seams = std::find_if(room.begin(), room.end(),
                                    [](const Piece& piece) { return piece.name == "seams"; });
    ASSERT_NE(seams, room.end());
    const auto reaches = [](const Piece& lines, Vector3 point) {
        constexpr float kHair = 0.01f;
        for (int axis = 0; axis < 3; ++axis) {
            float least = std::numeric_limits<float>::infinity(), most = -least;
            for (const Vector3& corner : lines.corners) {
                least = std::min(least, corner[axis]);
                most = std::max(most, corner[axis]);
            }
            if (point[axis] < least - kHair || point[axis] > most + kHair)
                return false;
        }
        return true;
    };
    const Vector3 wallPoint = wall->corners[0];
    const Vector3 wallNormal =
        Vector3::Cross(wall->corners[1] - wallPoint, wall->corners[2] - wallPoint);
    // Where the ray meets the wall's plane.
    const auto onWall = [&](const engine::Ray& ray) {
        const float along = Vector3::Dot(wallPoint - ray.origin, wallNormal) /
                            Vector3::Dot(ray.direction, wallNormal);
        return ray.origin + ray.direction * along;
    };
    constexpr int steps = 24;
    int uncovered = 0;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const float x = static_cast<float>(size.width * i) / steps;
            const float y = static_cast<float>(size.height * j) / steps;
            const engine::Ray ray = camera.ScreenPointToRay({x, y, 0});
            float nearest = std::numeric_limits<float>::infinity();
            const Piece* shown = nullptr;
            for (const Piece& piece : room)
                for (size_t k = 0; k + 2 < piece.corners.size(); k += 3)
                    if (auto at =
                            Hit(ray, piece.corners[k], piece.corners[k + 1], piece.corners[k + 2]);
                        at && *at < nearest) {
                        nearest = *at;
                        shown = &piece;
                    }
            if (!shown) {
                const Vector3 seen = onWall(ray);
                if (seen.y >= 0) {
                    EXPECT_TRUE(reaches(*wall, seen)) << "no tile lines at " << x << ", " << y;
                    continue;
                }
                ++uncovered;
                ADD_FAILURE() << "nothing of the room at " << x << ", " << y;
            } else {
                EXPECT_TRUE(shown->opaque) << shown->name << " at " << x << ", " << y;
                if (shown->name == "counter" || shown->name == "seams" || shown->name == "grain") {
                    EXPECT_TRUE(reaches(*seams, ray.origin + ray.direction * nearest))
                        << "no planks at " << x << ", " << y;
                }
            }
            if (uncovered > 5)
                return;
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, KitchenRoomTest,
                         testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2340},
                                         ScreenSize{1080, 2520}, ScreenSize{1536, 2048}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
