#pragma once
// The single-line input box, its top-left corner 200 twips right of and 400 twips
// below the owner's top-left corner. Empty when cancelled.

#include <QString>

class QWidget;

// The room a title bar takes beside its title, in twips: the window's icon, the
// minimise, maximise and close buttons, and their margins.
inline constexpr int TitleBarRoomTwips = 2400;
// The narrowest prompt whose title bar shows `title` whole.
int promptWidthForTitle(const QString &title);

QString PromptText(const QString &prompt, const QString &title, const QString &defaultText,
                   QWidget *owner = nullptr);
