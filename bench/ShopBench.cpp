// Opening the shop without drawing over a store of 30 and of 300 products (combos with three items,
// packs with two flasks, hint cards, in turn): every card built and the tab selected. The cost per
// card should not grow with the catalogue:
//   build/bench_ShopBench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Core/UI/Shop/ShopPopup.h"
#include "Core/UI/Sku/SkuView.h"
#include "Platform/Log/Log.h"
#include "Startup/SkuInstaller.h"
#include "support/FakeUserService.h"
#include "support/PopupTestScene.h"

using namespace Platform;

namespace {

// An in-memory store whose products are all made in the constructor, so building them stays out of
// the timed loop. GetProducts hands out that one list on each call, and the other calls give fixed
// answers without touching it.
class FixedStore final : public IStoreService {
public:
    explicit FixedStore(int count) {
        auto list = std::make_shared<std::vector<std::shared_ptr<StoreProduct>>>();
        const char* categories[] = {"combo", "packs_with_elements", "hint_charges"};
        // The remainder i % 3 sets the category, the number of items and their type together:
        // product 0 is a combo with three "gold" items, product 1 a pack with two
        // "random_elements_pack" items, product 2 hint charges with two "gold" items. Both 30 and
        // 300 divide evenly, giving 10 or 100 of each kind.
        for (int i = 0; i < count; ++i) {
            ProductDataDto data;
            data.product_id = "product_" + std::to_string(i);
            data.title = "Product " + std::to_string(i);
            data.description = "Things to buy";
            data.category = categories[i % 3];
            data.original_price = 9.99f;
            data.current_price = 4.99f;
            data.price_in_gold = 100;
            // The index gives each product its own place, so no two tie in the order.
            data.order_in_shop_tab = i;
            data.visible_in_shop = true;
            std::vector<SkuDto> skus(i % 3 == 0 ? 3 : 2);
            for (SkuDto& sku : skus) {
                sku.sku_type = i % 3 == 1 ? "random_elements_pack" : "gold";
                sku.amount = 10;
            }
            data.skus = skus;
            auto product = std::make_shared<StoreProduct>();
            product->ProductDto.product = data;
            product->Price = 4.99;
            product->IsoCurrencyCode = "USD";
            list->push_back(product);
        }
        _products = list;
    }
    Task<bool> StartPurchase(std::string, bool) override { co_return false; }
    Task<> GiveReward(std::string) override { co_return; }
    Task<Products> GetProducts() override { co_return _products; }
    Task<bool> RestoreTransactions() override { co_return false; }
    Task<Products> GetCustomProducts(Products) override { co_return nullptr; }

private:
    Products _products;
};

void BM_ShopOpen(benchmark::State& state) {
    // Logging is off so that writing messages does not count towards the timings.
    Log::Logger()->set_level(spdlog::level::off);
    const int count = static_cast<int>(state.range(0));
    auto user = std::make_shared<TestSupport::FakeUserService>();
    user->SetUser(User{});
    TestSupport::PopupTestScene scene([&](DiContainer& c) {
        c.Bind<IStoreService>().FromInstance(
            std::static_pointer_cast<IStoreService>(std::make_shared<FixedStore>(count)));
        c.Bind<IUserService>().FromInstance(std::static_pointer_cast<IUserService>(user));
        c.Bind<ISkuViewFactory>().FromInstance(
            std::make_shared<SkuView::Factory>(c, SkuInstaller().SkuViewMap()));
        // The loader returns a null texture for any picture, which keeps texture creation out of
        // the measured cost.
        c.Bind<IElementViewConfig>().FromInstance(
            std::static_pointer_cast<IElementViewConfig>(std::make_shared<ElementViewConfig>(
                [](const ImageData&) { return std::shared_ptr<Texture>(); })));
        BindPopup<ShopPopup>(c);
    });
    for (auto _ : state) {
        scene.hub->OpenShopPopup("combo");
        auto* shop = dynamic_cast<ShopPopup*>(scene.hub->CurrentPopup.Get());
        // The fade-in ends before the cards are built.
        while (shop && shop->CurrentCategory().empty())
            scene.Frame();
        // Teardown is not timed. The frame after Destroy runs inside the pause too, so its work is
        // not charged to the next opening.
        state.PauseTiming();
        if (shop) shop->Object().Destroy();
        scene.Frame();
        state.ResumeTiming();
    }
    state.counters["cards"] = count;
    // Inverting the rate gives seconds per card: 10 openings of 300 cards in 0.06 s of CPU time
    // are 0.06 / 3000 = 0.00002, which the console prints as 20u. The frames spent waiting for the
    // fade-in are included, and with 30 cards they are shared among fewer.
    state.counters["per_card_us"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ShopOpen)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);
