/*
 * Uses the SDL clipboard while the video subsystem runs, and otherwise a string in this process.
 */
#include "engine/input/Clipboard.h"

#include <SDL2/SDL.h>

namespace vantrel::Clipboard {
namespace {
std::string gPrivate;
}

void SetText(const std::string& text) {
    gPrivate = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated the text, so SDL must free it.
        SDL_free(text);
        return out;
    }
    return gPrivate;
}

}  // namespace vantrel::Clipboard
