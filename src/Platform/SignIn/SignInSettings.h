#pragma once
// Chooses how the simulated outside sign-ins end from a settings object, so a person trying the game
// can play every outcome:
//   {"PlayGames": "success" | "cancel" | "error", "PlayGamesIdentity": "...",
//    "Facebook": "success" | "cancel" | "error" | "uninitialized", "FacebookIdentity": "..."}
// An identity that already belongs to another account makes a link end as "already linked".
// Unknown values are logged and leave that stand-in as it was.
#include <nlohmann/json.hpp>

namespace Platform::Facebook {
class FacebookSdk;
}

namespace Platform::SignIn {

class PlayGamesPlatform;

void ApplySignInSettings(const nlohmann::json& settings, PlayGamesPlatform& playGames,
                         Facebook::FacebookSdk& facebook);

} // namespace Platform::SignIn
