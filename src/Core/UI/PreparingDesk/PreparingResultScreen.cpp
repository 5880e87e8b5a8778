/*
 * Shows the outcome of a combination on a card and lets the player rate the element. Construct
 * leaves the card hidden; each ShowResultScreen call fills it, scales it in, waits, scales it out
 * and hides it again. The sequence is one coroutine that may outlive the card, so it holds an
 * ObjectRef and tests it after each wait. _element links the two halves: ShowAsync stores it and
 * Rate, run from the button clicks, reads it.
 */
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/SpriteAnimation.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void PreparingResultScreen::Construct(std::shared_ptr<ElementsBackendService> elementsBackendService,
                                      std::shared_ptr<IUserService> userService,
                                      std::shared_ptr<ISoundService> soundService, PopupHub* popupHub,
                                      std::shared_ptr<IElementViewConfig> elementViewConfig) {
    _elementsBackendService = std::move(elementsBackendService);
    _userService = std::move(userService);
    _soundService = std::move(soundService);
    _popupHub = popupHub;
    _elementViewConfig = std::move(elementViewConfig);
    // The same state ShowAsync leaves behind at its end: scale zero and inactive.
    Transform().localScale = {0, 0};
    Object().SetActive(false);
    SetUpTile();
}

// The tile's click action is set once and takes the element as an argument, so it need not be
// renewed for each showing.
void PreparingResultScreen::SetUpTile() {
    ElementButton* tile = elementButton.Get();
    if (!tile) return;
    tile->ClickAction = [this](const std::shared_ptr<Element>& element) {
        if (_soundService)
            SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
        if (PopupHub* hub = _popupHub.Get()) hub->OpenElementItemPopup(element);
    };
    tile->TextSwitch(false);
}

// Hands the work to a static coroutine, so that it runs on a checked reference and not on a this
// pointer that could dangle after a wait.
Task<> PreparingResultScreen::ShowResultScreen(std::shared_ptr<Element> element,
                                               CombinationResult combinationResult,
                                               CancellationToken cancellationToken) {
    return ShowAsync(ObjectRef<PreparingResultScreen>(this), std::move(element), combinationResult,
                     std::move(cancellationToken));
}

