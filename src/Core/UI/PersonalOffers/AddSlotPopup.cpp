/*
 * Fills the slot offer from the store and leads the player to one of two ways to get the slot.
 * Opening runs BeforeFadeIn, which wires the free button, and then Fill, which waits for the
 * product list, shows the content and arms the purchase. A tap on the free button reads the
 * player's slot count, turns it into a level index with the two static helpers and has the hub
 * replace this popup with the progress screen. Errors thrown in Fill reach OfferPopup::Open, which
 * reports them and closes the popup.
 */
#include "Core/UI/PersonalOffers/AddSlotPopup.h"

#include <algorithm>
#include <stdexcept>

#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Store/IStoreService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

// The base call fills _storeService, which Fill requires. The two services resolved here may stay
// null, and TakeFreeWay checks them only when the free way is used.
void AddSlotPopup::InjectServices(DiContainer& container) {
    OfferPopup::InjectServices(container);
    _userService = container.TryResolve<IUserService>();
    _commonConfigService = container.TryResolve<CommonConfigService>();
}

void AddSlotPopup::BeforeFadeIn() {
    if (freeButton)
        listeners.push_back(freeButton->onClick.AddListener(
            [this] { Tasks().Start(TakeFreeWay(), "the free way to a slot"); }));
}

Task<> AddSlotPopup::Fill() {
    if (!_storeService) throw std::runtime_error("AddSlotPopup: no store service");
    auto listing = _storeService->GetProducts();
    const IStoreService::Products products = co_await listing;
    // The content is shown before the search, so a list without the product still ends the waiting
    // state before the error below closes the popup.
    ShowContent();
    std::shared_ptr<StoreProduct> offered;
    if (products)
        for (const auto& product : *products)
            if (product && product->ProductDto.product &&
                product->ProductDto.product->category == ProductDataDto::CategoryModifiers &&
                product->ProductDto.product->product_id == ProductId) {
                // The first match in list order wins, and later duplicates are ignored.
                offered = product;
                break;
            }
    if (!offered) throw std::runtime_error("AddSlotPopup: the store does not sell the unlock_slot product");
    if (priceText) priceText->text = PriceText(*offered);
    if (descriptionText) descriptionText->text = offered->ProductDto.product->description.value_or("");
    AttachPurchase(ProductId, PurchaseEvent);
}

Task<> AddSlotPopup::TakeFreeWay() {
    // Disabled before the first wait, so a second tap cannot start another run while the player
    // record is being read.
    if (freeButton) freeButton->interactable = false;
    if (!_userService || !_commonConfigService)
        throw std::runtime_error("AddSlotPopup: no account or configuration service");
    auto reading = _userService->GetUser(false);
    const auto user = co_await reading;
    if (!user) throw std::runtime_error("AddSlotPopup: no player record");
    const int index = FreeLevelIndex(user->UserSettings.NumberOfSlots, _commonConfigService->LevelDtos());
    // The callback captures the hub and the index but not this popup, because it runs after the
    // popup has been destroyed.
    PopupHub* hub = popupHub.Get();
    if (!hub) throw std::runtime_error("AddSlotPopup: no popup hub");
    // The hub closes this popup and, once it is gone, opens the progress screen.
    hub->CloseThenOpen(*this, [hub, index] { hub->OpenUserProgressPopup(index); });
}

bool AddSlotPopup::GrantsSlot(const LevelDto& level) {
    if (!level.reward || !level.reward->skus) return false;
    return std::any_of(level.reward->skus->begin(), level.reward->skus->end(), [](const SkuDto& sku) {
        // Metadata that is not an object, lacks the key or holds something other than a string
        // counts as granting no slot.
        if (!sku.metadata.is_object()) return false;
        const auto found = sku.metadata.find("app_modifier");
        return found != sku.metadata.end() && found->is_string() &&
               found->get<std::string>() == "increment_number_of_slots";
    });
}

int AddSlotPopup::FreeLevelIndex(int numberOfSlots, const std::vector<LevelDto>& levels) {
    // Granting levels keep the order of the configuration. Nothing sorts them here, so the first
    // entry is the lowest level only if the configuration lists levels in ascending order.
    std::vector<int> granting;
    for (const LevelDto& level : levels)
        if (GrantsSlot(level)) granting.push_back(level.level);
    // With granting levels 4 and 9, two slots give 4 and three slots give 10. Too few granting
    // levels, or any other slot count, give 0.
    if (numberOfSlots == 2) return granting.empty() ? 0 : granting[0];
    if (numberOfSlots == 3) return granting.size() < 2 ? 0 : granting[1] + 1;
    return 0;
}

Template AddSlotPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        constexpr Vector2 PanelSize{900, 880};
        auto& root = PopupTemplate::MakeRoot(parent, "AddSlotPopup");
        auto& popup = root.AddComponent<AddSlotPopup>();
        Text* title = nullptr;
        // MakeFrame sets the title pointer through its reference parameter, so the title may be
        // used only after this call.
        auto& content = MakeFrame(root, popup, PanelSize, title);
        title->text = TitleText;
        popup.titleText = title;
        popup.descriptionText = &TemplateKit::Label(
            TemplateKit::Row(content, "Description", 170, 200, Theme::Margin, Theme::Margin), "",
            Theme::BodySize, Theme::Text);

        MakeBuyButton(content, popup, 410);

        TemplateKit::Label(TemplateKit::Row(content, "FreeNote", 580, 60, Theme::Margin, Theme::Margin),
                           FreeNote, Theme::SmallSize, Theme::TextDim);
        auto& free = CentredButton(content, "FreeButton", 660);
        popup.freeButton = &TemplateKit::MakeButton(free, Theme::ButtonFace, FreeCaption);

        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
