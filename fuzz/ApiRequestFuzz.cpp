// The local backend's reading of a request line's target and its headers: an input is the target, then
// one header "Name: value" a line. Every segment and query value is read in every way the endpoints
// read them.
#include "ApiRequest.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = Fuzz::Text(data, size);
    const auto lineEnd = input.find('\n');
    const std::string_view target = input.substr(0, lineEnd);
    Local::ApiRequest::Headers headers;
    for (std::size_t start = lineEnd; start != std::string_view::npos;) {
        const auto end = input.find('\n', start + 1);
        const auto line = input.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        const auto colon = line.find(": ");
        if (colon != std::string_view::npos)
            headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
        start = end;
    }

    const Local::ApiRequest request("GET", target, "", headers);
    Fuzz::Check(request.Path() == target.substr(0, target.find('?')), "the path is the target's");
    Fuzz::Check(!request.Segments().empty(), "a path has at least one segment");
    for (const auto& [name, value] : headers)
        Fuzz::Check(request.Header(name).has_value(), "a header sent is found");
    for (const auto* name : {"limit", "elem_ids", "last_elem_name", "new_or_changed_elements_since", ""}) {
        const auto value = request.Query(name);
        Fuzz::Check(request.FormQuery(name).has_value() == value.has_value(), "both readings find a value");
        const auto list = request.QueryList(name, ',');
        Fuzz::Check(list.has_value() == value.has_value() && (!list || !list->empty()),
                    "a list is read where a value is");
    }
    return 0;
}
