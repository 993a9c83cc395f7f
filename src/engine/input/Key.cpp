/*
 * Turns keys into their names and back through one table, and tells which keys produce or edit
 * text. Both lookups read the same table, so a name given by KeyName() leads back to its key.
 * Input asks IsCharacterKey() while a text line has focus, to decide what to withhold from the
 * game.
 */
#include "engine/input/Key.h"

#include <array>

namespace vantrel {
namespace {

// A name's position is its key's number, so the list must keep the enum's order. One name too many
// does not compile; one too few does, and leaves the last entry empty.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadEnter",
    "KeypadPlus",
    "KeypadMinus",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Space",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "LeftCommand",
    "RightCommand",
    "CapsLock",
    "Minus",
    "Plus",
    "Equals",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "Semicolon",
    "Quote",
    "BackQuote",
    "Comma",
    "Period",
    "Slash",
    "Mouse0",
    "Mouse1",
    "Mouse2",
    "Mouse3",
    "Mouse4",
    "Mouse5",
    "Mouse6",
    "JoystickButton0",
    "JoystickButton1",
    "JoystickButton2",
    "JoystickButton3",
    "JoystickButton4",
    "JoystickButton5",
    "JoystickButton6",
    "JoystickButton7",
    "JoystickButton8",
    "JoystickButton9",
};

}  // namespace

std::string_view KeyName(Key key) {
    auto index = static_cast<size_t>(key);
    // A number outside the table reads as "None" instead of reading past its end.
    return index < kNames.size() ? kNames[index] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // Starts at 1 because "None" and an unknown name both end in Key::None.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

bool IsCharacterKey(Key key) {
    auto k = static_cast<int>(key);
    auto in = [k](Key lo, Key hi) { return k >= static_cast<int>(lo) && k <= static_cast<int>(hi); };
    // The ranges rest on the enum's order: the first runs through the letters, the digit row and
    // the keypad digits. KeypadEnter comes right after it and is left out, so it still reaches the
    // game, as Return and the arrows do.
    return in(Key::A, Key::Keypad9) || key == Key::KeypadPlus || key == Key::KeypadMinus ||
           key == Key::Space || key == Key::Backspace || in(Key::Minus, Key::Slash);
}

}  // namespace vantrel
