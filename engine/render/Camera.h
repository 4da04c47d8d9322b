#pragma once
// The eye of the 3D view: a perspective camera at its object's transform, looking along the
// transform's forward. The window draws through the main camera (the enabled one tagged
// "MainCamera", else the first enabled one); with no camera there is no 3D pass.
#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200;
    Color backgroundColor{0.06f, 0.07f, 0.09f, 1};
    // Per render layer, how far its objects are drawn; 0 means up to the far plane.
    std::array<float, 32> layerCullDistances{};
    // Cull by distance from the eye rather than by depth along the view.
    bool layerCullSpherical = false;
    // The frame's depth is kept as a texture for effects that read it (lens flares).
    bool depthTexture = false;

    static Camera* main();

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;
    // A world point in screen pixels of a width x height screen (x right, y down, as the UI), with
    // z its distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world, float width, float height) const;
    // Whether a point on `layer` is near enough to be drawn.
    bool WithinLayerCullDistance(Vector3 world, int layer) const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(Visitor& v) override;

private:
    static std::vector<Camera*>& Enabled();
};

}  // namespace Engine
