/*
 * Turns the JSON sound table into loaded clips, grouped the way the sound service expects them.
 * The text is parsed into the file-local structures first, then each clip name is resolved against
 * the table's own folder and loaded through the audio system. A file that cannot be read or parsed
 * gives an empty table and a logged error, not an exception.
 */
#include "Service/Sound/SoundTable.h"

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/SourceAssets.h"

using namespace Platform;

namespace {

struct EffectEntry {
    std::string kind;
    int variant = 0;
    std::vector<std::string> clips;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("kind", self.kind);
        field("variant", self.variant);
        field("clips", self.clips);
    }
};

struct TableFile {
    std::vector<EffectEntry> effects;
    std::vector<std::string> music;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("effects", self.effects);
        field("music", self.music);
    }
};

// The result follows the order of the names. With keepMissing it has one slot per name, null where
// the path was refused or the clip did not load; without it failures are dropped. Of three names
// whose second fails, the first way gives three slots and the second gives two.
std::vector<std::shared_ptr<const AudioClip>> LoadClips(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& names,
                                                        const AudioSystem& audio, bool keepMissing) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const auto& name : names) {
        // The table is an asset, but its names still stay inside its folder.
        const auto path = Files::SafeJoinRelative(folder, name);
        if (!path) Log::Error("Sound table: the clip name '{}' leaves the sounds folder", name);
        // A refused path is not handed to the audio system; from here on it counts as a clip that
        // did not load.
        auto clip = path ? audio.LoadClip(*path) : nullptr;
        if (clip || keepMissing) clips.push_back(std::move(clip));
    }
    return clips;
}

} // namespace

std::filesystem::path SoundTable::DefaultFile() {
    return Platform::SourceAssetsDir() / "sounds" / "sounds.json";
}

SoundTable SoundTable::Load(const std::filesystem::path& tableFile, const AudioSystem& audio) {
    SoundTable table;
    const auto text = Files::ReadAllText(tableFile);
    if (!text) {
        Log::Error("Sound table: cannot read {}; the game plays no sounds", tableFile.string());
        return table;
    }
    const auto parsed = Json::Read<TableFile>(*text);
    if (!parsed) {
        Log::Error("Sound table: {} is not valid: {}; the game plays no sounds", tableFile.string(),
                   parsed.Error());
        return table;
    }
    const auto folder = tableFile.parent_path();
    for (const auto& entry : parsed->effects) {
        const auto kind = ParseGeneralSoundType(entry.kind);
        if (!kind) {
            Log::Warning("Sound table: unknown sound kind '{}' left out", entry.kind);
            continue;
        }
        auto clips = LoadClips(folder, entry.clips, audio, false);
        if (clips.empty())
            Log::Error("Sound table: {} variant {} has no clip that loads", entry.kind, entry.variant);
        // The entry is added even when its clip list is empty, so code that picks a clip must
        // allow for that. Entries with the same kind and variant are not merged here.
        table.soundScriptableObject.soundModels.push_back({*kind, std::move(clips), entry.variant});
    }
    // A track that does not load stays in its place as silence, so the numbers of the others hold.
    table.backgroundSoundMap.backgroundMusic = LoadClips(folder, parsed->music, audio, true);
    return table;
}
