#pragma once
// Element extras of the local backend: pictures of its own making for every element address, and
// generated elements that tests give a player in bulk.
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace Local {

class Api;
class GameData;
class PlayerStore;

// Serves "GET /images/<name>.png" and "GET /images/categories/<name>.png" (Pictures.h). Pictures need no
// credential, as downloads from a picture host send none.
void RegisterPictureRoutes(httplib::Server& server);

// Makes the player when missing and gives it generated elements ("seed 00042", ...) with rising
// acquisition times until it owns `ownedTotal`. Call while the game is not asking for elements.
std::vector<std::string> SeedElements(GameData& data, PlayerStore& store, Api& api,
                                      const std::string& credential, const std::string& playerId,
                                      int ownedTotal);
// Makes new elements of the given names (lower case; names the game data has are skipped) and gives
// them to the player as SeedElements does. Returns the names given.
std::vector<std::string> SeedNamedElements(GameData& data, PlayerStore& store, Api& api,
                                           const std::string& credential, const std::string& playerId,
                                           const std::vector<std::string>& names);
// Gives the player (made when missing) the named elements of the game data, in order, after what it
// owns; unknown and owned names are skipped. Returns the names given.
std::vector<std::string> GiveElements(GameData& data, PlayerStore& store, Api& api,
                                      const std::string& credential, const std::string& playerId,
                                      const std::vector<std::string>& names);

} // namespace Local
