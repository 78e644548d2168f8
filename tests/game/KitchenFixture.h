#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ObjectFactory.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"
#include "profile/UserData.h"
#include "support/WorldFixture.h"

namespace kitchen_test {

constexpr engine::Color32 kRed{255, 0, 0, 255};
constexpr engine::Color32 kGreen{0, 255, 0, 255};

// A 2 x 2 square in the object's xz plane, texture coordinates 0..1 from -x-z to +x+z.
inline std::shared_ptr<engine::Mesh> Quad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// A pancake template lying at y = 0: a red part over x -2..0 and a green one over x 0..2,
// both over z -1..1.
inline std::unique_ptr<engine::GameObject> PancakeTemplate(int index, Pancake::Type type,
                                                           int maxPixelsPerPart = 20000) {
    auto prefab = engine::CreateTemplate("pancake " + std::to_string(index));
    auto& pancake = prefab->AddComponent<Pancake>();
    pancake.index = index;
    pancake.type = type;
    const struct {
        const char* name;
        float x;
        engine::Color32 color;
    } parts[] = {{"left", -1, kRed}, {"right", 1, kGreen}};
    for (const auto& setUp : parts) {
        engine::GameObject& part = prefab->CreateChild(setUp.name);
        part.transform().SetLocalPosition({setUp.x, 0, 0});
        part.AddComponent<engine::MeshFilter>().SetSharedMesh(Quad());
        part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>());
        part.AddComponent<engine::MeshCollider>().SetSharedMesh(Quad());
        auto& paint = part.AddComponent<Assets::Scripts::PancakePart>();
        paint.correctColor = setUp.color;
        paint.maxCorrectPixels = maxPixelsPerPart;
    }
    return prefab;
}

// A fresh profile and screen, a main camera 10 units above the origin looking straight down
// (screen right is +x, screen up is +z) and an object factory with jars, plates and pans 1
// and 2. Templates are named after their type ("jar 1", "pan 2").
class KitchenTest : public testing_support::WorldTest {
protected:
    KitchenTest() {
        engine::Screen::Reset();
        engine::GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = engine::Camera::kMainCameraTag;
        cameraObject.transform().SetPosition({0, 10, 0});
        cameraObject.transform().SetEulerAngles({90, 0, 0});
        camera = cameraObject.AddComponent<engine::Camera>();

        factory =
            world.CreateObject("Factory").AddComponentWith<ObjectFactory>([this](ObjectFactory& f) {
                for (int i = 1; i <= 2; ++i) {
                    f.jars.push_back({static_cast<JarType>(i), Template("jar", i)});
                    f.plates.push_back({static_cast<PlateType>(i), Template("plate", i)});
                    f.pans.push_back({static_cast<PanType>(i), Template("pan", i)});
                }
            });
    }
    ~KitchenTest() override { engine::Screen::Reset(); }

    engine::GameObject& Template(const std::string& kind, int type) {
        templates.push_back(engine::CreateTemplate(kind + " " + std::to_string(type)));
        return *templates.back();
    }

    // Children being destroyed stay listed until the end of the frame: step first.
    static std::vector<std::string> ChildNames(const engine::Transform& node) {
        std::vector<std::string> names;
        for (int i = 0; i < node.childCount(); ++i)
            names.push_back(node.GetChild(i).gameObject().name());
        return names;
    }

    // Where a world point shows on the screen.
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        return camera->WorldToScreenPoint(world);
    }

    engine::PlayerPrefs::Scope prefs;
    UserData& user = UserData::Instance();
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    engine::Ref<engine::Camera> camera;
    engine::Ref<ObjectFactory> factory;
};

}  // namespace kitchen_test
