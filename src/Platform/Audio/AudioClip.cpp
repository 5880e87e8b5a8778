/*
 * Frees the chunk here, so the header needs no SDL_mixer include.
 */
#include "Platform/Audio/AudioClip.h"

#include <SDL_mixer.h>

namespace Platform {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

} // namespace Platform
