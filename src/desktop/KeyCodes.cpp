#include "desktop/KeyCodes.h"

int designKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt numbers these keys consecutively, so the distance from the first one carries over: Key_7
    // gives 48 + 7 = 55, or 96 + 7 = 103 on the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? KeyCode::Numpad0 : KeyCode::Digit0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return KeyCode::LetterA + (qtKey - Qt::Key_A);
    // F16 gives 112 + 15 = 127, the last code below AfterFunctionKeys; F17 and later keys end as
    // None.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return KeyCode::F1 + (qtKey - Qt::Key_F1);
    // This must come before the general table, which also has minus, period and slash: a keypad
    // minus is 109, the other one 189. Keypad keys without a case here, such as Enter, go on to
    // that table.
    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return KeyCode::NumpadSlash;
        default: break;
        }
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return KeyCode::Back;
    // Qt reports Shift+Tab as Key_Backtab; both become Tab, and the Shift is found in the shift
    // state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Return;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Control;
    case Qt::Key_Alt: return KeyCode::Alt;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return KeyCode::Insert;
    case Qt::Key_Delete: return KeyCode::Delete;
    case Qt::Key_Menu: return KeyCode::Apps;
    // Punctuation keys of a US layout, as the platform numbers them.
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return KeyCode::None;
    }
}

ShiftState designShiftState(Qt::KeyboardModifiers modifiers)
{
    // The state starts empty and takes over three modifiers, dropping others such as the keypad's.
    // Ctrl and Shift together give 2 + 1 = 3.
    ShiftState state;
    state.setFlag(ShiftKey::Shift, modifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(ShiftKey::Ctrl, modifiers.testFlag(Qt::ControlModifier));
    state.setFlag(ShiftKey::Alt, modifiers.testFlag(Qt::AltModifier));
    return state;
}
