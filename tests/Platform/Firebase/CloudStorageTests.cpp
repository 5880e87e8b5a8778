/*
 * Downloads from a local HTTP server through CloudStorage and checks metadata, bytes, URL escaping
 * and failures. The server answers each path with the same 13 bytes, or with 404 when the path
 * contains "missing". Requests progress only while the test pumps the shared HttpClient, which
 * Await does.
 */
#include <gtest/gtest.h>

#include "Platform/Firebase/CloudStorage.h"
#include "Platform/Tasks/Tasks.h"
#include "support/HttpTestServer.h"

using namespace Platform;
using namespace Platform::Firebase;

namespace {

// Gives up after 2000 waits of up to 10 ms, about 20 seconds. Result then returns the value or
// rethrows the failure, which is how the EXPECT_THROW checks below see it.
template <class T> T Await(HttpClient& http, Task<T>& task) {
    for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
        http.WaitForActivity(std::chrono::milliseconds(10));
        http.Pump();
    }
    return task.Result();
}

} // namespace

TEST(CloudStorage, DownloadsObjectsAndTheirMetadataFromTheBaseAddress) {
    Scheduler scheduler;
    std::vector<std::string> paths;
    TestSupport::HttpTestServer server([&](httplib::Server& s) {
        s.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
            paths.push_back(request.target);
            if (request.target.find("missing") != std::string::npos) {
                response.status = 404;
                return;
            }
            response.set_content("picture bytes", "image/png");
        });
    });
    auto http = std::make_shared<HttpClient>();
    CloudStorage storage(http, server.Url("/storage"));
    auto reference = storage.GetReference("popups/spring sale.png");

    auto metadata = reference.GetMetadataAsync();
    const auto md = Await(*http, metadata);
    EXPECT_EQ(md.SizeBytes, 13);
    EXPECT_EQ(md.Md5Hash, Md5Base64({'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'b', 'y', 't', 'e', 's'}));
    auto bytes = reference.GetBytesAsync(1024);
    EXPECT_EQ(Await(*http, bytes).size(), 13u);
    EXPECT_EQ(paths.back(), "/storage/popups/spring%20sale.png");

    // Dot segments are escaped as %2E, since a bare ".." would be resolved away and the request
    // would reach a different object.
    EXPECT_EQ(storage.UrlOf("popups/../secret/./x"), server.Url("/storage") + "/popups/%2E%2E/secret/%2E/x");

    // The limit of 4 bytes is below the 13 that the server sends, so the download fails instead of
    // returning a cut-off picture.
    auto tooSmall = reference.GetBytesAsync(4);
    EXPECT_THROW(Await(*http, tooSmall), std::runtime_error);
    auto missing = storage.GetReference("missing.png").GetBytesAsync(1024);
    EXPECT_THROW(Await(*http, missing), std::runtime_error);
}
