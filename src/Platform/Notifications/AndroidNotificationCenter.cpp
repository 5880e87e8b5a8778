/*
 * Keeps scheduled and displayed notifications in memory and mirrors them to a JSON file, read in
 * the constructor and rewritten whole by the calls that change them. Notifications move from
 * scheduled to displayed when DeliverDue is called with a time at or past their own. Channels are
 * not stored, so they have to be registered in each run before anything is sent. Opening a
 * notification is noted in the file for the next object built on it. With an empty path nothing is
 * read or written.
 */
#include "Platform/Notifications/AndroidNotificationCenter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform::Notifications {

namespace {

nlohmann::json ToJson(const ScheduledNotification& n) {
    return {{"id", n.Id},
            {"channel", n.Channel},
            {"title", n.Notification.Title},
            {"text", n.Notification.Text},
            {"fireTime", n.Notification.FireTime.ToIsoString()},
            {"intentData", n.Notification.IntentData}};
}

ScheduledNotification FromJson(const nlohmann::json& json) {
    ScheduledNotification n;
    // The id is the one required member: at throws when it is absent, and Load then discards the
    // whole state. The other members may be absent, but a wrong type throws as well.
    n.Id = json.at("id").get<int>();
    n.Channel = json.value("channel", "");
    n.Notification.Title = json.value("title", "");
    n.Notification.Text = json.value("text", "");
    // A time that does not parse becomes the earliest one, so the notification is due at the next
    // DeliverDue.
    n.Notification.FireTime = DateTime::Parse(json.value("fireTime", "")).value_or(DateTime::MinValue());
    n.Notification.IntentData = json.value("intentData", "");
    return n;
}

std::vector<ScheduledNotification> ListFromJson(const nlohmann::json& json, const char* name) {
    std::vector<ScheduledNotification> list;
    for (const auto& item : json.value(name, nlohmann::json::array()))
        list.push_back(FromJson(item));
    return list;
}

nlohmann::json ListToJson(const std::vector<ScheduledNotification>& list) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& n : list)
        array.push_back(ToJson(n));
    return array;
}

// Returns a copy and leaves the list as it is.
std::optional<ScheduledNotification> Take(std::vector<ScheduledNotification>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& n) { return n.Id == id; });
    if (it == list.end()) return std::nullopt;
    return *it;
}

} // namespace

AndroidNotificationCenter::AndroidNotificationCenter(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

void AndroidNotificationCenter::Load() {
    if (_file.empty() || !Files::Exists(_file)) return;
    // With exceptions off, malformed text gives a discarded value, which is not an object. The
    // check below thus sends it down the same path as a member of the wrong type.
    const auto json = nlohmann::json::parse(Files::ReadAllText(_file).value_or(""), nullptr, false);
    try {
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        _nextId = json.value("nextId", 1);
        _granted = json.value("granted", std::vector<std::string>{});
        _scheduled = ListFromJson(json, "scheduled");
        _displayed = ListFromJson(json, "displayed");
        if (json.contains("openNextRun") && json["openNextRun"].is_object())
            _opened = FromJson(json["openNextRun"]);
    } catch (const std::exception& e) {
        Log::Error("Notifications in {} are unreadable ({}); starting with none", _file.string(), e.what());
        // Members are assigned one after another, so a failure halfway leaves some already filled;
        // all are reset.
        _nextId = 1;
        _granted.clear();
        _scheduled.clear();
        _displayed.clear();
        _opened.reset();
        // Returns without saving, so the unreadable file stays until the next Save replaces it.
        return;
    }
    // The app was opened once from that notification: later starts are ordinary ones.
    if (_opened) Save();
}

void AndroidNotificationCenter::Save() const {
    if (_file.empty()) return;
    nlohmann::json state = {{"nextId", _nextId},
                            {"granted", _granted},
                            {"scheduled", ListToJson(_scheduled)},
                            {"displayed", ListToJson(_displayed)}};
    // Load reads this key into _opened, which is not written here, so its closing Save drops the
    // entry from the file.
    if (_openNextRun) state["openNextRun"] = ToJson(*_openNextRun);
    Files::CreateDirectories(_file.parent_path());
    if (!Files::WriteAllText(_file, state.dump()))
        Log::Error("Could not save the notifications to {}", _file.string());
}

void AndroidNotificationCenter::RegisterNotificationChannel(AndroidNotificationChannel channel) {
    // Registering an id again replaces the earlier channel.
    std::erase_if(_channels, [&](const auto& c) { return c.Id == channel.Id; });
    _channels.push_back(std::move(channel));
}

int AndroidNotificationCenter::SendNotification(AndroidNotification notification,
                                                const std::string& channelId) {
    if (std::none_of(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == channelId; }))
        throw std::invalid_argument("No notification channel '" + channelId + "' is registered");
    // The raised counter is saved with the list, so a later run that reads the file does not hand
    // out the same id again.
    const int id = _nextId++;
    _scheduled.push_back({id, channelId, std::move(notification)});
    Save();
    return id;
}

// An unknown id removes nothing and is no error.
void AndroidNotificationCenter::CancelNotification(int id) {
    std::erase_if(_scheduled, [id](const auto& n) { return n.Id == id; });
    std::erase_if(_displayed, [id](const auto& n) { return n.Id == id; });
    Save();
}

void AndroidNotificationCenter::CancelAllNotifications() {
    _scheduled.clear();
    _displayed.clear();
    Save();
}

void AndroidNotificationCenter::CancelAllDisplayedNotifications() {
    _displayed.clear();
    Save();
}

bool AndroidNotificationCenter::HasPermission(std::string_view permission) const {
    return std::find(_granted.begin(), _granted.end(), permission) != _granted.end();
}

void AndroidNotificationCenter::OpenNotificationSettings() {
    ++_settingsPagesOpened;
    Log::Info("Opening the notification settings of the app");
}

void AndroidNotificationCenter::RequestPermission(std::string_view permission) {
    ++_permissionRequests;
    // Without grantOnRequest the request is counted but grants nothing. The HasPermission check
    // keeps duplicates out of the list.
    if (grantOnRequest && !HasPermission(permission)) _granted.emplace_back(permission);
    Save();
}

void AndroidNotificationCenter::DeliverDue(DateTime now) {
    // Moves what is still to come to the front and what is due to the back, keeping the order
    // within both. At 10:00, times 9:00, 11:00, 10:00 become 11:00 | 9:00, 10:00, and due points
    // at 9:00; a time equal to now is due.
    auto due = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                     [&](const auto& n) { return n.Notification.FireTime > now; });
    // The copy has to come before the erase, which invalidates due.
    _displayed.insert(_displayed.end(), due, _scheduled.end());
    _scheduled.erase(due, _scheduled.end());
    Save();
}

// Displayed ones are searched first, but one not yet due can be opened too. It stays in its list,
// and _opened of this object does not change; a second call replaces the first choice.
bool AndroidNotificationCenter::OpenFromNotification(int id) {
    auto found = Take(_displayed, id);
    if (!found) found = Take(_scheduled, id);
    if (!found) return false;
    _openNextRun = found;
    Save();
    return true;
}

} // namespace Platform::Notifications
