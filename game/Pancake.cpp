/*
 * Adds up the parts' pixel counts into fill and correctness fractions and makes the served copies.
 * Awake gathers the parts and their budgets, and the fractions, Bake and Clone all work through
 * that list, so they need Awake to have run.
 */
#include "game/Pancake.h"

#include "engine/core/Objects.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

using Assets::Scripts::PancakePart;

void Pancake::Awake() {
    _pancakeParts.clear();
    _colors.clear();
    _maxPixelsCount = 0;
    for (PancakePart* part : GetComponentsInChildren<PancakePart>()) {
        _pancakeParts.emplace_back(*part);
        _colors.push_back(part->correctColor);
        _maxPixelsCount += part->maxCorrectPixels;
    }
    StartCoroutine(FreezeLater());
}

engine::Routine Pancake::FreezeLater() {
    // The body is looked up after the wait, so one that Clone adds after Awake is still found.
    co_await engine::WaitForSeconds{1};
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
}

float Pancake::FillPercent() const {
    // Parts with budgets of 1000 and 500, painted with 900 and 300 pixels, give 1200 / 1500 = 0.8.
    int total = 0;
    for (const auto& part : _pancakeParts)
        if (part)
            total += part->TotalPixels();
    return static_cast<float>(total) / static_cast<float>(_maxPixelsCount);
}

float Pancake::CorrectPercent() const {
    int correct = 0;
    for (const auto& part : _pancakeParts)
        if (part)
            correct += part->CorrectPixels();
    return static_cast<float>(correct) / static_cast<float>(_maxPixelsCount);
}

void Pancake::Bake() {
    for (const auto& part : _pancakeParts)
        if (part)
            part->Bake();
}

Pancake& Pancake::Clone(engine::Vector3 /*position*/, engine::Vector3 rotation,
                        engine::Transform& parent) {
    Pancake& copy = engine::Instantiate(*this, &parent);
    copy.transform().SetRotation(engine::Quaternion::Euler(rotation));
    copy.transform().SetLocalPosition(engine::Vector3::zero());
    // Pairs the parts by position, as both lists are gathered from the same hierarchy.
    for (size_t i = 0; i < _pancakeParts.size() && i < copy._pancakeParts.size(); ++i) {
        PancakePart* original = _pancakeParts[i].Get();
        PancakePart* twin = copy._pancakeParts[i].Get();
        if (!original || !twin)
            continue;
        twin->ShowAsCopyOf(*original);
        // A body that moves under physics needs convex mesh colliders, so this comes before the
        // Rigidbody is added.
        if (auto* collider = twin->MeshCollider().Get())
            collider->SetConvex(true);
    }
    if (engine::GameObject* side = copy.copySide.Get())
        side->SetActive(true);
    copy.gameObject().AddComponent<engine::Rigidbody>();
    return copy;
}
