/*
 * Runs a LocalBackend inside the test process and checks its HTTP answers from the client's side.
 * Each test gets its own fixture, which starts the backend on an in-memory database and points an
 * HTTP client at its port. Requests are written from DTOs to JSON, and Answer checks the status
 * and content type before reading the reply back into a DTO. The backend takes its time from the
 * fixture's clock, which moves only when a test advances it, so dates, energy refills and change
 * lists come out exact. State builds up within a test, so calls and many table rows depend on the
 * ones before them.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <filesystem>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LocalBackend.h"
#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Dto/HintDto.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "Service/Backend/Dto/MergeDto.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/Backend/Dto/UserElementsDto.h"

namespace Json = Platform::Json;
using Platform::DateTime;
using Platform::Ticks;

namespace {

constexpr const char* Credential = "test-credential";
// Clock units in one second: the test clock counts ticks, so Advance(60) adds 600,000,000.
constexpr std::int64_t Second = 10'000'000;

// Names as the game's client puts them into addresses: letters, digits and - _ . ~ stay.
std::string EncodeComponent(const std::string& text) {
    std::string out;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values, which
    // a plain char can hold for non-ASCII text. Such text is escaped byte by byte.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    // "salt & pepper" becomes "salt%20%26%20pepper" and "fire/ice" becomes "fire%2Fice", so a name
    // can't be mistaken for a separator in the address.
    return out;
}

// The changed-elements time as the client sends it: a blank becomes "+", a colon "%3a".
std::string FormEncodedTime(const DateTime& time) {
    std::string out;
    // 12:00:10 on 5 May 2024 goes out as "2024-05-05+12%3a00%3a10.000000". The last branch builds
    // a std::string so that the whole conditional has that type; adding the literals and a bare
    // char would not compile as one expression.
    for (const char c : time.Format("yyyy-MM-dd HH:mm:ss.ffffff"))
        out += c == ' ' ? "+" : c == ':' ? "%3a" : std::string(1, c);
    return out;
}

// Sends one request as written and returns the whole answer; for requests the client library won't make.
std::string RawRequest(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address must be in network byte order, hence htons here and htonl below.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        // A failed connection looks like an empty answer, so the caller's check on the status line
        // fails rather than this helper.
        return "";
    }
    send(fd, request.data(), request.size(), 0);
    std::string answer;
    char buffer[4096];
    // Reads until the server closes the connection or an error occurs. The request must therefore
    // carry "Connection: close", otherwise this loop waits on a connection kept open.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return answer;
}

// The headers the game's client puts on every request.
httplib::Headers ClientHeaders() {
    return {
        {"Authorization", std::string("Basic ") + Credential}, {"App-Version", "1.0"}, {"Platform", "Linux"}};
}

// The fixture owns the clock, the backend and the client. GoogleTest builds a new one for each
// test, so players and time don't carry over from one test to the next.
class LocalBackendTest : public ::testing::Test {
protected:
    // SQLite treats ":memory:" as a private database without a file, so a test starts with no
    // players.
    void SetUp() override { StartBackend(":memory:"); }

    // Can be called again within a test to simulate a restart. The assignment below constructs the
    // new backend before the old one is destroyed, so a test that reuses a data file calls Stop
    // first. The clock keeps its value, while the client is replaced and gets the default headers
    // back.
    void StartBackend(const std::string& dataFile) {
        Local::LocalBackend::Options options;
        options.dataFile = dataFile;
        options.credential = Credential;
        // The callback captures the fixture and reads the clock anew at each call, so an Advance
        // takes effect without restarting the backend.
        options.now = [this] { return DateTime::FromTicks(Ticks{_clock.load()}, 0); };
        _backend = std::make_unique<Local::LocalBackend>(options);
        const int port = _backend->Start();
        _client = std::make_unique<httplib::Client>("127.0.0.1", port);
        // Paths go out exactly as the tests write them, encoded by hand like the game's client does.
        _client->set_url_encode(false);
        _client->set_default_headers(ClientHeaders());
    }

    // Moves time for the backend without waiting. Any refill or expiry shows up in the answers to
    // later requests.
    void Advance(std::int64_t seconds) { _clock += seconds * Second; }
    DateTime Now() const { return DateTime::FromTicks(Ticks{_clock.load()}, 0); }

    httplib::Result Post(const std::string& path, const std::string& body = "") {
        return _client->Post(path.c_str(), body, "application/json");
    }
    httplib::Result Get(const std::string& path) { return _client->Get(path.c_str()); }

    // Turns a reply into a DTO and records a failure for a missing answer, a wrong status, another
    // content type or unreadable JSON. It uses EXPECT because ASSERT can't be used in a function
    // that returns a value. After a failure it may hand back an empty T, so callers check optional
    // members before using them.
    template <class T> static T Answer(const httplib::Result& result, int status = 200) {
        EXPECT_TRUE(result) << "no answer";
        if (!result) return T{};
        EXPECT_EQ(result->status, status) << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        auto read = Json::Read<T>(result->body);
        EXPECT_TRUE(read) << read.Error();
        return read ? std::move(read).Get() : T{};
    }

    // Reads the error code from an error body and checks the HTTP status on the way. A body
    // without a detail or status gives "", which then fails the caller's comparison.
    static std::string ErrorStatus(const httplib::Result& result, int status) {
        const auto error = Answer<ErrorDto>(result, status);
        return error.detail ? error.detail->status.value_or("") : "";
    }

    // The same request creates a player the first time and fetches it afterwards, so the tests
    // also use it to read a player's current state.
    UserDto CreateUser(const std::string& id) { return Answer<UserDto>(Post("/user/" + id)); }

    // Expects status 200, so refused combinations are posted directly instead. The last request
    // member, the element expected from hints, is left out.
    MergeResponseDto Combine(const std::string& id, const std::vector<std::string>& names) {
        return Answer<MergeResponseDto>(
            Post("/merge", Json::Write(MergeRequestDto{id, names, std::nullopt})));
    }

    // Combines its way to every element a test below reads back by an awkward name.
    void MakeAwkwardNames(const std::string& id) {
        // The order matters: a player can combine only elements already owned, so "sea" from the
        // first step is needed in the second. The 17 steps add 17 elements to the 4 basic ones, 21
        // in all. At 2 energy for a new combination they spend 34 of the starting 100, so no
        // refill is needed.
        const std::vector<std::vector<std::string>> steps = {
            {"water", "water"}, {"sea", "fire"},    {"air", "earth"},  {"air", "water"},   {"rain", "earth"},
            {"dust", "plant"},  {"salt", "pepper"}, {"water", "fire"}, {"steam", "air"},   {"cloud", "rain"},
            {"snow", "water"},  {"ice", "salt"},    {"fire", "ice"},   {"plant", "earth"}, {"earth", "fire"},
            {"lava", "water"},  {"tree", "stone"},
        };
        // A step that yields nothing new stops the loop. ASSERT returns from this helper only, so
        // the calling test still runs on and fails at its own checks too.
        for (const auto& step : steps)
            ASSERT_TRUE(Combine(id, step).is_new_element_for_user) << step[0] << step[1];
    }

    // Starts at a fixed moment that some tests spell out in their expectations. It is atomic
    // because the backend answers on another thread while the test thread waits in the client. It
    // is declared before the backend so that it is destroyed after it, since the backend's time
    // callback reads it.
    std::atomic<std::int64_t> _clock{DateTime::Parse("2024-05-05T12:00:00Z")->UtcTicks().count()};
    std::unique_ptr<Local::LocalBackend> _backend;
    std::unique_ptr<httplib::Client> _client;
};

TEST_F(LocalBackendTest, AnswersUnauthorizedWithoutTheRightCredential) {
    struct Case {
        const char* name;
        std::optional<std::string> authorization;
        int status;
    };
    const Case cases[] = {
        {"none", std::nullopt, 401},
        {"bare credential", std::string(Credential), 401},
        {"wrong credential", std::string("Basic wrong"), 401},
        {"other scheme", std::string("Bearer ") + Credential, 401},
        {"right credential", std::string("Basic ") + Credential, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Headers headers = ClientHeaders();
        // The headers are a multimap: adding a second Authorization would keep the first, so the
        // default one has to go before a case sets its own.
        headers.erase("Authorization");
        if (c.authorization) headers.emplace("Authorization", *c.authorization);
        _client->set_default_headers(headers);
        const auto result = Get("/common_config");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        if (c.status == 401) {
            // Compares the exact text, so the order of members and the spacing are part of what is
            // checked.
            EXPECT_EQ(result->body,
                      R"({"detail":{"status":"unauthorized","message":"Missing or wrong credential"}})");
        }
    }
}

TEST_F(LocalBackendTest, CreatesAPlayerOnFirstFetchWithTheBasicElements) {
    const UserDto created = CreateUser("u1");
    EXPECT_EQ(created.user_id, "u1");
    ASSERT_TRUE(created.user_stats && created.energy && created.gold_info);
    EXPECT_EQ(created.user_stats->number_of_elements, 4);
    EXPECT_EQ(created.energy->current_energy, 100);
    EXPECT_EQ(created.energy->update_date, "2024-05-05T12:00:00+00:00");

    // Letting a minute pass makes the comparison below meaningful: a second fetch that created the
    // player again or stamped a new energy date would give different JSON. With energy already
    // full, the date must stay put.
    Advance(60);
    const UserDto fetched = CreateUser("u1");
    EXPECT_EQ(Json::Write(fetched), Json::Write(created));

    const auto names = Answer<UserElementsNameDto>(Get("/user/u1/elements/names?limit=10"));
    EXPECT_EQ(names.elem_names, (std::vector<std::string>{"air", "earth", "fire", "water"}));

    const auto data = Answer<GetUserDataResponse>(Post("/user/u1/data"));
    EXPECT_EQ(data.user_ext_stats->number_of_elements, 4);
    // Unlike the plain player address, the addresses below it don't create a player: an unknown id
    // is a 404.
    EXPECT_EQ(ErrorStatus(Post("/user/nobody/data"), 404), "user_not_found");
    EXPECT_EQ(ErrorStatus(Get("/user/nobody/elements?limit=10"), 404), "user_not_found");
}

TEST_F(LocalBackendTest, ServesAPostWithoutContentLengthAsAnEmptyBody) {
    // Written by hand because the request must have neither a body nor a Content-Length header.
    // "Connection: close" lets RawRequest see the end of the answer.
    const std::string answer =
        RawRequest(_backend->Port(),
                   std::string("POST /user/u1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic ") +
                       Credential + "\r\nApp-Version: 1.0\r\nPlatform: Linux\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_NE(answer.find(R"({"user_id":"u1",)"), std::string::npos);
    // This request lacks the credential and also App-Version and Platform. The answer is 401 and
    // not the 422 given for missing headers, so the credential is checked first.
    const std::string refused = RawRequest(
        _backend->Port(), "POST /user/u1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 401")) << refused;
}

TEST_F(LocalBackendTest, CombinesIntoNewDuplicateOrNothingAndSpendsTheMatchingEnergy) {
    CreateUser("u1");
    CreateUser("u2");
    struct Case {
        const char* player;
        std::vector<std::string> elements;
        std::optional<std::string> result;
        bool newForUser;
        bool newGlobal;
        int energyAfter;
    };
    // The rows run in order on shared players. For u1 the energy goes 100, 98, 97, 96, 94: a new
    // element costs 2 whether two or three elements go in, a known one or no result costs 1. u2
    // has its own 100, and steam is new to u2 but not to the world, because u1 made it first.
    const Case cases[] = {
        {"u1", {"water", "fire"}, "steam", true, true, 98},       // merge cost 2
        {"u1", {"fire", "water"}, "steam", false, false, 97},     // duplicate cost 1
        {"u1", {"fire", "fire"}, std::nullopt, false, false, 96}, // nothing cost 1
        {"u1", {"water", "air", "fire"}, "storm", true, true, 94},
        {"u2", {"fire", "water"}, "steam", true, false, 98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player + std::string(" ") + c.elements[0] + "+" + c.elements[1]);
        const auto answer = Combine(c.player, c.elements);
        EXPECT_EQ(answer.nothing, !c.result.has_value());
        // An answer with nothing has no element, so it is compared as an empty optional with the
        // empty expected result.
        EXPECT_EQ(answer.element ? answer.element->elem_name : std::nullopt, c.result);
        EXPECT_EQ(answer.is_new_element_for_user, c.newForUser);
        EXPECT_EQ(answer.is_new_global_element, c.newGlobal);
        ASSERT_TRUE(answer.user && answer.user->energy);
        EXPECT_EQ(answer.user->energy->current_energy, c.energyAfter);
    }
    const UserDto u1 = CreateUser("u1");
    // All four of u1's combinations count, including the duplicate and the one without a result.
    // Elements are the 4 basic ones plus steam and storm, and both of those count as inventions.
    EXPECT_EQ(u1.user_stats->number_of_merges, 4);
    EXPECT_EQ(u1.user_stats->number_of_elements, 6);
    EXPECT_EQ(u1.user_stats->invented_elements, 2);
    EXPECT_EQ(u1.user_stats->number_of_rare_elements, 1);
    // u1 hasn't made lava, and an element the player doesn't own is refused as not found.
    EXPECT_EQ(ErrorStatus(Post("/merge", R"({"user_id":"u1","elements":["water","lava"]})"), 404),
              "element_not_found");
    // A combination needs at least two elements; one alone is a bad request and not an empty
    // result.
    EXPECT_EQ(ErrorStatus(Post("/merge", R"({"user_id":"u1","elements":["water"]})"), 400), "bad_request");
}

TEST_F(LocalBackendTest, RefusesACombinationForLackOfEnergyWithTheDocumentedBody) {
    CreateUser("u1");
    ASSERT_TRUE(
        _backend->ModifyPlayer("u1", [](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 1; }));
    // Steam would be new and cost 2, one more than the player has. The clock stands still, so no
    // refill can make up the difference.
    const auto refused =
        Post("/merge", R"({"user_id":"u1","elements":["water","fire"],"expected_element_from_hints":null})");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->body, R"({"detail":{"status":"lack_of_energy","message":"Not enough energy"}})");

    const UserDto after = CreateUser("u1");
    EXPECT_EQ(after.energy->current_energy, 1);
    // A refused combination leaves no trace: the energy stays at 1 and the merge isn't counted.
    EXPECT_EQ(after.user_stats->number_of_merges, 0);

    // Timed infinite energy lets the same combination through without spending anything.
    ASSERT_TRUE(_backend->ModifyPlayer("u1", [&](nlohmann::ordered_json& p) {
        // The end date lies a minute ahead of the test clock, which doesn't move before the next
        // request, so the period is still running.
        p["energy"]["infinite_energy_expiration_date"] = (Now() + Ticks{60 * Second}).ToIsoString();
    }));
    EXPECT_EQ(Combine("u1", {"water", "fire"}).user->energy->current_energy, 1);
}

TEST_F(LocalBackendTest, RefillsEnergyOnePortionPerCooldownUpToTheRenewableLevel) {
    CreateUser("u1");
    ASSERT_TRUE(_backend->ModifyPlayer("u1", [&](nlohmann::ordered_json& p) {
        p["energy"]["current_energy"] = 10;
        // Refills are counted from this date, so it is set together with the level to start the
        // first cooldown now.
        p["energy"]["update_date"] = Now().ToIsoString();
    }));
    // 719 seconds hold three full cooldowns of 180, giving 10 + 3 = 13, with 179 seconds left
    // over.
    Advance(3 * 180 + 179);
    EXPECT_EQ(CreateUser("u1").energy->current_energy, 13);
    // One more second completes the fourth cooldown. This also shows that the fetch just before
    // kept the 179 seconds already waited; restarting the cooldown there would leave the level at
    // 13.
    Advance(1);
    EXPECT_EQ(CreateUser("u1").energy->current_energy, 14);
    // A thousand cooldowns would bring 1014, but refilling stops at 100.
    Advance(1000 * 180);
    EXPECT_EQ(CreateUser("u1").energy->current_energy, 100);
}

TEST_F(LocalBackendTest, ServesTheCommonConfigurationWithoutItsOwnRules) {
    CreateUser("u1");
    Combine("u1", {"water", "fire"});
    const auto result = Get("/common_config");
    const auto config = Answer<CommonConfigDto>(result);
    ASSERT_TRUE(config.categories && config.levels_table && config.achievements && config.global_stats);
    EXPECT_EQ(config.categories->size(), 7u);
    // The world total counts the 4 basic elements and the steam made above.
    EXPECT_EQ(config.global_stats->elements_total, 5);
    // The backend fills in its own address but leaves {elem_name} for the client to replace.
    EXPECT_EQ(config.image_template_small, _backend->BaseUrl() + "images/small/{elem_name}.png");
    // Index 1 is the second row of the table, whose reward belongs to reaching level 2.
    EXPECT_EQ(config.levels_table->at(1).reward->reward_id, "level_up_2");
    ASSERT_TRUE(config.elements_hint_cost);
    EXPECT_EQ(config.elements_hint_cost->gold_hint_multiplier, 20);
    // The raw body is searched because reading into the DTO could drop members it doesn't know.
    // Neither the backend's own rule names nor an unfilled {base} may reach the client.
    EXPECT_EQ(result->body.find("unlock_at"), std::string::npos);
    EXPECT_EQ(result->body.find("experience_per_new_element"), std::string::npos);
    EXPECT_EQ(result->body.find("{base}"), std::string::npos);
}

TEST_F(LocalBackendTest, PagesThroughElementsByLastNameAndLimit) {
    CreateUser("u1");
    MakeAwkwardNames("u1");
    // An empty last name means the start of the list, the same as leaving the parameter out. The
    // limit of 500 is well above the 21 elements, so this one answer serves as the reference for
    // the walk below.
    const auto all = Answer<UserElementsDto>(Get("/user/u1/elements?last_elem_name=&limit=500"));
    ASSERT_TRUE(all.elements);
    std::vector<std::string> names;
    for (const auto& e : *all.elements)
        names.push_back(*e.elem_name);
    ASSERT_EQ(names.size(), 21u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // Walking the pages like the catalogue does visits every element once.
    std::vector<std::string> walked;
    std::optional<std::string> last;
    while (true) {
        const std::string query = last ? "last_elem_name=" + EncodeComponent(*last) + "&" : "";
        // The last name goes through EncodeComponent because a raw "&" in "salt & pepper" would
        // end the parameter early and send the walk back to a wrong place.
        const auto page = Answer<UserElementsDto>(Get("/user/u1/elements?" + query + "limit=4"));
        for (const auto& e : *page.elements)
            walked.push_back(*e.elem_name);
        // A page shorter than the limit is the last one. Here 21 elements give five pages of 4 and
        // one of 1; with an exact multiple of 4, an empty page would end the walk.
        if (page.elements->size() < 4) break;
        last = page.elements->back().elem_name;
    }
    EXPECT_EQ(walked, names);

    // The named element itself is left out and the page starts just after it. Otherwise the walk
    // above would repeat an element at each page border.
    const auto afterSalt =
        Answer<UserElementsDto>(Get("/user/u1/elements?last_elem_name=salt%20%26%20pepper&limit=2"));
    ASSERT_EQ(afterSalt.elements->size(), 2u);
    EXPECT_EQ(afterSalt.elements->at(0).elem_name, "sea");
    EXPECT_EQ(afterSalt.elements->at(1).elem_name, "snow");

    // The limit has no default: leaving it out is refused just like zero.
    EXPECT_EQ(ErrorStatus(Get("/user/u1/elements?limit=0"), 400), "bad_request");
    EXPECT_EQ(ErrorStatus(Get("/user/u1/elements"), 400), "bad_request");
}

TEST_F(LocalBackendTest, FindsElementsByPercentEncodedNames) {
    CreateUser("u1");
    MakeAwkwardNames("u1");
    // A raw comma separates names while %2C belongs to one, so the list must be split before it is
    // decoded; decoding first would cut "sticks, stones" in two.
    const auto byIds = Answer<ExtendedElementsByIdsResponseDto>(Get(
        "/user/u1/"
        "elementsByIds?elem_ids=fire,ice%20cream,ice+cream,sticks%2C%20stones,Unknown,salt%20%26%20pepper"));
    ASSERT_TRUE(byIds.elements);
    std::vector<std::string> names;
    for (const auto& e : *byIds.elements)
        names.push_back(*e.elem_name);
    // The answer follows the order of the request, not the alphabet. "Unknown" is skipped without
    // an error, and "ice+cream" adds no entry of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"fire", "ice cream", "sticks, stones", "salt & pepper"}));
    // One entry stands for a whole combination with its elements joined by a comma, so this is a
    // single way to make ice cream and not two parents.
    EXPECT_EQ(byIds.elements->at(1).parents, (std::vector<std::string>{"ice,salt"}));
    EXPECT_EQ(byIds.elements->at(1).discovered_by, "u1");
    EXPECT_EQ(byIds.elements->at(1).image_path, _backend->BaseUrl() + "images/ice%20cream.png");
    // Every name has a picture, one with "/" too; a raw "/" names none.
    for (const auto& [path, status] :
         std::vector<std::pair<std::string, int>>{{"/images/ice%20cream.png", 200},
                                                  {"/images/fire%2Fice.png", 200},
                                                  {"/images/fire/ice.png", 404}}) {
        const auto picture = Get(path);
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->status, status) << path;
        if (status == 200) {
            // The PNG signature has a non-text byte first and the letters "PNG" right after it,
            // hence the offset of 1.
            EXPECT_EQ(picture->body.substr(1, 3), "PNG") << path;
        }
    }
    // The same answer also reads as plain element records.
    const auto plain = Answer<ElementsByIdsResponseDto>(Get("/user/u1/elementsByIds?elem_ids=ice%20cream"));
    EXPECT_EQ(plain.elements->at(0).rarity, "epic");
    EXPECT_TRUE(plain.elements->at(0).discovered_by_this_user);

    struct Case {
        const char* path;
        int status;
        const char* name;
    };
    const Case cases[] = {
        {"/user/u1/detailed_element/salt%20%26%20pepper", 200, "salt & pepper"},
        {"/user/u1/detailed_element/fire%2Fice", 200, "fire/ice"},
        {"/user/u1/detailed_element/ice%20cream", 200, "ice cream"},
        {"/user/u1/detailed_element/Nothing%20Here", 404, "Nothing Here"},
        {"/user/u1/detailed_element/ice+cream", 404, "ice+cream"}, // a plus sign, not a blank
        {"/user/u1/detailed_element/%2E%2E", 404, ".."},           // the name "..", not the parent path
        {"/user/u1/detailed_element/%2E", 404, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.status != 200) {
            const auto error = Answer<ErrorDto>(Get(c.path), c.status);
            ASSERT_TRUE(error.detail);
            EXPECT_EQ(error.detail->status, "element_not_found");
            // The message repeats the name as the backend decoded it, which shows that the plus
            // sign and the encoded dots arrived unchanged.
            EXPECT_EQ(error.detail->message, std::string("No element ") + c.name);
            continue;
        }
        const auto details = Answer<DetailedElementResponseDto>(Get(c.path));
        EXPECT_EQ(details.elem_name, c.name);
        EXPECT_EQ(details.number_of_different_combinations, 1);
        ASSERT_TRUE(details.range_of_users_with_element);
        EXPECT_EQ(details.range_of_users_with_element->from_val, 1);
    }
}

TEST_F(LocalBackendTest, ListsElementsChangedSinceAFormEncodedTime) {
    CreateUser("u1");
    // Puts the basic elements, stamped at creation, 10 seconds before the chosen time, so they
    // must not appear among the changes.
    Advance(10);
    const DateTime since = Now();
    Advance(1);
    Combine("u1", {"water", "fire"});
    Advance(1);
    Combine("u1", {"earth", "water"});
    const auto changed = Answer<ElementDifferenceResponseDto>(
        Get("/user/u1/elements_diff?limit=10&new_or_changed_elements_since=" + FormEncodedTime(since)));
    ASSERT_TRUE(changed.elements);
    ASSERT_EQ(changed.elements->size(), 2u);
    // Changes come oldest first: steam at second 11, mud at second 12. By name, mud would lead.
    EXPECT_EQ(changed.elements->at(0).elem_name, "steam");
    EXPECT_EQ(changed.elements->at(1).elem_name, "mud");

    // Continuing from the last element's own time gives nothing more.
    const auto rest = Answer<ElementDifferenceResponseDto>(
        Get("/user/u1/elements_diff?limit=10&new_or_changed_elements_since=" +
            FormEncodedTime(*changed.elements->back().update_date)));
    // The given time itself is excluded, so a client can pass the last date it received without
    // getting that element again.
    EXPECT_TRUE(rest.elements->empty());
    EXPECT_EQ(
        ErrorStatus(Get("/user/u1/elements_diff?limit=10&new_or_changed_elements_since=yesterday"), 400),
        "bad_request");
}

TEST_F(LocalBackendTest, UnlocksHintsWithChargesThenGoldAndRefusesWhatItCannot) {
    CreateUser("u1");
    struct Case {
        const char* element;
        int status;
        const char* error;
        int chargesAfter;
        int goldAfter;
    };
    ASSERT_TRUE(_backend->ModifyPlayer("u1", [](nlohmann::ordered_json& p) {
        p["hint_charge_info"]["hint_charge_amount"] = 1;
        p["gold_info"]["gold_amount"] = 30;
    }));
    // The rows run in order on one charge and 30 gold. Steam takes the charge and is then free.
    // Mud costs 20 gold, leaving 10, which is too little for lava. The last two rows fail for
    // reasons other than price.
    const Case cases[] = {
        {"steam", 200, nullptr, 0, 30}, // one charge
        {"steam", 200, nullptr, 0, 30}, // already unlocked: free
        {"mud", 200, nullptr, 0, 10},   // gold, 20
        {"lava", 400, "not_enough_gold", 0, 10},
        {"fire", 400, "no_hint_for_element", 0, 10},
        {"Unknown", 404, "element_not_found", 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const auto result = Post("/unlock_hint", Json::Write(UnlockHintRequestDto{"u1", c.element}));
        if (c.error) {
            EXPECT_EQ(ErrorStatus(result, c.status), c.error);
        } else {
            const auto answer = Answer<UnlockHintResponseDto>(result);
            ASSERT_TRUE(answer.unlocked_hint);
            EXPECT_EQ(answer.unlocked_hint->elem_name, c.element);
            EXPECT_EQ(answer.unlocked_hint->hint_source, "hint");
        }
        // The player is read back after refusals as well, to show that they take neither charges
        // nor gold.
        const UserDto p = CreateUser("u1");
        EXPECT_EQ(p.hint_charge_info->hint_charge_amount, c.chargesAfter);
        EXPECT_EQ(p.gold_info->gold_amount, c.goldAfter);
    }
    // Steam and mud: asking for steam twice adds no second entry.
    EXPECT_EQ(CreateUser("u1").user_hints->unlocked_hints->size(), 2u);

    // The common configuration's price: life's own 3 charges, or 3 × 20 gold when they fall short.
    ASSERT_TRUE(_backend->ModifyPlayer("u1", [](nlohmann::ordered_json& p) {
        // Two charges are one short of the price of life, and 70 gold covers its 60.
        p["hint_charge_info"]["hint_charge_amount"] = 2;
        p["gold_info"]["gold_amount"] = 70;
    }));
    ASSERT_EQ(Post("/unlock_hint", Json::Write(UnlockHintRequestDto{"u1", "life"}))->status, 200);
    // A price is paid wholly in one currency: the two charges stay untouched and the full 60 gold
    // is taken, not two charges and 20 gold for the third.
    EXPECT_EQ(CreateUser("u1").hint_charge_info->hint_charge_amount, 2);
    EXPECT_EQ(CreateUser("u1").gold_info->gold_amount, 10);
    ASSERT_TRUE(_backend->ModifyPlayer(
        "u1", [](nlohmann::ordered_json& p) { p["hint_charge_info"]["hint_charge_amount"] = 3; }));
    ASSERT_EQ(Post("/unlock_hint", Json::Write(UnlockHintRequestDto{"u1", "robot"}))->status, 200);
    EXPECT_EQ(CreateUser("u1").hint_charge_info->hint_charge_amount, 2) << "robot at the default price";
}

TEST_F(LocalBackendTest, AStoreTransactionReportedAgainGrantsNothingMore) {
    CreateUser("u1");
    // Posts a purchase for u1. The flag says whether it is paid in gold, and the last argument
    // names the store transaction.
    const auto Buy = [&](const char* product, bool gold, const char* transaction) {
        return Answer<PurchaseResponseDto>(
            Post("/purchase", Json::Write(PurchaseRequestDto{"u1", product, gold, transaction})));
    };
    const auto first = Buy("gold_100", false, "T-1");
    const auto again = Buy("gold_100", false, "T-1");
    ASSERT_TRUE(first.new_reward && again.new_reward && again.user);
    // A repeated report still succeeds and returns the reward of the first one, with one reward
    // pending. A client that lost the first answer can therefore ask again.
    EXPECT_EQ(again.new_reward->reward_id, first.new_reward->reward_id);
    EXPECT_EQ(again.user->rewards_to_collect->size(), 1u);
    EXPECT_EQ(Buy("gold_100", false, "T-2").user->rewards_to_collect->size(), 2u);
    // Gifts and gold purchases carry no store transaction: each one grants.
    Buy("gold_100", false, "gift");
    Buy("gold_100", false, "gift");
    // Two pending rewards from T-1 and T-2, and one from each of the two gifts.
    EXPECT_EQ(CreateUser("u1").rewards_to_collect->size(), 4u);
}

TEST_F(LocalBackendTest, KeepsPurchasesAndGrantedRewardsPendingUntilCollected) {
    CreateUser("u1");
    const auto bought = Answer<PurchaseResponseDto>(
        Post("/purchase", Json::Write(PurchaseRequestDto{"u1", "hints_5", true, ""})));
    ASSERT_TRUE(bought.new_reward && bought.user);
    // Gold is taken at once, but the bought item waits as a pending reward until it is collected.
    EXPECT_EQ(bought.user->gold_info->gold_amount, 10);
    EXPECT_EQ(bought.user->rewards_to_collect->size(), 1u);
    EXPECT_EQ(ErrorStatus(Post("/purchase", Json::Write(PurchaseRequestDto{"u1", "hints_5", true, ""})), 400),
              "not_enough_gold");
    EXPECT_EQ(
        ErrorStatus(Post("/purchase", Json::Write(PurchaseRequestDto{"u1", "nope", false, "gift"})), 404),
        "product_not_found");

    const auto collected = Answer<CollectResponseDto>(
        Post("/collect", Json::Write(CollectRequestDto{"u1", std::vector<RewardDto>{*bought.new_reward}})));
    // Collecting moves the reward out of the pending list and adds its hints to the charges.
    EXPECT_EQ(collected.collected->size(), 1u);
    EXPECT_EQ(collected.user->hint_charge_info->hint_charge_amount, 8);
    EXPECT_TRUE(collected.user->rewards_to_collect->empty());
    const auto again = Answer<CollectResponseDto>(
        Post("/collect", Json::Write(CollectRequestDto{"u1", std::vector<RewardDto>{*bought.new_reward}})));
    // Collecting twice isn't an HTTP error: the answer has status 200, an empty collected list and
    // an entry that names the problem. Nothing is granted a second time.
    EXPECT_TRUE(again.collected->empty());
    ASSERT_EQ(again.errors->size(), 1u);
    EXPECT_EQ(again.errors->at(0).error, "reward_not_found");

    RewardDto energy{"ads_energy", "ad_1", std::vector<SkuDto>{{std::nullopt, "add_energy", 10, nullptr}},
                     false};
    struct Case {
        const char* name;
        AddSignedRewardRequest request;
        std::optional<std::string> refusal;
        std::size_t pendingAfter;
    };
    // The last member of a request asks for a dry run, which checks the reward without storing it,
    // so the first row leaves nothing pending. The third row reuses the id granted in the second.
    // A reward without items is refused even outside a dry run.
    const Case cases[] = {
        {"dry run", {"u1", energy, true}, std::nullopt, 0},
        {"grant", {"u1", energy, false}, std::nullopt, 1},
        {"already pending", {"u1", energy, true}, "reward_already_pending", 1},
        {"no items",
         {"u1", RewardDto{"ads_energy", "ad_2", std::vector<SkuDto>{}, false}, false},
         "invalid_reward",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer =
            Answer<AddSignedRewardResponse>(Post("/add_signed_reward", Json::Write(c.request)));
        // Refusals also come with status 200, so the reason has to be read from the detail, which
        // is absent on success.
        EXPECT_EQ(answer.detail ? answer.detail->status : std::nullopt, c.refusal);
        EXPECT_EQ(answer.user->rewards_to_collect->size(), c.pendingAfter);
    }
    const auto energyCollected = Answer<CollectResponseDto>(
        Post("/collect", Json::Write(CollectRequestDto{"u1", std::vector<RewardDto>{energy}})));
    // The player still had a full 100, so the 10 from the reward go above the level at which
    // refilling stops.
    EXPECT_EQ(energyCollected.user->energy->current_energy, 110);
}

TEST_F(LocalBackendTest, ReportsNewInventionsOfEveryPlayerWithTheirDates) {
    CreateUser("u1");
    CreateUser("u2");
    Combine("u1", {"water", "fire"});
    Advance(5);
    // Taken before the combination, and the clock doesn't move in between, so the invention date
    // can be compared for equality.
    const DateTime second = Now();
    Combine("u2", {"earth", "water"});
    Combine("u2", {"water", "fire"}); // not new to the world
    const auto feed = Answer<LastInventedElementsResponseDto>(Get("/last_invented_elements"));
    ASSERT_TRUE(feed.last_invented_elements);
    // Steam by u1 and mud by u2. The list runs from oldest to newest, so the latest invention is
    // at the back.
    ASSERT_EQ(feed.last_invented_elements->size(), 2u);
    const auto& latest = feed.last_invented_elements->back();
    EXPECT_EQ(latest.element->elem_name, "mud");
    EXPECT_EQ(latest.user_id, "u2");
    EXPECT_EQ(latest.invention_date, second);
}

TEST_F(LocalBackendTest, AppliesOnlyTheProfileMembersACallerSet) {
    CreateUser("u1");
    ModifyUserRequestAndResponseDto change;
    change.user_id = "u1";
    change.user_data = UserDataDto{};
    change.user_data->name = "Ann";
    // A time with a blank instead of "T", with microseconds and no offset, has to be accepted by
    // the endpoint.
    change.user_data->terms_of_service_accept_date = "2024-05-05 12:30:45.123456";
    const auto modified = Answer<UserDto>(Post("/user/u1/modify", Json::Write(change)));
    EXPECT_EQ(modified.user_data->name, "Ann");
    EXPECT_FALSE(modified.user_data->anonymous);
    // The title wasn't part of the change and keeps its empty list.
    EXPECT_EQ(modified.user_data->title, std::vector<std::string>{});

    RevenueDataDto revenue;
    revenue.ads_revenue = 0.5;
    const auto withRevenue = Answer<UserDto>(
        Post("/user/u1/modify", Json::Write(ModifyUserRequestAndResponseDto{"u1", std::nullopt, revenue})));
    // The second change has no user data at all, and the name from the first one must survive it.
    EXPECT_EQ(withRevenue.user_data->name, "Ann");
    EXPECT_EQ(withRevenue.revenue_data->ads_revenue, 0.5);
}

TEST_F(LocalBackendTest, RefusesWhatTheClientNeverSendsWithAnErrorBody) {
    CreateUser("u1");
    CreateUser("u2");
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        // The pointer isn't an owner: the string with the deeply nested body has to live as long
        // as the table.
        const char* body;
        std::vector<std::pair<std::string, std::optional<std::string>>> headers; // none: removed
        int status;
        const char* error;
    };
    // Deep enough to exhaust the stack when the server copies the value.
    const std::string deep = R"({"user_id":"u1","user_data":{"name":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}";
    // A User-Id header must match the player in the path or body, except for another player's
    // public data. In the last row the body names no player, so the header's id counts; its byte
    // C3 starts a two-byte UTF-8 character but "(" can't complete it.
    const Case cases[] = {
        {"not JSON", "POST", "/merge", "{not json", {}, 422, "invalid_request"},
        {"nested too deeply", "POST", "/user/u1/modify", deep.c_str(), {}, 422, "invalid_request"},
        {"not an object", "POST", "/merge", "[]", {}, 422, "invalid_request"},
        {"a member of the wrong type",
         "POST",
         "/merge",
         R"({"user_id":"u1","elements":"water"})",
         {},
         422,
         "invalid_request"},
        {"a nested member of the wrong type",
         "POST",
         "/user/u1/modify",
         R"({"user_id":"u1","user_data":{"name":7},"revenue_data":null})",
         {},
         422,
         "invalid_request"},
        {"no user", "POST", "/collect", R"({"to_collect":[]})", {}, 422, "invalid_request"},
        {"no App-Version",
         "GET",
         "/common_config",
         "",
         {{"App-Version", std::nullopt}},
         422,
         "invalid_request"},
        {"no Platform", "POST", "/user/u1", "", {{"Platform", std::nullopt}}, 422, "invalid_request"},
        {"another player in the path",
         "GET",
         "/user/u1/elements?limit=5",
         "",
         {{"User-Id", "u2"}},
         422,
         "invalid_request"},
        {"another player in the body",
         "POST",
         "/merge",
         R"({"user_id":"u1","elements":["water","fire"]})",
         {{"User-Id", "u2"}},
         422,
         "invalid_request"},
        {"another player's public data", "POST", "/user/u1/data", "", {{"User-Id", "u2"}}, 200, nullptr},
        {"the caller's own path", "GET", "/user/u1/elements?limit=5", "", {{"User-Id", "u1"}}, 200, nullptr},
        {"no endpoint", "GET", "/no_such_endpoint", "", {}, 404, "not_found"},
        {"another method", "GET", "/merge", "", {}, 405, "method_not_allowed"},
        {"an empty player id", "POST", "/user/", "", {}, 400, "bad_request"},
        {"a player id that is not UTF-8", "POST", "/user/%FF", "", {}, 422, "invalid_request"},
        {"a User-Id that is not UTF-8",
         "POST",
         "/merge",
         R"({"elements":["water","fire"]})",
         {{"User-Id", "\xC3("}},
         422,
         "invalid_request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each row, so a header removed or changed for one case doesn't leak into
        // the next.
        httplib::Headers headers = ClientHeaders();
        for (const auto& [name, value] : c.headers) {
            headers.erase(name);
            if (value) headers.emplace(name, *value);
        }
        _client->set_default_headers(headers);
        // The method is a C string, so it is wrapped to compare the text and not the pointers. A
        // GET row ignores its body.
        const auto result = std::string(c.method) == "GET" ? Get(c.path) : Post(c.path, c.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status) << result->body;
        if (c.error) {
            EXPECT_EQ(ErrorStatus(result, c.status), c.error);
        }
    }
    // The last row left an invalid User-Id on the client, which would otherwise go out with the
    // request below.
    _client->set_default_headers(ClientHeaders());
    EXPECT_EQ(CreateUser("u1").user_stats->number_of_merges, 0) << "a refused combination changes nothing";
}

TEST_F(LocalBackendTest, AnswersTheConnectivityProbeWithoutCredentialOrHeaders) {
    _client->set_default_headers({});
    const auto probe = Get("/health");
    // Answer can't be used here, since it demands a JSON content type and a readable body, and
    // this reply is empty.
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 204);
    EXPECT_TRUE(probe->body.empty());
    EXPECT_EQ(Post("/health")->status, 401) << "only the GET is open";
}

TEST_F(LocalBackendTest, KeepsPlayersInTheDataFileAcrossRestarts) {
    // The process id keeps test processes that run at the same time from sharing a file. An old
    // file under the same name is removed first, so that the player starts anew.
    const auto file =
        std::filesystem::temp_directory_path() / ("local-backend-test-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    // Stops the in-memory backend from SetUp before a second one takes its place.
    _backend->Stop();
    StartBackend(file.string());
    CreateUser("u1");
    Combine("u1", {"water", "fire"});
    _backend->Stop();

    StartBackend(file.string());
    const UserDto again = CreateUser("u1");
    // The 4 basic elements and the steam made before the restart. A lost file would give a new
    // player with 4.
    EXPECT_EQ(again.user_stats->number_of_elements, 5);
    EXPECT_FALSE(Combine("u1", {"water", "fire"}).is_new_element_for_user);
    // The backend lets go of the file before the test changes it directly through SQLite.
    _backend->Stop();

    // A record that cannot be read is reported, never replaced by a fresh player.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE players SET record = '{broken'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    StartBackend(file.string());
    // The player exists but the record is broken JSON, so this has to be a server error; treating
    // it as unknown would create a new player over the old data.
    EXPECT_EQ(ErrorStatus(Post("/user/u1"), 500), "internal_error");
    _backend->Stop();
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT record FROM players WHERE id = 'u1'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is stepped again or finalized,
    // so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "{broken");
    sqlite3_finalize(st);
    sqlite3_close(db);
    // SQLite can leave a write-ahead log and a shared-memory file beside the database. Removing a
    // file that doesn't exist is not an error, so the list may name both.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

} // namespace
