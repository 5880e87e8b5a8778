/*
 * Every copy is kept in _text first, so GetText can fall back on it when SDL is down, holds no
 * text or fails.
 */
#include "Platform/Clipboard/Clipboard.h"

#include <SDL.h>

#include "Platform/Log/Log.h"

namespace Platform {

namespace {

bool VideoIsUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

void Clipboard::SetText(const std::string& text) {
    _text = text;
    if (!VideoIsUp()) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("The clipboard refused the text: {}", SDL_GetError());
}

std::string Clipboard::GetText() const {
    if (!VideoIsUp() || !SDL_HasClipboardText()) return _text;
    char* text = SDL_GetClipboardText();
    if (!text) return _text;
    std::string result = text;
    // SDL allocated this text, so SDL_free must release it, after the copy.
    SDL_free(text);
    return result;
}

} // namespace Platform
