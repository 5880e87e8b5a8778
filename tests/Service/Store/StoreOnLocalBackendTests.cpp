/*
 * Plays whole purchases through the running game, with a local backend behind it and an app store
 * whose behaviour each test can set. A test first calls Build, then changes the store or the
 * player's record, and then calls Load, because the store starts during Load and takes up those
 * settings there. Calls into the store are awaited by running game frames. Outcomes are read from
 * the app store's started, pending and confirmed purchases, from the backend's served paths and
 * player record, and from the requests kept by a transport placed between game and backend. Reward
 * popups are claimed one by one, each with a request of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Purchasing/AppStore.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Service/Backend/HttpClientTransport.h"
#include "Service/Store/CustomProductService.h"
#include "Service/Store/StoreService.h"
#include "Service/User/UserService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/MainScreenFixture.h"
#include "support/TempDir.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {

constexpr const char* Player = "store-player";
constexpr const char* RewardPopup = "RootCanvas/Popups/RewardablePopupView";

// The custom offer of these tests: a product of the catalogue dressed with two hint charges.
const std::string OfferConfig = R"({"custom_5": {"id": "ignored", "title": "Hints for You",
    "description": "Gold and hints", "detailed_description": "150 gold and 2 hints",
    "signed_reward": {"reward_source": "custom_offer", "reward_id": "custom_5_hints",
        "skus": [{"sku_id": "hints", "sku_type": "hint_charge", "amount": 2, "metadata": null}],
        "many_collects": false}}})";

// The game's own transport, watched: it keeps every request, and can keep the answers of some from
// the game (the request still reaches the backend), as when the run ends before they arrive.
class WatchedTransport final : public IHttpTransport {
public:
    explicit WatchedTransport(std::shared_ptr<IHttpTransport> inner) : _inner(std::move(inner)) {}

    // The request is recorded before it is moved on, so withheld requests are in `sent` too. An
    // unset `withhold` tests as false, and everything then goes straight to the inner transport.
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) override {
        sent.push_back(request);
        if (withhold && withhold(request)) return Withheld(std::move(request), std::move(token));
        return _inner->Send(std::move(request), std::move(token));
    }
    // The bodies of the requests sent to addresses ending in `pathEnd`, as JSON.
    std::vector<nlohmann::json> BodiesTo(const std::string& pathEnd) const {
        // A matching request whose body is empty or not JSON makes parse throw, so `pathEnd` must
        // pick out requests that carry a JSON body.
        std::vector<nlohmann::json> bodies;
        for (const auto& request : sent)
            if (request.url.ends_with(pathEnd)) bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }

    // Asked at each send, so a test can set it after Load and leave the start-up requests
    // unaffected.
    std::function<bool(const HttpRequest&)> withhold;
    // In sending order, which BodiesTo keeps: with the custom offer, the dry run is at index 0 and
    // the real grant at index 1.
    std::vector<HttpRequest> sent;

private:
    // A coroutine that takes its arguments by value, so they live in its frame while it is
    // suspended. The inner send is awaited first: the backend has finished with the request before
    // the answer is held back.
    Task<HttpResponse> Withheld(HttpRequest request, CancellationToken token) {
        auto answer = co_await _inner->Send(std::move(request), std::move(token));
        // Ends in cancellation when this transport goes away with the run.
        co_await _never;
        co_return answer;
    }

    std::shared_ptr<IHttpTransport> _inner;
    // No method here completes it, so a withheld answer stays held for as long as the transport
    // lives.
    CompletionSource<> _never;
};

class StoreOnLocalBackend : public ::testing::Test {
protected:
    // The sign-in goes into the same data folder that the harness is given next, so it has to be
    // written before the game is made. The game is built here but not yet run through its start
    // screen; that is left to Load, and the gap between the two is where tests change settings.
    void Build(const std::string& config = OfferConfig) {
        GameHarness::SignInBeforeStart(folder.Path() / "data", Player);
        game = std::make_unique<GameHarness>(GameHarness::Options{
            .configJson = config,
            .withBackend = true,
            .dataDir = folder.Path() / "data",
            .bindings = [this](DiContainer& container) {
                container.Rebind<IHttpTransport>()
                    .FromFactory([this](DiContainer& c) {
                        // The factory also hands the transport to the fixture, which is how tests
                        // reach the instance the game sends through. `transport` stays null until
                        // the game first asks for an IHttpTransport.
                        transport = std::make_shared<WatchedTransport>(
                            std::make_shared<HttpClientTransport>(c.Resolve<HttpClient>()));
                        return transport;
                    })
                    .AsSingle();
            }});
        game->backend->SeedElements(Player, 0);
    }
    // Runs the start screen to its tap; the store has started by then.
    void Load() {
        // A failed ASSERT leaves just this helper, so the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(TestSupport::LoadAsGuest(*game));
        // Reaching the end of the start screen is not taken as proof that the offers are in, so
        // they are waited for separately.
        ASSERT_TRUE(game->RunUntil([&] { return Offers().IsLoaded(); }, 10));
    }
    // Tasks progress as the game runs, so this steps it for up to 20 s until the task completes.
    // ASSERT needs a function returning void, hence EXPECT: after a time-out the failure is
    // recorded and Result is still called.
    template <class T> T Await(Task<T> task) {
        EXPECT_TRUE(game->RunUntil([&] { return task.IsCompleted(); }, 20));
        return task.Result();
    }
    std::shared_ptr<IStoreService> Store() { return game->Container().Resolve<IStoreService>(); }
    CustomProductService& Offers() { return *game->Container().Resolve<CustomProductService>(); }
    // Looked up on each call and not kept, so after a Restart the tests read the store the harness
    // holds by then.
    Purchasing::AppStore& AppStore() { return *game->game->Platform().purchasing; }
    Firebase::Analytics& Analytics() { return *game->game->Platform().analytics; }
    // A product without an id gives an empty string instead of being left out, so positions here
    // match positions in `products`.
    std::vector<std::string> Ids(const IStoreService::Products& products) {
        std::vector<std::string> ids;
        for (const auto& product : *products)
            ids.push_back(product->ProductDto.product->product_id.value_or(""));
        return ids;
    }
    // Compares the whole path, unlike BodiesTo, which matches endings. The count runs on over a
    // Restart: the redelivery test sees 1 before it and 2 after.
    int Served(const std::string& path) {
        const auto paths = game->backend->ServedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // Looks at the event's name alone; tests that care about parameters search Events themselves.
    bool Logged(const std::string& event) {
        const auto& events = Analytics().Events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
    }
    // The item views of the reward popup showing, once it shows; none when none shows within 10 s.
    std::vector<std::string> ShownReward() {
        std::vector<std::string> views;
        if (!game->RunUntil([&] { return game->Find(RewardPopup) != nullptr; }, 10)) return views;
        // The views are told apart by the names of their scene objects, such as "GoldSkuView", in
        // child order.
        const auto& block = game->Find<RewardablePopupView>(RewardPopup)->skuBlock->Transform();
        for (int i = 0; i < block.ChildCount(); ++i)
            views.push_back(block.GetChild(i)->Object().name());
        return views;
    }
    // Claims the reward popup showing and waits until that popup has gone (the next reward popup
    // may open in the frame it goes).
    void Claim() {
        // Taken before the tap, so the check at the end is about this claim alone and earlier
        // claims don't matter.
        const int collects = Served("/collect");
        game->Advance(0.3); // faded in
        // Refers to this very popup. Looking the path up again would find the next popup if that
        // one opened in the same frame, and the wait would not end.
        const ObjectRef<SceneObject> claimed = game->Find(RewardPopup);
        ASSERT_TRUE(game->Tap(std::string(RewardPopup) + "/Panel/ClaimButton"));
        ASSERT_TRUE(game->RunUntil([&] { return claimed == nullptr; }, 10));
        EXPECT_EQ(Served("/collect"), collects + 1);
    }
    std::vector<std::string> PendingOnBackend() {
        std::vector<std::string> ids;
        // Named: a range over a member of a temporary would outlive the temporary.
        const auto record = PlayerRecord();
        // The record is const, so indexing it requires that "rewards_to_collect" exists. Each
        // entry reads "source:id", which lets a test check the source by prefix when it can't know
        // the id.
        for (const auto& reward : record["rewards_to_collect"])
            ids.push_back(reward["reward_source"].get<std::string>() + ":" +
                          reward["reward_id"].get<std::string>());
        return ids;
    }
    // Copies the record out through ModifyPlayer with a callback that changes nothing. The result
    // is a snapshot: fetch it again after a purchase or a claim to see the effect.
    nlohmann::ordered_json PlayerRecord() {
        nlohmann::ordered_json record;
        game->backend->ModifyPlayer(Player, [&](nlohmann::ordered_json& player) { record = player; });
        return record;
    }

    // Members are destroyed in reverse order, so the game goes first, while its transport, its
    // data folder and the log capture still exist.
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::shared_ptr<WatchedTransport> transport;
    std::unique_ptr<GameHarness> game;
};

// A product is listed when the catalogue has it and the store both knows it and has it available.
// One test product is removed from the store's table and another is marked unavailable, to cover
// the two cases separately.
TEST_F(StoreOnLocalBackend, ListsOnlyProductsTheStoreKnowsHasAvailableAndCounts) {
    Build();
    // The store's table: without "gold_500", with "gold_1200" unavailable.
    auto table = nlohmann::json::parse(*Files::ReadAllText(AppStore().productTable));
    auto& products = table["products"];
    products.erase(
        std::remove_if(products.begin(), products.end(), [](const auto& p) { return p["id"] == "gold_500"; }),
        products.end());
    for (auto& product : products)
        if (product["id"] == "gold_1200") product["available"] = false;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is given to the store. The edited table goes into the test's own folder and leaves the
    // original as it was.
    std::ofstream(folder.Path() / "table.json") << table.dump();
    AppStore().productTable = folder.Path() / "table.json";
    Load();

    const auto listed = Await(Store()->GetProducts());
    const auto ids = Ids(listed);
    for (const char* absent : {"gold_500", "gold_1200", "combo_random_element_5000_energy"})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << absent;
    for (const char* present :
         {"gold_100", "combo_res_big", "infinite_energy_unl", "unlock_slot", "custom_5"})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), present), 1) << present;
    // Ids keeps the list's order, so the position found among the ids is also the product's
    // position in `listed`.
    const auto gold = std::find(ids.begin(), ids.end(), "gold_100") - ids.begin();
    EXPECT_EQ((*listed)[gold]->LocalizedPrice, "$0.99");
    EXPECT_DOUBLE_EQ((*listed)[gold]->Price, 0.99);
    EXPECT_EQ((*listed)[gold]->IsoCurrencyCode, "USD");
    EXPECT_EQ(AppStore().EnvironmentName(), "production");
}

TEST_F(StoreOnLocalBackend, ACustomOfferDressesItsProductOnly) {
    Build();
    Load();
    const auto listed = Await(Store()->GetProducts());
    const auto custom = Await(Store()->GetCustomProducts(listed));
    // The offer is tied to its product by its key in the configuration, "custom_5"; the "id"
    // inside it has another value and plays no part.
    ASSERT_EQ(Ids(custom), std::vector<std::string>{"custom_5"});
    const auto& product = *custom->front();
    EXPECT_TRUE(product.IsCustom);
    EXPECT_EQ(product.ProductDto.product->title, "Hints for You");
    EXPECT_EQ(product.ProductDto.product->detailed_description, "150 gold and 2 hints");
    // The offer adds to the product's contents and doesn't replace them: the catalogue's gold
    // stays first and the hint charges follow.
    ASSERT_EQ(product.ProductDto.product->skus->size(), 2u);
    EXPECT_EQ(product.ProductDto.product->skus->at(0).sku_type, "gold");
    EXPECT_EQ(product.ProductDto.product->skus->at(1).sku_type, "hint_charge");
    // A product without an offer must keep its catalogue title, which shows that the dressing
    // doesn't spill over to others.
    const auto other = std::find_if(listed->begin(), listed->end(), [](const auto& p) {
        return p->ProductDto.product->product_id == "custom_10";
    });
    ASSERT_NE(other, listed->end());
    EXPECT_FALSE((*other)->IsCustom);
    EXPECT_EQ((*other)->ProductDto.product->title, "Personal Offer");
}

TEST_F(StoreOnLocalBackend, AStoreThatCannotStartSellsNothing) {
    Build();
    // Has to be set before Load, during which the store starts.
    AppStore().failStartWith = Purchasing::InitializationFailureReason::PurchasingUnavailable;
    Load();
    EXPECT_TRUE(Await(Store()->GetProducts())->empty());
    // The second argument chooses payment in gold. Both ways of paying are refused, and before any
    // purchase request is sent, so the backend's count stays 0.
    EXPECT_FALSE(Await(Store()->StartPurchase("gold_100", false)));
    EXPECT_FALSE(Await(Store()->StartPurchase("hints_5", true)));
    EXPECT_EQ(Served("/purchase"), 0);
    EXPECT_TRUE(AppStore().StartedPurchases().empty());
    EXPECT_TRUE(Logged("in_app_purchasing_failed_to_initialize"));
}

TEST_F(StoreOnLocalBackend, AFailedPurchaseAnswersFalseAndSaysWhy) {
    Build();
    AppStore().outcome.kind = Purchasing::AppStore::Outcome::Kind::Fail;
    AppStore().outcome.reason = Purchasing::PurchaseFailureReason::PaymentDeclined;
    Load();
    EXPECT_FALSE(Await(Store()->StartPurchase("gold_100", false)));
    // The backend is asked after the app store has taken the payment, so a declined one leaves no
    // purchase request.
    EXPECT_EQ(Served("/purchase"), 0);
    const auto& events = Analytics().Events();
    const auto failed = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.name == "in_app_purchasing_failed_to_purchase";
    });
    ASSERT_NE(failed, events.end());
    // Guards the indexing below. The order matters too: the product's id comes first, then the
    // reason.
    ASSERT_EQ(failed->parameters.size(), 2u);
    EXPECT_EQ(std::get<std::string>(failed->parameters[0].value), "gold_100");
    EXPECT_EQ(std::get<std::string>(failed->parameters[1].value), "PaymentDeclined");
    const auto& lines = game->game->Platform().crashlytics->LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "In-App Purchasing failed to purchase product gold_100. Reason: PaymentDeclined"),
              lines.end());
}

TEST_F(StoreOnLocalBackend, APendingPurchaseAnswersOnlyForItsOwnProduct) {
    Build();
    Load();
    Await(Store()->GetProducts());
    // No frame runs between these three calls, so the second and third meet the first while it is
    // pending. The same product joins that purchase and gets its answer; another product is
    // refused.
    auto first = Store()->StartPurchase("gold_100", false);
    auto same = Store()->StartPurchase("gold_100", false);
    auto other = Store()->StartPurchase("gold_500", false);
    game->Step();
    ASSERT_TRUE(other.IsCompleted()) << "another product's purchase answers at once";
    EXPECT_FALSE(other.Result());
    EXPECT_TRUE(Await(std::move(first)));
    EXPECT_TRUE(Await(std::move(same)));
    // Two true answers came from one purchase: the app store was started once and the backend
    // asked once.
    EXPECT_EQ(AppStore().StartedPurchases(), std::vector<std::string>{"gold_100"});
    EXPECT_EQ(Served("/purchase"), 1);
}

TEST_F(StoreOnLocalBackend, ALatePurchaseOfAnotherProductCompletesNothingPending) {
    Build();
    Load();
    Await(Store()->GetProducts());
    // Keeps the purchase open for 5 s, long enough to report another product's failure in the
    // middle of it.
    AppStore().outcome.delaySeconds = 5;
    auto pending = Store()->StartPurchase("gold_100", false);
    // What the store reports for another product (an older purchase) leaves the pending one alone.
    auto& service = *game->Container().Resolve<StoreService>();
    // A copy, so giving it an older transaction id doesn't alter the store's own product.
    Purchasing::Product late = *AppStore().FindProduct("gold_500");
    late.transactionId = "older";
    service.OnPurchaseFailed(late, Purchasing::PurchaseFailureReason::Unknown);
    // One second of the five: a purchase wrongly ended by the report would be completed by now,
    // and a proper one can't be yet.
    game->Advance(1);
    EXPECT_FALSE(pending.IsCompleted());
    EXPECT_TRUE(Await(std::move(pending)));
}

TEST_F(StoreOnLocalBackend, AGoldPurchaseTakesTheGold) {
    Build();
    Load();
    const int before = PlayerRecord()["gold_info"]["gold_amount"];
    EXPECT_TRUE(Await(Store()->StartPurchase("hints_5", true)));
    // Read from the game's user service, not the backend, so this checks that the game itself has
    // taken up the new amount.
    const auto user = Await(game->Container().Resolve<UserService>()->GetUser(false));
    EXPECT_EQ(user->UserGoldInfo.GoldAmount, before - 40);
    EXPECT_TRUE(Logged("in_app_purchasing_gold"));
    EXPECT_EQ(ShownReward().size(), 1u);
    Claim();
    EXPECT_FALSE(Await(Store()->StartPurchase("hints_5", true))) << "not enough gold for a second one";
    // The second attempt counts as well, so its refusal comes after the request has reached the
    // backend.
    EXPECT_EQ(Served("/purchase"), 2);
}

TEST_F(StoreOnLocalBackend, BuyingACustomOfferGrantsItConfirmsAndWritesTheRevenue) {
    Build();
    // 15.01 + 4.99 reaches 20 only when the sum is kept in cents.
    game->backend->ModifyPlayer(Player,
                                [](auto& player) { player["revenue_data"]["in_app_revenue"] = 15.01; });
    Load();
    Await(Store()->GetProducts());
    EXPECT_TRUE(Await(Store()->StartPurchase("custom_5", false)));

    const auto purchases = transport->BodiesTo("/purchase");
    ASSERT_EQ(purchases.size(), 1u);
    ASSERT_EQ(AppStore().ConfirmedTransactions().size(), 1u);
    const std::string transaction = AppStore().ConfirmedTransactions()[0];
    // One transaction id links the three sides: the request sent, the purchase the backend stored
    // and the purchase confirmed to the store.
    EXPECT_EQ(purchases[0]["transaction_id"], transaction);
    EXPECT_EQ(purchases[0]["use_gold"], false);
    EXPECT_EQ(purchases[0]["product_id"], "custom_5");
    EXPECT_TRUE(game->backend->FindStorePurchase(transaction).has_value());
    const auto grants = transport->BodiesTo("/add_signed_reward");
    ASSERT_EQ(grants.size(), 2u) << "the dry run at start, then the grant";
    EXPECT_EQ(grants[1]["dry_run"], false);
    EXPECT_TRUE(AppStore().PendingPurchases().empty());

    // The offer's reward first, then the catalogue's, each claimed on its own.
    const auto offer = ShownReward();
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_NE(offer[0], "GoldSkuView");
    Claim();
    // The first claim took the offer's reward off the record, so one reward of the purchase itself
    // is left, the gold shown next.
    const auto pending = PendingOnBackend();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending[0].starts_with("purchase:")) << pending[0];
    EXPECT_EQ(ShownReward(), std::vector<std::string>{"GoldSkuView"});
    Claim();
    EXPECT_TRUE(PendingOnBackend().empty());
    // Gives a third popup time to open, so that its absence means something.
    game->Advance(1);
    EXPECT_EQ(game->Find(RewardPopup), nullptr) << "two reward popups, no third";

    // The revenue may be written after StartPurchase has answered, so the record is polled until
    // the player counts as paying.
    ASSERT_TRUE(game->RunUntil([&] { return PlayerRecord()["revenue_data"]["paying"] == true; }, 10));
    EXPECT_DOUBLE_EQ(PlayerRecord()["revenue_data"]["in_app_revenue"].get<double>(), 20.0);
    const auto analytics = *Files::ReadAllText(game->DataDir() / "analytics.jsonl");
    // Searches the raw text, so it depends on the exact key order and spacing of the written
    // lines. The total went from 15.01 to 20, which reaches the threshold of 20 but not that of
    // 50.
    EXPECT_NE(analytics.find(R"("event":"in_app_purchasing","parameters":{"product_id":"custom_5"})"),
              std::string::npos);
    EXPECT_NE(analytics.find(R"("event":"spent_over_20")"), std::string::npos);
    EXPECT_EQ(analytics.find(R"("event":"spent_over_50")"), std::string::npos);
}

TEST_F(StoreOnLocalBackend, APurchaseTheRunEndedBeforeConfirmingIsDeliveredAtTheNextStartAndGrantedOnce) {
    Build();
    Load();
    Await(Store()->GetProducts());
    const int goldBefore = PlayerRecord()["gold_info"]["gold_amount"];
    // The backend grants the purchase, but the run ends before its answer arrives.
    transport->withhold = [](const HttpRequest& request) { return request.url.ends_with("/purchase"); };
    auto purchase = Store()->StartPurchase("gold_100", false);
    ASSERT_TRUE(game->RunUntil([&] { return Served("/purchase") == 1; }, 10));
    // Leaves time for an answer to arrive, so the incomplete purchase below is due to the
    // withholding and not to a short wait.
    game->Advance(0.5);
    EXPECT_FALSE(purchase.IsCompleted());
    // The app store keeps a purchase pending until it is confirmed, and that doesn't happen
    // without the backend's answer. This is what makes the delivery at the next start possible.
    ASSERT_EQ(AppStore().PendingPurchases().size(), 1u);
    const std::string transaction = AppStore().PendingPurchases()[0].transactionId;

    game->Restart();
    ASSERT_TRUE(TestSupport::LoadAsGuest(*game));
    ASSERT_TRUE(game->RunUntil([&] { return AppStore().ConfirmedTransactions().size() == 1; }, 60))
        << "delivered again and confirmed at the next start";
    EXPECT_EQ(AppStore().ConfirmedTransactions()[0], transaction);
    // Both runs sent the purchase, yet the record below holds a single reward of it: repeating the
    // request must not grant twice.
    EXPECT_EQ(Served("/purchase"), 2);
    const auto record = PlayerRecord();
    const auto& pending = record["rewards_to_collect"];
    EXPECT_EQ(std::count_if(pending.begin(), pending.end(),
                            [](const auto& r) { return r["reward_source"] == "purchase"; }),
              1)
        << "granted once";
    // A purchase adds a reward to collect and no gold; the 100 arrives with the claim at the end.
    EXPECT_EQ(record["gold_info"]["gold_amount"], goldBefore);
    EXPECT_EQ(ShownReward(), std::vector<std::string>{"GoldSkuView"});
    Claim();
    EXPECT_EQ(PlayerRecord()["gold_info"]["gold_amount"], goldBefore + 100);
}

} // namespace
