/*
 * Simulates a store: Initialize reads the product table and the pending file at once, then Start
 * reports the result from a coroutine after a delay. InitiatePurchase settles the outcome of a
 * purchase synchronously and hands it to Purchase, which waits, records a paid one in _pending and
 * calls the listener. ConfirmPendingPurchase takes entries out again, and SavePending writes the
 * list after an entry is added or removed, so a purchase interrupted between payment and
 * confirmation survives a restart. Start must succeed before purchases are accepted, because it
 * sets _isStarted and the listener they answer to.
 */
#include "Platform/Purchasing/AppStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Platform/Crypto/Nonce.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Waits.h"

namespace Platform::Purchasing {

using nlohmann::json;

// The settings reader finds a reason by comparing against these strings, so changing one also
// changes which settings values are accepted.
std::string_view NameOf(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view NameOf(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

AppStore::AppStore(std::filesystem::path table, std::filesystem::path pendingFile)
    : productTable(std::move(table)), _pendingFile(std::move(pendingFile)) {}

// The co_return makes this a coroutine although it awaits nothing, so the exception ends up in the
// task instead of leaving the call itself.
Task<> AppStore::InitializeServices(std::string environmentName) {
    if (failServicesWith) throw std::runtime_error(*failServicesWith);
    _environmentName = std::move(environmentName);
    co_return;
}

// The order matters: LoadTable filters by _registered and the type loop needs the loaded products.
// For an id registered twice, the first type counts.
void AppStore::Initialize(std::weak_ptr<IStoreListener> listener, ConfigurationBuilder builder) {
    _registered.clear();
    for (const auto& [id, type] : builder.Products())
        _registered.push_back(id);
    _products.clear();
    LoadTable();
    // The registered types win over the table's.
    for (auto& product : _products) {
        // The search cannot miss, since LoadTable admits registered ids alone; that is why found
        // is used without an end check.
        const auto found =
            std::find_if(builder.Products().begin(), builder.Products().end(),
                         [&](const auto& entry) { return entry.first == product.definitionId; });
        product.type = found->second;
    }
    LoadPending();
    _tasks.Start(Start(std::move(listener)), "app store start");
}

// The listener is locked after the delay, so one that is gone by then ends the start silently. A
// failed start leaves _listener and _isStarted as they were.
Task<> AppStore::Start(std::weak_ptr<IStoreListener> listener) {
    co_await Delay(startDelaySeconds, _tasks.Token());
    auto target = listener.lock();
    if (!target) co_return;
    if (failStartWith) {
        target->OnInitializeFailed(*failStartWith, failStartMessage);
        co_return;
    }
    if (_products.empty()) {
        target->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                   "The store knows none of the registered products");
        co_return;
    }
    // Both are set before OnInitialized so that the listener can already start a purchase from
    // inside that callback.
    _listener = listener;
    _isStarted = true;
    target->OnInitialized(*this);
    // Purchases an earlier run left unconfirmed are reported again, oldest first.
    const auto left = _pending;
    // The loop walks a copy because confirming a purchase erases it from _pending, which would
    // invalidate the iterators.
    for (const auto& purchase : left) {
        auto current = _listener.lock();
        if (!current) co_return;
        const Product* product = FindProduct(purchase.definitionId);
        // The skipped purchase stays in _pending and in the file, so it is delivered if a later
        // table lists the product again.
        if (!product) {
            Log::Warning("App store: a pending purchase of {} is no product of this store any more",
                         purchase.definitionId);
            continue;
        }
        // An entry loaded from the file has just its two ids, so price and type come from the
        // current table.
        Product delivered = *product;
        delivered.transactionId = purchase.transactionId;
        if (current->OnPurchaseCompleted(delivered) == PurchaseProcessingResult::Complete)
            ConfirmPendingPurchase(delivered);
    }
}

// The pointer refers into _products and is good until the next Initialize rebuilds that list.
// LoadTable also uses this lookup to detect repeated ids.
const Product* AppStore::FindProduct(std::string_view id) const {
    const auto found = std::find_if(_products.begin(), _products.end(),
                                    [&](const Product& product) { return product.definitionId == id; });
    return found == _products.end() ? nullptr : &*found;
}

void AppStore::InitiatePurchase(const std::string& productId) {
    _startedPurchases.push_back(productId);
    Outcome chosen = outcome;
    // An outcome set for this product id replaces the general one as a whole, delay included.
    if (const auto own = outcomes.find(productId); own != outcomes.end()) chosen = own->second;
    const Product* product = FindProduct(productId);
    bool owns = false;
    const auto refuse = [&](PurchaseFailureReason reason) {
        // A refusal has no message, so it is reported in the short form, and a delay of 0 instead
        // of the configured one.
        chosen = Outcome{Outcome::Kind::Fail, reason, {}, 0};
    };
    // The first matching check decides: an unknown product asked for during another purchase gives
    // ProductUnavailable, not ExistingPurchasePending. Refusals still go through Purchase, so they
    // are answered through the listener like other results.
    if (!_isStarted)
        refuse(PurchaseFailureReason::PurchasingUnavailable);
    else if (!product || !product->availableToPurchase)
        refuse(PurchaseFailureReason::ProductUnavailable);
    else if (_inProgress)
        refuse(PurchaseFailureReason::ExistingPurchasePending);
    else
        owns = true;
    if (owns) _inProgress = productId;
    _tasks.Start(Purchase(productId, std::move(chosen), owns), "app store purchase");
}

Task<> AppStore::Purchase(std::string productId, Outcome chosen, bool owns) {
    co_await Delay(chosen.delaySeconds, _tasks.Token());
    // Only the purchase that set _inProgress clears it. If one waits 0.5 seconds and a second is
    // refused with delay 0, the second finishes first and must leave the mark alone. Clearing it
    // before the callbacks lets the listener start the next purchase from there.
    if (owns) _inProgress.reset();
    // A copy is reported, and for an id the store does not know it carries the id and default
    // values.
    Product product;
    if (const Product* known = FindProduct(productId))
        product = *known;
    else
        product.definitionId = productId;
    if (chosen.kind == Outcome::Kind::Complete) {
        // Paid: kept until confirmed, whether or not anyone hears of it in this run.
        product.transactionId = Crypto::RandomNonce(16);
        _pending.push_back(product);
        SavePending();
    }
    auto listener = _listener.lock();
    if (!listener) co_return;
    switch (chosen.kind) {
    case Outcome::Kind::Complete:
        // On Pending the entry stays until the listener confirms it. A listener that confirms
        // inside the callback should return Pending, otherwise the second confirmation finds
        // nothing and logs a warning.
        if (listener->OnPurchaseCompleted(product) == PurchaseProcessingResult::Complete)
            ConfirmPendingPurchase(product);
        break;
    case Outcome::Kind::Cancel:
        listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
        break;
    case Outcome::Kind::Fail:
        if (chosen.message.empty())
            listener->OnPurchaseFailed(product, chosen.reason);
        else
            listener->OnPurchaseFailed(product,
                                       PurchaseFailureDescription{productId, chosen.reason, chosen.message});
        break;
    }
}

// Both ids must match, so a copy of the reported product works as well as the original. Confirming
// the same purchase twice changes nothing the second time.
void AppStore::ConfirmPendingPurchase(const Product& product) {
    const auto found = std::find_if(_pending.begin(), _pending.end(), [&](const Product& pending) {
        return pending.transactionId == product.transactionId && pending.definitionId == product.definitionId;
    });
    if (found == _pending.end()) {
        Log::Warning("App store: no pending purchase of {} to confirm", product.definitionId);
        return;
    }
    // The id is copied out before the erase, which invalidates found.
    _confirmed.push_back(found->transactionId);
    _pending.erase(found);
    SavePending();
}

// Any early return leaves _products empty, which Start turns into NoProductsAvailable unless
// another failure was chosen.
void AppStore::LoadTable() {
    const auto text = Files::ReadAllText(productTable);
    if (!text) {
        Log::Error("App store: the product table {} cannot be read", productTable.string());
        return;
    }
    // With exceptions off, malformed text yields a discarded value that is not an object, so the
    // check below covers it too.
    const json table = json::parse(*text, nullptr, false);
    const json* list = table.is_object() && table.contains("products") ? &table["products"] : nullptr;
    if (!list || !list->is_array()) {
        Log::Error("App store: the product table {} is no object with a list of products",
                   productTable.string());
        return;
    }
    for (const auto& entry : *list) {
        // The null default makes a missing field fail the same type test as a field of the wrong
        // type.
        if (!entry.is_object() || !entry.value("id", json()).is_string() ||
            !entry.value("price", json()).is_number()) {
            Log::Error("App store: a product of {} has no id or price: {}", productTable.string(),
                       entry.dump());
            continue;
        }
        const std::string id = entry["id"];
        if (std::find(_registered.begin(), _registered.end(), id) == _registered.end()) continue;
        // The first entry for an id wins; later ones are ignored without a log line.
        if (FindProduct(id)) continue;
        Product product;
        product.definitionId = id;
        product.availableToPurchase = entry.value("available", true);
        product.metadata.localizedPrice = entry["price"].get<double>();
        product.metadata.isoCurrencyCode = entry.value("currency", std::string("USD"));
        product.metadata.localizedPriceString = entry.value("localized_price", std::string());
        _products.push_back(std::move(product));
    }
    // Registration order, as the store lists them.
    std::stable_sort(_products.begin(), _products.end(), [&](const Product& a, const Product& b) {
        // Compares positions in _registered: with "b", "a" registered and "a", "b" in the table, b
        // has position 0 and a has 1, so b comes first.
        return std::find(_registered.begin(), _registered.end(), a.definitionId) <
               std::find(_registered.begin(), _registered.end(), b.definitionId);
    });
}

void AppStore::LoadPending() {
    _pending.clear();
    const auto text = Files::ReadAllText(_pendingFile);
    // No readable file simply means that nothing is pending, as on a first run.
    if (!text) return;
    const json kept = json::parse(*text, nullptr, false);
    if (!kept.is_array()) {
        Log::Error("App store: the pending purchases {} are unreadable; none is delivered again",
                   _pendingFile.string());
        return;
    }
    for (const auto& entry : kept) {
        if (!entry.is_object() || !entry.value("product_id", json()).is_string() ||
            !entry.value("transaction_id", json()).is_string()) {
            Log::Error("App store: a pending purchase is incomplete: {}", entry.dump());
            continue;
        }
        Product product;
        product.definitionId = entry["product_id"];
        product.transactionId = entry["transaction_id"];
        _pending.push_back(std::move(product));
    }
}

// Rewrites the whole list in purchase order, which is what lets Start deliver the oldest first. A
// failed write is logged and the list in memory stays as it is.
void AppStore::SavePending() const {
    json kept = json::array();
    for (const auto& purchase : _pending)
        kept.push_back({{"product_id", purchase.definitionId}, {"transaction_id", purchase.transactionId}});
    Files::CreateDirectories(_pendingFile.parent_path());
    if (!Files::WriteAllText(_pendingFile, kept.dump()))
        Log::Error("App store: the pending purchases could not be written to {}", _pendingFile.string());
}

} // namespace Platform::Purchasing
