#pragma once
// The key codes and shift states the editor's keyboard rules are written in
// (Delete 46, digits 48..57, F10 121, F11 122, the Application key 93, ...),
// mapped from Qt's keys in this one place.

#include <QFlags>
#include <Qt>

namespace KeyCode {
constexpr int None = 0;
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;   // ..57
constexpr int LetterA = 65;   // ..90
constexpr int Apps = 93;
constexpr int Numpad0 = 96;   // ..105, then * + separator - . /
constexpr int NumpadSlash = 111;   // the last key of the keypad
constexpr int F1 = 112;   // ..F16 127
constexpr int F4 = 115;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int AfterFunctionKeys = 128;   // the codes from here on are the punctuation keys
}   // namespace KeyCode

// The modifier keys held with a key, as the bits the keyboard rules are written in.
enum class ShiftKey {
    Shift = 1,
    Ctrl = 2,
    Alt = 4,
};
Q_DECLARE_FLAGS(ShiftState, ShiftKey)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftState)

// True for the key codes of the letters A to Z.
constexpr bool isLetterKey(int keyCode)
{
    return keyCode >= KeyCode::LetterA && keyCode <= KeyCode::LetterA + 25;
}
// True when Ctrl or Alt is held in a shift state.
inline bool ctrlOrAltHeld(ShiftState shiftState)
{
    return shiftState.testFlag(ShiftKey::Ctrl) || shiftState.testFlag(ShiftKey::Alt);
}

// The editor's key code (KeyCode above) of a Qt key, the keypad modifier telling
// keypad keys apart; 0 for keys that have none. Letters map to their capital's code.
int designKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The shift state of a set of modifiers.
ShiftState designShiftState(Qt::KeyboardModifiers modifiers);
