/*
 * Applies the game rules to player records held as JSON: energy refill, weekly statistics,
 * experience, achievements, purchases and discoveries. RequirePlayer loads a record, completes it
 * and brings it up to date; the other methods then change it in place, and it is kept only once
 * SavePlayer is called. Owned elements and discoveries go to the store at once, so a caller must
 * save the record in the same transaction to keep its counters in step with them. Members are
 * indexed without checks, so a record has to pass through Complete first.
 */
#include "ApiContext.h"

#include <algorithm>

#include "Platform/Log/Log.h"

namespace Local {
namespace {

using Platform::DateTime;
using Platform::Ticks;

constexpr std::int64_t TicksPerMicrosecond = 10;
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

// Every member of the player answer with its empty value; stored records are completed from it.
const Json& PlayerShape() {
    // Parsed once and shared, so callers must copy from it. A null here marks a member that may
    // stay null in a completed record.
    static const Json shape = Json::parse(R"({
        "user_id": null,
        "user_data": {"name": null, "facebook_id": null, "anonymous": false,
            "terms_of_service_accept_date": null, "terms_of_service_version": null,
            "profile_avatar_element": null, "profile_fixed_elements": [], "profile_fixed_rarity": [],
            "profile_fixed_first_ever": [], "title": [], "data": {}},
        "revenue_data": {"ads_revenue": 0, "in_app_revenue": 0, "no_ads": false, "paying": false, "data": {}},
        "achievements": [],
        "user_progress": {"experience": 0, "level": 1, "next_level_experience": 0, "update_date": null},
        "rewards_to_collect": [],
        "energy": {"current_energy": 0, "duplicate_merge_cost": 0, "energy_per_ad": 0,
            "nothing_merge_cost": 0, "merge_cost": 0, "max_renewable_energy": 0,
            "refreshment_cooldown_sec": 0, "refreshment_energy": 0, "update_date": null,
            "infinite_energy_expiration_date": null, "infinite_energy_forever": false},
        "user_stats": {"invented_elements": 0, "number_of_created_elements": 0, "number_of_elements": 0,
            "number_of_merges": 0, "number_of_common_elements": 0, "number_of_rare_elements": 0,
            "number_of_epic_elements": 0, "number_of_legendary_elements": 0, "number_of_divine_elements": 0},
        "gold_info": {"gold_amount": 0},
        "user_settings": {"number_of_slots": 0},
        "user_hints": {"unlocked_hints": []},
        "hint_charge_info": {"hint_charge_amount": 0, "unlock_hint_cost": 0, "unlock_hint_gold_cost": 0},
        "cur_week_stats": null,
        "prev_week_stats": null,
        "blueprint_charge_info": {"blueprint_charge_amount": 0, "blueprint_cost": 0}
    })");
    return shape;
}

// Adds what is missing and keeps what is there, going down into nested objects. A stored null is
// replaced only where the shape has a real value: a null "gold_info" becomes {"gold_amount": 0},
// while a null "update_date" stays. Members the shape does not know are left alone.
void CompleteFrom(Json& record, const Json& shape) {
    for (const auto& [name, empty] : shape.items()) {
        auto found = record.find(name);
        if (found == record.end() || (found->is_null() && !empty.is_null()))
            record[name] = empty;
        else if (empty.is_object() && found->is_object())
            CompleteFrom(*found, empty);
    }
}

// A rarity not listed here, including an empty one, counts as common.
const char* RarityCounter(std::string_view rarity) {
    if (rarity == "rare") return "number_of_rare_elements";
    if (rarity == "epic") return "number_of_epic_elements";
    if (rarity == "legendary") return "number_of_legendary_elements";
    if (rarity == "divine") return "number_of_divine_elements";
    return "number_of_common_elements";
}

// Names a week by the date of its Monday in UTC. For Sunday 2027-01-10, days % 7 is 6, which gives
// "2027-01-04".
std::string WeekId(const DateTime& now) {
    // 0001-01-01 was a Monday, so whole weeks count from it.
    const std::int64_t days = now.UtcTicks().count() / TicksPerDay;
    return DateTime::FromTicks(Ticks{(days - days % 7) * TicksPerDay}).Format("yyyy-MM-dd");
}

void Increment(Json& object, const char* name, int amount = 1) {
    object[name] = IntOf(object, name) + amount;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// A missing member, a null or another type reads as empty text, so callers need no checks of their
// own. IntOf and BoolOf do the same with 0 and false.
std::string TextOf(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

int IntOf(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number() ? found->get<int>() : 0;
}

bool BoolOf(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i)
        joined += (i == 0 ? "" : ",") + names[i];
    return joined;
}

std::string Iso(std::int64_t ticks) {
    return DateTime::FromTicks(Ticks{ticks}, 0).ToIsoString();
}

ApiContext::ApiContext(const GameData& data, PlayerStore& store, Clock now, std::string baseUrl)
    : _data(data), _store(store), _now(std::move(now)), _baseUrl(std::move(baseUrl)) {
    Database::Transaction transaction(_store.Db());
    // Basic elements count as discovered from the start, by nobody and at time 0, so no player can
    // be credited with inventing one.
    for (const auto& element : _data.Elements())
        if (element.basic) _store.AddDiscovery({element.name, "", 0});
    transaction.Commit();
}

DateTime ApiContext::Now() const {
    const DateTime now = _now ? _now() : DateTime::UtcNow();
    // Whole microseconds: the changed-elements read sends times back with six fraction digits.
    const std::int64_t ticks = now.UtcTicks().count();
    // Cuts the last digit of the tick count, which are tenths of a microsecond: a count ending in
    // 637 becomes 630. The offset 0 makes the result UTC.
    return DateTime::FromTicks(Ticks{ticks - ticks % TicksPerMicrosecond}, 0);
}

// The counter keeps ids apart when several are issued within the same microsecond.
std::string ApiContext::NewRewardId(const std::string& prefix) {
    return prefix + std::to_string(Now().UtcTicks().count()) + "_" + std::to_string(++_issued);
}

void ApiContext::Complete(Json& player) {
    CompleteFrom(player, PlayerShape());
}

bool ApiContext::HasPlayer(const std::string& id) {
    return !id.empty() && _store.LoadPlayer(id).has_value();
}

// Complete has to run before Refresh, which indexes the energy and week members. The refreshed
// record is not stored here; a caller that drops it loses nothing, because the next load works out
// the same refill from the stored date.
Json ApiContext::RequirePlayer(const std::string& id) {
    auto player = id.empty() ? std::nullopt : _store.LoadPlayer(id);
    if (!player) throw NotFound("user_not_found", "No player " + id);
    Complete(*player);
    Refresh(*player);
    return *player;
}

void ApiContext::SavePlayer(const Json& player) {
    _store.SavePlayer(TextOf(player, "user_id"), player);
}

Json ApiContext::WeekStats(const Json& player) const {
    return {{"week_id", WeekId(Now())},
            {"user_id", player["user_id"]},
            {"weekly_user_stats",
             {{"invented_elements", 0}, {"number_of_created_elements", 0}, {"number_of_merges", 0}}}};
}

Json ApiContext::CreatePlayer(const std::string& id) {
    Json player = _data.NewPlayer();
    Complete(player);
    const std::string now = Now().ToIsoString();
    // Set before the calls below, as WeekStats and GiveElement read the id from the record.
    player["user_id"] = id;
    player["energy"]["update_date"] = now;
    player["user_progress"]["update_date"] = now;
    // Clears counters the template may carry, so that the basic elements given below are counted
    // from zero.
    player["user_stats"] = PlayerShape()["user_stats"];
    player["cur_week_stats"] = WeekStats(player);
    for (const auto& element : _data.Elements())
        if (element.basic) GiveElement(player, element, Source::Start);
    // Adding nothing still looks up the level table, which fills in "next_level_experience" for
    // the starting level.
    AddExperience(player, 0);
    SavePlayer(player);
    Platform::Log::Info("Local backend: new player {}", id);
    return player;
}

// Brings a completed record up to the present: refills energy for the time passed and starts a new
// week when the stored one is over.
void ApiContext::Refresh(Json& player) {
    const DateTime now = Now();
    Json& energy = player["energy"];
    const int current = IntOf(energy, "current_energy");
    const int renewable = IntOf(energy, "max_renewable_energy");
    const std::int64_t cooldown = std::int64_t{IntOf(energy, "refreshment_cooldown_sec")} * TicksPerSecond;
    if (!HasInfiniteEnergy(player) && cooldown > 0 && current < renewable) {
        // An unreadable or missing date counts as now, so it yields no refill.
        const DateTime last = DateTime::Parse(TextOf(energy, "update_date")).value_or(now);
        // Only whole periods count, and a stored date in the future gives 0 instead of a negative
        // refill. With a cooldown of 60 s and 150 s passed, periods is 2.
        const std::int64_t periods = std::max<std::int64_t>(0, (now - last).count() / cooldown);
        if (periods > 0) {
            const std::int64_t refilled =
                current + periods * std::max(0, IntOf(energy, "refreshment_energy"));
            // Calculated in 64 bits and capped before the cast, so a long absence cannot overflow
            // the int.
            energy["current_energy"] = static_cast<int>(std::min<std::int64_t>(renewable, refilled));
            // Moves on by the periods used, not to the present, so the remainder still counts: in
            // the example above the date advances 120 s and 30 s stay towards the next refill.
            energy["update_date"] = (last + Ticks{periods * cooldown}).ToIsoString();
        }
    }
    const Json& week = player["cur_week_stats"];
    if (!week.is_object() || TextOf(week, "week_id") != WeekId(now)) {
        // The old week is copied before it is overwritten. After a longer absence this is the last
        // week the record was refreshed in, not the calendar week before. `week` stays valid
        // because Complete has already added both members; inserting one into an ordered object
        // could move the others.
        player["prev_week_stats"] = week;
        player["cur_week_stats"] = WeekStats(player);
    }
}

// Records ownership and updates the counters; true only when a merge makes this player the first
// to discover the element. It does not check whether the player owns the element already, so
// callers must. If two elements arrive in the same microsecond, the second is dated one
// microsecond later.
bool ApiContext::GiveElement(Json& player, const ElementInfo& element, Source source) {
    const std::string id = TextOf(player, "user_id");
    // Distinct, rising times per player, so the changed-elements read can page on them.
    const std::int64_t acquired =
        std::max(Now().UtcTicks().count(), _store.LastAcquired(id) + TicksPerMicrosecond);
    _store.AddElement(id, element.name, acquired);
    Json& stats = player["user_stats"];
    Increment(stats, "number_of_elements");
    Increment(stats, RarityCounter(element.rarity));
    // Starting elements count as owned, but bring no experience and no weekly progress.
    if (source == Source::Start) return false;

    Json* weekly =
        player["cur_week_stats"].is_object() ? &player["cur_week_stats"]["weekly_user_stats"] : nullptr;
    if (source == Source::Merge) {
        Increment(stats, "number_of_created_elements");
        if (weekly) Increment(*weekly, "number_of_created_elements");
    }
    // `stats` and `weekly` are used again after this call, which is sound because AddExperience
    // writes only members that Complete has put in place.
    AddExperience(player, _data.Rules().experiencePerNewElement);
    if (_store.FindDiscovery(element.name)) return false;
    // A reward also uses up the discovery, under no player's name, so a later merge of the same
    // element is not an invention.
    _store.AddDiscovery({element.name, source == Source::Merge ? id : "", acquired});
    if (source != Source::Merge) return false;
    Increment(stats, "invented_elements");
    if (weekly) Increment(*weekly, "invented_elements");
    return true;
}

// Raises the level as far as the total experience allows and queues the reward of each level
// gained. With rows for level 2 at 100 and level 3 at 250, going from 90 to 260 ends at level 3
// with both rewards queued.
void ApiContext::AddExperience(Json& player, int amount) {
    Json& progress = player["user_progress"];
    const int experience = IntOf(progress, "experience") + amount;
    progress["experience"] = experience;
    const int before = IntOf(progress, "level");
    const Json& levels = _data.CommonConfig().value("levels_table", Json::array());
    for (const auto& level : levels) {
        if (!level.is_object() || IntOf(level, "total_experience") > experience) continue;
        // Equality is let through so that the row of the current level also sets
        // "next_level_experience"; a lower row cannot take the level down.
        if (IntOf(level, "level") >= IntOf(progress, "level")) {
            progress["level"] = IntOf(level, "level");
            progress["next_level_experience"] = IntOf(level, "next_level_experience");
        }
        // Compared with the level before the call, since the stored one may already have risen in
        // this loop.
        if (IntOf(level, "level") > before && level.value("reward", Json()).is_object())
            player["rewards_to_collect"].push_back(level["reward"]);
    }
    progress["update_date"] = Now().ToIsoString();
}

// Grants the achievements whose thresholds are now met and returns just the new ones. A threshold
// of 0 is switched off, and either of the two is enough. The counters must be updated before the
// call.
Json ApiContext::UnlockAchievements(Json& player) {
    Json unlocked = Json::array();
    const Json& definitions = _data.CommonConfig().value("achievements", Json::array());
    Json& owned = player["achievements"];
    const Json& stats = player["user_stats"];
    for (const auto& rule : _data.Rules().achievements) {
        const bool reached =
            (rule.unlockAtElements > 0 && IntOf(stats, "number_of_elements") >= rule.unlockAtElements) ||
            (rule.unlockAtMerges > 0 && IntOf(stats, "number_of_merges") >= rule.unlockAtMerges);
        if (!reached || std::any_of(owned.begin(), owned.end(), [&](const Json& a) {
                return TextOf(a, "identifier") == rule.identifier;
            }))
            continue;
        const auto definition = std::find_if(definitions.begin(), definitions.end(), [&](const Json& a) {
            return TextOf(a, "identifier") == rule.identifier;
        });
        // A rule without a definition in the configuration is passed over and not marked as owned.
        if (definition == definitions.end()) continue;
        owned.push_back(
            {{"achievement_type", (*definition)["achievement_type"]}, {"identifier", rule.identifier}});
        if (definition->value("achievement_reward", Json()).is_object())
            player["rewards_to_collect"].push_back((*definition)["achievement_reward"]);
        // Only the returned copy has its addresses filled in; the queued reward keeps the "{base}"
        // marker, so it does not depend on where the backend runs.
        unlocked.push_back(WithBaseUrl(*definition));
    }
    return unlocked;
}

void ApiContext::SpendEnergy(Json& player, int cost) {
    if (HasInfiniteEnergy(player)) return;
    Json& energy = player["energy"];
    const int current = IntOf(energy, "current_energy");
    // The refill clock starts when energy first drops below the renewable level.
    if (current >= IntOf(energy, "max_renewable_energy")) energy["update_date"] = Now().ToIsoString();
    // Energy stops at 0 and no error is raised when the cost exceeds it, so a caller that must
    // refuse has to check first. A negative cost counts as 0.
    energy["current_energy"] = std::max(0, current - std::max(0, cost));
}

bool ApiContext::HasInfiniteEnergy(const Json& player) const {
    const Json& energy = player["energy"];
    if (BoolOf(energy, "infinite_energy_forever")) return true;
    const auto until = DateTime::Parse(TextOf(energy, "infinite_energy_expiration_date"));
    return until && *until > Now();
}

// Credits one purchased or rewarded item to the record; elements gained are also appended to
// `newElements` in the form the client reads.
void ApiContext::ApplySku(Json& player, const Json& sku, Json& newElements) {
    const std::string type = TextOf(sku, "sku_type");
    const int amount = IntOf(sku, "amount");
    const Json metadata = sku.value("metadata", Json());
    const auto meta = [&](const char* name) { return metadata.is_object() ? TextOf(metadata, name) : ""; };
    if (type == "gold") {
        Increment(player["gold_info"], "gold_amount", amount);
    } else if (type == "add_energy") {
        // Not capped at the renewable maximum. Refresh leaves such a surplus alone, and
        // SpendEnergy restarts the refill clock when it is spent from.
        Increment(player["energy"], "current_energy", amount);
    } else if (type == "hint_charge") {
        Increment(player["hint_charge_info"], "hint_charge_amount", amount);
    } else if (type == "blueprint") {
        Increment(player["blueprint_charge_info"], "blueprint_charge_amount", amount);
    } else if (type == "infinite_energy") {
        // The amount is in seconds; 0 means for ever.
        Json& energy = player["energy"];
        if (amount <= 0) {
            energy["infinite_energy_forever"] = true;
            return;
        }
        const DateTime now = Now();
        const auto until = DateTime::Parse(TextOf(energy, "infinite_energy_expiration_date"));
        // Time still running is extended, not replaced: 3600 s bought with 1800 s left ends 5400 s
        // from now.
        const DateTime from = until && *until > now ? until->ToUniversalTime() : now;
        energy["infinite_energy_expiration_date"] =
            (from + Ticks{std::int64_t{amount} * TicksPerSecond}).ToIsoString();
    } else if (type == "app_modifier") {
        if (meta("app_modifier") == "increment_number_of_slots")
            Increment(player["user_settings"], "number_of_slots", std::max(1, amount));
    } else if (type == "elements_pack") {
        // The element the item names; a name the catalogue lacks, or one the player owns, gives nothing.
        const std::string name = meta("elem_name");
        const ElementInfo* element = _data.FindElement(name);
        const std::string id = TextOf(player, "user_id");
        if (!element) {
            Platform::Log::Info("Local backend: the element pack names '{}', which the catalogue lacks",
                                name);
        } else if (!_store.HasElement(id, element->name)) {
            GiveElement(player, *element, Source::Reward);
            newElements.push_back(ElementView(*element, id));
        }
    } else if (type == "random_elements_pack") {
        // Lowercased to match the catalogue's spelling of rarities; an empty rarity accepts any
        // element.
        const std::string rarity = Lower(meta("rarity"));
        const std::string id = TextOf(player, "user_id");
        int left = std::max(1, amount);
        // Goes through the catalogue in its own order and takes the first elements that fit and
        // are not owned. If too few remain, the player gets fewer than `amount`.
        for (const auto& element : _data.Elements()) {
            if (left == 0) break;
            if (element.basic || (!rarity.empty() && element.rarity != rarity)) continue;
            if (_store.HasElement(id, element.name)) continue;
            GiveElement(player, element, Source::Reward);
            newElements.push_back(ElementView(element, id));
            --left;
        }
    } else {
        Platform::Log::Debug("Local backend: item type '{}' gives nothing here", type);
    }
}

// Describes an element as one player sees it. The date is when the viewer acquired it, else when
// it was first discovered, else null; an empty `viewerId` means no viewer, so the discovery date
// is used.
Json ApiContext::ElementView(const ElementInfo& element, const std::string& viewerId) {
    const auto discovery = _store.FindDiscovery(element.name);
    Json updated = nullptr;
    if (const auto acquired = viewerId.empty() ? std::nullopt : _store.Acquired(viewerId, element.name))
        updated = Iso(*acquired);
    else if (discovery)
        updated = Iso(discovery->discovered);
    return {{"elem_name", element.name},
            {"categories", element.categories},
            {"image_version", _data.ImageVersion()},
            {"image_path", ImagePath(element.name)},
            {"rarity", element.rarity},
            {"discovered_by_this_user", discovery && !viewerId.empty() && discovery->userId == viewerId},
            {"update_date", updated}};
}

// `_baseUrl` has to end with a slash, as none is added here.
std::string ApiContext::ImagePath(const std::string& name) const {
    return _baseUrl + "images/" + EncodeUriComponent(name) + ".png";
}

// Works on its own copy and replaces the marker in string values at any depth; object keys and
// other values stay unchanged.
Json ApiContext::WithBaseUrl(Json json) const {
    if (json.is_string()) {
        auto text = json.get<std::string>();
        ReplaceAll(text, "{base}", _baseUrl);
        return text;
    }
    if (json.is_structured())
        for (auto& item : json)
            item = WithBaseUrl(std::move(item));
    return json;
}

} // namespace Local
