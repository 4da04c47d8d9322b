#pragma once
// A car built in code the way the generated models are laid out: four wheel containers (each with
// a spinner and a mounted tyre as its first child), a body, and the motion parts on the root.
#include "engine/scene/GameObject.h"
#include "game/vehicles/BodyControl.h"
#include "game/vehicles/CarTurner.h"
#include "game/vehicles/EmptyPositions.h"
#include "game/vehicles/RoadSticker.h"
#include "game/vehicles/WheelDriver.h"
#include "game/vehicles/WheelSpinner.h"
#include "game/vehicles/Wheels.h"

namespace KalvoTest {

struct TestCar {
    static constexpr float kRadius = 0.31f;
    static constexpr float kHalfTrack = 0.8f, kHalfBase = 1.3f;

    Engine::GameObject& root;
    Engine::Transform* body = nullptr;
    Engine::Transform* wheel[4] = {};  // fl, fr, rl, rr
    Engine::Transform* tyre[4] = {};

    explicit TestCar(const char* name = "Car", Engine::Transform* parent = nullptr)
        : root(Engine::GameObject::Create(name, parent)) {
        body = &Engine::GameObject::Create("Body", &root.transform()).transform();
        const float xs[] = {-kHalfTrack, kHalfTrack, -kHalfTrack, kHalfTrack};
        const float zs[] = {kHalfBase, kHalfBase, -kHalfBase, -kHalfBase};
        const char* names[] = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
        auto& anchors = root.AddComponent<Kalvo::Controller::EmptyPositions>();
        for (int i = 0; i < 4; ++i) {
            auto& w = Engine::GameObject::Create(names[i], &root.transform());
            w.transform().SetLocalPosition({xs[i], kRadius, zs[i]});
            auto& s = w.AddComponent<Kalvo::Controller::WheelSpinner>();
            s._wheelRadius = kRadius;
            s._isDriving = i >= 2;
            auto& t = Engine::GameObject::Create("tyre", &w.transform());
            // Right-hand tyres are mounted mirrored, facing outwards.
            if (xs[i] > 0) t.transform().SetLocalEulerAngles({0, 180, 0});
            wheel[i] = &w.transform();
            tyre[i] = &t.transform();
        }
        anchors.fl = wheel[0], anchors.fr = wheel[1], anchors.rl = wheel[2], anchors.rr = wheel[3];
        anchors.driver = &Engine::GameObject::Create("driver", &root.transform()).transform();
        anchors.driver->SetLocalPosition({-0.4f, 0.5f, -0.2f});
        root.AddComponent<Kalvo::Controller::Wheels>();
        root.AddComponent<Kalvo::Controller::WheelDriver>();
        root.AddComponent<Kalvo::Controller::CarTurner>();
        root.AddComponent<Kalvo::Controller::BodyControl>()._body = body;
        root.AddComponent<Kalvo::Controller::RoadSticker>();
    }
    template <class T>
    T& Part() const {
        return *root.GetComponent<T>();
    }
};

}  // namespace KalvoTest
