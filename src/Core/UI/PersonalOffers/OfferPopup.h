#pragma once
// What the offer popups share: the content hidden under the overlay and its turning spinner while
// they wait, the price "{0} {1}", the purchase of the offered product with store money (an event
// logged when it went through; the store service shows the reward), and a failure while filling
// that goes to the crash reporter and closes the popup.
#include <any>
#include <exception>
#include <memory>
#include <string>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
namespace Firebase {
class Analytics;
class Crashlytics;
} // namespace Firebase
} // namespace Platform

class IStoreService;
struct StoreProduct;

class OfferPopup : public BasePopup {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::SceneObject> popupContent;
    Platform::ObjectRef<Platform::Button> buyButton;
    Platform::ObjectRef<Platform::Text> priceText;

    // The click sound, the overlay, the fade-in, then the offer filled; the parameter is not used.
    // Completes once the offer is filled, or closed after a failure.
    Platform::Task<> Open(std::any param = {}) override;

    // The store's price and its currency code.
    static std::string PriceText(const StoreProduct& product);

protected:
    void InjectServices(Platform::DiContainer& container) override;
    // Template parts: the panel of `size` with its close button and "Content" with its title row,
    // which `title` is set to; returns the content.
    static Platform::SceneObject& MakeFrame(Platform::SceneObject& root, OfferPopup& popup,
                                            Platform::Vector2 size, Platform::Text*& title);
    // The buy button "Content/BuyButton" at `top`, centred, its caption the price.
    static void MakeBuyButton(Platform::SceneObject& content, OfferPopup& popup, float top);
    // A button of the offer's size, centred at `top`.
    static Platform::SceneObject& CentredButton(Platform::SceneObject& content, std::string name, float top);

    // What the popup does before its fade-in, under the overlay.
    virtual void BeforeFadeIn() {}
    // Fills the offer; a failure is reported and closes the popup.
    virtual Platform::Task<> Fill() = 0;

    void PlayClick();
    // The overlay shown, the content hidden, the spinner turning.
    void Wait();
    // The spinner stopped, the content shown, the overlay hidden.
    void ShowContent();
    // A click on the buy button buys the product with store money and logs `event` when it went
    // through.
    void AttachPurchase(std::string productId, std::string event);
    std::shared_ptr<IStoreService> _storeService;
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;

private:
    Platform::Task<> Purchase(std::string productId, std::string event);
    // Reports the failure and closes the popup.
    Platform::Task<> FailFilling(std::exception_ptr failure);
};
