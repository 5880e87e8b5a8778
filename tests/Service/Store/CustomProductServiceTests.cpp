/*
 * Checks the life of custom offers: they are read from remote config, tried against the backend
 * with a dry run, merged into store products and finally granted after a purchase. Backend answers
 * are queued in advance and used up in order, so each test must queue one for each request it
 * expects, before the call that sends it. Requests finish only as the runtime advances, so the
 * helpers run frames before reading a task's result. The tests then inspect the products, the
 * request bodies and the Crashlytics log lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Store/CustomProductService.h"
#include "support/BackendClientFixture.h"

using namespace Platform;
using TestSupport::Answer;

namespace {

// Builds an offer as the JSON text that remote config would hold. The title is also the reward id,
// which lets a test tell from a request body which offer was sent. The id is the same for each
// offer, so nothing can pass by relying on it.
std::string Offer(const std::string& title, const std::vector<std::string>& skuTypes) {
    nlohmann::json skus = nlohmann::json::array();
    for (const auto& type : skuTypes)
        skus.push_back({{"sku_id", type}, {"sku_type", type}, {"amount", 1}, {"metadata", nullptr}});
    return nlohmann::json{
        {"id", "whatever"},
        {"title", title},
        {"description", title + " description"},
        {"detailed_description", title + " details"},
        {"signed_reward",
         {{"reward_source", "custom_offer"}, {"reward_id", title}, {"skus", skus}, {"many_collects", false}}}}
        .dump();
}

// Both answers are sent with HTTP status 200; a refusal is told only by the detail object in the
// body, which is null when the grant went through.
const std::string Refused =
    R"({"user_id": "u1", "user": null, "detail": {"status": "invalid_reward", "message": "no"}})";
const std::string Granted = R"({"user_id": "u1", "user": null, "detail": null})";

class CustomProductServiceTest : public ::testing::Test {
protected:
    // A signed-in session and a user are set before any test body runs, since loading already
    // sends requests.
    CustomProductServiceTest() {
        backend.SignIn();
        backend.userService->SetUser(User{});
    }
    // Dry runs go out during this call, so their answers must be queued beforehand. Being void, it
    // can use ASSERT, but a failure there ends only this helper and not the test that called it.
    void Load(std::map<std::string, std::string> offers) {
        auto set = remoteConfig->SetDefaultsAsync(std::move(offers));
        set.Result();
        auto init = service->Init();
        EXPECT_TRUE(init.IsCompleted()) << "the loading step does not wait for the offers";
        // Runs at most ten frames, so loading that never ends becomes a failed test and not an
        // endless loop.
        for (int i = 0; i < 10 && !service->IsLoaded(); ++i)
            backend.runtime.Advance(1.0 / 60);
        ASSERT_TRUE(service->IsLoaded());
    }
    std::vector<std::string> AcceptedIds() const {
        std::vector<std::string> ids;
        for (const auto& offer : service->CustomProducts())
            ids.push_back(offer.id.value_or(""));
        return ids;
    }
    // Makes a catalogue product with its own title and items, so a test can see what an offer
    // changes. The item list is always created, and is empty rather than absent when no types are
    // given.
    std::shared_ptr<StoreProduct> Product(const std::string& id, const std::vector<std::string>& skuTypes) {
        auto product = std::make_shared<StoreProduct>();
        ProductDataDto data;
        data.product_id = id;
        data.title = "Catalogue title";
        data.skus.emplace();
        for (const auto& type : skuTypes)
            data.skus->push_back(SkuDto{type, type, 1, nullptr});
        product->ProductDto.product = data;
        return product;
    }
    // Sends the check, runs a single frame and reads the result. The product is changed in place,
    // so callers look at the same object afterwards.
    bool Check(const std::shared_ptr<StoreProduct>& product) {
        auto check = service->CheckProduct(product);
        backend.runtime.Advance(1.0 / 60);
        return check.Result();
    }
    // Reads the product data and its item list without testing for them, so it suits only products
    // such as those made by Product.
    std::vector<std::string> SkuTypes(const StoreProduct& product) const {
        std::vector<std::string> types;
        for (const auto& sku : *product.ProductDto.product->skus)
            types.push_back(sku.sku_type.value_or(""));
        return types;
    }

    TestSupport::BackendClientFixture backend;
    std::shared_ptr<Firebase::RemoteConfig> remoteConfig = std::make_shared<Firebase::RemoteConfig>();
    std::shared_ptr<Firebase::Crashlytics> crashlytics = std::make_shared<Firebase::Crashlytics>();
    // Built from the three members above, which must therefore stay declared before it.
    std::shared_ptr<CustomProductService> service = std::make_shared<CustomProductService>(
        std::make_shared<CollectBackendService>(backend.MakeAuthorizeHttpService()), backend.userService,
        remoteConfig, crashlytics);
};

TEST_F(CustomProductServiceTest, KeepsTheOffersTheBackendAcceptsReadingTheKeysInOrder) {
    // Answers of the dry runs, in key order: custom_d refused, custom_e accepted.
    backend.transport->Queue({Answer(200, Refused), Answer(200, Granted)});
    // Six keys lead to only two requests. custom_a and custom_b hold no offer and are passed over
    // silently, custom_c fails to parse and is logged, and customf is not read because it lacks
    // the underscore. That leaves custom_d for the refusal and custom_e for the grant.
    Load({{"custom_a", ""},
          {"custom_b", "null"},
          {"custom_c", "{not json"},
          {"custom_d", Offer("D", {"gold"})},
          {"custom_e", Offer("E", {"gold"})},
          {"customf", Offer("F", {"gold"})}});
    EXPECT_EQ(AcceptedIds(), std::vector<std::string>{"custom_e"}) << "the key names the offer, not its id";
    ASSERT_EQ(backend.transport->requests.size(), 2u);
    const auto first = nlohmann::json::parse(backend.transport->requests[0].body);
    EXPECT_EQ(first["signed_reward"]["reward_id"], "D");
    EXPECT_EQ(first["dry_run"], true);
    ASSERT_EQ(crashlytics->LogLines().size(), 1u);
    EXPECT_TRUE(crashlytics->LogLines()[0].starts_with("Error while parsing product custom_c: "))
        << crashlytics->LogLines()[0];
}

TEST_F(CustomProductServiceTest, ChecksAProductAgainstItsOfferInPlace) {
    // One answer for each of the three dry runs; nothing is queued for the checks that follow.
    backend.transport->Queue({Answer(200, Granted), Answer(200, Granted), Answer(200, Granted)});
    Load({{"custom_1", Offer("One", {"hint_charge", "infinite_energy"})},
          {"custom_2", Offer("Two", {"infinite_energy", "gold"})},
          {"custom_3", Offer("Three", {})}});
    // One check of a product: ownItems are its catalogue items, and the last two fields are what
    // it must hold afterwards.
    struct Case {
        const char* name;
        std::string product;
        std::vector<std::string> ownItems;
        bool infiniteForever;
        bool sold;
        std::vector<std::string> itemsAfter;
        std::string titleAfter;
    };
    // Items are appended one by one until infinite energy is met by a user who has it for ever.
    // With custom_1 hint_charge comes first, so it stays on the product though the check fails;
    // with custom_2 the first item already stops it. The title changes only when the check
    // succeeds. An offer without items still passes if the product has some of its own.
    const std::vector<Case> cases = {
        {"dressed", "custom_1", {"gold"}, false, true, {"gold", "hint_charge", "infinite_energy"}, "One"},
        {"no offer", "custom_9", {"gold"}, false, false, {"gold"}, "Catalogue title"},
        {"infinite energy for ever, met second",
         "custom_1",
         {"gold"},
         true,
         false,
         {"gold", "hint_charge"},
         "Catalogue title"},
        {"infinite energy for ever, met first",
         "custom_2",
         {"gold"},
         true,
         false,
         {"gold"},
         "Catalogue title"},
        {"no items at all", "custom_3", {}, false, false, {}, "Catalogue title"},
        {"the offer's items alone", "custom_3", {"gold"}, false, true, {"gold"}, "Three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User user;
        user.UserEnergy.InfiniteEnergyForever = c.infiniteForever;
        backend.userService->SetUser(user);
        // A new product for each case, because a check leaves its changes in the object.
        const auto product = Product(c.product, c.ownItems);
        EXPECT_EQ(Check(product), c.sold);
        EXPECT_EQ(product->IsCustom, c.sold);
        EXPECT_EQ(SkuTypes(*product), c.itemsAfter);
        EXPECT_EQ(product->ProductDto.product->title, c.titleAfter);
    }
    backend.userService->SetUser(User{});
    // Starts with no items of its own, so two checks against a two-item offer give 2 + 2 = 4.
    const auto twice = Product("custom_1", {});
    Check(twice);
    Check(twice);
    EXPECT_EQ(SkuTypes(*twice).size(), 4u) << "checking again appends the offer's items again";
}

TEST_F(CustomProductServiceTest, GrantsTheOfferOfABoughtProduct) {
    // This answer is for the dry run made while loading; each purchase below needs another of its
    // own.
    backend.transport->Queue({Answer(200, Granted)});
    Load({{"custom_1", Offer("One", {"hint_charge"})}});
    struct Case {
        const char* name;
        std::string product;
        std::optional<std::string> answer;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"granted", "custom_1", Granted, true},
        {"refused", "custom_1", Refused, false},
        {"no offer", "custom_2", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests of loading and of earlier cases, so index 0 below is the request of
        // this case.
        backend.transport->requests.clear();
        // Log lines pile up across the cases, so only the difference from this count is checked.
        const auto logged = crashlytics->LogLines().size();
        // Without an offer no request may be sent, so no answer is queued and the request count
        // must be 0.
        if (c.answer) backend.transport->Queue({Answer(200, *c.answer)});
        auto collect = service->TryCollectCustomProduct(c.product);
        backend.runtime.Advance(1.0 / 60);
        const auto reward = collect.Result();
        EXPECT_EQ(reward.has_value(), c.shown);
        if (reward) {
            EXPECT_EQ(reward->reward_id, "One");
        }
        ASSERT_EQ(backend.transport->requests.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            // The dry run made while loading carries true here; a real grant must carry false.
            EXPECT_EQ(nlohmann::json::parse(backend.transport->requests[0].body)["dry_run"], false);
        }
        EXPECT_EQ(crashlytics->LogLines().size(), logged + (c.answer == Refused ? 1 : 0))
            << "a refused grant is reported";
    }
}

} // namespace
