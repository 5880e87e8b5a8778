/*
 * Unfolds an element's recipe into rows of parents, going on through the parents that are still
 * closed. `_elements` is the path being unfolded, with the target at index 0, and `_rows[i]` shows
 * the parents of `_elements[i]`; a path element without a row is one whose hint is yet to be
 * bought. SetElement starts the tree and Open wires the buttons and the price. Choosing another
 * parent, buying a hint and building an element each run as a task inside AsChange, and
 * `_changing` lets in one of them at a time. The factory methods at the end make the popup and
 * hand it its element.
 */
#include "Core/UI/Tips/TipPopup.h"

#include <algorithm>
#include <stdexcept>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonPool.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Tips/TipElement.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Service/Achievements/IAchievementService.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/Backend/Exceptions/NoHintForElementException.h"
#include "Service/Backend/Exceptions/NotEnoughGoldException.h"
#include "Service/Combinations/CombinationService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/Tips/ITipService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// The name after the first blank of an achievement's title: the element a progress goal names.
std::string ElementNameOfTitle(const std::string& title) {
    // "Create hot water" gives "hot water", since the search stops at the first blank; a title of
    // one word is returned whole.
    const auto blank = title.find(' ');
    return blank == std::string::npos ? title : title.substr(blank + 1);
}

} // namespace

// A service that cannot be resolved stays null, so each method checks the ones it uses and either
// does without or throws. The recently used panel is wrapped in Lazy and asked for only when an
// element has been built.
void TipPopup::InjectServices(DiContainer& container) {
    _container = &container;
    _commonConfigService = container.TryResolve<CommonConfigService>();
    _elementButtonPool = container.TryResolve<IElementButtonPool>();
    _elementService = container.TryResolve<IElementService>();
    _elementFactory = container.TryResolve<ElementFactory>();
    _tipService = container.TryResolve<ITipService>();
    _userService = container.TryResolve<IUserService>();
    _adsService = container.TryResolve<DynamicAdsService>();
    _notificationService = container.TryResolve<NotificationService>();
    _combinationService = container.TryResolve<CombinationService>();
    _flexElementPanelView = std::make_shared<Lazy<FlexElementPanelView>>(container);
    _achievementService = container.TryResolve<IAchievementService>();
    _crashlytics = container.TryResolve<Firebase::Crashlytics>();
}

std::vector<TipParentRow*> TipPopup::ParentRows() const {
    std::vector<TipParentRow*> rows;
    for (const auto& row : _rows)
        if (row) rows.push_back(row.Get());
    return rows;
}

void TipPopup::PlayClick() const {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
}

void TipPopup::ReportFailure(const std::exception& error) const {
    Log::Error("The hint tree: {}", error.what());
    if (_crashlytics) _crashlytics->RecordException(error);
}

// Meant for one call on a new popup, after its services are injected: a second call would push
// another element onto the path without removing the rows already there. The element has to be on
// the path before Expand, which counts the path's length and adds rows for its last entry.
void TipPopup::SetElement(std::shared_ptr<Element> element) {
    if (!element) throw std::invalid_argument("The hint tree needs an element");
    _elements.push_back(element);
    if (tipTextRow) tipTextRow->colors = colors;
    SetInitialElement(element);
    Expand(element, false);
}

void TipPopup::SetInitialElement(std::shared_ptr<Element> element) {
    _initialElement = element;
    if (!firstElementParent || !_container) return;
    RectTransform& holder = firstElementParent->Transform();
    for (int i = holder.ChildCount() - 1; i >= 0; --i) {
        // Pooled tiles go back to the pool before their holder is destroyed, as they would
        // otherwise be destroyed along with it.
        SceneObject& child = holder.GetChild(i)->Object();
        ReleaseTiles(child);
        child.Destroy();
    }
    // The top cell belongs to no row and gets no click listener, so it cannot be chosen like a
    // parent cell.
    auto* cell = InstantiateTemplate<TipElement>(tipElementTemplate, &holder, *_container);
    cell->Init(colors, nullptr);
    cell->Element = element;
    SetTile(*cell, std::move(element));
    _initialTile = cell->tile;
}

