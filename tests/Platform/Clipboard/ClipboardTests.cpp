/*
 * Checks that Clipboard holds its text itself while SDL video is down and uses SDL's clipboard
 * once video is up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Platform/Clipboard/Clipboard.h"

using Platform::Clipboard;

TEST(Clipboard, WithoutVideoTheTextIsKeptInTheProcess) {
    // SDL's subsystems are shared by the whole process, so the order of tests could matter here.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "another test left video up";
    Clipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");
    clipboard.SetText("player-42");
    EXPECT_EQ(clipboard.GetText(), "player-42");
}

TEST(Clipboard, WithVideoUpTheTextGoesThroughSdl) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Clipboard clipboard;
    clipboard.SetText("player-43");
    char* text = SDL_GetClipboardText();
    const std::string seen = text ? text : "";
    // SDL allocates the returned text and the caller must free it, hence the copy first.
    SDL_free(text);
    EXPECT_EQ(seen, "player-43");
    EXPECT_EQ(Clipboard().GetText(), "player-43") << "another holder reads the same clipboard";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
