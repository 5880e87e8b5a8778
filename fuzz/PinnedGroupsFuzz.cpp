// The stored pinned group records, read as the pinned slots read them: whatever is stored under a
// slot's key, the group reads or is none, and a group written back reads as itself.
#include <memory>

#include "Core/UI/FixedElements/FixedGroupService.h"
#include "FuzzSupport.h"
#include "Platform/Storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = Fuzz::Text(data, size);
    const std::string key = FixedGroupService::Key(2);
    const auto& prefs = Fuzz::EmptyPrefs();
    prefs->SetString(key, text);

    // Stored as earlier versions kept it, for the whole device: the signed-in player takes it over.
    FixedGroupService service(prefs, [] { return std::string("player-1"); });
    const auto group = service.GetFixedGroup(key);
    Fuzz::Check(group == FixedGroup::Parse(text), "the service reads what the record says");
    if (text.empty()) Fuzz::Check(!group, "the empty text is no group");
    if (!group) return 0;

    const std::string written = group->ToJson();
    Fuzz::Check(FixedGroup::Parse(written) == group, "a written group reads as itself");

    int raised = 0;
    const auto subscription = service.OnFixedGroupUpdated.Subscribe([&](const FixedGroup&) { ++raised; });
    service.SetFixedGroup(key, group, true);
    Fuzz::Check(raised == 1, "storing a group raises it once");
    Fuzz::Check(prefs->GetString(service.RecordKey(key)) == written, "the record is the group's text");
    Fuzz::Check(!prefs->HasKey(key), "the device's record is taken over once");
    Fuzz::Check(service.GetFixedGroup(key) == group, "a stored group reads back");
    service.SetFixedGroup(key, std::nullopt, true);
    Fuzz::Check(raised == 1 && !service.GetFixedGroup(key), "no group clears the slot quietly");
    return 0;
}