// Replaces the cell's tile. The old one is returned to the pool, or destroyed when there is none,
// before the new one is spawned; without a pool or a place for it the cell ends up with no tile.
void TipPopup::SetTile(TipElement& cell, std::shared_ptr<Element> element) {
    if (ElementButton* old = cell.tile.Get()) {
        if (_elementButtonPool)
            _elementButtonPool->Despawn(old);
        else
            old->Object().Destroy();
    }
    cell.tile = nullptr;
    if (!_elementButtonPool || !cell.elementButtonPlace) return;
    ElementButton* tile =
        _elementButtonPool->Spawn(&cell.elementButtonPlace->Transform(), std::move(element));
    RectTransform& t = tile->Transform();
    // Anchors at the parent's opposite corners with a zero size delta make the tile fill its place
    // whatever size that has. All the values are set because a pooled tile may still carry the
    // layout of its previous place.
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    t.localScale = {1, 1};
    tile->SetInteractable(false);
    cell.tile = tile;
}

// Accepts either a single cell's object or a row's object. Clearing `tile` after the despawn keeps
// a later SetTile from returning the same tile twice.
void TipPopup::ReleaseTiles(SceneObject& holder) {
    if (!_elementButtonPool) return;
    std::vector<TipElement*> cells;
    if (auto* own = holder.GetComponent<TipElement>()) cells.push_back(own);
    if (auto* row = holder.GetComponent<TipParentRow>())
        for (const auto& cell : row->TipElements)
            if (cell) cells.push_back(cell.Get());
    for (TipElement* cell : cells)
        if (ElementButton* tile = cell->tile.Get()) {
            _elementButtonPool->Despawn(tile);
            cell->tile = nullptr;
        }
}

// The row may already be out of `_rows`, as ClickElementAsync takes the rows out before they
// shrink; the search then finds nothing and only the tiles and the object are left to deal with.
void TipPopup::RemoveRow(TipParentRow& row) {
    const auto entry = std::find_if(_rows.begin(), _rows.end(),
                                    [&row](const ObjectRef<TipParentRow>& r) { return r.Get() == &row; });
    if (entry != _rows.end()) _rows.erase(entry);
    ReleaseTiles(row.Object());
    row.Object().SetActive(false);
    row.Object().Destroy();
}

// `owned` decides the opened mark only; whether a tap does anything depends on the element's
// IsClosed, which ClickElement checks.
TipElement* TipPopup::AddCell(TipParentRow& row, std::shared_ptr<Element> element, bool owned) {
    RectTransform* parent = row.content ? &row.content->Transform() : &row.Transform();
    auto* cell = InstantiateTemplate<TipElement>(tipElementTemplate, parent, *_container);
    cell->Init(colors, &row);
    cell->SetIsOpened(owned);
    cell->Element = element;
    if (cell->button) {
        ObjectRef<TipElement> cellRef(cell);
        ObjectRef<TipParentRow> rowRef(&row);
        // The listener keeps the element given here, not the cell's current one. That is why
        // UpdateAllCreate unsubscribes it when it puts a built element into the cell: a tap would
        // otherwise still pass on the closed element.
        cell->click = cell->button->onClick.AddListener(
            [this, cellRef, rowRef, element] { ClickElement(cellRef.Get(), rowRef.Get(), element); });
    }
    SetTile(*cell, std::move(element));
    row.TipElements.emplace_back(cell);
    return cell;
}

// Does not wait for the expansion, so the rows may appear after SetElement has returned.
void TipPopup::Expand(std::shared_ptr<Element> expandElement, bool withAnimation) {
    Tasks().Start(ExpandAsync(std::move(expandElement), withAnimation), "expand the hint tree");
}

