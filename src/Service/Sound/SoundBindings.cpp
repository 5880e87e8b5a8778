/*
 * Creates the sound service as a scene component, fills in its sound table and registers its Init
 * as a start step. Creation and initialisation are separate, so the table is in place by the time
 * Init reads it.
 */
#include "Service/Sound/SoundBindings.h"

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/StartSteps.h"
#include "Service/Sound/SoundService.h"
#include "Service/Sound/SoundTable.h"

using namespace Platform;

void BindSound(DiContainer& container, Scene& scene) {
    container.BindInterfacesAndSelfTo<SoundService, ISoundService>()
        .FromNewComponentOn(scene, "SoundService",
                            [](DiContainer& c, SceneObject& object) -> SoundService& {
                                // One audio system serves both the component's sources and the
                                // loading of the clips.
                                auto audio = c.Resolve<AudioSystem>();
                                auto& sound =
                                    object.AddComponent<SoundService>(c.Resolve<PlayerPrefs>(), audio);
                                auto table = SoundTable::Load(SoundTable::DefaultFile(), *audio);
                                // Both parts must be set before Init, which builds the music
                                // sources and the clip lookup from them once.
                                sound.soundScriptableObject = std::move(table.soundScriptableObject);
                                sound.backgroundSoundMap = std::move(table.backgroundSoundMap);
                                return sound;
                            })
        .NonLazy();
    // Only registers the step here; Init runs when the start steps do.
    StartSteps::Of(container).Add(ServiceStart::Sound, InitOf<SoundService>());
}
