#include "Core/UI/CommonUI/ButtonWithSound.h"

#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

void ButtonWithSound::Awake() {
    Button::Awake();
    // Reads the kind at tap time: templates set it after adding the component.
    _clickSound = onClick.AddListener([this] {
        if (_soundService) SoundServiceExtensions::Play(*_soundService, soundType);
    });
}
