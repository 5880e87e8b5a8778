#pragma once
// Hands a text and a picture to the platform's share sheet.
#include <optional>
#include <string>

class ISharingService {
public:
    virtual ~ISharingService() = default;
    // Errors of the platform call reach the caller.
    virtual void Share(const std::optional<std::string>& text, const std::string& imagePath) = 0;
};
