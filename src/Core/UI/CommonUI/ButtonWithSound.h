#pragma once
// A button that plays a sound kind when tapped, besides whatever else its listeners do.
#include <memory>

#include "Platform/UI/Button.h"
#include "Service/Sound/GeneralSoundTypes.h"

class ISoundService;

class ButtonWithSound : public Platform::Button {
public:
    void Construct(std::shared_ptr<ISoundService> soundService) { _soundService = std::move(soundService); }

    GeneralSoundTypes soundType = GeneralSoundTypes::GeneralButtonClick;

protected:
    void Awake() override;

private:
    std::shared_ptr<ISoundService> _soundService;
    Platform::Subscription _clickSound;
};