// Each turn of the loop handles one element. If its hint is unknown, the text row offers to buy it
// and the loop ends. If it is known, a row of its parents is added: with all of them owned the
// text row offers to build, otherwise the first closed parent is selected, joins the path and is
// the next turn's element. The caller must have put `expandElement` on the path already; only the
// parents found here are pushed.
Task<> TipPopup::ExpandAsync(std::shared_ptr<Element> expandElement, bool withAnimation) {
    if (!_tipService || !_container || !contentParent || !tipTextRow)
        throw std::runtime_error("The hint tree is missing its hint service or its template parts");
    TipTextRow& textRow = *tipTextRow;
    while (expandElement) {
        // Bounds the loop: closed parents whose recipes lead back to each other would otherwise
        // add rows without end.
        if (_elements.size() >= MaxStackedElements) co_return;
        // `tip` points into this list, so the list has to live to the end of the turn, past the
        // wait for the user further down.
        const std::vector<TipModel> tips = co_await _tipService->GetTipModels();
        const auto tip = std::find_if(tips.begin(), tips.end(), [&](const TipModel& t) {
            return t.ElementName == expandElement->Name;
        });
        textRow.ShowContinueButton(false);
        if (tip == tips.end()) {
            textRow.ShowCreateButton(false);
            textRow.ShowBuyButton(true);
            textRow.SetText(UnlockParentsText);
            _needScroll = true;
            co_return;
        }

        auto* row =
            InstantiateTemplate<TipParentRow>(tipParentRowTemplate, &contentParent->Transform(), *_container);
        // The new row is created behind the text row, which must move to the end again to stay
        // below all the parents. Its position also gives it its colour.
        textRow.Transform().SetAsLastSibling();
        row->colors = colors;
        _rows.emplace_back(row);
        bool allOwned = true;
        for (const std::string& name : tip->Parents) {
            // A parent that the element service does not return counts as not owned and is shown
            // as a closed element with the rarity from the hint.
            std::shared_ptr<Element> element = _elementService ? _elementService->GetElement(name) : nullptr;
            const bool owned = element != nullptr;
            if (!owned) {
                allOwned = false;
                if (_elementFactory) {
                    element = _elementFactory->GetClosedElement(name, tip->GetParentRarity(name));
                } else {
                    element = std::make_shared<Element>();
                    element->Name = name;
                    element->Rarity = tip->GetParentRarity(name);
                    element->IsClosed = true;
                }
            }
            AddCell(*row, std::move(element), owned);
        }
        // The height is read before the call, while the row still has its full size; AnimateRow
        // then sets it to 0 and grows it back to this value.
        if (withAnimation) Tasks().Start(AnimateRow(*row, row->Height()), "grow a hint row");

        if (allOwned) {
            textRow.ShowBuyButton(false);
            textRow.ShowCreateButton(true);
            std::shared_ptr<const User> user;
            if (_userService) user = co_await _userService->GetUser(false);
            // A recipe of 3 parents with 2 slots shows the message, and SetText hides the create
            // button again. Without a user the slots count as 0, so a recipe with parents ends the
            // same way.
            const int slots = user ? user->UserSettings.NumberOfSlots : 0;
            if (slots < static_cast<int>(tip->Parents.size())) {
                textRow.SetText(NotEnoughSlotsText);
            } else {
                textRow.HideText();
                textRow.ShowCreateButton(true);
            }
            _needScroll = true;
            co_return;
        }

        TipElement* closed = nullptr;
        for (const auto& cell : row->TipElements)
            if (cell && cell->Element && cell->Element->IsClosed) {
                closed = cell.Get();
                break;
            }
        closed->Select();
        textRow.ShowBuyButton(true);
        textRow.SetText(UnlockParentsText);
        _elements.push_back(closed->Element);
        expandElement = closed->Element;
        // Only the first row of a call grows in; the rows that follow from it appear at full
        // height.
        withAnimation = false;
        _needScroll = true;
    }
}

// A height of 0 means shrink and fade out; another height means grow from 0 to it and fade in.
Task<> TipPopup::AnimateRow(TipParentRow& row, float height) {
    TweenManager& tweens = SceneTweens::Require(Object());
    const bool growing = height != 0;
    if (growing) {
        row.SetHeight(0);
        if (row.canvasGroup) row.canvasGroup->alpha = 0;
    }
    Tween size = SceneTweens::To<float>(
        tweens, row, &row, [&row] { return row.Height(); }, [&row](float h) { row.SetHeight(h); }, height,
        GrowTime);
    size.SetEase(Ease::Linear);
    if (!row.canvasGroup) {
        co_await size.AwaitCompletion();
        co_return;
    }
    // With a canvas group the task ends with the fade and not with the height change, so a caller
    // that removes the row does so at the end of the fade.
    Tween fade = UITweens::Fade(tweens, *row.canvasGroup, growing ? 1.f : 0.f, FadeTime);
    co_await fade.AwaitCompletion();
}

