/*
 * Copies the chosen outcomes and identities from JSON into the two simulated sign-ins, which act
 * on them when they are next used. Each key is handled separately, so a bad or absent one does not
 * stop the others.
 */
#include "Platform/SignIn/SignInSettings.h"

#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/Log/Log.h"
#include "Platform/SignIn/PlayGamesPlatform.h"

namespace Platform::SignIn {

namespace {

// A missing key and a value that is not a string both give empty text, which the caller skips
// without logging: {"PlayGames": 1} changes nothing.
std::string Text(const nlohmann::json& settings, const char* name) {
    const auto it = settings.find(name);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void ApplySignInSettings(const nlohmann::json& settings, PlayGamesPlatform& playGames,
                         Facebook::FacebookSdk& facebook) {
    // Null means no settings were given, so it is not logged as an error.
    if (settings.is_null()) return;
    if (!settings.is_object()) {
        Log::Error("Sign-in settings are not a JSON object; the sign-ins succeed");
        return;
    }
    // The match is exact: "cancel" makes Authenticate report Canceled, while "Cancel" is logged
    // and leaves the status alone.
    if (const auto outcome = Text(settings, "PlayGames"); !outcome.empty()) {
        if (outcome == "success")
            playGames.status = SignInStatus::Success;
        else if (outcome == "cancel")
            playGames.status = SignInStatus::Canceled;
        else if (outcome == "error")
            playGames.status = SignInStatus::InternalError;
        else
            Log::Error("Sign-in settings: unknown PlayGames outcome '{}'", outcome);
    }
    // "uninitialized" changes initSucceeds and leaves loginOutcome as it was.
    if (const auto outcome = Text(settings, "Facebook"); !outcome.empty()) {
        if (outcome == "success")
            facebook.loginOutcome = Facebook::DialogOutcome::Succeed;
        else if (outcome == "cancel")
            facebook.loginOutcome = Facebook::DialogOutcome::Cancel;
        else if (outcome == "error")
            facebook.loginOutcome = Facebook::DialogOutcome::Fail;
        else if (outcome == "uninitialized")
            facebook.initSucceeds = false;
        else
            Log::Error("Sign-in settings: unknown Facebook outcome '{}'", outcome);
    }
    // Identities apply independently of the outcomes above, and an empty one keeps the present
    // value.
    if (const auto identity = Text(settings, "PlayGamesIdentity"); !identity.empty())
        playGames.serverAuthCode = identity;
    if (const auto identity = Text(settings, "FacebookIdentity"); !identity.empty())
        facebook.accessToken = identity;
}

} // namespace Platform::SignIn
