// The client's address encoders against the local backend's decoding: whatever the text, a name put
// into a path segment, a query value, a form value or a list of names comes out of ApiRequest as it
// went in.
#include "ApiRequest.h"
#include "FuzzSupport.h"
#include "Platform/Http/Url.h"

namespace {

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == '%';
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Platform;
    const std::string text(Fuzz::Text(data, size));

    const std::string component = Url::EncodeComponent(text);
    const std::string segment = Url::EncodeSegment(text);
    const std::string form = Url::EncodeForm(text);
    for (const char c : component + segment)
        Fuzz::Check(Unreserved(c), "an encoded component holds only unreserved characters and escapes");
    Fuzz::Check(segment != "." && segment != "..", "an encoded segment is never a dot segment");
    Fuzz::Check(Local::EncodeUriComponent(text) == component, "both encoders agree");
    Fuzz::Check(Local::PercentDecode(component, false) == text, "a component decodes to its text");
    Fuzz::Check(Local::PercentDecode(form, true) == text, "a form value decodes to its text");

    // The names of a list are the text's lines, each encoded and joined with ",".
    std::vector<std::string> names;
    std::string list;
    for (std::size_t start = 0;;) {
        const auto end = text.find('\n', start);
        names.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        list += (names.size() == 1 ? "" : ",") + Url::EncodeComponent(names.back());
        if (end == std::string::npos) break;
        start = end + 1;
    }

    const std::string target = "/user/" + segment + "/elements?q=" + component + "&f=" + form + "&l=" + list;
    const Local::ApiRequest request("GET", target, "");
    Fuzz::Check(request.Segments() == std::vector<std::string>{"user", text, "elements"},
                "a segment decodes to its text");
    Fuzz::Check(request.Query("q") == text, "a query value decodes to its text");
    Fuzz::Check(request.FormQuery("f") == text, "a form query value decodes to its text");
    Fuzz::Check(request.QueryList("l", ',') == names, "a list decodes to its names");

    const auto path = Url::Path(text);
    Fuzz::Check(path.empty() || text.find(path) != std::string::npos || path == "/",
                "a path is part of its address");
    return 0;
}
