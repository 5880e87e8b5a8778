#pragma once
// The system clipboard: SDL's while its video subsystem is up, otherwise (headless tools, tests
// without a window) a text kept in this process, so a copy can still be pasted back in the run.
#include <string>

namespace Platform {

class Clipboard {
public:
    // Puts the text on the clipboard; a refusal of SDL's is logged and the text is kept here.
    void SetText(const std::string& text);
    // The clipboard's text, the empty text when it holds none.
    std::string GetText() const;

private:
    std::string _text;
};

} // namespace Platform
