// The stored last-used and pinned element lists: an input is the pinned list's stored text, a line
// "---" and the last-used list's. After Init the lists obey their limits whatever was stored, and the
// list operations work on them.
#include <memory>

#include "FuzzSupport.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"

namespace {

constexpr const char* UserId = "u1";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Parts(Fuzz::Text(data, size), 2);
    const auto& prefs = Fuzz::EmptyPrefs();
    prefs->SetString(std::string(ElementPlayerPrefsCache::FixedElementNamesPrefix) + UserId, parts[0]);
    if (parts.size() == 2)
        prefs->SetString(std::string(ElementPlayerPrefsCache::LastUsingElementNamesPrefix) + UserId,
                         parts[1]);

    ElementPlayerPrefsCache cache(prefs);
    const bool empty = cache.Init(UserId);
    const auto& lastUsing = cache.GetLastUsingElements();
    Fuzz::Check(empty == lastUsing.empty(), "Init tells whether the last-used list is empty");
    for (int i = 0; i < static_cast<int>(lastUsing.size()); ++i)
        Fuzz::Check(cache.GetLastUsingElementIndex(cache.GetLastUsingElementName(i)) <= i,
                    "every listed name is found");

    const std::string pushed = lastUsing.empty() ? "fire" : lastUsing.back();
    cache.PushLastUsingElement(pushed);
    Fuzz::Check(cache.GetLastUsingElementIndex(pushed) == 0, "a pushed name comes first");
    cache.RemoveLastUsingElement(pushed);
    Fuzz::Check(cache.GetLastUsingElementIndex(pushed) == -1, "a removed name goes");
    cache.SetFixedElement(pushed, ElementPlayerPrefsCache::FixedElementsCount - 1);

    ElementPlayerPrefsCache reread(prefs);
    reread.Init(UserId);
    Fuzz::Check(reread.GetLastUsingElements() == cache.GetLastUsingElements(), "the last-used list is kept");
    Fuzz::Check(reread.GetFixedElements() == cache.GetFixedElements(), "the pinned slots are kept");
    return 0;
}
