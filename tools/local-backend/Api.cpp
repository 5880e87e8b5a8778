#include "Api.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Dto/HintDto.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "Service/Backend/Dto/MergeDto.h"
#include "Service/Backend/Dto/UserElementsDto.h"

namespace Local {
namespace {

using Platform::DateTime;
using Platform::Ticks;
namespace Json = Platform::Json;

constexpr std::int64_t TicksPerMicrosecond = 10;
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
constexpr int LastInventionsShown = 20;

// An answer that ends the request early with an error body.
struct ApiError {
    int status;
    std::string code;
    std::string message;
};

ApiError BadRequest(std::string message) {
    return {400, "bad_request", std::move(message)};
}

// Both element reads answer with this one record: members of ElementDto and of ElementExtendDto.
struct ElementRecord : ElementExtendedDto {
    std::optional<std::string> creation_date;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        ElementExtendedDto::Fields(self, field);
        field("creation_date", self.creation_date);
    }
};

template <class T> T Body(const ApiRequest& request) {
    auto read = Json::Read<T>(request.Body());
    if (!read) throw BadRequest("Malformed request body: " + read.Error());
    return std::move(read).Get();
}

template <class T> ApiReply Ok(const T& record) {
    return {200, Json::Write(record)};
}

bool MatchRoute(std::string_view pattern, const std::vector<std::string>& segments,
                std::map<std::string, std::string, std::less<>>& params) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto slash = pattern.find('/', start);
        parts.push_back(pattern.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.size() != segments.size()) return false;
    std::map<std::string, std::string, std::less<>> captured;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].starts_with('{'))
            captured.emplace(std::string(parts[i].substr(1, parts[i].size() - 2)), segments[i]);
        else if (parts[i] != segments[i])
            return false;
    }
    params = std::move(captured);
    return true;
}

// The user a body speaks for: its user_id, else the "User-Id" header.
std::string BodyUser(const std::optional<std::string>& userId, const ApiRequest& request) {
    const std::string id = userId.value_or(request.UserIdHeader());
    if (id.empty()) throw BadRequest("Missing user id");
    return id;
}

int RequireLimit(const ApiRequest& request) {
    const auto text = request.Query("limit");
    if (!text) throw BadRequest("Missing limit");
    int limit = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), limit);
    if (error != std::errc{} || end != text->data() + text->size() || limit <= 0)
        throw BadRequest("The limit must be a positive whole number");
    return limit;
}

int* RarityCounter(UserStatsDto& stats, std::string_view rarity) {
    if (rarity == "rare") return &stats.number_of_rare_elements;
    if (rarity == "epic") return &stats.number_of_epic_elements;
    if (rarity == "legendary") return &stats.number_of_legendary_elements;
    if (rarity == "divine") return &stats.number_of_divine_elements;
    return &stats.number_of_common_elements;
}

std::string WeekId(const DateTime& now) {
    // 0001-01-01 was a Monday, so whole weeks count from it.
    const std::int64_t days = now.UtcTicks().count() / TicksPerDay;
    return DateTime::FromTicks(Ticks{(days - days % 7) * TicksPerDay}).Format("yyyy-MM-dd");
}

// Sub-records every stored player has, so the endpoints need not test each one.
void Complete(UserDto& p) {
    if (!p.user_data) p.user_data.emplace();
    if (!p.revenue_data) p.revenue_data.emplace();
    if (!p.achievements) p.achievements.emplace();
    if (!p.user_progress) p.user_progress.emplace();
    if (!p.rewards_to_collect) p.rewards_to_collect.emplace();
    if (!p.energy) p.energy.emplace();
    if (!p.user_stats) p.user_stats.emplace();
    if (!p.gold_info) p.gold_info.emplace();
    if (!p.user_settings) p.user_settings.emplace();
    if (!p.user_hints) p.user_hints.emplace();
    if (!p.user_hints->unlocked_hints) p.user_hints->unlocked_hints.emplace();
    if (!p.hint_charge_info) p.hint_charge_info.emplace();
    if (!p.blueprint_charge_info) p.blueprint_charge_info.emplace();
}

std::string JoinParents(const std::vector<std::string>& parents) {
    std::string joined;
    for (const auto& parent : parents)
        joined += (joined.empty() ? "" : ",") + parent;
    return joined;
}

