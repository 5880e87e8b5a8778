/*
 * Writes each record as one line of compact JSON, creating the parent folder first.
 */
#include "Platform/Firebase/JsonLinesFile.h"

#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform::Firebase {

void JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // An empty path switches recording off.
    if (_path.empty()) return;
    Files::CreateDirectories(_path.parent_path());
    if (Files::AppendText(_path, record.dump() + "\n")) return;
    if (!_failed) Log::Error("Could not write to {}", _path.string());
    // Never reset, so later failures stay quiet.
    _failed = true;
}

} // namespace Platform::Firebase