Task<> PreparingResultScreen::ShowAsync(ObjectRef<PreparingResultScreen> self,
                                        std::shared_ptr<Element> element, CombinationResult result,
                                        CancellationToken token) {
    self->_showing = true;
    self->Object().SetActive(true);
    self->TakeInput(true);
    // Colours both the label and the glow of a Nothing result; white stands in when there is no
    // view config.
    const Color commonFill = self->_elementViewConfig
                                 ? self->_elementViewConfig->RarityFillColor(ElementRarity::Common)
                                 : Color::White();
    if (Text* label = self->resultText.Get()) {
        switch (result) {
        case CombinationResult::Success:
            label->text = "Success";
            label->color = _successColor;
            break;
        case CombinationResult::Nothing:
            label->text = "Nothing";
            label->color = commonFill;
            break;
        case CombinationResult::Duplicate:
            label->text = "Duplicate";
            label->color = _duplicateColor;
            break;
        }
    }
    // Kept for Rate, which runs later from a click. With no element this clears the previous one,
    // and Rate then does nothing.
    self->_element = element;
    if (element) {
        if (ElementButton* tile = self->elementButton.Get()) tile->SetElement(element);
        // Undoes what Rate did in an earlier showing, where it disabled the chosen button and hid
        // the other one.
        for (auto* button : {self->likeButton.Get(), self->dislikeButton.Get()})
            if (button) {
                button->Object().SetActive(true);
                button->interactable = true;
            }
        if (self->likeButton)
            self->_likeSubscription =
                self->likeButton->onClick.AddListener([raw = self.Get()] { raw->Rate(true); });
        if (self->dislikeButton)
            self->_dislikeSubscription =
                self->dislikeButton->onClick.AddListener([raw = self.Get()] { raw->Rate(false); });
        if (self->youCreated) self->youCreated->SetActive(true);
        if (self->elementNameText) {
            // With rich text off, markup characters in an element's name are shown literally
            // instead of being interpreted.
            self->elementNameText->supportRichText = false;
            self->elementNameText->text = TextInfo::ToTitleCase(element->Name);
        }
        if (self->elementStaff) self->elementStaff->SetActive(true);
        if (self->rarityText) self->rarityText->SetElementRarity(*element);
        if (self->firstEver) self->firstEver->SetActive(element->FirstEver);
    } else {
        if (self->youCreated) self->youCreated->SetActive(false);
        if (self->elementStaff) self->elementStaff->SetActive(false);
        if (self->firstEver) self->firstEver->SetActive(false);
    }
    self->Object().SetActive(true);

    if (SpriteAnimation* glow = self->spriteAnimation.Get()) {
        Color color = Color::White();
        // Nothing takes the common fill colour. Otherwise an element of a rarity above or other
        // than Common takes that rarity's colour, so a rare Duplicate still glows in its rarity's
        // colour, and a Common one stays white.
        if (result == CombinationResult::Nothing) {
            color = commonFill;
        } else if (element && element->Rarity != ElementRarity::Common && self->_elementViewConfig) {
            color = self->_elementViewConfig->RarityFillColor(element->Rarity);
        }
        glow->SetColor(color);
        glow->Object().SetActive(true);
        // Started without being awaited, so the glow plays while the card scales in; its object is
        // switched off once the scaling is done.
        glow->Tasks().Start(glow->RunAnimation(false), "glow");
    }

    TweenManager* tweens = SceneTweens::Find(self->Object());
    if (tweens) {
        self->Transform().localScale = {0, 0};
        co_await RectTransformTweens::Scale(*tweens, self->Transform(), 1, AnimationDuration)
            .SetEase(Ease::OutBack)
            .AwaitCompletion();
    }
    if (!self) co_return;
    if (self->spriteAnimation) self->spriteAnimation->Object().SetActive(false);
    // Delay is read after the card has popped in, so a value set during that animation still
    // counts. The stay is in milliseconds and the wait in seconds: 4000 gives 4 s, 100 gives 0.1
    // s.
    const int stay = result == CombinationResult::Nothing ? NothingDelay : self->Delay;
    // Cancelling the token just ends the stay early. The exception is swallowed so that the card
    // still scales out and is hidden as usual.
    try {
        co_await Platform::Delay(stay / 1000.0, token);
    } catch (const OperationCanceledException&) {
    }
    if (!self) co_return;
    // A changed Delay holds for one showing, so a caller that wants another stay has to set it
    // again each time.
    self->Delay = DefaultDelay;
    // A card that is going takes no taps: they reach what lies under it.
    self->TakeInput(false);
    if (tweens) {
        co_await RectTransformTweens::Scale(*tweens, self->Transform(), 0, AnimationDuration)
            .SetEase(Ease::InBack)
            .AwaitCompletion();
    }
    if (!self) co_return;
    // Sets the end state explicitly, because without a tween manager no animation has brought the
    // scale to zero.
    self->Transform().localScale = {0, 0};
    self->Object().SetActive(false);
    self->_showing = false;
}

void PreparingResultScreen::TakeInput(bool take) {
    // The group is added on first use, so the card works whether or not its object already has
    // one.
    auto* group = Object().GetComponent<CanvasGroup>();
    if (!group) group = &Object().AddComponent<CanvasGroup>();
    group->interactable = take;
    group->blocksRaycasts = take;
}

// Accepts one rating per showing: the chosen button is disabled and the other hidden, until
// ShowAsync restores both.
void PreparingResultScreen::Rate(bool like) {
    Button* chosen = (like ? likeButton : dislikeButton).Get();
    Button* other = (like ? dislikeButton : likeButton).Get();
    if (!chosen || !chosen->interactable || !_element) return;
    // Disabled before the request is sent, so a second tap fails the check above and sends
    // nothing.
    chosen->interactable = false;
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
    if (_elementsBackendService) {
        RateElementDto rating;
        rating.user_id = _userService ? _userService->GetUserId() : std::string();
        rating.elem_name = _element->Name;
        rating.like = like;
        rating.review = "";
        // The request is not awaited: the buttons change at once, without waiting for the
        // backend's answer.
        _elementsBackendService->RateElement(std::move(rating)).Forget();
    }
    if (other) other->Object().SetActive(false);
}
