#pragma once
// The offer of one more machine slot: the store product "unlock_slot" of category "modifiers" for
// store money, or, for free, the level progress screen at the level that grants the next slot.
#include <memory>
#include <vector>

#include "Core/UI/PersonalOffers/OfferPopup.h"
#include "Platform/Di/Template.h"
#include "Service/Backend/Dto/CommonConfigDto.h"

class CommonConfigService;
class IUserService;

class AddSlotPopup : public OfferPopup {
public:
    static constexpr const char* ProductId = "unlock_slot";
    static constexpr const char* PurchaseEvent = "personal_offer_slot";
    static constexpr const char* TitleText = "One More Slot";
    static constexpr const char* FreeCaption = "Free";
    static constexpr const char* FreeNote = "or reach the level that opens it";

    // Set by the template.
    Platform::ObjectRef<Platform::Button> freeButton;
    Platform::ObjectRef<Platform::Text> titleText;
    Platform::ObjectRef<Platform::Text> descriptionText;

    // Whether the level's reward carries an item that increments the number of slots.
    static bool GrantsSlot(const LevelDto& level);
    // The level index the free way shows for the player's number of slots.
    static int FreeLevelIndex(int numberOfSlots, const std::vector<LevelDto>& levels);

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    // Attaches the free way.
    void BeforeFadeIn() override;
    Platform::Task<> Fill() override;

private:
    Platform::Task<> TakeFreeWay();

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<CommonConfigService> _commonConfigService;
};
