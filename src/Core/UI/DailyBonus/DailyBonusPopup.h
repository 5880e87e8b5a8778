#pragma once
// The daily bonus: seven day blocks (the days of this cycle already claimed, the one that can be
// claimed, the later ones) and a countdown to the next rewarding time, written every frame. A claim
// turns its button off at the first tap, so one popup claims at most once; a failed claim is written
// to the crash log and closes the popup.
#include <any>
#include <memory>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Time/DateTime.h"
#include "Service/DailyBonus/DailyBonusParam.h"

namespace Platform {
class Text;
namespace Firebase {
class Crashlytics;
}
} // namespace Platform

class DailyBonusBlockView;
class ISkuViewFactory;

class DailyBonusPopup : public BasePopup {
public:
    static constexpr const char* TitleText = "Daily bonus";
    static constexpr const char* TimerPrefix = "Time to next reward: ";

    // Set by the template.
    Platform::ObjectRef<Platform::Text> timerText;
    std::vector<Platform::ObjectRef<DailyBonusBlockView>> dailyBonusBlockViews;

    // Throws std::invalid_argument for a parameter that is not a DailyBonusParam.
    Platform::Task<> Open(std::any param = {}) override;
    void Update(float dt) override;

    // The countdown's target.
    const Platform::DateTime& NextRewardTime() const { return _nextRewardTime; }

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Initialize() override;

private:
    Platform::Task<> Claim(DailyBonusBlockView* block);

    std::shared_ptr<ISkuViewFactory> _skuViewFactory;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    std::optional<DailyBonusParam> _param;
    Platform::DateTime _nextRewardTime;
};
