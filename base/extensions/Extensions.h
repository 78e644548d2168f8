#pragma once

#include <memory>
#include <random>
#include <ranges>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/extensions/ShuffledSequence.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
class Mesh;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace BaseModule::Extensions {

// General-purpose helpers: boxes, mesh volume, explosion pushes for 2D bodies, immediate
// clearing of a node and a lazy shuffle.
class Extensions {
public:
    // Position = the box's minimum corner (x, y), size = its size (x, y).
    static engine::Rect ToRect(const engine::Bounds& bounds);
    // The smallest box containing all of them; throws std::invalid_argument for none.
    static engine::Bounds Encapsulation(std::span<const engine::Bounds> bounds);
    // The size of the box around the world bounds of every renderer on the object and its
    // active descendants; throws std::invalid_argument when there is none.
    static engine::Vector3 GetSize(const engine::GameObject& gameObject);
    // The volume enclosed by a closed mesh, whichever way it is wound; never negative.
    static float GetVolumeOfMesh(const engine::Mesh& mesh);

    // A continuous force away from the position, falling off linearly to zero at the radius
    // and pulling towards it beyond. The radius must not be 0.
    static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                  engine::Vector3 explosionPosition, float explosionRadius);
    // The same, plus an upward force explosionForce * (1 - upliftModifier / explosionRadius).
    static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                  engine::Vector3 explosionPosition, float explosionRadius,
                                  float upliftModifier);

    // Destroys the objects of all the node's children before it returns.
    static void ClearImmediate(engine::Transform& transform);
    // Destroys the objects of all the node's children at the end of the frame; children made
    // later in the same frame stay.
    static void Clear(engine::Transform& transform);

    // The label of the button: the first text among its descendants; nothing when it has none.
    static void SetText(const engine::Button& button, const std::string& text);
    static void SetTextColor(const engine::Button& button, engine::Color color);

    // One element of a non-empty sequence, picked by the engine's global generator.
    template <class Source>
    static auto Random(const Source& source) {
        auto items = CopyNonEmpty(source);
        return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
    }
    // The same with a seeded generator, so equal seeds pick equal elements.
    template <class Source>
    static auto Random(const Source& source, engine::RandomGenerator& rnd) {
        auto items = CopyNonEmpty(source);
        return items[static_cast<size_t>(rnd.Range(0, static_cast<int>(items.size())))];
    }

    // For each direct child, in order, its component of type T (nullptr where it has none).
    // The pointers are for immediate use; keep engine::Ref to hold on to them.
    template <class T>
    static std::vector<T*> GetAllChildren(const engine::Transform& transform) {
        std::vector<T*> children;
        for (int i = 0; i < transform.childCount(); ++i)
            children.push_back(transform.GetChild(i).gameObject().GetComponent<T>());
        return children;
    }

    // A lazy shuffle of the source with a new generator seeded by the platform. An lvalue
    // source is read afresh by every enumeration and must outlive the sequence; a temporary is
    // kept by the sequence.
    template <class Source>
    requires std::ranges::input_range<std::remove_cvref_t<Source>>
    static auto Shuffle(Source&& source) {
        return Shuffle(std::forward<Source>(source), NewGenerator());
    }
    // The same drawn with `rng`, which must outlive the sequence.
    template <class Source>
    requires std::ranges::input_range<std::remove_cvref_t<Source>>
    static auto Shuffle(Source&& source, engine::RandomGenerator& rng) {
        return Shuffle(std::forward<Source>(source), Borrow(rng));
    }
    // Forms with arguments that may be missing: a missing one throws std::invalid_argument
    // naming "source" or "rng", at the call.
    template <class Source>
    static auto Shuffle(const Source* source) {
        RequireArgument(source, "source");
        return Shuffle(*source, NewGenerator());
    }
    template <class Source>
    static auto Shuffle(const Source* source, engine::RandomGenerator* rng) {
        RequireArgument(source, "source");
        RequireArgument(rng, "rng");
        return Shuffle(*source, Borrow(*rng));
    }

private:
    template <class Source>
    static auto CopyNonEmpty(const Source& source) {
        std::vector<std::ranges::range_value_t<const Source>> items(std::ranges::begin(source),
                                                                    std::ranges::end(source));
        if (items.empty())
            throw std::invalid_argument("Random needs a non-empty sequence");
        return items;
    }

    static float SignedVolumeOfTriangle(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);

    static void RequireArgument(const void* argument, const char* name) {
        if (!argument)
            throw std::invalid_argument(std::string("Argument missing: ") + name);
    }
    static std::shared_ptr<engine::RandomGenerator> NewGenerator() {
        std::random_device device;
        return std::make_shared<engine::RandomGenerator>(static_cast<int>(device()));
    }
    static std::shared_ptr<engine::RandomGenerator> Borrow(engine::RandomGenerator& rng) {
        return std::shared_ptr<engine::RandomGenerator>(std::shared_ptr<void>(), &rng);
    }

    template <class Source>
    static auto Shuffle(Source&& source, std::shared_ptr<engine::RandomGenerator> rng) {
        using Plain = std::remove_cvref_t<Source>;
        using Item = std::ranges::range_value_t<Plain>;
        std::shared_ptr<const Plain> kept;
        if constexpr (std::is_lvalue_reference_v<Source>)
            kept = std::shared_ptr<const Plain>(std::shared_ptr<void>(), &source);
        else
            kept = std::make_shared<const Plain>(std::move(source));
        auto snapshot = [kept]() {
            std::vector<Item> items;
            for (auto&& item : *kept)
                items.push_back(item);
            return items;
        };
        return ShuffledSequence<Item>(std::move(snapshot), std::move(rng));
    }
};

}  // namespace BaseModule::Extensions
