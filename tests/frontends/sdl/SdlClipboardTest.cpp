// The window's clipboard: what the game copies is on SDL's clipboard, where other programs read it.
#include "frontends/sdl/SdlClipboard.h"
#include "frontends/sdl/SdlRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlClipboardTest, ACopiedTextIsOnTheClipboardOnlyWhileTheVideoRuns) {
    sdl::SdlClipboard clipboard;
    EXPECT_FALSE(clipboard.SetText("before the window")) << "no video, no clipboard";
    sdl::SdlRuntime runtime(sdl::SdlRuntime::Video);
    if (!runtime.video()) GTEST_SKIP() << "no SDL video here";
    ASSERT_TRUE(clipboard.SetText("Play Brindle Poker with me!\nJoin my server: brindle --web-base http://10.0.0.2:8000/"));
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Play Brindle Poker with me!\nJoin my server: brindle --web-base http://10.0.0.2:8000/");
    SDL_free(text);
}

} // namespace
