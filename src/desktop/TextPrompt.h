#pragma once
// The single-line input box, its top-left corner 200 twips right of and 400 twips
// below the owner's top-left corner. Empty when cancelled.

#include <QString>

class QWidget;

QString PromptText(const QString &prompt, const QString &title, const QString &defaultText,
                   QWidget *owner = nullptr);
