#pragma once
// Registers the engine's audio components ("AudioSource") by type name; safe to call more than once.
namespace Engine {

void RegisterAudioComponents();

}  // namespace Engine
