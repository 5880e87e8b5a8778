#pragma once
// One achievement as the client keeps it: its definition, whether it is reached (unlocked) and
// whether its reward was claimed (collected), and its picture once loaded.
#include <memory>

#include "Platform/UI/Sprite.h"
#include "Service/Backend/Dto/AchievementDto.h"

class Achievement {
public:
    static constexpr const char* ProgressType = "progress";
    static constexpr const char* EventType = "event";

    Achievement(AchievementDto dto, bool isUnlocked) : Dto(std::move(dto)), _isUnlocked(isUnlocked) {}
    virtual ~Achievement() = default;

    AchievementDto Dto;
    std::shared_ptr<Platform::Sprite> Icon;

    virtual bool IsUnlocked() const { return _isUnlocked; }
    virtual void SetIsUnlocked(bool value) { _isUnlocked = value; }
    virtual bool IsCollected() const { return _isCollected; }
    virtual void SetIsCollected(bool value) { _isCollected = value; }

    // Whether the definition's type is "progress".
    bool IsProgress() const { return Dto.achievement_type && *Dto.achievement_type == ProgressType; }

protected:
    bool _isUnlocked = false;
    bool _isCollected = false;
};
