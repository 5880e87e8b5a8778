// The stored combination history, read as HistoryService reads it: whatever is stored, the history
// holds at most its limit, serves the stored rows newest first, and what it writes reads back to the
// same rows, also after a row is added.
#include <algorithm>
#include <memory>

#include "FuzzSupport.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/History/HistoryService.h"

namespace {

std::vector<HistoryRow> AllRows(HistoryService& history) {
    return history.GetElements(0, history.GetElementsCount({}) - 1, {});
}

bool Same(const HistoryRow& a, const HistoryRow& b) {
    return a.Status == b.Status && a.Elements == b.Elements && a.Result == b.Result && a.Text == b.Text;
}

bool Same(const std::vector<HistoryRow>& a, const std::vector<HistoryRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const HistoryRow& x, const HistoryRow& y) { return Same(x, y); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = Fuzz::Text(data, size);
    const auto& prefs = Fuzz::EmptyPrefs();
    prefs->SetString(HistoryService::HistoryRowsKey, text);

    // Stored as earlier versions kept it, for the whole device: the signed-in player takes it over.
    const auto player = [] { return std::string("player-1"); };
    HistoryService history(prefs, player);
    history.Init().Result();
    const int count = history.GetElementsCount({});
    Fuzz::Check(count >= 0 && count <= HistoryService::MaxHistoryRows, "the history keeps its limit");

    auto stored = Platform::Json::Read<std::vector<HistoryRow>>(text);
    std::vector<HistoryRow> expected;
    if (stored) {
        auto rows = std::move(stored).Get();
        const auto kept = std::min<std::size_t>(rows.size(), HistoryService::MaxHistoryRows);
        expected.assign(rows.rbegin(), rows.rbegin() + static_cast<std::ptrdiff_t>(kept));
    }
    const auto rows = AllRows(history);
    Fuzz::Check(Same(rows, expected), "the newest stored rows are served newest first");

    // Windows past either end hold what lies within.
    Fuzz::Check(history.GetElements(count - 1, count + 3, {}).size() == (count > 0 ? 1u : 0u),
                "a window past the end holds the last row");
    Fuzz::Check(history.GetElements(-3, 0, {}).size() == (count > 0 ? 1u : 0u),
                "a window before the start holds the first row");
    Fuzz::Check(history.GetElements(2, 1, {}).empty(), "a reversed window is empty");

    auto element = std::make_shared<Element>();
    element->Name = rows.empty() || rows.front().Elements.empty() ? "fire" : rows.front().Elements.front();
    history.AddHistoryRow({element, nullptr}, "steam", PreparationStatus::Successful);
    Fuzz::Check(history.GetElementsCount({}) == std::min(count + 1, HistoryService::MaxHistoryRows),
                "an added row counts");
    const auto newest = history.GetElements(0, 0, {});
    Fuzz::Check(newest.size() == 1 && newest[0].Result == "steam" &&
                    newest[0].Elements == std::vector<std::string>{element->Name, ""},
                "an added row comes first");

    Fuzz::Check(!prefs->HasKey(HistoryService::HistoryRowsKey), "the device's list is taken over once");
    HistoryService reread(prefs, player);
    reread.Init().Result();
    Fuzz::Check(Same(AllRows(reread), AllRows(history)), "the history reads back to itself");
    return 0;
}
