/*
 * Tests IconService, which fetches pictures, keeps them on disk and hands them back as sprites.
 * The download limit is checked with a transport that holds each request until the test answers
 * it, the naming of files with names that are awkward on disk, and the reuse of cloud copies with
 * a local HTTP server. Pictures are told apart by their width, so one number shows which picture
 * came back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "Platform/Firebase/CloudStorage.h"
#include "Platform/Render/Png.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Tasks.h"
#include "Service/Icons/IconService.h"
#include "support/FakeHttpTransport.h"
#include "support/HeldHttpTransport.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// Four bytes a pixel, all with the same value; only the size differs between pictures.
ImageData Picture(int width, int height = 2) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
}

std::string PngText(const ImageData& image) {
    const auto png = EncodePng(image);
    return {png.begin(), png.end()};
}

// The picture as a BMP file's bytes: a format other than PNG that the picture host may serve.
std::string BmpText(const TestSupport::TempDir& dir, int width) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const auto path = dir.Path() / "picture.bmp";
    SDL_SaveBMP(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    const auto bytes = Files::ReadAllBytes(path);
    return {bytes->begin(), bytes->end()};
}

// 0 stands for no sprite, as no picture here is that narrow.
int WidthOf(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? sprite->texture->Width() : 0;
}

} // namespace

TEST(IconService, AtMostFiveDownloadsRunAtOnceAndASlotFreesWhenOneEndsAnyWay) {
    Scheduler scheduler;
    TestSupport::TempDir dir;
    auto transport = std::make_shared<TestSupport::HeldHttpTransport>();
    IconService store(dir.Path() / "Icons", {transport});

    std::vector<Task<std::optional<ImageData>>> downloads;
    for (int i = 0; i < 7; ++i)
        downloads.push_back(store.LoadFromServer("https://pictures.test/" + std::to_string(i) + ".png"));
    // Seven were asked for: five are with the transport and two wait for a slot.
    EXPECT_EQ(transport->held.size(), 5u);
    EXPECT_EQ(store.FreeDownloadSlots(), 0);

    // A refusal, a failed transfer and a body that is no picture each give none and free their slot.
    transport->AnswerOldest(TestSupport::Answer(404));
    // The first five plus the one that took the freed slot.
    EXPECT_EQ(transport->sent.size(), 6u);
    transport->AnswerOldest(TestSupport::TransportFailure());
    EXPECT_EQ(transport->sent.size(), 7u);
    transport->AnswerOldest(TestSupport::Answer(200, "not a picture"));
    // All seven have been sent by now, so this end lets no other start and the held ones drop from
    // 5 to 4.
    EXPECT_EQ(transport->held.size(), 4u);
    transport->AnswerOldest(TestSupport::Answer(200, BmpText(dir, 3))); // not only PNG is read
    while (!transport->held.empty())
        transport->AnswerOldest(TestSupport::Answer(200, PngText(Picture(3))));

    // Answers go to the oldest request first, so downloads 0 to 2 got the three failures, 3 the
    // BMP and 4 to 6 the PNGs.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(downloads[static_cast<std::size_t>(i)].Result().has_value()) << i;
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(downloads[static_cast<std::size_t>(i)].Result()->width, 3) << i;
    EXPECT_EQ(store.FreeDownloadSlots(), IconService::MaxDownloads);
}

// Names from the server become file names: none may leave the folder, and no two may share a file.
TEST(IconService, EveryPictureNameIsOneFileOfItsOwnInsideTheFolder) {
    Scheduler scheduler;
    TestSupport::TempDir dir;
    IconService store(dir.Path() / "Icons", {std::make_shared<TestSupport::FakeHttpTransport>()});
    // Some names would collide under a careless escape: "a/b" with "a%2Fb" if the percent sign
    // were left alone, and "A" with "a" where the file system ignores case. "con" is reserved on
    // Windows, and the name with a zero byte needs its length given, or it would end at "x".
    const std::vector<std::string> names = {
        "../x", "..", ".", "a/b", "a%2Fb", "a\\b",     "con",    std::string("x\0y", 3), "x", "%", "%25", "A",
        "a",    "é",  " ", "",    "/",     "*?:<>|\"", "fire_1",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        // Cloud objects keep their own name with no extension added.
        for (const char* extension : {".png", ""}) {
            // Normalizing resolves any "..", so a name that climbs out of the folder shows up as a
            // different parent.
            const auto file = store.FileOf(names[i], extension).lexically_normal();
            if (!names[i].empty() || *extension) {
                EXPECT_EQ(file.parent_path(), store.Folder().lexically_normal());
            }
        }
        // Each name gets its own width, from 1 up, so two names sharing a file would read back a
        // wrong number below.
        store.SaveToDisk(names[i], Picture(static_cast<int>(i) + 1), ".png").Result();
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(store.Folder())) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        ++files;
    }
    // Fewer files than names would mean that one overwrote another.
    EXPECT_EQ(files, names.size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1); // only "Icons"
    // Each name reads back its own picture.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(WidthOf(store.GetSprite(names[i]).Result()), static_cast<int>(i) + 1) << i;
}

// Cloud objects: the copy on disk serves while its MD5 hash is the remembered one and it still decodes.
TEST(IconService, ACloudCopyIsReusedWhileItsHashMatchesAndItDecodes) {
    Scheduler scheduler;
    TestSupport::TempDir dir;
    // The server's handler runs on another thread than the test, so the object it serves is read
    // and replaced under this lock.
    std::mutex mutex;
    std::string object = PngText(Picture(2));
    std::atomic<int> downloads = 0;
    TestSupport::HttpTestServer server([&](httplib::Server& s) {
        s.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // httplib also passes HEAD requests to a Get handler; only requests that fetch the
            // body count as downloads.
            if (request.method == "GET") ++downloads;
            // Worked out from the current object on each request, so replacing the object changes
            // its hash as well.
            response.set_header("Content-MD5",
                                Firebase::Md5Base64(std::vector<std::uint8_t>(object.begin(), object.end())));
            response.set_content(object, "image/png");
        });
    });
    auto http = std::make_shared<HttpClient>();
    auto cloud = std::make_shared<Firebase::CloudStorage>(http, server.Url("/storage"));
    auto prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    IconService store(dir.Path() / "popups",
                      {std::make_shared<TestSupport::FakeHttpTransport>(), {}, prefs, cloud});
    const auto load = [&] {
        auto task = store.LoadFromFirebaseStorage("spring sale.png", "popups");
        // The transfer only moves on while the client is pumped. The limit of 2000 waits of up to
        // 10 ms bounds a stuck load at about 20 seconds.
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
            http->WaitForActivity(std::chrono::milliseconds(10));
            http->Pump();
        }
        return WidthOf(task.Result());
    };
    const auto file = store.FileOf("spring sale.png", "");

    EXPECT_EQ(load(), 2);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(load(), 2); // reused
    EXPECT_EQ(downloads, 1);

    // Overwrites the copy without the store knowing; the remembered hash still equals the
    // server's, so only decoding can show the damage.
    ASSERT_TRUE(Files::WriteAllText(file, "damaged"));
    EXPECT_EQ(load(), 2); // the hash matches, the copy does not decode
    EXPECT_EQ(downloads, 2);
    // The new download has also replaced the damaged file on disk.
    EXPECT_TRUE(DecodePng(*Files::ReadAllBytes(file)).has_value());

    // The hash is still remembered, but without a file it must not count as a copy.
    Files::Delete(file);
    EXPECT_EQ(load(), 2);
    EXPECT_EQ(downloads, 3);

    {
        // The block gives the lock back before the next load, whose request needs it in the
        // handler.
        std::lock_guard lock(mutex);
        object = PngText(Picture(5));
    }
    EXPECT_EQ(load(), 5); // a new hash replaces the copy
    EXPECT_EQ(downloads, 4);
    // The new hash was remembered with the new copy, so this load is served from disk again.
    EXPECT_EQ(load(), 5);
    EXPECT_EQ(downloads, 4);
}
