/*
 * Gives UI tests a ready world with a canvas and an event system, helpers that lay out elements,
 * name what a point hits and inject pointer input, and components that record the events they
 * receive. The recorders append to one shared journal, which the fixture's constructor empties, so
 * a test can compare the whole order of events across objects. MouseDown, MouseMove and MouseUp
 * only pass input on and leave it to the caller to step the world, while Tap does its own
 * stepping.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace ui_test {

// One list for the whole process, created on first use. It outlives a test, so whatever is not
// cleared would show up in the next one.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Writes every pointer event it gets into the journal as "label:Event".
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    std::string label = "r";
    void OnPointerDown(const engine::PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Note("Click", e); }

protected:
    // Mouse events carry no suffix and others add their pointer id: "r:Down" for the mouse,
    // "r:Down#1" for a pointer with id 1.
    void Note(const char* what, const engine::PointerEventData& e) const {
        Journal().push_back(label + ":" + what +
                            (e.pointerId == engine::PointerEventData::kMousePointerId
                                 ? std::string()
                                 : "#" + std::to_string(e.pointerId)));
    }
};

// Takes clicks only, like a click relay.
class ClickRecorder : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    std::string label = "c";
    // The pointer id is not written, so a mouse click and a touch click look the same here.
    void OnPointerClick(const engine::PointerEventData&) override {
        Journal().push_back(label + ":Click");
    }
};

// Takes drags only, and keeps what it was told.
class DragRecorder : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    std::string label = "d";
    // Gets one entry for each OnDrag call and is not cleared when a new drag begins, so it spans
    // all drags of a test.
    std::vector<engine::Vector2> deltas;
    engine::Vector2 pressPosition;
    void OnBeginDrag(const engine::PointerEventData& e) override {
        // Copied at the start of a drag, so it keeps the value of the latest one after the event
        // is gone.
        pressPosition = e.pressPosition;
        Journal().push_back(label + ":BeginDrag");
    }
    void OnDrag(const engine::PointerEventData& e) override {
        deltas.push_back(e.delta);
        Journal().push_back(label + ":Drag");
    }
    void OnEndDrag(const engine::PointerEventData&) override {
        Journal().push_back(label + ":EndDrag");
    }
};

// A world with the default 1080 x 1920 screen, a canvas at scale 1 (so canvas units are
// pixels) and an event system; the screen is restored afterwards because it is process-wide.
class UiTest : public testing_support::WorldTest {
protected:
    UiTest() {
        // Comes before the canvas is created, so that the canvas starts out with the default
        // resolution.
        engine::Screen::Reset();
        Journal().clear();
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        events = world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    ~UiTest() override { engine::Screen::Reset(); }

    // An element whose lower-left corner is `area.position()` from its parent's lower-left
    // corner, `area.size()` large, with an image unless told otherwise.
    engine::GameObject& Element(const std::string& name, engine::Rect area,
                                engine::GameObject* parent = nullptr, bool image = true) {
        // Without a parent the element goes directly under the canvas, and siblings stack in the
        // order they are created.
        engine::GameObject& object = (parent ? *parent : *canvasObject).CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the lower-left corner, the size delta is the full
        // size and the anchored position is the corner's offset. An area of {25, 25, 50, 50} in a
        // parent at (100, 100) covers 125 to 175 on both axes.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(area.size());
        rect.SetAnchoredPosition(area.position());
        // Without an image the element takes no hits until some other graphic is added to it.
        if (image)
            object.AddComponent<engine::Image>();
        return object;
    }

    // An empty string means that nothing was hit, so elements under test need names that are not
    // empty.
    std::string HitName(engine::Vector2 point) const {
        const engine::RaycastResult hit = events->Raycast(point);
        return hit.IsValid() ? hit.gameObject->name() : "";
    }

    void MouseDown(engine::Vector2 p) { engine::Input::PointerDown(0, p.x, p.y); }
    void MouseMove(engine::Vector2 p) { engine::Input::PointerMove(p.x, p.y); }
    void MouseUp(engine::Vector2 p) { engine::Input::PointerUp(0, p.x, p.y); }
    // Down in one frame, up in the next.
    void Tap(engine::Vector2 p) {
        MouseDown(p);
        world.Step();
        MouseUp(p);
        world.Step();
    }

    engine::Ref<engine::GameObject> canvasObject;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::EventSystem> events;
};

}  // namespace ui_test