void TipPopup::ClickElement(TipElement* cell, TipParentRow* row, std::shared_ptr<Element> element) {
    if (!cell || !row || !element || !element->IsClosed) return;
    if (_changing) return;
    PlayClick();
    // Has to be read before Select, which clears the flags of the whole row. Tapping the parent
    // that is already chosen thus leaves the rows below it as they are.
    TipElement* previous = row->SelectedElement();
    cell->Select();
    if (previous && previous->Element && previous->Element->Name == element->Name) return;
    // Set before the task starts, so that a second tap is turned away from this moment on.
    _changing = true;
    Tasks().Start(AsChange(ClickElementAsync(row, std::move(element))), "choose another parent");
}

// A co_await is not allowed inside a catch handler, so the failure is kept and thrown again later.
// The flag is cleared before that; otherwise one failed change would leave the tree ignoring taps,
// purchases and builds.
Task<> TipPopup::AsChange(Task<> work) {
    std::exception_ptr failure;
    try {
        co_await std::move(work);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint();
    _changing = false;
    if (failure) std::rethrow_exception(failure);
}

Task<> TipPopup::ShrinkAway(ObjectRef<TipParentRow> row) {
    if (!row) co_return;
    co_await AnimateRow(*row, 0);
    // Checked again because the row may have been destroyed during the animation.
    if (row) RemoveRow(*row);
}

Task<> TipPopup::ClickElementAsync(TipParentRow* row, std::shared_ptr<Element> element) {
    const auto entry = std::find_if(_rows.begin(), _rows.end(),
                                    [row](const ObjectRef<TipParentRow>& r) { return r.Get() == row; });
    if (entry == _rows.end()) co_return;
    // The number of path elements to keep: the row at position r shows the parents of
    // `_elements[r]`, so r + 1 entries stay. A tap in row 0 of three rows gives 1: rows 1 and 2
    // go, the path is cut to the target alone, and the chosen parent is pushed as its second
    // entry.
    const std::size_t index = static_cast<std::size_t>(entry - _rows.begin()) + 1;
    // Every row below shrinks away and goes when its own animation ends; all take the same time.
    std::vector<ObjectRef<TipParentRow>> below(entry + 1, _rows.end());
    _rows.erase(entry + 1, _rows.end());
    std::optional<Task<>> first;
    for (const auto& shrinking : below) {
        Task<> gone = ShrinkAway(shrinking);
        if (!first)
            first.emplace(std::move(gone));
        else
            Tasks().Start(std::move(gone), "shrink a hint row");
    }
    // The other rows are started before this wait, so they shrink side by side with the first and
    // not one after another.
    if (first) co_await std::move(*first);
    while (_elements.size() > index)
        _elements.pop_back();
    _elements.push_back(element);
    co_await ExpandAsync(element, true);
    co_await UpdateBuyButton();
}

void TipPopup::UnlockTip() {
    // The path is empty once the target itself has been built, and there is then no hint left to
    // buy.
    if (_changing || _elements.empty()) return;
    PlayClick();
    _changing = true;
    Tasks().Start(AsChange(UnlockTipAsync()), "buy a hint");
}

Task<> TipPopup::UnlockTipAsync() {
    auto buy = RunTaskWithSpinner<bool>([this] { return BuyHint(); });
    co_await std::move(buy);
}

Task<bool> TipPopup::BuyHint() {
    if (!_tipService) throw std::runtime_error("The hint tree has no hint service");
    // Copied before the wait, so that the purchase and the expansion after it concern the same
    // element. Being too poor and having no hint to sell are expected answers and become error
    // messages; other exceptions go on to RunTaskWithSpinner.
    const std::shared_ptr<Element> top = _elements.back();
    try {
        co_await _tipService->UnlockTip(top->Name);
    } catch (const NotEnoughGoldException&) {
        if (_notificationService) _notificationService->ShowError(NotEnoughGoldTitle, NotEnoughGoldMessage);
        co_return false;
    } catch (const NoHintForElementException&) {
        if (_notificationService) _notificationService->ShowError(NoHintTitle, NoHintMessage);
        co_return false;
    }
    // The element is already last on the path, so it is expanded again without being pushed; with
    // its hint now known it gets its row.
    co_await ExpandAsync(top, true);
    co_await UpdateBuyButton();
    co_return true;
}

// Failures of `func` end here: they are logged and the caller receives an empty result, so callers
// test the result instead of catching. The exception is stored first because the checkpoint cannot
// be awaited inside the handler, and the spinner is hidden before the report.
template <class T> Task<std::optional<T>> TipPopup::RunTaskWithSpinner(std::function<Task<T>()> func) {
    ShowSpinner();
    std::optional<T> result;
    std::exception_ptr failure;
    try {
        result = co_await func();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint();
    HideSpinner();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            ReportFailure(e);
        } catch (...) {
            Log::Error("The hint tree: an unknown failure");
        }
    }
    co_return result;
}

