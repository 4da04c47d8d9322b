/*
 * Hands the component registry each effects component type with a string equal to its class name.
 * RenderSettings itself is absent: it is a plain struct, and SceneRenderSettings is the component
 * that writes it.
 */
#include "engine/fx/FxTypes.h"

#include "engine/fx/LODGroup.h"
#include "engine/fx/ObjectPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/fx/RenderSettings.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterFxTypes() {
    ComponentRegistry::Register<LODGroup>("LODGroup");
    ComponentRegistry::Register<ObjectPool>("ObjectPool");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<PostProcessVolume>("PostProcessVolume");
    ComponentRegistry::Register<SceneRenderSettings>("SceneRenderSettings");
}

}  // namespace Engine
