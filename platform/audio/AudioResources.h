#pragma once
// Makes Resources::Load<AudioClip>("Sound/SFX_Clear") work. Start-up calls it
// once; calling it again does no harm.

namespace engine {

void RegisterAudioResources();

}  // namespace engine
