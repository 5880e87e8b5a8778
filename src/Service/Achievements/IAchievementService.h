#pragma once
// The server achievements, in priority order.
#include <functional>
#include <memory>

#include "Service/Achievements/Achievement.h"

class IAchievementService {
public:
    using Predicate = std::function<bool(const Achievement&)>;

    virtual ~IAchievementService() = default;
    // The first achievement of the list that the predicate accepts; none when no one does.
    virtual std::shared_ptr<Achievement> GetElement(const Predicate& predicate) = 0;
};

// Holds no achievements: it finds nothing. Bound until the achievement list is built.
class NoAchievementService : public IAchievementService {
public:
    std::shared_ptr<Achievement> GetElement(const Predicate&) override { return nullptr; }
};
