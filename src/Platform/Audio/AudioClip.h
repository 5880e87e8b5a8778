#pragma once
// A decoded sound, shared by every source that plays it. Made by AudioSystem::LoadClip, already in
// the output's sample format, so starting it costs nothing.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Platform {

class AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // chunk is null when the output runs silent: the clip then only knows how long it lasts.
    AudioClip(std::string name, double seconds, ChunkHandle chunk)
        : _name(std::move(name)), _seconds(seconds), _chunk(std::move(chunk)) {}

    const std::string& Name() const { return _name; }
    double Length() const { return _seconds; }
    Mix_Chunk* Chunk() const { return _chunk.get(); }

private:
    std::string _name;
    double _seconds;
    ChunkHandle _chunk;
};

} // namespace Platform
