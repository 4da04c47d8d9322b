/*
 * Keeps a list of enabled cameras, from which main() picks one, and does the view's geometry:
 * world to eye space, then projection to pixels, plus the per-layer distance test.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::main() {
    const auto& all = Enabled();
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    // Without a tagged camera, the one enabled earliest among those still on is used.
    return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::InverseRigid(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, float width, float height) const {
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint(world);
    // The floor of 1 keeps a zero height from dividing.
    const Vector3 ndc = projectionMatrix(width / std::max(1.f, height)).MultiplyPoint(eye);
    // Projected coordinates run from -1 to 1 with y up, so y is flipped: (0, 1) on an 800 x 600
    // screen becomes (400, 0).
    return {(ndc.x + 1) * 0.5f * width, (1 - ndc.y) * 0.5f * height, eye.z};
}

bool Camera::WithinLayerCullDistance(Vector3 world, int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return true;
    const float limit = layerCullDistances[static_cast<std::size_t>(layer)];
    if (limit <= 0) return true;
    const Vector3 d = world - transform().position();
    // A point 3 ahead and 4 aside is 5 away but 3 deep, so a limit of 4 drops it only in spherical
    // mode.
    return (layerCullSpherical ? d.magnitude() : Vector3::Dot(d, transform().forward())) <= limit;
}

void Camera::Fields(Visitor& v) {
    v("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)("backgroundColor",
                                                                                               backgroundColor);
}

}  // namespace Engine