// The price belongs to the last element of the path, or to the initial element when the path is
// empty. A custom price for that name replaces the default one. With a price of 2 and a multiplier
// of 50, a player without hint charges sees 100 gold, and one with charges sees 2 charges. When no
// prices can be read both numbers stay 0.
Task<> TipPopup::UpdateBuyButton() {
    int price = 0, multiplier = 0;
    const std::string name =
        _elements.empty() ? (_initialElement ? _initialElement->Name : "") : _elements.back()->Name;
    try {
        const auto& cost = _commonConfigService ? _commonConfigService->ElementsHintCost()
                                                : std::optional<::ElementsHintCost>();
        if (cost) {
            price = cost->default_hint_price;
            multiplier = cost->gold_hint_multiplier;
            if (cost->custom_hint_prices)
                if (const auto custom = cost->custom_hint_prices->find(name);
                    custom != cost->custom_hint_prices->end())
                    price = custom->second;
        } else {
            Log::Error("The common configuration has no hint prices: the hint tree shows 0");
        }
    } catch (const std::logic_error& e) {
        Log::Error("The hint prices are not there yet: {}", e.what());
    }
    std::shared_ptr<const User> user;
    if (_userService) user = co_await _userService->GetUser(false);
    const int charges = user ? user->HintChargeInfo.HintChargeAmount : 0;
    if (tipCountText) tipCountText->text = std::to_string(charges);
    if (!tipTextRow) co_return;
    if (charges <= 0)
        tipTextRow->ShowGoldIcon(price * multiplier);
    else
        tipTextRow->ShowTipIcon(price);
}

Task<> TipPopup::SetWatchAdsButton() {
    if (!watchAdsButton) co_return;
    // Hidden first, so that each early return below leaves the button out of sight.
    watchAdsButton->Object().SetActive(false);
    if (!_adsService) co_return;
    if (!co_await _adsService->CanShowAd(DynamicAdsService::RewardedAdHintKey)) co_return;
    const auto reward = _adsService->GetSignedReward(DynamicAdsService::RewardedAdHintKey);
    const SkuDto* charge = nullptr;
    if (reward && reward->skus)
        for (const auto& sku : *reward->skus)
            if (sku.sku_type && *sku.sku_type == HintChargeSkuType) {
                charge = &sku;
                break;
            }
    // An ad whose reward brings no hint charge offers nothing here.
    if (!charge) co_return;
    if (watchAdsButtonText) watchAdsButtonText->text = "+" + std::to_string(charge->amount);
    watchAdsButton->Object().SetActive(true);
    listeners.push_back(
        watchAdsButton->onClick.AddListener([this] { Tasks().Start(WatchAd(), "the hints ad"); }));
}

Task<> TipPopup::WatchAd() {
    // A cancellation is passed on and ends the task. Another failure of the ad is only logged, and
    // the charge count and price are refreshed as they are after a watched ad.
    try {
        co_await _adsService->ShowAd(DynamicAdsService::RewardedAdHintKey);
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Log::Error("The hints ad failed: {}", e.what());
    }
    co_await UpdateBuyButton();
}

