#pragma once
// How services show toasts without the UI layer. NotificationService implements it (see there for
// the queue and what each toast shows); bind with FromResolve<NotificationService>.
#include <memory>
#include <string>

#include "Platform/UI/Sprite.h"

struct LastInventedElementDto;

class IToastService {
public:
    virtual ~IToastService() = default;

    virtual void ShowError(const std::string& title, const std::string& message) = 0;
    virtual void ShowAchievementUnlocked(const std::string& description) = 0;
    virtual void ShowProgressAchievementUnlocked(const std::string& title,
                                                 std::shared_ptr<Platform::Sprite> icon, int currentRang) = 0;
    virtual void ShowProgressElementsAchievementUnlocked(const std::string& title,
                                                         std::shared_ptr<Platform::Sprite> icon) = 0;
    virtual void ShowNewInventedElement(const LastInventedElementDto& lastInventedElement,
                                        std::shared_ptr<Platform::Sprite> sprite) = 0;
};
