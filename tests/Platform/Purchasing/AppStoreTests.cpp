/*
 * Drives the local app store through its start, purchases, confirmations and restarts, with time
 * moved by hand through ManualFrames. The fixture writes a product table into a temporary folder,
 * and a Listener records the store's answers as short texts for the tests to compare. The order
 * matters: the store is initialized, a frame is stepped, and only then does the listener hold the
 * controller through which purchases are made. Unconfirmed purchases live in a file, so a second
 * store on the same folder plays the next run of the program.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Purchasing/AppStore.h"
#include "Platform/Purchasing/PurchasingSettings.h"
#include "support/ManualFrames.h"
#include "support/TempDir.h"

using namespace Platform;
using namespace Platform::Purchasing;

namespace {

// Writes down every answer of the store, with the frame it came on.
struct Listener final : IStoreListener {
    std::vector<std::string> heard;
    std::vector<Product> completed;
    // Null until OnInitialized has run, so a test must start the store before using it. It is not
    // owned and points at what the store handed over, so it must not be used once that store is
    // gone.
    IStoreController* controller = nullptr;
    // With Pending the store keeps a purchase until ConfirmPendingPurchase is called. A test sets
    // Complete before buying to settle it at once.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;

    void OnInitialized(IStoreController& c) override {
        controller = &c;
        heard.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        heard.push_back("init failed " + std::string(NameOf(reason)) + " " + message);
    }
    PurchaseProcessingResult OnPurchaseCompleted(const Product& product) override {
        completed.push_back(product);
        heard.push_back("completed " + product.definitionId);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        heard.push_back("failed " + product.definitionId + " " + std::string(NameOf(reason)));
    }
    // Adds a colon and the message, so the recorded text also shows which of the two failure
    // overloads the store called.
    void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) override {
        heard.push_back("failed " + product.definitionId + " " + std::string(NameOf(description.reason)) +
                        ": " + description.message);
    }
};

class AppStoreTest : public ::testing::Test {
protected:
    // The rows differ on purpose: "closed" is known but not for sale, "not_registered" is in the
    // table but is not asked for by the tests, and the last has no id and must not keep the others
    // from loading.
    AppStoreTest() {
        // The temporary stream is closed at the end of the statement, so the table is complete on
        // disk before a store reads it.
        std::ofstream(dir / "products.json") << R"({"products": [
            {"id": "gold_100", "price": 0.99, "localized_price": "$0.99", "currency": "USD"},
            {"id": "closed", "price": 1.99, "localized_price": "$1.99", "currency": "USD", "available": false},
            {"id": "not_registered", "price": 5, "localized_price": "$5.00", "currency": "USD"},
            {"no id": true}]})";
    }
    // Each store made within a test uses the same two paths, which is how purchases carry over
    // from one to the next.
    std::unique_ptr<AppStore> MakeStore() {
        return std::make_unique<AppStore>(dir / "products.json", dir / "purchasing" / "purchases.json");
    }
    // Steps one frame after Initialize because the store answers on a later frame and not inside
    // the call. The default ids include "unknown", which the table lacks.
    void Start(AppStore& store, const std::vector<std::string>& ids = {"gold_100", "closed", "unknown"}) {
        ConfigurationBuilder builder;
        for (const auto& id : ids)
            builder.AddProduct(id, ProductType::Consumable);
        store.Initialize(listener, builder);
        frames.Step();
    }

    TestSupport::ManualFrames frames;
    TestSupport::TempDir dir;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(AppStoreTest, KnowsTheRegisteredProductsOfItsTableWithTheirPrices) {
    auto store = MakeStore();
    ConfigurationBuilder builder;
    builder.AddProduct("gold_100", ProductType::Consumable).AddProduct("closed", ProductType::Consumable);
    store->Initialize(listener, builder);
    EXPECT_TRUE(listener->heard.empty()) << "the store answers on a later frame";
    frames.Step();
    ASSERT_EQ(listener->heard, std::vector<std::string>{"initialized"});
    const Product* gold = listener->controller->FindProduct("gold_100");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->availableToPurchase);
    EXPECT_EQ(gold->metadata.localizedPriceString, "$0.99");
    EXPECT_DOUBLE_EQ(gold->metadata.localizedPrice, 0.99);
    EXPECT_EQ(gold->metadata.isoCurrencyCode, "USD");
    ASSERT_NE(listener->controller->FindProduct("closed"), nullptr);
    EXPECT_FALSE(listener->controller->FindProduct("closed")->availableToPurchase);
    // Being in the table is not enough: a product the builder did not register cannot be found.
    EXPECT_EQ(listener->controller->FindProduct("not_registered"), nullptr);
}

// Covers a failure set directly on the store, one set through the settings and one that follows
// from the products. The second expected text ends in a blank because its message is empty.
TEST_F(AppStoreTest, AStartThatFailsSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(AppStore&)> arrange;
        std::vector<std::string> ids;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"chosen",
         [](AppStore& s) {
             s.failStartWith = InitializationFailureReason::AppNotKnown;
             s.failStartMessage = "no app";
         },
         {"gold_100"},
         "init failed AppNotKnown no app"},
        {"by the settings",
         [](AppStore& s) {
             ApplyPurchasingSettings({{"Start", "fail"}}, s);
         },
         {"gold_100"},
         "init failed PurchasingUnavailable "},
        {"no known product",
         [](AppStore&) {},
         {"unknown"},
         "init failed NoProductsAvailable The store knows none of the registered products"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener = std::make_shared<Listener>();
        auto store = MakeStore();
        // Has to come before Start, since the chosen failure must be in place when Initialize
        // runs.
        c.arrange(*store);
        Start(*store, c.ids);
        EXPECT_EQ(listener->heard, std::vector<std::string>{c.heard});
        EXPECT_FALSE(store->IsStarted());
    }
}

// A failure without a message arrives as a bare reason, and one with a message arrives as a
// description. A product that is closed or unknown is refused even though its outcome is set to
// Complete.
TEST_F(AppStoreTest, AnswersEachPurchaseAfterItsDelayAsChosen) {
    struct Case {
        const char* product;
        AppStore::Outcome outcome;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"gold_100", {AppStore::Outcome::Kind::Complete, {}, {}, 1.0}, "completed gold_100"},
        {"gold_100",
         {AppStore::Outcome::Kind::Fail, PurchaseFailureReason::PaymentDeclined, {}, 1.0},
         "failed gold_100 PaymentDeclined"},
        {"gold_100",
         {AppStore::Outcome::Kind::Fail, PurchaseFailureReason::Unknown, "card expired", 1.0},
         "failed gold_100 Unknown: card expired"},
        {"gold_100", {AppStore::Outcome::Kind::Cancel, {}, {}, 1.0}, "failed gold_100 UserCancelled"},
        {"closed", {AppStore::Outcome::Kind::Complete, {}, {}, 1.0}, "failed closed ProductUnavailable"},
        {"unknown", {AppStore::Outcome::Kind::Complete, {}, {}, 1.0}, "failed unknown ProductUnavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        listener = std::make_shared<Listener>();
        auto store = MakeStore();
        store->outcomes[c.product] = c.outcome;
        Start(*store);
        // Drops the "initialized" entry so that only answers to the purchase are compared.
        listener->heard.clear();
        listener->controller->InitiatePurchase(c.product);
        // Half of the one-second delay has passed here, so nothing may be heard yet. The next step
        // brings the total to 1.1 seconds. A ProductUnavailable refusal may come early and is
        // therefore exempt from the check.
        frames.Step(0.5);
        if (c.heard.find("ProductUnavailable") == std::string::npos) {
            EXPECT_TRUE(listener->heard.empty()) << "answered before its delay";
        }
        frames.Step(0.6);
        EXPECT_EQ(listener->heard, std::vector<std::string>{c.heard});
    }
}

// The refusal comes on the next frame, ahead of the first purchase, which is still waiting out its
// delay. Refusing the second does not disturb the first, which completes after the longer step.
TEST_F(AppStoreTest, RefusesASecondPurchaseWhileOneIsInProgress) {
    auto store = MakeStore();
    Start(*store);
    listener->heard.clear();
    listener->controller->InitiatePurchase("gold_100");
    listener->controller->InitiatePurchase("gold_100");
    frames.Step();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"failed gold_100 ExistingPurchasePending"});
    frames.Step(1.0);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"failed gold_100 ExistingPurchasePending", "completed gold_100"}));
}

TEST_F(AppStoreTest, KeepsAnUnconfirmedPurchaseForTheNextStartAndForgetsItOnceConfirmed) {
    std::string transaction;
    {
        auto store = MakeStore();
        Start(*store);
        listener->controller->InitiatePurchase("gold_100");
        // Refused because the first purchase is still in progress, so it adds nothing to the
        // completed list. With the purchase made after the step there are two completed ones, not
        // three.
        listener->controller->InitiatePurchase("gold_100");
        frames.Step(1.0);
        listener->controller->InitiatePurchase("gold_100");
        frames.Step(1.0);
        ASSERT_EQ(listener->completed.size(), 2u);
        EXPECT_NE(listener->completed[0].transactionId, listener->completed[1].transactionId);
        EXPECT_FALSE(listener->completed[0].transactionId.empty());
        EXPECT_FALSE(listener->completed[0].appleProductIsRestored);
        // Only the first transaction is confirmed. The second stays in the file and must be the
        // one delivered on the next start.
        listener->controller->ConfirmPendingPurchase(listener->completed[0]);
        // Copied out because the listener holding it is replaced below.
        transaction = listener->completed[1].transactionId;
    }
    // The next run of the same data folder.
    listener = std::make_shared<Listener>();
    auto store = MakeStore();
    Start(*store);
    ASSERT_EQ(listener->heard, (std::vector<std::string>{"initialized", "completed gold_100"}));
    EXPECT_EQ(listener->completed[0].transactionId, transaction);
    EXPECT_EQ(listener->completed[0].metadata.localizedPriceString, "$0.99");
    listener->controller->ConfirmPendingPurchase(listener->completed[0]);

    listener = std::make_shared<Listener>();
    // The second store still exists at this point, so the confirmation must have reached the file
    // when it was made and not when that store is destroyed.
    auto third = MakeStore();
    Start(*third);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"initialized"});
}

// Answering Complete does the work of ConfirmPendingPurchase: the transaction moves straight to
// the confirmed ones and nothing is left for a later start.
TEST_F(AppStoreTest, APurchaseTheListenerCompletesIsNotKept) {
    listener->answer = PurchaseProcessingResult::Complete;
    auto store = MakeStore();
    Start(*store);
    listener->controller->InitiatePurchase("gold_100");
    frames.Step(1.0);
    EXPECT_TRUE(store->PendingPurchases().empty());
    EXPECT_EQ(store->ConfirmedTransactions().size(), 1u);
}

TEST_F(AppStoreTest, AnUnreadablePendingFileDeliversNothingAndIsReplacedByTheNextPurchase) {
    // The folder is created here because the fixture does not make it and an output stream creates
    // no folders.
    std::filesystem::create_directories(dir / "purchasing");
    // The array and its object are left unclosed, like a file whose writing was cut short. The
    // start must still succeed, and afterwards the list holds just the new purchase.
    std::ofstream(dir / "purchasing" / "purchases.json") << "[{\"product_id\": \"gold_100\"";
    auto store = MakeStore();
    Start(*store);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"initialized"});
    listener->controller->InitiatePurchase("gold_100");
    frames.Step(1.0);
    EXPECT_EQ(store->PendingPurchases().size(), 1u);
}

TEST_F(AppStoreTest, SettingsChooseThePurchaseOutcome) {
    auto store = MakeStore();
    ApplyPurchasingSettings({{"Outcome", "fail"}, {"Reason", "PaymentDeclined"}, {"Delay", 2}}, *store);
    EXPECT_EQ(store->outcome.kind, AppStore::Outcome::Kind::Fail);
    EXPECT_EQ(store->outcome.reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_DOUBLE_EQ(store->outcome.delaySeconds, 2);
    // Neither value can be used, since "explode" names no outcome and "soon" is not a number. The
    // failure and the delay of 2 from the first call must both remain.
    ApplyPurchasingSettings({{"Outcome", "explode"}, {"Delay", "soon"}}, *store);
    EXPECT_EQ(store->outcome.kind, AppStore::Outcome::Kind::Fail) << "an unknown value changes nothing";
    EXPECT_DOUBLE_EQ(store->outcome.delaySeconds, 2);
}

} // namespace