Task<> TipPopup::Open(std::any param) {
    // The guard keeps a repeated Open from adding the listeners twice, which would make one tap
    // call UnlockTip or CreateElement two times.
    if (!_wired && tipTextRow) {
        _wired = true;
        if (tipTextRow->buyButton)
            listeners.push_back(tipTextRow->buyButton->onClick.AddListener([this] { UnlockTip(); }));
        if (tipTextRow->createButton)
            listeners.push_back(tipTextRow->createButton->onClick.AddListener([this] { CreateElement(); }));
    }
    Tasks().Start(UpdateBuyButton(), "the hint price");
    Tasks().Start(SetWatchAdsButton(), "the hints ad button");
    co_await BasePopup::Open(std::move(param));
}

void TipPopup::Update(float) {
    if (!_needScroll || !scrollView) return;
    // ExpandAsync only raises the flag, so several requests before this update lead to one scroll.
    // The request is dropped when the object has no tween manager.
    _needScroll = false;
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens) return;
    ScrollRect& scroll = *scrollView;
    SceneTweens::To<float>(
        *tweens, scroll, &scroll, [&scroll] { return scroll.verticalNormalizedPosition(); },
        [&scroll](float v) { scroll.SetVerticalNormalizedPosition(v); }, 0.f, ScrollTime)
        .SetEase(Ease::Linear);
}

void TipPopup::CreateElement() {
    if (_changing || _rows.empty() || !_rows.back()) return;
    _changing = true;
    Tasks().Start(AsChange(CreateElementAsync()), "build from the hint tree");
}

// Builds the last element of the path from the bottom row's parents. If that fails or yields
// nothing, the tree stays as it was. Otherwise the bottom row goes, and either the row above takes
// the new element in or, with no row above, the target itself is done.
Task<> TipPopup::CreateElementAsync() {
    if (!_combinationService) throw std::runtime_error("The hint tree has no combination service");
    TipParentRow& bottom = *_rows.back();
    // Taken before the bottom row is removed: it tells a parent built on the way from the target
    // itself.
    const bool hadTwoRows = _rows.size() >= 2;
    std::vector<std::shared_ptr<Element>> parents;
    for (const auto& cell : bottom.TipElements)
        if (cell && cell->Element) parents.push_back(cell->Element);
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::PrepareButtonOk);

    const std::shared_ptr<Element> target = _elements.empty() ? _initialElement : _elements.back();
    // Named: GCC 12 destroys a temporary of a co_await operand twice.
    auto combine = RunTaskWithSpinner<CombinationService::Outcome>(
        [this, parents, name = target->Name] { return _combinationService->RunCombination(parents, name); });
    const auto outcome = co_await std::move(combine);
    if (!outcome || outcome->second == CombinationResult::Nothing || !outcome->first) co_return;

    const std::shared_ptr<Element> element = outcome->first;
    _createdElements.push_back(element->Name);
    // The element is already built at this point, so trouble with the panel is logged and the tree
    // still gets updated.
    try {
        if (FlexElementPanelView* panel = _flexElementPanelView->Value().get()) panel->AddElement(element);
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        Log::Error("The built element does not reach the recently used panel: {}", e.what());
    }

    ObjectRef<TipParentRow> bottomRef(&bottom);
    co_await AnimateRow(bottom, 0);
    if (bottomRef) RemoveRow(*bottomRef);
    // The row and its path entry leave together, which keeps `_rows[i]` matched to `_elements[i]`.
    if (!_elements.empty()) _elements.pop_back();

    if (hadTwoRows && !_rows.empty() && _rows.back()) {
        TipParentRow& row = *_rows.back();
        for (const auto& cell : row.TipElements)
            if (cell && cell->Element && cell->Element->IsClosed && cell->Element->Name == element->Name) {
                cell->DeSelect();
                cell->SetIsOpened(true);
                SetTile(*cell, element);
            }
        // The same element can be a parent in several rows. This call also swaps the closed
        // element in the cells for the built one, so the search below passes over them.
        UpdateAllCreate(element);
        for (const auto& cell : row.TipElements) {
            if (!cell || !cell->Element || !cell->Element->IsClosed) continue;
            // Elements built earlier in this popup are skipped even if their cell still holds a
            // closed element.
            if (std::find(_createdElements.begin(), _createdElements.end(), cell->Element->Name) !=
                _createdElements.end())
                continue;
            _elements.push_back(cell->Element);
            cell->Select();
            co_await ExpandAsync(cell->Element, true);
            // One closed parent is unfolded at a time. If none is left, nothing is expanded, and
            // the row that is now at the bottom supplies the parents of the next build.
            break;
        }
        co_return;
    }

    // No row remains above, so the target has been built: it takes the top place as an owned
    // element, and the text row announces it.
    SetInitialElement(element);
    if (tipTextRow) {
        tipTextRow->SetText(CreatedPrefix +
                            Text::EscapeRichText(TextInfo::ToTitleCase(_initialElement->Name)) +
                            CreatedSuffix);
        tipTextRow->ShowBuyButton(false);
        if (ShowNextButton && tipTextRow->continueButton) {
            tipTextRow->ShowContinueButton(true);
            listeners.push_back(tipTextRow->continueButton->onClick.AddListener([this] { OnContinue(); }));
        }
    }
}

