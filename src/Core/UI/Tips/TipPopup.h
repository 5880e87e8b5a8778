#pragma once
// The hint tree of one element: the element at the top, below it rows of its parents, their parents
// and so on, every parent the player lacks shown closed. The tree descends by itself along the first
// closed parent of each row until an element without an unlocked recipe (its hint can be bought, with
// a hint charge or with gold) or one whose parents are all owned (it can be built from them through
// the combination). Building the bottom element collapses its row and moves on to the next closed
// parent above; building the top element ends the tree with a congratulation.
//
// One change of the tree at a time: while rows shrink away after a tap on another closed cell, while
// a hint is bought and while a build runs, cell taps and the buy and create buttons do nothing.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/Tips/ITipPopupFactory.h"
#include "Core/UI/Tips/TipParentRow.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Combinations/CombinationResult.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class DiContainer;
class ScrollRect;
class Text;
namespace Firebase {
class Crashlytics;
}
template <class T> class Lazy;
} // namespace Platform

class CombinationService;
class CommonConfigService;
class DynamicAdsService;
class ElementButton;
class ElementFactory;
class FlexElementPanelView;
class IAchievementService;
class IElementButtonPool;
class IElementIconService;
class IElementService;
class ITipService;
class IUserService;
class NotificationService;
class TipElement;

class TipPopup : public BasePopup {
public:
    static constexpr std::size_t MaxStackedElements = 101;
    static constexpr float GrowTime = 0.2f;   // a row's height
    static constexpr float FadeTime = 0.4f;   // a row's opacity
    static constexpr float ScrollTime = 0.3f; // to the bottom
    static constexpr const char* UnlockParentsText = "Unlock Parents ?";
    static constexpr const char* NotEnoughSlotsText = "Not enough slots";
    static constexpr const char* CreatedPrefix = "You have created ";
    static constexpr const char* CreatedSuffix = "!";
    static constexpr const char* NotEnoughGoldTitle = "Not enough gold";
    static constexpr const char* NotEnoughGoldMessage = "You do not have enough gold to unlock this element.";
    static constexpr const char* NoHintTitle = "No Hint";
    static constexpr const char* NoHintMessage =
        "Nobody found a way to create this element yet, be the first one!";
    static constexpr const char* HintChargeSkuType = "hint_charge";

    // Set by the template.
    TipColors colors;
    Platform::ObjectRef<Platform::SceneObject> firstElementParent;
    Platform::ObjectRef<Platform::SceneObject> contentParent;
    Platform::ObjectRef<Platform::ScrollRect> scrollView;
    Platform::ObjectRef<TipTextRow> tipTextRow;
    Platform::ObjectRef<Platform::Text> tipCountText;
    Platform::ObjectRef<Platform::Button> watchAdsButton;
    Platform::ObjectRef<Platform::Text> watchAdsButtonText;
    Platform::Template tipElementTemplate;
    Platform::Template tipParentRowTemplate;

    bool ShowNextButton = false;

    void SetElement(std::shared_ptr<Element> element);
    void SetInitialElement(std::shared_ptr<Element> element);
    // The rows under the element, built at once while the player record is cached.
    void Expand(std::shared_ptr<Element> expandElement, bool withAnimation);
    // A tap on a cell: only closed elements react.
    void ClickElement(TipElement* cell, TipParentRow* row, std::shared_ptr<Element> element);
    // The buy button: the hint of the path's bottom element.
    void UnlockTip();
    // The create button: the bottom element from the bottom row's parents.
    void CreateElement();
    // Marks every cell that shows the element's name opened, with the element's tile.
    void UpdateAllCreate(const std::shared_ptr<Element>& element);

    // Grows the row to `height` (from 0) or, for 0, shrinks it away; ends with its fade.
    Platform::Task<> AnimateRow(TipParentRow& row, float height);
    Platform::Task<> UpdateBuyButton();
    Platform::Task<> SetWatchAdsButton();
    // Runs `func` under the busy cover; a failure is reported to the crash reporter and gives none.
    template <class T>
    Platform::Task<std::optional<T>> RunTaskWithSpinner(std::function<Platform::Task<T>()> func);

    // Wires the buttons, fills the price and the ad button, fades in. The parameter is not used.
    Platform::Task<> Open(std::any param = {}) override;

    // The path: the initial element, then the selected element of each parent row.
    const std::vector<std::shared_ptr<Element>>& Path() const { return _elements; }
    const std::shared_ptr<Element>& InitialElement() const { return _initialElement; }
    // The parent rows, top down.
    std::vector<TipParentRow*> ParentRows() const;
    const std::vector<std::string>& CreatedElements() const { return _createdElements; }
    // While rows shrink, a hint is bought or a build runs.
    bool IsChanging() const { return _changing; }

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Update(float dt) override;

private:
    // Runs a change of the tree; the next change may start once it has ended, however it ended.
    Platform::Task<> AsChange(Platform::Task<> work);
    Platform::Task<> ShrinkAway(Platform::ObjectRef<TipParentRow> row);
    Platform::Task<> ExpandAsync(std::shared_ptr<Element> expandElement, bool withAnimation);
    Platform::Task<> ClickElementAsync(TipParentRow* row, std::shared_ptr<Element> element);
    Platform::Task<> UnlockTipAsync();
    Platform::Task<bool> BuyHint();
    Platform::Task<> CreateElementAsync();
    Platform::Task<> WatchAd();
    void OnContinue();
    TipElement* AddCell(TipParentRow& row, std::shared_ptr<Element> element, bool owned);
    void SetTile(TipElement& cell, std::shared_ptr<Element> element);
    void ReleaseTiles(Platform::SceneObject& holder);
    void RemoveRow(TipParentRow& row);
    void ReportFailure(const std::exception& error) const;
    void PlayClick() const;

    Platform::DiContainer* _container = nullptr;
    std::shared_ptr<CommonConfigService> _commonConfigService;
    std::shared_ptr<IElementButtonPool> _elementButtonPool;
    std::shared_ptr<IElementService> _elementService;
    std::shared_ptr<ElementFactory> _elementFactory;
    std::shared_ptr<ITipService> _tipService;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<DynamicAdsService> _adsService;
    std::shared_ptr<NotificationService> _notificationService;
    std::shared_ptr<CombinationService> _combinationService;
    std::shared_ptr<Platform::Lazy<FlexElementPanelView>> _flexElementPanelView;
    std::shared_ptr<IAchievementService> _achievementService;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;

    std::vector<std::shared_ptr<Element>> _elements;
    std::vector<std::string> _createdElements;
    std::shared_ptr<Element> _initialElement;
    std::vector<Platform::ObjectRef<TipParentRow>> _rows;
    Platform::ObjectRef<ElementButton> _initialTile;
    bool _needScroll = false;
    bool _changing = false;
    bool _wired = false;
};

class TipPopupFactory : public ITipPopupFactory {
public:
    TipPopupFactory(std::shared_ptr<IBasePopupFactory<TipPopup>> popupFactory,
                    std::shared_ptr<IElementIconService> elementIconService);

    BasePopup* Create(Platform::RectTransform* parent, std::shared_ptr<Element> initialElement,
                      bool showNextButton) override;
    Platform::Task<BasePopup*> Create(Platform::RectTransform* parent, std::string initialElement,
                                      bool showNextButton) override;

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    std::shared_ptr<IBasePopupFactory<TipPopup>> _popupFactory;
    std::shared_ptr<IElementIconService> _elementIconService;
    Platform::TaskScope _tasks; // last: ends a creation before the members it uses
};
