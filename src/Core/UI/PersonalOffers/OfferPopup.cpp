/*
 * Runs the common course of an offer popup and leaves the specifics to BeforeFadeIn and Fill of
 * the derived class. Open hides the content behind the spinner, fades in and awaits Fill, which is
 * expected to call ShowContent and AttachPurchase; a failure there goes to FailFilling. A later
 * click on the buy button runs Purchase as a separate task under the same spinner. The static
 * builders create the widgets that these steps use, and the steps tolerate a missing buy button,
 * content or analytics.
 */
#include "Core/UI/PersonalOffers/OfferPopup.h"

#include <fmt/format.h>

#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/Store/IStoreService.h"

using namespace Platform;

void OfferPopup::InjectServices(DiContainer& container) {
    _storeService = container.TryResolve<IStoreService>();
    _analytics = container.TryResolve<Firebase::Analytics>();
    _crashlytics = container.TryResolve<Firebase::Crashlytics>();
}

Task<> OfferPopup::Open(std::any param) {
    PlayClick();
    // The waiting state is set before the fade, so the popup never appears with unfilled content.
    Wait();
    BeforeFadeIn();
    // The fade lies outside the try block, so its errors go to the caller of Open and not to
    // FailFilling.
    co_await BasePopup::Open(std::move(param));
    std::exception_ptr failure;
    try {
        co_await Fill();
    } catch (const OperationCanceledException&) {
        // Cancellation is passed on as it is: it is neither reported as a failure nor followed by
        // a close.
        throw;
    } catch (...) {
        // The exception is stored because C++ forbids co_await inside a catch handler, and
        // FailFilling has to be awaited.
        failure = std::current_exception();
    }
    if (failure) co_await FailFilling(failure);
}

std::string OfferPopup::PriceText(const StoreProduct& product) {
    return fmt::format("{0} {1}", product.Price, product.IsoCurrencyCode);
}

void OfferPopup::PlayClick() {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
}

void OfferPopup::Wait() {
    ShowSpinner();
    if (popupContent) popupContent->SetActive(false);
}

void OfferPopup::ShowContent() {
    HideSpinner();
    if (popupContent) popupContent->SetActive(true);
}

void OfferPopup::AttachPurchase(std::string productId, std::string event) {
    if (!buyButton) return;
    // The listener keeps its own copies of both strings, since clicks come long after this call
    // returns and may come more than once.
    listeners.push_back(buyButton->onClick.AddListener(
        [this, productId, event] { Tasks().Start(Purchase(productId, event), "buy " + productId); }));
}

// Both strings are taken by value so that they live in the coroutine while it waits for the store.
Task<> OfferPopup::Purchase(std::string productId, std::string event) {
    ShowSpinner();
    std::exception_ptr failure;
    try {
        if (!_storeService) throw std::runtime_error("The offer has no store to buy from");
        auto purchase = _storeService->StartPurchase(std::move(productId), false);
        const bool bought = co_await purchase;
        // A purchase that ends with false logs nothing and raises no error.
        if (bought && _analytics) _analytics->LogEvent(event);
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is held back until here so that the offer becomes usable again before the error
    // is passed on to the task's owner.
    HideSpinner();
    if (failure) std::rethrow_exception(failure);
}

Task<> OfferPopup::FailFilling(std::exception_ptr failure) {
    if (_crashlytics) {
        // The log is written only when there is no crash reporter. Rethrowing the stored exception
        // is the way to get at its message.
        _crashlytics->RecordException(failure);
    } else {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Log::Error("{} could not be filled: {}", Object().name(), e.what());
        } catch (...) {
            Log::Error("{} could not be filled", Object().name());
        }
    }
    co_await Close();
}

namespace {

constexpr Vector2 ButtonSize{460, Theme::ButtonHeight};

} // namespace

SceneObject& OfferPopup::MakeFrame(SceneObject& root, OfferPopup& popup, Vector2 size, Text*& title) {
    auto& panel = PopupTemplate::MakePanel(root, size);
    // The close button belongs to the panel and not to the content, so hiding the content while
    // waiting does not hide it. It must be set before Inject, because Initialize wires it.
    auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
    popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");
    auto& content = TemplateKit::Stretched(panel, "Content");
    popup.popupContent = &content;
    title = &TemplateKit::Label(TemplateKit::Row(content, "Title", Theme::Margin, 90, 130, 130), "",
                                Theme::TitleSize, Theme::Accent);
    return content;
}

SceneObject& OfferPopup::CentredButton(SceneObject& content, std::string name, float top) {
    // The width is read from the content, which must therefore already have its size. For a
    // content 900 wide the left edge is (900 - 460) / 2 = 220.
    const float width = content.Transform().rect().width;
    return TemplateKit::Place(content, std::move(name), (width - ButtonSize.x) / 2, top, ButtonSize.x,
                              ButtonSize.y);
}

void OfferPopup::MakeBuyButton(SceneObject& content, OfferPopup& popup, float top) {
    auto& buy = CentredButton(content, "BuyButton", top);
    popup.buyButton = &TemplateKit::MakeButton(buy, Theme::Accent);
    // The button gets no caption of its own; this label, stretched over it, stays empty until Fill
    // writes the price.
    popup.priceText =
        &TemplateKit::Label(TemplateKit::Stretched(buy, "Price"), "", Theme::BodySize + 4, Color::White());
    popup.priceText->fontStyle = FontStyle::Bold;
}
