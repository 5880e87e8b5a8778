#include "Platform/Firebase/JsonLinesFile.h"

#include <fstream>

#include "Platform/Log/Log.h"

namespace Platform::Firebase {

void JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    if (_path.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    std::ofstream out(_path, std::ios::app);
    out << record.dump() << '\n';
    if (out) return;
    if (!_failed) Log::Error("Could not write to {}", _path.string());
    _failed = true;
}

} // namespace Platform::Firebase
