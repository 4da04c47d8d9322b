#pragma once
// Registers the audio subsystem's scene components by type name; safe to call more than once.
namespace Kalvo::Audio {

void RegisterAudioComponents();

}  // namespace Kalvo::Audio
