#pragma once
// What the 3D pass of one frame draws, gathered from the scene graph: the main camera's matrices,
// the lights, every enabled mesh renderer within its layer's distance with its world matrix and
// colours, and the effects (fog, sky, particles, post-processing). Back ends that
// draw (the window) read it; the terminal and headless runs keep the scene graph and draw nothing.
#include <memory>
#include <vector>

#include "engine/fx/FxFrame.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Model.h"

namespace Engine {

struct SceneView {
    struct LightData {
        bool directional = true;
        Vector3 direction;  // directional: where it shines
        Vector3 position;   // point
        Color color;        // premultiplied by intensity
        float range = 10;
    };
    struct Item {
        std::shared_ptr<const ModelFile> model;
        int mesh = 0;  // index into model->meshes
        Matrix4x4 world;
        Color color;
        Color emission = Color::black();
        bool doubleSided = true;
    };

    Matrix4x4 view, projection;
    Vector3 eye;
    Color background;
    std::vector<LightData> lights;
    std::vector<Item> items;
    FxFrame fx;

    // The view for a width x height screen, or nullptr when no camera is enabled.
    static std::shared_ptr<const SceneView> Collect(float width, float height);
};

}  // namespace Engine