void TipPopup::UpdateAllCreate(const std::shared_ptr<Element>& element) {
    if (!element) return;
    for (const auto& row : _rows) {
        if (!row) continue;
        for (const auto& cell : row->TipElements) {
            if (!cell || !cell->Element || cell->Element->Name != element->Name) continue;
            // The cell's element, listener, mark and tile change together: a cell left with its
            // old listener would still react to taps as a closed parent.
            cell->Element = element;
            cell->click.Unsubscribe();
            cell->SetIsOpened(true);
            SetTile(*cell, element);
        }
    }
}

void TipPopup::OnContinue() {
    PopupHub* hub = popupHub.Get();
    if (!hub) return;
    auto achievements = _achievementService;
    ObjectRef<PopupHub> hubRef(hub);
    // The continuation captures the achievements and a reference to the hub but not `this`, since
    // this popup is the one being closed. It opens a tree only when there is a locked achievement
    // with progress, taking the element's name from the title.
    hub->CloseThen(
        *this,
        [achievements, hubRef]() -> Task<> {
            if (!achievements || !hubRef) return CompletedTask();
            const auto next = achievements->GetElement(
                [](const Achievement& a) { return !a.IsUnlocked() && a.IsProgress(); });
            if (!next) return CompletedTask();
            auto element = std::make_shared<Element>();
            element->SetIcon(next->Icon);
            element->Name = ElementNameOfTitle(next->Dto.title.value_or(""));
            element->IsClosed = true;
            hubRef->OpenTipsPopup(element, true);
            return CompletedTask();
        },
        "the next hint tree");
}

TipPopupFactory::TipPopupFactory(std::shared_ptr<IBasePopupFactory<TipPopup>> popupFactory,
                                 std::shared_ptr<IElementIconService> elementIconService)
    : _popupFactory(std::move(popupFactory)), _elementIconService(std::move(elementIconService)) {}

BasePopup* TipPopupFactory::Create(RectTransform* parent, std::shared_ptr<Element> initialElement,
                                   bool showNextButton) {
    if (!_popupFactory) throw std::runtime_error("TipPopupFactory: no popup factory");
    TipPopup* popup = _popupFactory->Create(parent);
    // Set before the tree is started; it is read when the target has been built, to decide on the
    // continue button.
    popup->ShowNextButton = showNextButton;
    popup->SetElement(std::move(initialElement));
    return popup;
}

Task<BasePopup*> TipPopupFactory::Create(RectTransform* parent, std::string initialElement,
                                         bool showNextButton) {
    if (!_popupFactory) throw std::runtime_error("TipPopupFactory: no popup factory");
    // Held by reference object because the popup may be destroyed while the picture loads; it is
    // checked again after the wait, before anything is put into it.
    ObjectRef<TipPopup> popup = _popupFactory->Create(parent);
    popup->ShowNextButton = showNextButton;
    std::shared_ptr<Sprite> icon;
    if (_elementIconService) icon = co_await _elementIconService->GetOrLoadSpite(initialElement);
    if (!popup)
        throw std::runtime_error("The hint tree of '" + initialElement + "' was gone before it opened");
    auto element = std::make_shared<Element>();
    // Moved only here, since the picture request and the error message above still need the name.
    element->Name = std::move(initialElement);
    element->SetIcon(std::move(icon));
    popup->SetElement(std::move(element));
    co_return popup.Get();
}