std::vector<std::string> RecipeTexts(const ElementInfo& element) {
    std::vector<std::string> texts;
    for (const auto& recipe : element.recipes)
        texts.push_back(JoinParents(recipe));
    return texts;
}

std::string TextMember(const Json::Value& object, std::string_view name) {
    const Json::Value* member = Json::FindMember(object, name);
    return member && member->is_string() ? member->get<std::string>() : std::string();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

const std::vector<Api::Route>& Api::Routes() {
    static const std::vector<Route> routes = {
        {"POST", "user/{id}", &Api::GetUser},
        {"POST", "user/{id}/data", &Api::GetUserData},
        {"POST", "user/{id}/modify", &Api::ModifyUser},
        {"POST", "user/{id}/catalog", &Api::GetCatalog},
        {"POST", "purchase", &Api::Purchase},
        {"POST", "collect", &Api::Collect},
        {"POST", "add_signed_reward", &Api::AddSignedReward},
        {"GET", "common_config", &Api::GetCommonConfig},
        {"POST", "unlock_hint", &Api::UnlockHint},
        {"GET", "user/{id}/elements", &Api::GetUserElements},
        {"GET", "user/{id}/elements/names", &Api::GetUserElementsName},
        {"GET", "user/{id}/elementsByIds", &Api::GetElementsByIds},
        {"GET", "user/{id}/detailed_element/{name}", &Api::GetDetailedElement},
        {"GET", "user/{id}/elements_diff", &Api::GetElementDifference},
        {"POST", "rate_element", &Api::RateElement},
        {"POST", "merge", &Api::Merge},
        {"GET", "last_invented_elements", &Api::GetLastInventedElements},
    };
    return routes;
}

Api::Api(const GameData& data, PlayerStore& store, Clock now, std::string baseUrl)
    : _data(data), _store(store), _now(std::move(now)), _baseUrl(std::move(baseUrl)) {
    Database::Transaction transaction(_store.Db());
    for (const auto& element : _data.Elements())
        if (element.basic) _store.AddDiscovery({element.name, "", 0});
    transaction.Commit();
}

ApiReply Api::Error(int status, std::string code, std::string message) {
    return {status, Json::Write(ErrorDto{ErrorDetailDto{std::move(code), std::move(message)}})};
}

ApiReply Api::Handle(const ApiRequest& request) {
    const std::lock_guard lock(_mutex);
    bool pathKnown = false;
    for (const auto& route : Routes()) {
        Params params;
        if (!MatchRoute(route.pattern, request.Segments(), params)) continue;
        pathKnown = true;
        if (route.method != request.Method()) continue;
        try {
            Database::Transaction transaction(_store.Db());
            ApiReply reply = (this->*route.endpoint)(request, params);
            transaction.Commit();
            return reply;
        } catch (const ApiError& e) {
            return Error(e.status, e.code, e.message);
        } catch (const std::exception& e) {
            Platform::Log::Error("Local backend: {} {} failed: {}", request.Method(), request.Path(),
                                 e.what());
            return Error(500, "internal_error", e.what());
        }
    }
    if (pathKnown)
        return Error(405, "method_not_allowed", request.Method() + " is not served at " + request.Path());
    return Error(404, "not_found", "No endpoint at " + request.Path());
}

bool Api::ModifyPlayer(const std::string& id, const std::function<void(UserDto&)>& change) {
    const std::lock_guard lock(_mutex);
    Database::Transaction transaction(_store.Db());
    auto player = _store.LoadPlayer(id);
    if (!player) return false;
    change(*player);
    _store.SavePlayer(*player);
    transaction.Commit();
    return true;
}

// ---- endpoints ----

ApiReply Api::GetUser(const ApiRequest&, const Params& params) {
    const std::string& id = params.find("id")->second;
    if (id.empty()) throw BadRequest("Missing user id");
    if (!_store.LoadPlayer(id)) return Ok(CreatePlayer(id));
    UserDto player = RequirePlayer(id);
    _store.SavePlayer(player);
    return Ok(player);
}

ApiReply Api::GetUserData(const ApiRequest&, const Params& params) {
    const UserDto player = RequirePlayer(params.find("id")->second);
    return Ok(GetUserDataResponse{player.user_data, player.user_stats});
}

ApiReply Api::ModifyUser(const ApiRequest& request, const Params& params) {
    const auto body = Body<ModifyUserRequestAndResponseDto>(request);
    UserDto player = RequirePlayer(params.find("id")->second);
    // Unset members arrive as null, false or 0; only what the caller set is applied.
    if (const auto& d = body.user_data) {
        UserDataDto& u = *player.user_data;
        if (d->name) u.name = d->name;
        if (d->facebook_id) u.facebook_id = d->facebook_id;
        u.anonymous = d->anonymous;
        if (d->terms_of_service_accept_date) u.terms_of_service_accept_date = d->terms_of_service_accept_date;
        if (d->terms_of_service_version) u.terms_of_service_version = d->terms_of_service_version;
        if (d->profile_avatar_element) u.profile_avatar_element = d->profile_avatar_element;
        if (d->profile_fixed_elements) u.profile_fixed_elements = d->profile_fixed_elements;
        if (d->profile_fixed_rarity) u.profile_fixed_rarity = d->profile_fixed_rarity;
        if (d->profile_fixed_first_ever) u.profile_fixed_first_ever = d->profile_fixed_first_ever;
        if (d->title) u.title = d->title;
        if (!d->data.is_null()) u.data = d->data;
    }
    if (const auto& r = body.revenue_data) {
        RevenueDataDto& v = *player.revenue_data;
        if (r->ads_revenue != 0) v.ads_revenue = r->ads_revenue;
        if (r->in_app_revenue != 0) v.in_app_revenue = r->in_app_revenue;
        v.no_ads = v.no_ads || r->no_ads;
        v.paying = v.paying || r->paying;
        if (!r->data.is_null()) v.data = r->data;
    }
    _store.SavePlayer(player);
    return Ok(player);
}

ApiReply Api::GetCatalog(const ApiRequest&, const Params& params) {
    RequirePlayer(params.find("id")->second);
    return Ok(_data.Catalog());
}

ApiReply Api::Purchase(const ApiRequest& request, const Params&) {
    const auto body = Body<PurchaseRequestDto>(request);
    UserDto player = RequirePlayer(BodyUser(body.user_id, request));
    const auto& products = _data.Catalog().products.value_or(std::vector<ProductDto>{});
    const auto product = std::find_if(products.begin(), products.end(), [&](const ProductDto& p) {
        return p.product && p.product->product_id && p.product->product_id == body.product_id;
    });
    if (product == products.end())
        throw ApiError{404, "product_not_found", "No product " + body.product_id.value_or("")};
    const ProductDataDto& data = *product->product;
    if (body.use_gold) {
        const int price = static_cast<int>(std::ceil(data.price_in_gold));
        if (player.gold_info->gold_amount < price) throw ApiError{400, "not_enough_gold", "Not enough gold"};
        player.gold_info->gold_amount -= price;
    }
    RewardDto reward;
    reward.reward_source = "purchase";
    reward.reward_id = "purchase_" + *data.product_id + "_" + std::to_string(Now().UtcTicks().count()) + "_" +
                       std::to_string(++_issued);
    reward.skus = data.skus.value_or(std::vector<SkuDto>{});
    player.rewards_to_collect->push_back(reward);
    _store.SavePlayer(player);
    return Ok(PurchaseResponseDto{reward, player});
}

ApiReply Api::Collect(const ApiRequest& request, const Params&) {
    const auto body = Body<CollectRequestDto>(request);
    UserDto player = RequirePlayer(BodyUser(body.user_id, request));
    CollectResponseDto answer;
    answer.user_id = player.user_id;
    answer.collected.emplace();
    answer.errors.emplace();
    answer.new_elements.emplace();
    auto& pending = *player.rewards_to_collect;
    for (const auto& wanted : body.to_collect.value_or(std::vector<RewardDto>{})) {
        const auto found = std::find_if(pending.begin(), pending.end(), [&](const RewardDto& r) {
            return r.reward_id == wanted.reward_id && r.reward_source == wanted.reward_source;
        });
        if (found == pending.end()) {
            answer.errors->push_back(CollectErrorDto{"reward_not_found", wanted});
            continue;
        }
        // The stored reward is applied, not the copy the client sent.
        const RewardDto reward = *found;
        pending.erase(found);
        for (const auto& sku : reward.skus.value_or(std::vector<SkuDto>{}))
            ApplySku(player, sku, *answer.new_elements);
        answer.collected->push_back(reward);
    }
    UnlockAchievements(player);
    _store.SavePlayer(player);
    answer.user = player;
    return Ok(answer);
}

ApiReply Api::AddSignedReward(const ApiRequest& request, const Params&) {
    const auto body = Body<AddSignedRewardRequest>(request);
    UserDto player = RequirePlayer(BodyUser(body.user_id, request));
    AddSignedRewardResponse answer;
    answer.user_id = player.user_id;
    const auto& reward = body.signed_reward;
    const auto& pending = *player.rewards_to_collect;
    // A refusal is an answer with a detail, not an error status.
    if (!reward || reward->reward_id.value_or("").empty() ||
        reward->skus.value_or(std::vector<SkuDto>{}).empty()) {
        answer.detail = ErrorDetailDto{"invalid_reward", "The reward has no id or no items"};
    } else if (!reward->many_collects && std::any_of(pending.begin(), pending.end(), [&](const RewardDto& r) {
                   return r.reward_id == reward->reward_id;
               })) {
        answer.detail = ErrorDetailDto{"reward_already_pending", "The reward waits to be collected"};
    } else if (!body.dry_run) {
        player.rewards_to_collect->push_back(*reward);
        _store.SavePlayer(player);
    }
    answer.user = player;
    return Ok(answer);
}

ApiReply Api::GetCommonConfig(const ApiRequest&, const Params&) {
    CommonConfigDto config = _data.CommonConfig();
    if (config.image_template_small) ReplaceAll(*config.image_template_small, "{base}", _baseUrl);
    if (config.categories)
        for (auto& category : *config.categories)
            if (category.category_image) ReplaceAll(*category.category_image, "{base}", _baseUrl);
    if (config.achievements)
        for (auto& achievement : *config.achievements)
            if (achievement.achievement_image && achievement.achievement_image->image)
                ReplaceAll(*achievement.achievement_image->image, "{base}", _baseUrl);
    GlobalStatsDto totals;
    for (const auto& discovery : _store.Discoveries()) {
        const ElementInfo* element = _data.FindElement(discovery.name);
        if (!element) continue;
        ++totals.elements_total;
        if (element->rarity == "rare") ++totals.rare_total;
        if (element->rarity == "epic") ++totals.epic_total;
        if (element->rarity == "legendary") ++totals.legendary_total;
        if (element->rarity == "divine") ++totals.divine_total;
    }
    config.global_stats = totals;
    return Ok(config);
}

ApiReply Api::UnlockHint(const ApiRequest& request, const Params&) {
    const auto body = Body<UnlockHintRequestDto>(request);
    UserDto player = RequirePlayer(BodyUser(body.user_id, request));
    const ElementInfo* element = _data.FindElement(body.elem_name.value_or(""));
    if (!element) throw ApiError{404, "element_not_found", "No element " + body.elem_name.value_or("")};
    if (element->recipes.empty())
        throw ApiError{400, "no_hint_for_element", "No recipe makes " + element->name};

    auto& hints = *player.user_hints->unlocked_hints;
    const auto known = std::find_if(hints.begin(), hints.end(), [&](const TipDto& t) {
        return t.elem_name == element->name && t.hint_source == "hint";
    });
    if (known != hints.end()) return Ok(UnlockHintResponseDto{player.user_hints, *known, player});

    HintChargeInfoDto& charges = *player.hint_charge_info;
    const int chargeCost = std::max(1, charges.unlock_hint_cost);
    if (charges.hint_charge_amount >= chargeCost) {
        charges.hint_charge_amount -= chargeCost;
    } else if (player.gold_info->gold_amount >= charges.unlock_hint_gold_cost) {
        player.gold_info->gold_amount -= charges.unlock_hint_gold_cost;
    } else {
        throw ApiError{400, "not_enough_gold", "Not enough gold"};
    }
    TipDto tip;
    tip.elem_name = element->name;
    tip.parents = element->recipes.front();
    tip.image_path = ImagePath(element->name);
    tip.rarity = element->rarity;
    tip.hint_source = "hint";
    tip.parents_non_common_rarity.emplace();
    tip.parents_image_paths.emplace();
    for (const auto& parent : element->recipes.front()) {
        if (const ElementInfo* p = _data.FindElement(parent); p && p->rarity != "common")
            tip.parents_non_common_rarity->insert_or_assign(parent, p->rarity);
        tip.parents_image_paths->insert_or_assign(parent, ImagePath(parent));
    }
    hints.push_back(tip);
    _store.SavePlayer(player);
    return Ok(UnlockHintResponseDto{player.user_hints, tip, player});
}

ApiReply Api::GetUserElements(const ApiRequest& request, const Params& params) {
    const std::string& id = params.find("id")->second;
    RequirePlayer(id);
    const int limit = RequireLimit(request);
    UserElementsDto page;
    page.elements.emplace();
    for (const auto& owned : _store.ElementsAfter(id, request.Query("last_elem_name"), limit))
        if (const ElementInfo* element = _data.FindElement(owned.name))
            page.elements->push_back(ElementView(*element, id));
    return Ok(page);
}

ApiReply Api::GetUserElementsName(const ApiRequest& request, const Params& params) {
    const std::string& id = params.find("id")->second;
    RequirePlayer(id);
    const int limit = RequireLimit(request);
    UserElementsNameDto page;
    page.user_id = id;
    page.elem_names.emplace();
    for (const auto& owned : _store.ElementsAfter(id, request.Query("last_elem_name"), limit))
        page.elem_names->push_back(owned.name);
    return Ok(page);
}

ApiReply Api::GetElementsByIds(const ApiRequest& request, const Params& params) {
    const std::string& id = params.find("id")->second;
    RequirePlayer(id);
    const auto names = request.QueryList("elem_ids", ',');
    if (!names) throw BadRequest("Missing elem_ids");
    std::vector<ElementRecord> records;
    for (const auto& name : *names) {
        const ElementInfo* element = _data.FindElement(name);
        if (!element) continue;
        ElementRecord record;
        static_cast<ElementDto&>(record) = ElementView(*element, id);
        record.description = element->description;
        record.parents = RecipeTexts(*element);
        record.origin = element->basic ? "default" : "merged";
        // The starting elements were never made by anyone, so they carry no discoverer and no date.
        if (const auto discovery = _store.FindDiscovery(element->name);
            discovery && !discovery->userId.empty()) {
            record.discovered_by = discovery->userId;
            record.creation_date = DateTime::FromTicks(Ticks{discovery->discovered}, 0).ToIsoString();
        }
        records.push_back(std::move(record));
    }
    Json::Value answer = Json::Value::object();
    answer["elements"] = Json::ToValue(records);
    return {200, Json::Dump(answer)};
}

ApiReply Api::GetDetailedElement(const ApiRequest&, const Params& params) {
    RequirePlayer(params.find("id")->second);
    const std::string& name = params.find("name")->second;
    const ElementInfo* element = _data.FindElement(name);
    if (!element) throw ApiError{404, "element_not_found", "No element " + name};
    DetailedElementResponseDto answer;
    answer.elem_name = element->name;
    answer.parents = RecipeTexts(*element);
    answer.number_of_different_combinations = static_cast<int>(element->recipes.size());
    answer.large_image_path = "";
    // Owners as a range of powers of ten, the way the details screen shows them.
    const int owners = _store.CountOwners(element->name);
    int from = 0, to = 1;
    while (to <= owners) {
        from = to;
        to *= 10;
    }
    answer.range_of_users_with_element = RangeOfUsersWithElement{from, to};
    return Ok(answer);
}

ApiReply Api::GetElementDifference(const ApiRequest& request, const Params& params) {
    const std::string& id = params.find("id")->second;
    RequirePlayer(id);
    const int limit = RequireLimit(request);
    const auto sinceText = request.Query("new_or_changed_elements_since");
    if (!sinceText) throw BadRequest("Missing new_or_changed_elements_since");
    const auto since = DateTime::Parse(*sinceText);
    if (!since) throw BadRequest("new_or_changed_elements_since is not a date-time: " + *sinceText);
    ElementDifferenceResponseDto answer;
    answer.elements.emplace();
    for (const auto& owned : _store.ElementsSince(id, since->UtcTicks().count(), limit))
        if (const ElementInfo* element = _data.FindElement(owned.name))
            answer.elements->push_back(ElementView(*element, id));
    return Ok(answer);
}

ApiReply Api::RateElement(const ApiRequest& request, const Params&) {
    const auto body = Body<RateElementDto>(request);
    const std::string id = BodyUser(body.user_id, request);
    RequirePlayer(id);
    const ElementInfo* element = _data.FindElement(body.elem_name.value_or(""));
    if (!element) throw ApiError{404, "element_not_found", "No element " + body.elem_name.value_or("")};
    _store.SaveRating(id, element->name, body.like, body.review.value_or(""));
    return {200, "{}"};
}

ApiReply Api::Merge(const ApiRequest& request, const Params&) {
    const auto body = Body<MergeRequestDto>(request);
    const std::string id = BodyUser(body.user_id, request);
    const auto names = body.elements.value_or(std::vector<std::string>{});
    if (names.size() < 2 || names.size() > 4) throw BadRequest("A combination takes two to four elements");
    UserDto player = RequirePlayer(id);
    for (const auto& name : names)
        if (!_store.HasElement(id, name))
            throw ApiError{404, "element_not_found", "The player has no " + name};
    UserEnergyDto& energy = *player.energy;
    if (!HasInfiniteEnergy(player) && energy.current_energy < energy.merge_cost)
        throw ApiError{400, "lack_of_energy", "Not enough energy"};

    MergeResponseDto answer;
    answer.openai_error = OpenAIErrorDto{false};
    ++player.user_stats->number_of_merges;
    if (player.cur_week_stats && player.cur_week_stats->weekly_user_stats)
        ++player.cur_week_stats->weekly_user_stats->number_of_merges;
    const ElementInfo* result = _data.Combine(names);
    if (!result) {
        answer.nothing = true;
        SpendEnergy(player, energy.nothing_merge_cost);
    } else if (_store.HasElement(id, result->name)) {
        SpendEnergy(player, energy.duplicate_merge_cost);
        answer.element = ElementView(*result, id);
    } else {
        SpendEnergy(player, energy.merge_cost);
        answer.is_new_global_element = GiveElement(player, *result, Source::Merge);
        answer.is_new_element_for_user = true;
        answer.element = ElementView(*result, id);
    }
    answer.unlocked_achievements = UnlockAchievements(player);
    _store.SavePlayer(player);
    answer.user = player;
    return Ok(answer);
}

ApiReply Api::GetLastInventedElements(const ApiRequest& request, const Params&) {
    LastInventedElementsResponseDto answer;
    answer.last_invented_elements.emplace();
    for (const auto& invention : _store.LatestInventions(LastInventionsShown)) {
        const ElementInfo* element = _data.FindElement(invention.name);
        if (!element) continue;
        answer.last_invented_elements->push_back(
            LastInventedElementDto{ElementView(*element, request.UserIdHeader()),
                                   DateTime::FromTicks(Ticks{invention.discovered}, 0), invention.userId});
    }
    return Ok(answer);
}

// ---- shared steps ----

DateTime Api::Now() const {
    const DateTime now = _now ? _now() : DateTime::UtcNow();
    // Whole microseconds: the changed-elements read sends times back with six fraction digits.
    const std::int64_t ticks = now.UtcTicks().count();
    return DateTime::FromTicks(Ticks{ticks - ticks % TicksPerMicrosecond}, 0);
}

UserDto Api::RequirePlayer(const std::string& id) {
    auto player = id.empty() ? std::nullopt : _store.LoadPlayer(id);
    if (!player) throw ApiError{404, "user_not_found", "No player " + id};
    Complete(*player);
    Refresh(*player);
    return *player;
}

UserDto Api::CreatePlayer(const std::string& id) {
    UserDto player = _data.NewPlayer();
    Complete(player);
    const std::string now = Now().ToIsoString();
    player.user_id = id;
    player.energy->update_date = now;
    player.user_progress->update_date = now;
    player.user_stats.emplace();
    player.cur_week_stats = WeeklyStatDto{WeekId(Now()), id, WeeklyUserStatsDto{}};
    for (const auto& element : _data.Elements())
        if (element.basic) GiveElement(player, element, Source::Start);
    AddExperience(player, 0);
    _store.SavePlayer(player);
    Platform::Log::Info("Local backend: new player {}", id);
    return player;
}

void Api::Refresh(UserDto& player) {
    const DateTime now = Now();
    UserEnergyDto& energy = *player.energy;
    if (!HasInfiniteEnergy(player) && energy.refreshment_cooldown_sec > 0 &&
        energy.current_energy < energy.max_renewable_energy) {
        const DateTime last = DateTime::Parse(energy.update_date.value_or("")).value_or(now);
        const std::int64_t cooldown = energy.refreshment_cooldown_sec * TicksPerSecond;
        const std::int64_t periods = std::max<std::int64_t>(0, (now - last).count() / cooldown);
        if (periods > 0) {
            const std::int64_t refilled =
                energy.current_energy + periods * std::max(0, energy.refreshment_energy);
            energy.current_energy =
                static_cast<int>(std::min<std::int64_t>(energy.max_renewable_energy, refilled));
            energy.update_date = (last + Ticks{periods * cooldown}).ToIsoString();
        }
    }
    const std::string week = WeekId(now);
    if (!player.cur_week_stats || player.cur_week_stats->week_id != week) {
        player.prev_week_stats = player.cur_week_stats;
        player.cur_week_stats = WeeklyStatDto{week, player.user_id, WeeklyUserStatsDto{}};
    }
}

bool Api::GiveElement(UserDto& player, const ElementInfo& element, Source source) {
    const std::string& id = *player.user_id;
    // Distinct, rising times per player, so the changed-elements read can page on them.
    const std::int64_t acquired =
        std::max(Now().UtcTicks().count(), _store.LastAcquired(id) + TicksPerMicrosecond);
    _store.AddElement(id, element.name, acquired);
    UserStatsDto& stats = *player.user_stats;
    ++stats.number_of_elements;
    ++*RarityCounter(stats, element.rarity);
    if (source == Source::Start) return false;

    WeeklyUserStatsDto* weekly = player.cur_week_stats && player.cur_week_stats->weekly_user_stats
                                     ? &*player.cur_week_stats->weekly_user_stats
                                     : nullptr;
    if (source == Source::Merge) {
        ++stats.number_of_created_elements;
        if (weekly) ++weekly->number_of_created_elements;
    }
    AddExperience(player, _data.Rules().experience_per_new_element);
    if (_store.FindDiscovery(element.name)) return false;
    _store.AddDiscovery({element.name, source == Source::Merge ? id : "", acquired});
    if (source != Source::Merge) return false;
    ++stats.invented_elements;
    if (weekly) ++weekly->invented_elements;
    return true;
}

void Api::AddExperience(UserDto& player, int amount) {
    UserProgressDto& progress = *player.user_progress;
    progress.experience += amount;
    const int before = progress.level;
    for (const auto& level : _data.CommonConfig().levels_table.value_or(std::vector<LevelDto>{})) {
        if (level.total_experience > progress.experience) continue;
        if (level.level >= progress.level) {
            progress.level = level.level;
            progress.next_level_experience = level.next_level_experience;
        }
        if (level.level > before && level.reward) player.rewards_to_collect->push_back(*level.reward);
    }
    progress.update_date = Now().ToIsoString();
}

std::vector<AchievementDto> Api::UnlockAchievements(UserDto& player) {
    std::vector<AchievementDto> unlocked;
    const auto& definitions = _data.CommonConfig().achievements.value_or(std::vector<AchievementDto>{});
    auto& owned = *player.achievements;
    for (const auto& rule : _data.Rules().achievements.value_or(std::vector<AchievementRule>{})) {
        const bool reached =
            (rule.unlock_at_elements > 0 &&
             player.user_stats->number_of_elements >= rule.unlock_at_elements) ||
            (rule.unlock_at_merges > 0 && player.user_stats->number_of_merges >= rule.unlock_at_merges);
        if (!reached || std::any_of(owned.begin(), owned.end(), [&](const UserAchievementDto& a) {
                return a.identifier == rule.identifier;
            }))
            continue;
        const auto definition =
            std::find_if(definitions.begin(), definitions.end(),
                         [&](const AchievementDto& a) { return a.identifier == rule.identifier; });
        if (definition == definitions.end()) continue;
        owned.push_back(UserAchievementDto{definition->achievement_type, definition->identifier});
        if (definition->achievement_reward)
            player.rewards_to_collect->push_back(*definition->achievement_reward);
        unlocked.push_back(*definition);
    }
    return unlocked;
}

void Api::SpendEnergy(UserDto& player, int cost) {
    if (HasInfiniteEnergy(player)) return;
    UserEnergyDto& energy = *player.energy;
    // The refill clock starts when energy first drops below the renewable level.
    if (energy.current_energy >= energy.max_renewable_energy) energy.update_date = Now().ToIsoString();
    energy.current_energy = std::max(0, energy.current_energy - std::max(0, cost));
}

bool Api::HasInfiniteEnergy(const UserDto& player) const {
    if (player.energy->infinite_energy_forever) return true;
    const auto until = DateTime::Parse(player.energy->infinite_energy_expiration_date.value_or(""));
    return until && *until > Now();
}

void Api::ApplySku(UserDto& player, const SkuDto& sku, std::vector<ElementDto>& newElements) {
    const std::string type = sku.sku_type.value_or("");
    if (type == "gold") {
        player.gold_info->gold_amount += sku.amount;
    } else if (type == "add_energy") {
        player.energy->current_energy += sku.amount;
    } else if (type == "hint_charge") {
        player.hint_charge_info->hint_charge_amount += sku.amount;
    } else if (type == "blueprint") {
        player.blueprint_charge_info->blueprint_charge_amount += sku.amount;
    } else if (type == "infinite_energy") {
        // The amount is in seconds; 0 means for ever.
        if (sku.amount <= 0) {
            player.energy->infinite_energy_forever = true;
            return;
        }
        const DateTime now = Now();
        const auto until = DateTime::Parse(player.energy->infinite_energy_expiration_date.value_or(""));
        const DateTime from = until && *until > now ? until->ToUniversalTime() : now;
        player.energy->infinite_energy_expiration_date =
            (from + Ticks{std::int64_t{sku.amount} * TicksPerSecond}).ToIsoString();
    } else if (type == "app_modifier") {
        if (TextMember(sku.metadata, "app_modifier") == "increment_number_of_slots")
            player.user_settings->number_of_slots += std::max(1, sku.amount);
    } else if (type == "elements_pack" || type == "random_elements_pack") {
        const std::string rarity = Lower(TextMember(sku.metadata, "rarity"));
        int left = std::max(1, sku.amount);
        for (const auto& element : _data.Elements()) {
            if (left == 0) break;
            if (element.basic || (!rarity.empty() && element.rarity != rarity)) continue;
            if (_store.HasElement(*player.user_id, element.name)) continue;
            GiveElement(player, element, Source::Reward);
            newElements.push_back(ElementView(element, *player.user_id));
            --left;
        }
    } else {
        Platform::Log::Debug("Local backend: item type '{}' gives nothing here", type);
    }
}

ElementDto Api::ElementView(const ElementInfo& element, const std::string& viewerId) {
    ElementDto view;
    view.elem_name = element.name;
    view.categories = element.categories;
    view.image_version = _data.ImageVersion();
    view.image_path = ImagePath(element.name);
    view.rarity = element.rarity;
    const auto discovery = _store.FindDiscovery(element.name);
    view.discovered_by_this_user = discovery && !viewerId.empty() && discovery->userId == viewerId;
    if (const auto acquired = viewerId.empty() ? std::nullopt : _store.Acquired(viewerId, element.name))
        view.update_date = DateTime::FromTicks(Ticks{*acquired}, 0);
    else if (discovery)
        view.update_date = DateTime::FromTicks(Ticks{discovery->discovered}, 0);
    return view;
}

std::string Api::ImagePath(const std::string& name) const {
    return _baseUrl + "images/" + EncodeUriComponent(name) + ".png";
}

} // namespace Local
